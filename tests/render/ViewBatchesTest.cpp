// What a view hands the driver: which surfaces, in which batches, in which order. No display
// needed: these work on matrices and records only.

#include "engine/graphics/Material.h"
#include "engine/render/Frustum.h"
#include "engine/render/ViewBatches.h"
#include "engine/render/ViewPoint.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks how culling, batching and on-screen size turn a list of surfaces into ordered draw
// batches. Two fixed cameras, one perspective and one orthographic, supply the matrices. The
// batching tests fill a surface list through the fixture, build it for one view, then read the
// opaque and see-through batches back as ranges into one shared instance array. The surface list
// outlives a build, so a second scene within the same test needs it cleared first.
constexpr int kViewportHeight = 600;

// A camera at the origin looking along +Z, 60 degrees high, square, seeing from 0.5 to 100.
ViewPoint perspective() {
    ViewPoint v;
    v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f);
    return v;
}

// Straight down from 50 m up onto a 40 m square about the origin (the minimap's kind of view).
ViewPoint fromAbove() {
    ViewPoint v;
    v.position = {0, 50, 0};
    // Up is +Z because the view looks along -Y; the usual +Y up would be parallel to that and
    // leave the matrix undefined.
    v.view = glm::lookAtLH(v.position, glm::vec3(0), glm::vec3(0, 0, 1));
    v.projection = glm::orthoLH_NO(-20.0f, 20.0f, -20.0f, 20.0f, 1.0f, 200.0f);
    return v;
}

TEST(Frustum, KeepsWhatTheViewHoldsAndDropsWhatLiesWhollyOutsideAPlane) {
    const Frustum f(perspective().viewProjection());
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    // At 10 m the view reaches tan(30 deg) * 10 = 5.77 m to each side.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 1, true},
        {"behind the eye", {0, 0, -10}, 1, false},
        {"behind, but reaching past the near plane", {0, 0, -1}, 2, true},
        {"off to the right", {8, 0, 10}, 1, false},
        {"off to the right, its edge inside", {6.5f, 0, 10}, 1, true},
        {"off to the left", {-8, 0, 10}, 1, false},
        {"above", {0, 8, 10}, 1, false},
        {"below, its edge inside", {0, -6.5f, 10}, 1, true},
        {"past the far plane", {0, 0, 103}, 2, false},
        {"across the far plane", {0, 0, 101}, 2, true},
        {"nearer than the near plane", {0, 0, 0.1f}, 0.1f, false},
    };
    // The side cases depend on the distance to the slanted plane, not on x alone. At x 6.5, z 10
    // the centre lies 6.5 * cos 30 - 10 * sin 30 = 0.63 m outside, less than its 1 m radius, so it
    // is seen; at x 8 it is 1.93 m outside and dropped.
    for (const Case& c : cases) EXPECT_EQ(f.sees(c.centre, c.radius), c.seen) << c.name;

    const Frustum above(fromAbove().viewProjection());
    EXPECT_TRUE(above.sees({19, 0, -19}, 0.5f)) << "a corner of the map";
    EXPECT_FALSE(above.sees({22, 0, 0}, 1)) << "beside the map";
    // The near plane is 1 m below the eye, at y 49, and this sphere reaches down only to 59.
    EXPECT_FALSE(above.sees({0, 60, 0}, 1)) << "above the eye";
}

