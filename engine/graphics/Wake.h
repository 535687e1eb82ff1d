#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a vehicle that leaves foam on the water: while it moves across a water surface with its
// origin near that surface, the renderer draws a foam line along its sides and a trail behind it
// that widens and fades. Data only: the window's renderer keeps the trail, so headless runs do no
// work for it.
class Wake : public Component {
public:
    static void describe(TypeBuilder<Wake>& t);

    float width = 2.0f;        // metres across the hull where it meets the water
    float bow = 1.0f;          // metres ahead of the origin where the stem cuts the water
    float stern = -1.0f;       // metres along the forward axis (behind: negative) where the trail leaves
    float minSpeed = 0.8f;     // m/s below which the water stays calm
    float fullSpeed = 6.0f;    // m/s at which the foam is at its whitest
    float fadeSeconds = 6.0f;  // game seconds a piece of trail lasts
    float spread = 0.5f;       // m/s each side of the trail widens as it ages
    float maxDepth = 1.5f;     // the origin this far below the surface still breaks it
    float maxHeight = 2.0f;    // and this far above (a hull riding high)
};

}  // namespace engine
