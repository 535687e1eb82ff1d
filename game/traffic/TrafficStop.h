#pragma once

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

// What every traffic vehicle does for the player: stand still on its path with its moving parts
// frozen, and drive on when the player has gone. The slots are the children of the vehicle's
// first child.
namespace traffic {

bool isPlayer(const engine::Collider& other);
void halt(engine::SceneObject& vehicle, int slots);
void driveOn(engine::SceneObject& vehicle, int slots);

}  // namespace traffic
