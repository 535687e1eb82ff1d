/*
 * Each step writes into the one request the builder holds and returns the builder, so calls chain;
 * build() hands out a copy, so later steps do not change a request already built.
 */
#include "engine/services/AdRequest.h"

#include <utility>

namespace engine {

AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string device) {
    request_.testDevices.push_back(std::move(device));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(const std::string& key, std::string value) {
    request_.extras[key] = std::move(value);
    return *this;
}

}  // namespace engine
