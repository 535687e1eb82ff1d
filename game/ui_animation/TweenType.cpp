/*
 * Supplies the names and values of TweenType for authored data.
 */
#include "game/ui_animation/TweenType.h"

const engine::EnumInfo& tweenTypeEnumInfo() {
    static const engine::EnumInfo info{{{"Scale", 0}, {"Position", 1}, {"Rotation", 2}}};
    return info;
}
