/*
 * Declares a component that holds three object references and publishes them under their member
 * names. It overrides no start or frame reaction, so attaching it changes nothing in the scene by
 * itself.
 */
#pragma once

#include "engine/core/Component.h"

// Holds the lights a day-night change would switch; nothing reads it yet.
class DayNightChangerController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dayLight;
    engine::Ref<engine::SceneObject> headLight1;
    engine::Ref<engine::SceneObject> headLight2;

    static void describe(engine::TypeBuilder<DayNightChangerController>& t) {
        t.name("DayNightChangerController")
            .field("dayLight", &DayNightChangerController::dayLight)
            .field("headLight1", &DayNightChangerController::headLight1)
            .field("headLight2", &DayNightChangerController::headLight2);
    }
};
