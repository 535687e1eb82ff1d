#pragma once

#include <cstdint>

namespace engine {

// Seeded generator with its own algorithm (splitmix64 seeding a xoshiro128**), so a seed gives the
// same numbers on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float range(float min, float max);
    float value();  // [0, 1]
    std::uint32_t next();

private:
    std::uint32_t state_[4]{};
};

}  // namespace engine
