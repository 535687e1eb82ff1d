/*
 * Gives scenario scripts named operations to call and named fields in which to read what came of
 * them. Operations that use the device, analytics or ad network look up the service at the moment
 * of the call and quietly do nothing when the engine has none. Ad results come back by two
 * separate routes: requestAd followed by showAd is counted in adRewards and adCloses, while
 * watchVideo hands the probe itself to AdsController as the listener and is counted in
 * videoRewards. The callbacks count physics reports and sample input.
 */
#include "app/runner/ScriptProbe.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AnalyticsError.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/MainLoopExecutor.h"
#include "game/ads/AdsController.h"

namespace runner {

// Selectors find a component by its type name and a field by the string given here, so changing a
// string breaks the scenes and scripts that use it even though the C++ still compiles.
void ScriptProbe::describe(engine::TypeBuilder<ScriptProbe>& t) {
    t.name("ScriptProbe")
        .field("calls", &ScriptProbe::calls)
        .field("lastInt", &ScriptProbe::lastInt)
        .field("lastFloat", &ScriptProbe::lastFloat)
        .field("lastBool", &ScriptProbe::lastBool)
        .field("lastString", &ScriptProbe::lastString)
        .field("lastObject", &ScriptProbe::lastObject)
        .field("triggerEnters", &ScriptProbe::triggerEnters)
        .field("triggerStays", &ScriptProbe::triggerStays)
        .field("triggerExits", &ScriptProbe::triggerExits)
        .field("contactStarts", &ScriptProbe::contactStarts)
        .field("contactEnds", &ScriptProbe::contactEnds)
        .field("lastOtherTag", &ScriptProbe::lastOtherTag)
        .field("watchKey", &ScriptProbe::watchKey)
        .field("keyDowns", &ScriptProbe::keyDowns)
        .field("keyHeldFrames", &ScriptProbe::keyHeldFrames)
        .field("stick", &ScriptProbe::stick)
        .field("stickX", &ScriptProbe::stickX)
        .field("stickY", &ScriptProbe::stickY)
        .field("adRewards", &ScriptProbe::adRewards)
        .field("adCloses", &ScriptProbe::adCloses)
        .field("videoRewards", &ScriptProbe::videoRewards)
        .field("reachInReports", &ScriptProbe::reachInReports)
        .field("reachWhat", &ScriptProbe::reachWhat)
        .op("ping", &ScriptProbe::ping)
        .op("takeInt", &ScriptProbe::takeInt)
        .op("takeFloat", &ScriptProbe::takeFloat)
        .op("takeBool", &ScriptProbe::takeBool)
        .op("takeString", &ScriptProbe::takeString)
        .op("takeObject", &ScriptProbe::takeObject)
        .op("vibrate", &ScriptProbe::vibrate)
        .op("openUrl", &ScriptProbe::openUrl)
        .op("sendEvent", &ScriptProbe::sendEvent)
        .op("logLine", &ScriptProbe::logLine)
        .op("requestAd", &ScriptProbe::requestAd)
        .op("showAd", &ScriptProbe::showAd)
        .op("watchVideo", &ScriptProbe::watchVideo)
        .op("reach", &ScriptProbe::reach)
        .op("switchStick", &ScriptProbe::switchStick);
}

void ScriptProbe::vibrate() {
    if (auto* device = engine().service<engine::DeviceServices>()) device->vibrate();
}

void ScriptProbe::openUrl(const std::string& url) {
    if (auto* device = engine().service<engine::DeviceServices>()) device->openUrl(url);
}

void ScriptProbe::sendEvent(const std::string& name) {
    auto* sink = engine().service<engine::AnalyticsSink>();
    if (!sink) return;
    // An AnalyticsError ends here as a log line, so a failed event does not stop the caller; other
    // exception types still pass through.
    try {
        sink->record(name);
    } catch (const engine::AnalyticsError& e) {
        log().error("probe: analytics failed: {}", e.what());
    }
}

void ScriptProbe::logLine(const std::string& text) {
    // The text goes in as an argument, not as the format, so braces in it are printed as written.
    log().info("{}", text);
}

void ScriptProbe::requestAd(const std::string& extra) {
    auto* ads = engine().service<engine::AdNetwork>();
    auto* executor = engine().service<engine::MainLoopExecutor>();
    // Both are needed before anything is requested: without the executor the answers could not be
    // brought back to the main loop.
    if (!ads || !executor) return;
    // The network answers from its own thread; what it says is counted on the main loop.
    auto count = [self = engine::Ref<ScriptProbe>(this), executor](int ScriptProbe::*counter) {
        // The task may run after the probe is gone. It holds a Ref and asks it again at that
        // point, so a late answer is dropped instead of written to a dead object.
        executor->post([self, counter] {
            if (ScriptProbe* p = self.get()) ++(p->*counter);
        });
    };
    engine::RewardedVideoEvents events;
    // The reward's name and amount are ignored: each reward adds one, whatever it is worth.
    events.rewarded = [count](const std::string&, double) { count(&ScriptProbe::adRewards); };
    events.closed = [count] { count(&ScriptProbe::adCloses); };
    // The handlers are set before load, so an answer to this request already finds them in place.
    ads->rewardedVideo().setEvents(std::move(events));
    engine::AdRequest request;
    // Splits at the first '=': "a=b=c" gives key "a" and value "b=c". Text without '=' adds no
    // extra, and the ad is still requested.
    if (const auto eq = extra.find('='); eq != std::string::npos)
        request.extras[extra.substr(0, eq)] = extra.substr(eq + 1);
    ads->rewardedVideo().load(request, "probe");
}

void ScriptProbe::showAd() {
    if (auto* ads = engine().service<engine::AdNetwork>()) ads->rewardedVideo().show();
}

void ScriptProbe::watchVideo() {
    ++calls;
    lastBool = AdsController::AdUtility->ShowRewardedAd(this);
}

// An unknown word reaches nothing and still counts. The count comes last, so an access that leaves
// by an exception does not raise calls.
void ScriptProbe::reach(const std::string& what) {
    if (what == "object") (void)lastObject->name();
    if (what == "component") (void)require<engine::Joystick>();
    const std::vector<int> none;
    if (what == "index") (void)engine::at(none, 0);
    ++calls;
}

void ScriptProbe::onFrame() {
    // An empty watchKey means no key is watched. The two checks below are independent, so one
    // frame can raise both counters.
    if (!watchKey.empty()) {
        if (auto* input = engine().service<engine::Input>()) {
            if (input->getKeyDown(watchKey)) ++keyDowns;
            if (input->getKey(watchKey)) ++keyHeldFrames;
        }
    }
    // While stick is empty, stickX and stickY keep their last values; they do not return to zero.
    if (engine::Joystick* j = stick.get()) {
        stickX = j->horizontal();
        stickY = j->vertical();
    }
}

void ScriptProbe::onTriggerEnter(engine::Collider& other) {
    // Runs before the counter, so if reach throws, neither triggerEnters nor lastOtherTag changes.
    // When it returns, the report has raised calls as well.
    if (reachInReports) reach(reachWhat);
    ++triggerEnters;
    lastOtherTag = other.object().tag();
}

void ScriptProbe::onTriggerStay(engine::Collider& other) {
    if (reachInReports) reach(reachWhat);
    ++triggerStays;
    lastOtherTag = other.object().tag();
}

void ScriptProbe::onTriggerExit(engine::Collider& other) {
    if (reachInReports) reach(reachWhat);
    ++triggerExits;
    lastOtherTag = other.object().tag();
}

void ScriptProbe::onContactStart(const engine::Contact& contact) {
    if (reachInReports) reach(reachWhat);
    ++contactStarts;
    // A contact may come without a collider: the start is still counted and lastOtherTag keeps the
    // tag of an earlier report.
    if (contact.otherCollider) lastOtherTag = contact.otherCollider->object().tag();
}

void ScriptProbe::onContactEnd(const engine::Contact&) {
    if (reachInReports) reach(reachWhat);
    ++contactEnds;
}

void ScriptProbe::switchStick(bool on) {
    // Counted even when stick is empty, so calls alone does not show that a joystick was switched.
    ++calls;
    if (engine::Joystick* joystick = stick.get()) joystick->setEnabled(on);
}

}  // namespace runner
