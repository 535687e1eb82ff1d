/*
 * Edits a scene of thousands of objects at random for 400 frames and checks after each one that
 * the frame hooks ran in hierarchy order. Each Tick appends itself to one shared list, emptied
 * just before the frame, and a walk over the scene and then the survivors builds the list it is
 * compared with. The comparison is by pointer and position, so a missed, doubled or misplaced hook
 * fails the test.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;

namespace {

class Tick : public engine::Component {
public:
    std::vector<const Tick*>* ran = nullptr;
    void onFrame() override { ran->push_back(this); }
    static void describe(engine::TypeBuilder<Tick>& t) { t.name("Tick"); }
};

class Quiet : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Quiet>& t) { t.name("Quiet"); }
};

// Every Tick that should run this frame, by walking the hierarchy.
std::vector<const Tick*> inHierarchyOrder(engine::Engine& engine) {
    std::vector<const Tick*> order;
    auto visit = [&](SceneObject& o) {
        if (!o.alive() || !o.activeInHierarchy()) return;
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (auto* t = dynamic_cast<Tick*>(o.component(i)); t && t->isActiveAndEnabled())
                order.push_back(t);
    };
    engine.scene().forEachObject(visit);
    engine.survivors().forEachObject(visit);
    return order;
}

// Spawns, adds, destroys and moves at random between frames (seeded, so every run is the same), and
// checks each frame that the frame hooks ran in hierarchy order, no more and no fewer.
TEST(Dispatch, KeepsHierarchyOrderThroughSpawnsDestructionsAndMoves) {
    // Declared before the engine and so destroyed after it, which keeps the pointer held by the
    // Ticks valid to the end.
    std::vector<const Tick*> ran;
    engine::Engine engine;
    engine::Random random(7);
    engine::Scene& scene = engine.scene();
    SceneObject& prefab = scene.createObject("Prefab", nullptr, false);
    prefab.addComponent<Tick>().ran = &ran;
    prefab.createChild("Wheel").addComponent<Tick>().ran = &ran;
    std::vector<Ref<SceneObject>> live;
    auto spawnRoot = [&] {
        SceneObject& o = scene.createObject("Root");
        o.addComponent<Tick>().ran = &ran;
        live.emplace_back(o);
    };
    // Enough that most removals sit far from the end of the lists and leave holes there.
    for (int i = 0; i < 6000; ++i) spawnRoot();
    // May return null, when live is empty or eight draws in a row hit objects already destroyed,
    // so callers check. Using the size as the upper bound relies on range leaving that value out.
    auto pick = [&]() -> SceneObject* {
        for (int tries = 0; tries < 8 && !live.empty(); ++tries)
            if (SceneObject* o =
                    live[static_cast<std::size_t>(random.range(0, static_cast<int>(live.size())))].get())
                return o;
        return nullptr;
    };
    int walked = 0;  // frames with many destructions at once
    for (int frame = 0; frame < 400; ++frame) {
        const int ops = random.range(1, 4);
        for (int op = 0; op < ops; ++op) {
            SceneObject* target = pick();
            switch (random.range(0, 10)) {
                case 0:
                    spawnRoot();
                    break;
                case 1: {
                    // Nothing here sets ran on the copy's Ticks, and onFrame uses it unchecked, so
                    // the test relies on instantiate carrying over the prefab's pointer. A null
                    // target is passed on as no parent.
                    SceneObject& copy = scene.instantiate(prefab, target);
                    copy.setActive(true);
                    live.emplace_back(copy);
                    break;
                }
                case 2:
                    if (target) {
                        SceneObject& child = target->createChild("Child");
                        if (random.range(0, 2)) child.addComponent<Quiet>();
                        child.addComponent<Tick>().ran = &ran;
                        live.emplace_back(child);
                    }
                    break;
                case 3:
                    if (target) target->addComponent<Tick>().ran = &ran;
                    break;
                case 4:
                case 5:
                    if (target) target->destroy();
                    break;
                case 6:
                    if (target)
                        if (auto* t = target->getComponent<Tick>()) t->destroy();
                    break;
                case 7:
                    if (target && random.range(0, 4) == 0) {
                        // A null pick is passed on as no parent. The descendant check keeps the
                        // hierarchy free of cycles: with B under A, A is never moved below B.
                        SceneObject* to = pick();
                        if (to != target && (!to || !to->isDescendantOf(*target))) target->setParent(to);
                    }
                    break;
                case 8:
                    if (target && random.range(0, 3) == 0) target->setActive(!target->activeSelf());
                    break;
                default:
                    spawnRoot();
                    break;
            }
        }
        // True for frames 49, 99 and so on up to 399, eight times in all.
        if (frame % 50 == 49) {
            // Many at once: the destruction walks the scene, and the scene fills up again.
            for (int k = 0; k < 80; ++k)
                if (SceneObject* o = pick()) o->destroy();
            for (int k = 0; k < 80; ++k) spawnRoot();
            ++walked;
        }
        std::erase_if(live, [](const Ref<SceneObject>& r) { return !r; });
        ran.clear();
        engine.frame(0.02);
        // Walking after the frame still finds the Ticks that were due during it, because their
        // hook changes nothing in the scene.
        ASSERT_EQ(ran, inHierarchyOrder(engine)) << "frame " << frame;
    }
    EXPECT_GT(walked, 0);
    EXPECT_GT(live.size(), 5000u) << "the scene stayed busy";
}

}  // namespace
