#pragma once

#include "engine/core/SceneObject.h"

class LevelsArchitecture;

// Where a level sends the player next, read from what the level shows: the current checkpoint of a
// running checkpoint chain, else the ring of the ring course now up, else the first parking zone
// (a berth or a landing pad too) switched on. None once nothing is shown.
class LevelTarget {
public:
    static engine::SceneObject* of(const LevelsArchitecture& level);
    // The arrow of the level's checkpoint chain while it points at a checkpoint; none otherwise.
    static engine::SceneObject* chainArrowOf(const LevelsArchitecture& level);

private:
    static engine::SceneObject* checkpointOf(const LevelsArchitecture& level);
    static engine::SceneObject* ringOf(const LevelsArchitecture& level);
    static engine::SceneObject* zoneOf(const LevelsArchitecture& level);
};
