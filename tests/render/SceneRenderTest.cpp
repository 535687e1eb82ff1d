#include "RenderFixture.h"

#include "engine/graphics/Light.h"

using namespace engine;
using render_test::Frame;
using render_test::RenderTest;

namespace {

class SceneRender : public RenderTest {};

TEST_F(SceneRender, BoxInFrontOfTheCameraIsInTheMiddleAndLitOnOneFace) {
    addCamera({0, 1, -5});
    MeshRenderer& box = addMesh("Box", PrimitiveMesh::Cube, {0, 1, 0}, material({0.9f, 0.2f, 0.2f, 1}), glm::vec3(2.0f));
    box.transform().setEulerAngles({0, 45, 0});
    SceneObject& sun = engine_.scene().createObject("Sun");
    sun.transform().setEulerAngles({0, 90, 0});  // shining toward +X: on the box's left face
    sun.addComponent<Light>().intensity = 1.0f;

    const Frame f = draw();
    const glm::ivec3 left = f.at(f.width / 2 - 20, f.height / 2), right = f.at(f.width / 2 + 20, f.height / 2);
    EXPECT_GT(left.r, left.g + 20) << "the red box covers the middle";
    EXPECT_GT(right.r, right.g + 5) << "the red box covers the middle";
    EXPECT_GT(left.r, right.r + 60) << "the face turned to the light is brighter";
    EXPECT_TRUE(render_test::near(f.at(2, 2), {0, 0, 0})) << "the corner shows the background";
}

}  // namespace
