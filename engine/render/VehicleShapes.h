#pragma once

#include "engine/render/PrimitiveGeometry.h"

namespace engine {

// Shapes generated for the vehicles' looks, wound and lit as the built-in ones (PrimitiveGeometry.h).

// A ship's hull in a 1 x 1 x 1 box centred on the origin: a flat deck at y 0.5, parallel sides
// toward the stern, a rounded bow narrowing to a stem at z 0.5 whose foot rises off the keel, a
// round bilge into a flat bottom at y -0.5 and a square transom at z -0.5. Texture v runs from the
// deck edge (0) down to the keel (1) on each side, so stripes lie along the hull.
MeshData buildHull();

// One rotor blade: root at the origin, tip at z 1, a chord 1 wide at the root narrowing to 0.7,
// 1 thick at most with a rounded leading edge toward +x.
MeshData buildBlade();

// A truncated cone: 1 across at y -1, 0.5 across at y 1, closed at both ends.
MeshData buildTaper(int segments);

}  // namespace engine
