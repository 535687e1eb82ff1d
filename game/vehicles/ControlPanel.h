#pragma once

#include "engine/core/Component.h"
#include "game/vehicles/PressedKeyCode.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Joystick;
}  // namespace engine

// The helicopter's on-screen controls as eight held flags; once per physics step it reports the
// first one held to whoever listens.
class ControlPanel : public engine::Component {
public:
    using KeyHandler = std::function<void(const std::vector<PressedKeyCode>&)>;

    static constexpr float kBackStick = -0.8f;
    static constexpr float kForwardStick = 0.6f;
    static constexpr float kSideStick = 0.4f;

    engine::Ref<engine::AudioSource> MusicSound;
    std::string MusicOffOn = "m";
    bool IsSpeedup = false, IsSpeedDown = false;
    bool IsForward = false, IsBack = false, IsLeft = false, IsRight = false;
    bool IsTurnLeft = false, IsTurnRight = false;
    engine::Ref<engine::Joystick> joystickValue;

    ControlPanel() = default;
    // A copy starts with no listeners: they subscribe to the panel they were given.
    ControlPanel(const ControlPanel& other);

    static void describe(engine::TypeBuilder<ControlPanel>& t);

    // KeyPressed: raised once per physics step, also with an empty list.
    void subscribeKeyPressed(KeyHandler handler) { KeyPressed.push_back(std::move(handler)); }

    void onFrame() override;
    void onPhysicsStep() override;

    void SpeedUpPressed() { IsSpeedup = true; }
    void SpeedUpReleaseed() { IsSpeedup = false; }
    void SpeedDownPressed() { IsSpeedDown = true; }
    void SpeedDownReleased() { IsSpeedDown = false; }
    void ForwardButtonPressed() { IsForward = true; }
    void ForwardButtonReleased() { IsForward = false; }
    void BackButtonPressed() { IsBack = true; }
    void BackButtonReleased() { IsBack = false; }
    void LeftButtonPressed() { IsLeft = true; }
    void LefBtuttonReleased() { IsLeft = false; }
    void RightButtonPressed() { IsRight = true; }
    void RightButtonReleased() { IsRight = false; }
    void TrunedLeftButtonPressed() { IsTurnLeft = true; }
    void TrunedLeftButtonReleased() { IsTurnLeft = false; }
    void TrunedRightButtonPressed() { IsTurnRight = true; }
    void TrunedRightButtonReleased() { IsTurnRight = false; }

    // The first held flag, in code order; empty when none is.
    std::vector<PressedKeyCode> heldKeys() const;

private:
    void raiseMusic();

    std::vector<KeyHandler> KeyPressed;
};