// Surfaces as SurfaceList makes them, with the fields the batching reads.
class ViewBatchesTest : public ::testing::Test {
protected:
    // The returned reference points into the vector, so it holds only until the next call; set
    // extra fields on it at once. The default radius is the half diagonal of a unit cube, sqrt(3)
    // / 2. A different radius changes only the bounding sphere, since the model matrix carries
    // just the translation.
    Surface& add(glm::vec3 centre, const Material& m, PrimitiveMesh mesh = PrimitiveMesh::Cube,
                 float radius = 0.87f) {
        Surface s{};
        s.instance.model = glm::translate(glm::mat4(1.0f), centre);
        s.instance.color = {m.color().r, m.color().g, m.color().b, m.color().a};
        s.centre = centre;
        s.radius = radius;
        s.material = &m;
        s.mesh = mesh;
        s.lit = m.shader() == "Standard";
        s.textured = static_cast<bool>(m.mainTexture());
        s.seeThrough = m.color().a < 0.999f;
        surfaces_.push_back(s);
        return surfaces_.back();
    }
    Material& material(Color color, const std::string& shader = "Standard") {
        // Surfaces keep raw pointers to their materials, so each one is allocated on its own: its
        // address survives when the vector grows.
        materials_.push_back(std::make_unique<Material>());
        materials_.back()->setColor(color);
        materials_.back()->setShader(shader);
        return *materials_.back();
    }
    // The z of each instance, batch by batch.
    std::vector<std::vector<float>> depths(const std::vector<Batch>& list) const {
        std::vector<std::vector<float>> out;
        for (const Batch& b : list) {
            out.emplace_back();
            // A batch owns no instances, only a first index and a count; column 3 of the model
            // matrix is the translation.
            for (int i = 0; i < b.count; ++i)
                out.back().push_back(batches_.instances()[b.first + static_cast<std::size_t>(i)].model[3].z);
        }
        return out;
    }
    void build(const ViewPoint& view = perspective()) { batches_.build(surfaces_, view, kViewportHeight); }

    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<Surface> surfaces_;
    ViewBatches batches_;
};

