#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <type_traits>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Process-wide values of the game (GameConstants.FIELD) by name, readable and settable as JSON so
// the runner can set and check them like component fields.
class ProcessValues {
public:
    struct Value {
        std::function<nlohmann::json()> get;
        std::function<bool(const nlohmann::json&)> set;  // false: wrong kind of value
    };

    template <typename T>
    void add(std::string name, T& variable) {
        values_[std::move(name)] = {[&variable] { return nlohmann::json(variable); },
                                    [&variable](const nlohmann::json& v) {
                                        if constexpr (std::is_same_v<T, bool>) {
                                            if (!v.is_boolean()) return false;
                                        } else if constexpr (std::is_integral_v<T>) {
                                            // Whole numbers that fit, so no conversion is undefined.
                                            if (!v.is_number_integer()) return false;
                                            const auto n = v.get<long long>();
                                            if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
                                                return false;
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
};

}  // namespace engine
