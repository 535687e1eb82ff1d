#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// What an ad request carries; built by the game, read by the network (and by tests).
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool childDirected = false;
    std::map<std::string, std::string> extras;
    std::string adUnit;  // set by the network when it records the load: the unit it was asked for
};

// Builds a request in steps, as an ad SDK's builder does.
class AdRequestBuilder {
public:
    AdRequestBuilder& addTestDevice(std::string device);
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& tagForChildDirectedTreatment(bool childDirected);
    // A later extra of the same key replaces the earlier one.
    AdRequestBuilder& addExtra(const std::string& key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace engine
