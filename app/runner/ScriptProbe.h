#pragma once

#include "engine/core/Component.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <string>

namespace engine {
class Joystick;
}

namespace runner {

// A component scenario authors can put in fixture scenes: it keeps what reached it (the values
// its operations were called with, trigger and contact reports, a watched key, a joystick's
// deflection) in fields a script can check, and offers operations that use the device services.
class ScriptProbe : public engine::Component, public RewardedVideoListenrer {
public:
    // What its operations received
    int calls = 0;
    int lastInt = 0;
    float lastFloat = 0.0f;
    bool lastBool = false;
    std::string lastString;
    engine::Ref<engine::SceneObject> lastObject;
    // Physics reports on this object
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0, contactStarts = 0, contactEnds = 0;
    std::string lastOtherTag;
    // Input
    std::string watchKey;
    int keyDowns = 0, keyHeldFrames = 0;
    engine::Ref<engine::Joystick> stick;
    float stickX = 0.0f, stickY = 0.0f;
    // Ads
    int adRewards = 0, adCloses = 0;
    int videoRewards = 0;  // paid by the ad controller, as a screen offering a video is
    // When true, trigger and contact reports first reach what `reachWhat` names.
    bool reachInReports = false;
    std::string reachWhat = "object";

    void ping() { ++calls; }
    void takeInt(int v) { ++calls, lastInt = v; }
    void takeFloat(float v) { ++calls, lastFloat = v; }
    void takeBool(bool v) { ++calls, lastBool = v; }
    void takeString(const std::string& v) { ++calls, lastString = v; }
    void takeObject(engine::SceneObject* v) { ++calls, lastObject = v; }
    void vibrate();
    void openUrl(const std::string& url);
    void sendEvent(const std::string& name);
    void logLine(const std::string& text);
    // Asks the ad network for a rewarded video; "key=value" adds that extra to the request.
    void requestAd(const std::string& extra);
    void showAd();
    // Asks the ad controller to show a video for this probe, as a screen's button does; lastBool
    // is what it answered.
    void watchVideo();
    void RewardedVideoComplete() override { ++videoRewards; }
    // Reaches what may not be there, as game code does: "object" (lastObject), "component" (a
    // Joystick on this object) or "index" (past the end of an empty list), then counts a call.
    void reach(const std::string& what);
    // Switches the joystick it watches on or off, as game code switches a component.
    void switchStick(bool on);

    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onContactStart(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<ScriptProbe>& t);
};

}  // namespace runner
