/*
 * Plays camera shots in an endless cycle. ChangeCamera tweens position and rotation together, its
 * completion starts NextCamera, and that coroutine advances the index, holds, cuts to the next
 * start marker and calls ChangeCamera again. The steps share index, which must name an existing
 * shot each time one is looked up. Apart from this cycle, every frame sets the skybox rotation
 * from the clock.
 */
#include "game/ui_animation/CutsceneTweener.h"

#include "engine/core/MissingReference.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Environment.h"
#include "game/ui_animation/Tweens.h"

void CutsceneTweener::describe(engine::TypeBuilder<CutsceneTweener>& t) {
    t.name("CutsceneTweener")
        .field("cameraObject", &CutsceneTweener::cameraObject)
        .field("CameraTransform", &CutsceneTweener::CameraTransform)
        .field("index", &CutsceneTweener::index)
        .op("ChangeCamera", &CutsceneTweener::ChangeCamera);
}

namespace {
// Also catches an empty shot list, since activation asks for shot 0 and 0 is not below a size of
// 0.
const TransitionTween& shotAt(const std::vector<TransitionTween>& shots, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shots.size())
        throw engine::MissingReference::badIndex(index, shots.size());
    return shots[static_cast<std::size_t>(index)];
}
}  // namespace

void CutsceneTweener::cutTo(const TransitionTween& shot) {
    const engine::Transform& marker = shot.startingTransform->transform();
    cameraObject->transform().setPosition(marker.position());
    cameraObject->transform().setRotation(marker.rotation());
}

void CutsceneTweener::onActivate() {
    index = 0;
    // The cut comes first because ChangeCamera gives only an end pose and tweens from wherever the
    // camera stands.
    cutTo(shotAt(CameraTransform, index));
    ChangeCamera();
}

void CutsceneTweener::ChangeCamera() {
    const TransitionTween& shot = shotAt(CameraTransform, index);
    const engine::Transform& end = shot.endingTransform->transform();
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    // The joined rotation runs alongside the move with the same duration, so the completion
    // callback comes when both are done.
    tweens.sequence()
        .append(tweens.move(*cameraObject, end.position(), shot.tweenDuration))
        .join(tweens.rotate(*cameraObject, end.eulerAngles(), shot.tweenDuration))
        .onComplete([this] { startSequence(NextCamera()); })
        .play();
}

engine::Task CutsceneTweener::NextCamera() {
    // The index moves on before the hold, so during that second it already names the coming shot
    // while the camera rests at the old end marker. With three shots, 2 becomes 3 and wraps to 0.
    index += 1;
    if (static_cast<std::size_t>(index) >= CameraTransform.size()) index = 0;
    co_await engine::wait::realSeconds(kHoldSeconds);
    cutTo(shotAt(CameraTransform, index));
    ChangeCamera();
}

// The game clock counts from application start, so the sky does not restart with the scene.
void CutsceneTweener::onFrame() {
    engine::Environment& environment = scene().system<engine::Environment>();
    // A scene without a skybox has nothing to turn.
    if (!environment.skybox) return;
    // At 0.4 degrees a second a full turn takes 900 s. The angle comes from the total time, so
    // uneven frames add no drift.
    environment.skybox->setFloat("_Rotation", static_cast<float>(time().time() * kSkyDegreesPerSecond));
}
