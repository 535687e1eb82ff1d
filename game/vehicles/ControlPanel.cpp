/*
 * Turns on-screen buttons and a joystick into held flags and passes them on. onFrame rewrites the
 * four move flags from the stick, while the speed and turn flags change through their press and
 * release calls. onPhysicsStep reports the first held flag to the subscribers and then looks at
 * the music key. HelicopterController is one such listener; it reads the flags themselves as well.
 */
#include "game/vehicles/ControlPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

// Lists the members by hand so that KeyPressed can be left out; a field added to the class must be
// added here too, or copies get its default.
ControlPanel::ControlPanel(const ControlPanel& other)
    : engine::Component(other),
      MusicSound(other.MusicSound),
      MusicOffOn(other.MusicOffOn),
      IsSpeedup(other.IsSpeedup),
      IsSpeedDown(other.IsSpeedDown),
      IsForward(other.IsForward),
      IsBack(other.IsBack),
      IsLeft(other.IsLeft),
      IsRight(other.IsRight),
      IsTurnLeft(other.IsTurnLeft),
      IsTurnRight(other.IsTurnRight),
      joystickValue(other.joystickValue) {}

void ControlPanel::describe(engine::TypeBuilder<ControlPanel>& t) {
    using C = ControlPanel;
    t.name("ControlPanel")
        .field("MusicSound", &C::MusicSound)
        .field("MusicOffOn", &C::MusicOffOn)
        .field("IsSpeedup", &C::IsSpeedup)
        .field("IsSpeedDown", &C::IsSpeedDown)
        .field("IsForward", &C::IsForward)
        .field("IsBack", &C::IsBack)
        .field("IsLeft", &C::IsLeft)
        .field("IsRight", &C::IsRight)
        .field("IsTurnLeft", &C::IsTurnLeft)
        .field("IsTurnRight", &C::IsTurnRight)
        .field("joystickValue", &C::joystickValue)
        .op("SpeedUpPressed", &C::SpeedUpPressed)
        .op("SpeedUpReleaseed", &C::SpeedUpReleaseed)
        .op("SpeedDownPressed", &C::SpeedDownPressed)
        .op("SpeedDownReleased", &C::SpeedDownReleased)
        .op("ForwardButtonPressed", &C::ForwardButtonPressed)
        .op("ForwardButtonReleased", &C::ForwardButtonReleased)
        .op("BackButtonPressed", &C::BackButtonPressed)
        .op("BackButtonReleased", &C::BackButtonReleased)
        .op("LeftButtonPressed", &C::LeftButtonPressed)
        .op("LefBtuttonReleased", &C::LefBtuttonReleased)
        .op("RightButtonPressed", &C::RightButtonPressed)
        .op("RightButtonReleased", &C::RightButtonReleased)
        .op("TrunedLeftButtonPressed", &C::TrunedLeftButtonPressed)
        .op("TrunedLeftButtonReleased", &C::TrunedLeftButtonReleased)
        .op("TrunedRightButtonPressed", &C::TrunedRightButtonPressed)
        .op("TrunedRightButtonReleased", &C::TrunedRightButtonReleased);
}

// The stick overrides the four move buttons.
void ControlPanel::onFrame() {
    const float h = joystickValue->horizontal();
    const float v = joystickValue->vertical();
    // The comparisons are strict and the limits uneven: a stick at 0.5 upward is not yet forward,
    // and one at -0.7 is not yet back.
    IsBack = v < kBackStick;
    IsForward = v > kForwardStick;
    IsRight = h > kSideStick;
    IsLeft = h < -kSideStick;
}

std::vector<PressedKeyCode> ControlPanel::heldKeys() const {
    // The position in this array is cast to the key code, so the order must follow PressedKeyCode.
    // With IsForward and IsLeft both held, only code 2 is returned.
    const bool flags[] = {IsSpeedup, IsSpeedDown, IsForward,  IsBack,
                          IsLeft,    IsRight,     IsTurnLeft, IsTurnRight};
    for (int i = 0; i < 8; ++i)
        if (flags[i]) return {static_cast<PressedKeyCode>(i)};
    return {};
}

void ControlPanel::onPhysicsStep() {
    // Sent out even when empty, because HelicopterController levels its move input on those steps
    // too.
    const std::vector<PressedKeyCode> keys = heldKeys();
    // A copy: a handler may subscribe another.
    const std::vector<KeyHandler> handlers = KeyPressed;
    for (const KeyHandler& handler : handlers) handler(keys);
    raiseMusic();
}

void ControlPanel::raiseMusic() {
    const engine::Input* input = engine().service<engine::Input>();
    if (!input || !input->getKey(MusicOffOn)) return;
    // Full volume doubles as the mark that the music is already on, so holding the key does not
    // restart it each step.
    if (MusicSound->volume() == 1.0f) return;
    MusicSound->setVolume(1.0f);
    MusicSound->play();
}
