// The gameplay scene's container stacks, without a display: each reads as a stack of separate boxes
// (every box inside the stack's colliders, standing on the ground or on the box under it, a gap a
// pixel or more wide at yard distances between boxes that touch, no two of them in one paint), and
// no two stacks are painted alike.
#include "app/runner/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A namespace of its own: the render tests are built as one unit.
namespace container_stacks {
namespace {

const std::filesystem::path kContent = PORTSIDE_SOURCE_DIR "/content";
constexpr float kLeeway = 0.01f;   // metres a box may stand past its collider
constexpr float kSeam = 0.05f;     // the narrowest gap that shows between two boxes
constexpr float kTouching = 0.3f;  // boxes closer than this are neighbours
constexpr float kStacked = 0.12f;  // the most a box may stand above the one it rests on

struct Box {
    glm::vec3 low{1e9f}, high{-1e9f};

    // A unit cube placed by `m`.
    static Box of(const glm::mat4& m) {
        Box b;
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec3 p(m * glm::vec4(x, y, z, 1.0f));
                    b.low = glm::min(b.low, p);
                    b.high = glm::max(b.high, p);
                }
        return b;
    }
    bool inside(const Box& outer, float leeway) const {
        return glm::all(glm::greaterThanEqual(low, outer.low - leeway)) &&
               glm::all(glm::lessThanEqual(high, outer.high + leeway));
    }
    float overlap(const Box& o, int axis) const {
        return std::min(high[axis], o.high[axis]) - std::max(low[axis], o.low[axis]);
    }
    std::string text() const {
        return fmt::format("({:.2f} {:.2f} {:.2f})..({:.2f} {:.2f} {:.2f})", low.x, low.y, low.z, high.x,
                           high.y, high.z);
    }
};

struct Paintwork {
    Box box;
    const engine::Material* paint;
};

struct Stack {
    std::string path;
    std::vector<Paintwork> boxes;
    std::vector<Box> colliders;
    std::vector<std::string> paints() const {
        std::vector<std::string> names;
        for (const Paintwork& b : boxes) names.push_back(b.paint->name());
        return names;
    }
};

glm::mat4 partMatrix(const engine::ModelPart& part) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), part.offset);
    return glm::scale(t * glm::mat4_cast(engine::math::fromEuler(part.rotation)), part.scale);
}

bool isStackModel(const engine::MeshRenderer& r) {
    return r.model() && (r.model()->name == "ContainerStack" || r.model()->name == "YardStack");
}

// The solid boxes of the object and of its parent (a stack's collider may sit one level up).
std::vector<Box> collidersAround(const engine::SceneObject& o) {
    std::vector<Box> boxes;
    for (const engine::SceneObject* at : {&o, static_cast<const engine::SceneObject*>(o.parent())}) {
        if (!at) continue;
        for (const engine::BoxCollider* c : at->getComponents<engine::BoxCollider>())
            if (!c->isTrigger)
                boxes.push_back(
                    Box::of(glm::scale(glm::translate(at->transform().localToWorld(), c->center), c->size)));
    }
    return boxes;
}

class ContainerStacks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!session_.start(error)) throw std::runtime_error(error);
        engine::SceneManager& scenes = session_.engine().scenes();
        if (!scenes.loadNow("Level1")) throw std::runtime_error("Level1 was not built");
        session_.engine().scene().forEachObject([&](engine::SceneObject& o) {
            const auto* r = o.getComponent<engine::MeshRenderer>();
            if (r && isStackModel(*r)) stacks_.push_back(stackOf(o, *r));
        });
    }
    void TearDown() override { std::filesystem::remove_all(session_.options().dataDir); }

    static Stack stackOf(const engine::SceneObject& o, const engine::MeshRenderer& r) {
        Stack s{o.path(), {}, collidersAround(o)};
        for (const engine::ModelPart& part : r.model()->parts) {
            const engine::MaterialRef paint = r.materialFor(part.material);
            // Container paint is corrugated; the dark core that shows in the gaps is not.
            if (paint && paint->getFloat("_Corrugation") > 0.5f)
                s.boxes.push_back({Box::of(o.transform().localToWorld() * partMatrix(part)), paint.get()});
        }
        return s;
    }

    std::vector<Stack> stacks_;

