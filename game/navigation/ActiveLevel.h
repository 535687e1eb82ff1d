#pragma once

#include "engine/core/SceneObject.h"

class LevelsArchitecture;

// The level being played: the first enabled level component reached through active objects only,
// so the walk stops short of every level not played.
class ActiveLevel {
public:
    static LevelsArchitecture* under(engine::SceneObject& root);
};
