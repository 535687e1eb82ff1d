#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The shipping container's walls, made in code as shades the material's colour is multiplied by:
// the left half a ribbed wall between its rails and corner posts, the right half the door end (two
// leaves, their seam, locking bars, handles and hinges). Grime runs down from the roof and rust
// gathers along the rails, the posts and the sill, in warm shades, so a white box stains brown and
// a blue one goes dull. The mesh program maps each face of a box onto its half (see the vertex
// stage's box atlas), so the ribs stand upright whichever way the box lies.
//
// Few texels on purpose: the mesh program fades a texture to its mean colour once a texel is
// smaller than a pixel, so the coarser the texture the farther its ribs, rails and doors still show.
// The door half covers only the box's width, so it is the first to fade.
class ContainerTexture {
public:
    static constexpr int kWidth = 192, kHeight = 24;
    static constexpr int kRibPeriod = 3;  // texels across the wall between two ribs

    // RGBA, row 0 the top one.
    static std::vector<std::uint8_t> generate();
    // The grey shade (0..1) of the clean wall or door at texel (x, y), before grime and rust.
    static float shade(int x, int y);
    // How rusty (0..1) texel (x, y) is: where water stands and paint chips.
    static float rust(int x, int y);

private:
    static float wallShade(int x, int y);
    static float doorShade(int x, int y);
};

}  // namespace engine
