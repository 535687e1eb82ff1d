/*
 * Publishes four wheel settings under the WheelData name; the member pointers name
 * WheelDefinition, the base that holds them.
 */
#include "engine/vehicle/WheelData.h"

namespace engine {

void WheelData::describe(TypeBuilder<WheelData>& t) {
    t.name("WheelData")
        .field("radius", &WheelDefinition::radius)
        .field("steer", &WheelDefinition::steer)
        .field("drive", &WheelDefinition::drive)
        .field("handbrake", &WheelDefinition::handbrake);
}

}  // namespace engine
