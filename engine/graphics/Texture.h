#pragma once

#include "engine/core/AssetHandle.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a procedural texture is drawn: liveries are a base colour with stripes of a second colour.
// Grid: square slabs of base colour, each a shade lighter or darker, with seams of the second
// colour (`stripes` slabs across). Lanes: a road running down the texture, solid edge lines and a
// dashed centre line of the second colour (`stripes` dashes from top to bottom).
enum class TexturePattern { Solid, Stripes, Band, Checker, Diagonal, Grid, Lanes };

// A picture on a material or sprite. Either a file below the content folder (headless runs never
// read it and see the base colour) or a procedural description that makes its pixels on demand.
struct Texture {
    static constexpr const char* kAssetType = "Texture";

    std::string name;
    std::string file;
    int width = 64;
    int height = 64;
    TexturePattern pattern = TexturePattern::Solid;
    Color base{1.0f, 1.0f, 1.0f, 1.0f};
    Color stripe{0.0f, 0.0f, 0.0f, 1.0f};
    int stripes = 4;  // stripes, bands or checker cells across the texture

    bool procedural() const { return file.empty(); }
    // Row-major RGBA8, top row first, width x height x 4 bytes (at least 1 x 1).
    std::vector<std::uint8_t> generatePixels() const;
    // The colour the pattern puts at texel (x, y).
    Color texel(int x, int y) const;
};

using TextureRef = AssetHandle<Texture>;

}  // namespace engine
