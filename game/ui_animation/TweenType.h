#pragma once

#include "engine/core/ComponentType.h"

// What an authored tweener animates; shared by the UI and the 3D tweener.
enum class TweenType { Scale = 0, Position = 1, Rotation = 2 };

const engine::EnumInfo& tweenTypeEnumInfo();
