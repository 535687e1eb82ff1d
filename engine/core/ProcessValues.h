#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Process-wide values of the game (GameConstants.FIELD) by name, readable and settable as JSON so
// the runner can set and check them like component fields. Each value is put back as it was when
// added once this is gone, so every session (one per GameSession) starts from the same values and
// tests do not depend on the order they run in.
class ProcessValues {
public:
    struct Value {
        std::function<nlohmann::json()> get;
        std::function<bool(const nlohmann::json&)> set;  // false: wrong kind of value
    };

    ProcessValues() = default;
    ProcessValues(const ProcessValues&) = delete;
    ProcessValues& operator=(const ProcessValues&) = delete;
    ~ProcessValues() {
        for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
    }

    template <typename T>
    void add(std::string name, T& variable) {
        restores_.push_back([&variable, initial = variable] { variable = initial; });
        values_[std::move(name)] = {
            [&variable] { return nlohmann::json(variable); },
            [&variable](const nlohmann::json& v) {
                if constexpr (std::is_same_v<T, bool>) {
                    if (!v.is_boolean()) return false;
                } else if constexpr (std::is_integral_v<T>) {
                    // Whole numbers that fit, so no conversion is undefined.
                    if (!v.is_number_integer()) return false;
                    const auto n = v.get<long long>();
                    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
                } else if constexpr (std::is_arithmetic_v<T>) {
                    if (!v.is_number()) return false;
                } else {
                    if (!v.is_string()) return false;
                }
                variable = v.get<T>();
                return true;
            }};
    }
    // A value that reads but cannot be set.
    template <typename T>
    void addReadOnly(std::string name, const T& variable) {
        values_[std::move(name)] = {[&variable] { return nlohmann::json(variable); },
                                    [](const nlohmann::json&) { return false; }};
    }

    const Value* find(std::string_view name) const {
        auto it = values_.find(std::string(name));
        return it == values_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Value>& all() const { return values_; }

private:
    std::map<std::string, Value> values_;
    std::vector<std::function<void()>> restores_;
};

}  // namespace engine
