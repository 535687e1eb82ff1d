#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The shipping container's walls, made in code as grey shades the material's colour is multiplied
// by: the left half a ribbed wall between its rails and corner posts, the right half the door end
// (two leaves, their seam, locking bars, handles and hinges). Both carry the same faint streaks of
// grime run down by rain. The mesh program maps each face of a box onto its half (see the vertex
// stage's box atlas), so the ribs stand upright whichever way the box lies.
class ContainerTexture {
public:
    static constexpr int kWidth = 512, kHeight = 64;  // few rows: a wall is seen far wider than tall
    static constexpr int kRibPeriod = 8;              // texels across the wall between two ribs

    // RGBA, row 0 the top one.
    static std::vector<std::uint8_t> generate();
    // The grey shade (0..1) of the clean wall or door at texel (x, y), before grime.
    static float shade(int x, int y);

private:
    static float wallShade(int x, int y);
    static float doorShade(int x, int y);
};

}  // namespace engine
