#pragma once

namespace engine {

class FieldCodec;

// Numbers the physics cannot take: Bullet loses all precision or overflows beyond these, and a
// negative mass or size has no meaning. Scene files and the runner's `set` are refused outside them.
class PhysicsLimits {
public:
    static void install(FieldCodec& codec);
};

}  // namespace engine
