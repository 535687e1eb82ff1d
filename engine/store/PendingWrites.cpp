/*
 * Holds unsaved writes as a map from key to new value, where an empty value means delete, plus a
 * flag that the file's old keys all go. The flag applies before the entries, so writes made after
 * eraseAll() survive it.
 */
#include "engine/store/PendingWrites.h"

namespace engine {

PendingWrites::Lookup PendingWrites::find(std::string_view key) const {
    auto it = entries_.find(key);
    // After eraseAll() a key without an entry is decided as gone, so the file is not asked.
    if (it == entries_.end()) return {erasesAll_, nullptr};
    return {true, it->second ? &*it->second : nullptr};
}

void PendingWrites::set(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void PendingWrites::erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The deletion stays as an entry: dropping the key would let the file's old value show
        // through again.
        entries_.emplace(std::string(key), std::nullopt);
    } else {
        it->second.reset();
    }
}

void PendingWrites::eraseAll() {
    entries_.clear();
    erasesAll_ = true;
}

void PendingWrites::clear() {
    entries_.clear();
    erasesAll_ = false;
}

std::vector<std::string> PendingWrites::applyToKeys(std::vector<std::string> fileKeys) const {
    if (erasesAll_) fileKeys.clear();
    std::vector<std::string> result;
    result.reserve(fileKeys.size() + entries_.size());
    // Merges two lists sorted in the same byte order. File keys a, c, d with b set and c deleted
    // give a, b, d.
    auto entry = entries_.begin();
    for (auto& key : fileKeys) {
        for (; entry != entries_.end() && entry->first < key; ++entry) {
            if (entry->second) result.push_back(entry->first);
        }
        if (entry != entries_.end() && entry->first == key) {
            if (entry->second) result.push_back(std::move(key));
            ++entry;
        } else {
            result.push_back(std::move(key));
        }
    }
    for (; entry != entries_.end(); ++entry) {
        if (entry->second) result.push_back(entry->first);
    }
    return result;
}

}  // namespace engine
