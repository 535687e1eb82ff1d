/*
 * Publishes a weather preset's fields and pairs each weather label with its stored number. The
 * pairs must agree with WeatherType, for example Rainy with 3 and Night with 2.
 */
#include "game/environment/Weather.h"

const engine::EnumInfo& Weather::weatherTypes() {
    static const engine::EnumInfo types{
        {{"Sunny", 0}, {"Cloudy", 1}, {"Rainy", 3}, {"Night", 2}, {"ThickClouds", 4}}};
    return types;
}

void Weather::describe(engine::RecordBuilder<Weather>& r) {
    r.name("Weather")
        .field("weatherType", &Weather::weatherType, &weatherTypes())
        .field("skybox", &Weather::skybox)
        .field("skyGradient", &Weather::skyGradient)
        .field("equatorGradient", &Weather::equatorGradient)
        .field("groundGradient", &Weather::groundGradient);
}
