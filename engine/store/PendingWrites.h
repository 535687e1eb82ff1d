#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Writes of the store that have not reached the file yet, newest per key. Reads look here first, so
// a write that could not be saved is still what the game reads back.
class PendingWrites {
public:
    // In the order of the kinds the file stores: the index is the kind.
    using Value = std::variant<int, float, std::string>;

    // What the pending writes say about a key: nothing (ask the file), gone, or a value.
    struct Lookup {
        bool decided = false;
        const Value* value = nullptr;  // null when the key is gone
    };
    Lookup find(std::string_view key) const;

    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void eraseAll();

    bool empty() const { return entries_.empty() && !erasesAll_; }
    std::size_t size() const { return entries_.size() + (erasesAll_ ? 1 : 0); }
    // Every key the file had is to go before the entries apply.
    bool erasesAll() const { return erasesAll_; }
    // Each key with its new value, or nullopt to delete it.
    const std::map<std::string, std::optional<Value>, std::less<>>& entries() const { return entries_; }
    void clear();

    // The file's keys (sorted) as they read with these writes applied, sorted.
    std::vector<std::string> applyToKeys(std::vector<std::string> fileKeys) const;

private:
    std::map<std::string, std::optional<Value>, std::less<>> entries_;
    bool erasesAll_ = false;
};

}  // namespace engine
