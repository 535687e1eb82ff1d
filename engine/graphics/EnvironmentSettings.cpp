/*
 * Carries the look set in a scene file over to the running scene. describe() binds the look fields
 * inherited from EnvironmentLook to scene names, and onCreate() copies their values once into the
 * scene's Environment.
 */
#include "engine/graphics/EnvironmentSettings.h"

namespace engine {

void EnvironmentSettings::describe(TypeBuilder<EnvironmentSettings>& t) {
    using E = EnvironmentSettings;
    t.name("EnvironmentSettings")
        .field("skybox", &E::skybox)
        .field("ambientMode", &E::ambientMode, &Environment::ambientModeEnum())
        .field("ambientSkyColor", &E::ambientSkyColor)
        .field("ambientEquatorColor", &E::ambientEquatorColor)
        .field("ambientGroundColor", &E::ambientGroundColor)
        .field("ambientLight", &E::ambientLight)
        .field("ambientIntensity", &E::ambientIntensity)
        .field("fog", &E::fog)
        .field("fogMode", &E::fogMode, &Environment::fogModeEnum())
        .field("fogColor", &E::fogColor)
        .field("fogDensity", &E::fogDensity)
        .field("fogStart", &E::fogStart)
        .field("fogEnd", &E::fogEnd);
}

void EnvironmentSettings::applyTo(Environment& e) const {
    // Both sides are cut down to their EnvironmentLook part, so a field added to that struct is
    // copied without a change here, though describe() needs a new line for it.
    static_cast<EnvironmentLook&>(e) = *this;
}

void EnvironmentSettings::onCreate() {
    applyTo(scene().system<Environment>());
}

}  // namespace engine