private:
    static runner::SessionOptions options() {
        runner::SessionOptions o;
        o.contentRoot = kContent;
        o.dataDir = std::filesystem::temp_directory_path() /
                    ("portside-container-stacks-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        return o;
    }

protected:
    runner::GameSession session_{options()};
};

TEST_F(ContainerStacks, EachBoxStandsInsideItsStackOnTheGroundOrOnTheBoxBelow) {
    ASSERT_FALSE(stacks_.empty());
    for (const Stack& s : stacks_) {
        SCOPED_TRACE(s.path);
        ASSERT_FALSE(s.colliders.empty()) << "a stack is solid";
        ASSERT_GE(s.boxes.size(), 4u);
        float ground = 1e9f;
        for (const Box& c : s.colliders) ground = std::min(ground, c.low.y);
        for (const Paintwork& b : s.boxes) {
            SCOPED_TRACE(b.box.text());
            EXPECT_TRUE(std::any_of(s.colliders.begin(), s.colliders.end(), [&](const Box& c) {
                return b.box.inside(c, kLeeway);
            })) << "nothing is drawn where a vehicle drives through";
            const bool onGround = std::abs(b.box.low.y - ground) <= 0.02f;
            const bool onBox = std::any_of(s.boxes.begin(), s.boxes.end(), [&](const Paintwork& under) {
                const float lift = b.box.low.y - under.box.high.y;
                return b.box.overlap(under.box, 0) > 1.0f && b.box.overlap(under.box, 2) > 1.0f &&
                       lift >= 0.0f && lift <= kStacked;
            });
            EXPECT_TRUE(onGround || onBox) << "neither on the ground nor on a box: it floats or sinks";
        }
    }
}

TEST_F(ContainerStacks, BoxesThatTouchShowASeamAndDifferentPaint) {
    ASSERT_FALSE(stacks_.empty());
    int neighbours = 0;
    for (const Stack& s : stacks_) {
        SCOPED_TRACE(s.path);
        for (std::size_t i = 0; i < s.boxes.size(); ++i)
            for (std::size_t j = i + 1; j < s.boxes.size(); ++j) {
                const Box &a = s.boxes[i].box, &b = s.boxes[j].box;
                for (int across = 0; across < 3; ++across) {
                    const std::array<int, 2> others = {(across + 1) % 3, (across + 2) % 3};
                    if (a.overlap(b, others[0]) < 1.0f || a.overlap(b, others[1]) < 1.0f) continue;
                    const float gap = -a.overlap(b, across);
                    if (gap >= kTouching) continue;
                    ++neighbours;
                    SCOPED_TRACE(a.text() + " and " + b.text());
                    EXPECT_GE(gap, kSeam) << "a gap that shows between the two";
                    EXPECT_NE(s.boxes[i].paint, s.boxes[j].paint)
                        << "side by side in one paint: " << s.boxes[i].paint->name();
                }
            }
    }
    EXPECT_GT(neighbours, 0) << "the stacks hold boxes side by side and on top of each other";
}

TEST_F(ContainerStacks, NoTwoStacksArePaintedAlike) {
    ASSERT_GE(stacks_.size(), 2u);
    for (std::size_t i = 0; i < stacks_.size(); ++i)
        for (std::size_t j = i + 1; j < stacks_.size(); ++j)
            EXPECT_NE(stacks_[i].paints(), stacks_[j].paints())
                << stacks_[i].path << " and " << stacks_[j].path;
}

}  // namespace
}  // namespace container_stacks
