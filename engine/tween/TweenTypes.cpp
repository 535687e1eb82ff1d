/*
 * Name tables that let the tween enums be read by name. The numbers must match the enumerators'
 * order in TweenTypes.h; each table is built on its function's first call.
 */
#include "engine/tween/TweenTypes.h"

namespace engine {

const EnumInfo& loopTypeEnumInfo() {
    static const EnumInfo info{{{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}}};
    return info;
}

const EnumInfo& rotateModeEnumInfo() {
    static const EnumInfo info{{{"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}}};
    return info;
}

const EnumInfo& updateClockEnumInfo() {
    static const EnumInfo info{{{"Game", 0}, {"Real", 1}}};
    return info;
}

}  // namespace engine