TEST_F(ViewBatchesTest, SurfacesThatDifferOnlyInColourShareOneBatchFrontToBack) {
    const Material& red = material({1, 0, 0, 1});
    const Material& blue = material({0, 0, 1, 1});
    add({0, 0, 30}, red);
    add({1, 0, 10}, blue);
    add({-1, 0, 20}, red);
    build();
    ASSERT_EQ(batches_.opaque().size(), 1u);
    EXPECT_EQ(depths(batches_.opaque()), (std::vector<std::vector<float>>{{10, 20, 30}}));
    const std::vector<InstanceData>& drawn = batches_.instances();
    // The blue cube was added second but is nearest at z 10, so its colour has to move with it to
    // the front.
    EXPECT_EQ(drawn[0].color, glm::vec4(0, 0, 1, 1)) << "each instance keeps its own colour";
    EXPECT_EQ(drawn[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(batches_.seeThrough().empty());
}

TEST_F(ViewBatchesTest, MeshProgramTextureAndMirroringEachSplitABatchAndBatchesGoNearestFirst) {
    const Material& lit = material({1, 1, 1, 1});
    const Material& unlit = material({1, 1, 1, 1}, "Unlit");
    Material& striped = material({1, 1, 1, 1});
    striped.setMainTexture(makeAsset<Texture>());
    Material& checked = material({1, 1, 1, 1});
    // A second texture of its own: both surfaces are textured, yet they must not share a batch.
    checked.setMainTexture(makeAsset<Texture>());
    add({0, 0, 50}, lit);
    add({0, 0, 40}, lit, PrimitiveMesh::Sphere, 0.5f);
    add({0, 0, 30}, unlit);
    add({0, 0, 20}, striped);
    add({0, 0, 15}, checked);
    // Same material and mesh as the cubes at 50 and 60, so mirroring alone keeps it apart.
    add({0, 0, 10}, lit).mirrored = true;
    add({0, 0, 60}, lit);
    build();
    // A batch takes its place by its nearest instance: the pair added first and last comes out
    // together, placed by its 50.
    EXPECT_EQ(depths(batches_.opaque()),
              (std::vector<std::vector<float>>{{10}, {15}, {20}, {30}, {40}, {50, 60}}));
}

TEST_F(ViewBatchesTest, SeeThroughSurfacesGoFarthestFirstAfterTheOpaqueOnes) {
    const Material& glass = material({1, 1, 1, 0.5f});
    const Material& smoke = material({0.2f, 0.2f, 0.2f, 0.5f}, "Unlit");
    const Material& wall = material({1, 1, 1, 1});
    add({0, 0, 10}, glass);
    add({0, 0, 30}, glass);
    add({0, 0, 20}, smoke);
    // Farther than all the panes, yet it must land in the opaque list, whatever its depth.
    add({0, 0, 40}, wall);
    build();
    EXPECT_EQ(depths(batches_.opaque()), (std::vector<std::vector<float>>{{40}}));
    // The smoke between the two panes keeps them apart: blending needs the order kept.
    EXPECT_EQ(depths(batches_.seeThrough()), (std::vector<std::vector<float>>{{30}, {20}, {10}}));
}

TEST_F(ViewBatchesTest, WhatTheViewCannotShowIsLeftOut) {
    const Material& m = material({1, 1, 1, 1});
    add({0, 0, 10}, m);
    add({0, 0, -10}, m);                             // behind
    add({30, 0, 10}, m);                             // beside
    add({0, 0, 150}, m);                             // past the far plane
    add({0, 0, 90}, m, PrimitiveMesh::Cube, 0.05f);  // less than half a pixel across
    // At 90 m a metre spans about 5.8 pixels, so this one shows 11.5 from centre to edge and the
    // one before it only 0.29.
    add({0, 0, 90}, m, PrimitiveMesh::Cube, 2.0f);   // far, but large enough
    build();
    EXPECT_EQ(depths(batches_.opaque()), (std::vector<std::vector<float>>{{10, 90}}));
}

TEST_F(ViewBatchesTest, CurvedShapesThatShowSmallTakeTheCoarseCut) {
    const Material& m = material({1, 1, 1, 1});
    // 600 pixels over 60 degrees: a 1 m sphere at 10 m spans about 52 pixels from centre to edge.
    add({0, 0, 10}, m, PrimitiveMesh::Sphere, 1.0f);
    add({0, 0, 40}, m, PrimitiveMesh::Sphere, 1.0f);  // about 13 pixels
    // About 6.5 pixels, smaller than the coarse sphere, and still expected at full detail.
    add({0, 0, 80}, m, PrimitiveMesh::Cube, 1.0f);    // a cube has one cut only
    build();
    // Detail splits batches too: the two spheres share mesh and material but not a cut. Nearest
    // first makes the indices below follow z 10, 40, 80.
    ASSERT_EQ(batches_.opaque().size(), 3u);
    EXPECT_EQ(batches_.opaque()[0].detail, MeshDetail::Full);
    EXPECT_EQ(batches_.opaque()[1].detail, MeshDetail::Coarse);
    EXPECT_EQ(batches_.opaque()[2].detail, MeshDetail::Full);

    surfaces_.clear();
    add({0, 0, 0}, m, PrimitiveMesh::Cylinder, 1.0f);  // 1 m of a 40 m wide map, 600 pixels: 15
    add({5, 0, 0}, m, PrimitiveMesh::Cylinder, 3.0f);  // 45 pixels
    build(fromAbove());
    ASSERT_EQ(batches_.opaque().size(), 2u);
    // Both cylinders are equally deep below the eye, so neither order is assumed; the one at x 0
    // is recognised by its translation.
    for (const Batch& b : batches_.opaque())
        EXPECT_EQ(b.detail,
                  batches_.instances()[b.first].model[3].x == 0 ? MeshDetail::Coarse : MeshDetail::Full);
}

TEST(ViewPoint, PixelRadiusFollowsDistanceInPerspectiveOnly) {
    const ViewPoint p = perspective();
    EXPECT_FALSE(p.orthographic());
    // Half the viewport height over the tangent of half the field of view, divided by the
    // distance: 300 / 0.577 / 10 = 52 pixels.
    EXPECT_NEAR(p.pixelRadius(1.0f, 10.0f, kViewportHeight), 300.0f / std::tan(glm::radians(30.0f)) / 10.0f,
                0.01f);
    EXPECT_NEAR(p.pixelRadius(1.0f, 20.0f, kViewportHeight),
                p.pixelRadius(1.0f, 10.0f, kViewportHeight) / 2.0f, 0.01f);
    // The eye is inside this sphere, 1 m from the centre of a 2 m radius. The plain formula would
    // give only about 1039 pixels.
    EXPECT_GT(p.pixelRadius(2.0f, 1.0f, kViewportHeight), 1e6f) << "around the eye it fills the view";
    const ViewPoint o = fromAbove();
    EXPECT_TRUE(o.orthographic());
    EXPECT_NEAR(o.pixelRadius(1.0f, 10.0f, kViewportHeight), 15.0f, 0.01f);
    // Same 600 / 40 = 15 pixels per metre as at 10 m, since distance plays no part here.
    EXPECT_NEAR(o.pixelRadius(1.0f, 90.0f, kViewportHeight), 15.0f, 0.01f);
}

}  // namespace
