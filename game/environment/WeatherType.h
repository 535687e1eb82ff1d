#pragma once

#include <cstdint>

// The numbers are stored in scenes; Rainy and Night are not in value order.
enum class WeatherType : std::int32_t { Sunny = 0, Cloudy = 1, Rainy = 3, Night = 2, ThickClouds = 4 };
