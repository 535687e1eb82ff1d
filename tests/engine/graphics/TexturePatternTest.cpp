// The generated surfaces of the world: concrete slabs with seams, and road lanes.
#include "engine/content/AssetLibrary.h"
#include "engine/graphics/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>

using namespace engine;

namespace {

const Color kConcrete{0.6f, 0.6f, 0.58f, 1.0f};
const Color kSeam{0.3f, 0.3f, 0.3f, 1.0f};
const Color kAsphalt{0.2f, 0.2f, 0.22f, 1.0f};
const Color kPaint{1.0f, 1.0f, 1.0f, 1.0f};

// What count means depends on the pattern: slabs across the width for Grid, dashes down the height
// for Lanes.
Texture pattern(TexturePattern kind, int width, int height, int count, Color base, Color stripe) {
    Texture t;
    t.pattern = kind;
    t.width = width;
    t.height = height;
    t.stripes = count;
    t.base = base;
    t.stripe = stripe;
    return t;
}

// Each colour channel may stray by the given fraction of the wanted value, while alpha must match
// exactly. With 0.6 and a shade of 0.061 that allows 0.5634 to 0.6366; the added 1e-6 absorbs
// rounding.
bool near(const Color& c, const Color& wanted, float shade) {
    return std::abs(c.r - wanted.r) <= wanted.r * shade + 1e-6f &&
           std::abs(c.g - wanted.g) <= wanted.g * shade + 1e-6f &&
           std::abs(c.b - wanted.b) <= wanted.b * shade + 1e-6f && c.a == wanted.a;
}

TEST(GridTexture, SquareSlabsOfShadedBaseBetweenSeams) {
    // The width sets the slab size, 64 / 8 = 8 texels, and the height follows it: 32 rows hold 4
    // rows of slabs, 32 slabs in all.
    const Texture grid = pattern(TexturePattern::Grid, 64, 32, 8, kConcrete, kSeam);  // 8-texel slabs
    std::set<float> shades;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color c = grid.texel(x, y);
            // The seam is the first row and first column of each slab.
            if (x % 8 == 0 || y % 8 == 0) {
                EXPECT_EQ(c, kSeam) << x << ", " << y;
                continue;
            }
            EXPECT_TRUE(near(c, kConcrete, 0.061f)) << x << ", " << y;
            // Integer division finds the slab's corner and the 1 steps off the seam: x = 13 gives
            // 13 / 8 * 8 + 1 = 9.
            EXPECT_EQ(c, grid.texel(x / 8 * 8 + 1, y / 8 * 8 + 1))
                << "one shade per slab, at " << x << ", " << y;
            shades.insert(c.r);
        }
    }
    EXPECT_GE(shades.size(), 8u) << "slabs are told apart by their shade";
    EXPECT_EQ(grid.generatePixels(), grid.generatePixels()) << "the same description, the same pixels";
}

TEST(LanesTexture, SolidEdgeLinesAndADashedCentreLineDownTheRoad) {
    constexpr int kWidth = 80, kHeight = 200, kDashes = 5;
    const Texture road = pattern(TexturePattern::Lanes, kWidth, kHeight, kDashes, kAsphalt, kPaint);
    // For a width of 80 the lines are 2 texels wide, the edges are inset by 4 and the centre line
    // starts at column 39. The centre line thus covers 39 and 40, and column 41 must be asphalt
    // again.
    constexpr int kLine = kWidth / 40, kInset = kWidth / 20, kCentre = kWidth / 2 - kLine / 2;
    int dashes = 0;
    bool painted = false;
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(road.texel(kInset, y), kPaint) << "left edge at row " << y;
        EXPECT_EQ(road.texel(kWidth - kInset - 1, y), kPaint) << "right edge at row " << y;
        EXPECT_EQ(road.texel(kInset + kLine + 2, y), kAsphalt) << "left lane at row " << y;
        EXPECT_EQ(road.texel(kWidth - kInset - kLine - 3, y), kAsphalt) << "right lane at row " << y;
        EXPECT_EQ(road.texel(0, y), kAsphalt) << "verge at row " << y;
        const bool centre = road.texel(kCentre, y) == kPaint;
        EXPECT_EQ(road.texel(kCentre + kLine - 1, y) == kPaint, centre) << "the dash is a whole line wide";
        EXPECT_EQ(road.texel(kCentre + kLine, y), kAsphalt);
        // Counted only where paint begins after a gap, so the length of a dash does not matter.
        if (centre && !painted) ++dashes;
        painted = centre;
    }
    EXPECT_EQ(dashes, kDashes);
}

TEST(TextureAssets, TheLibraryReadsTheWorldPatternsByName) {
    AssetLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(nlohmann::json::parse(R"({"textures": {
        "Slabs": {"pattern": "Grid", "stripes": 16, "base": "#999990", "stripe": "#555555"},
        "Road": {"pattern": "Lanes", "stripes": 40, "base": "#333336", "stripe": "#FFFFFF"}}})"),
                             error))
        << error;
    EXPECT_EQ(library.texture("Slabs")->pattern, TexturePattern::Grid);
    EXPECT_EQ(library.texture("Road")->pattern, TexturePattern::Lanes);
    EXPECT_FALSE(
        library.load(nlohmann::json::parse(R"({"textures": {"Bad": {"pattern": "Tiles"}}})"), error));
    // The text must name a valid pattern, so whoever wrote the wrong one can see the choices.
    EXPECT_NE(error.find("Grid"), std::string::npos) << "the refusal lists the patterns: " << error;
}

}  // namespace
