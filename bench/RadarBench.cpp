// The radar's GUI pass over a busy level: 10,000 scene objects, 1,000 of them tagged for the radar,
// spread over the harbour around the centre object on a full-HD screen.
//
//   portside-bench radar [--passes N] [--quick]
//
// Every pass searches the scene for the tag and measures each found object's distance, as the
// game's radar does; the engine's tag index keeps the search to the tagged objects. The headline is
// the median cost of one pass over blocks of passes.
#include "Benchmarks.h"
#include "Headline.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Transform.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"
#include "game/navigation/RadarSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace radar_bench {

using Clock = std::chrono::steady_clock;

constexpr int kObjects = 10000;
constexpr int kTagged = 1000;
constexpr int kBlock = 100;
constexpr int kDefaultPasses = 20000;
constexpr int kQuickPasses = 1000;

engine::SpriteRef picture(const char* name) {
    engine::Sprite s;
    s.name = name;
    return engine::makeAsset<engine::Sprite>(s);
}

struct RadarScene {
    engine::Engine engine;
    engine::GuiPass* gui = nullptr;
    RadarSystem* radar = nullptr;

    RadarScene() {
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(1920.0f, 1080.0f)));
        gui = &engine::GuiPass::install(engine);
        gui->setTextureSizeSource([](const std::string&) { return glm::vec2(16.0f, 16.0f); });
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-200.0f, 200.0f), z(-200.0f, 100.0f);
        for (int i = 0; i < kObjects; ++i) {
            engine::SceneObject& o = engine.scene().createObject("Object");
            o.transform().setPosition({x(random), 0.0f, z(random)});
            // The tagged ones are spread through the scene, not made in a run.
            if (i % (kObjects / kTagged) == 0) o.setTag("Traffic");
        }
        engine::SceneObject& player = engine.scene().createObject("Player");
        player.transform().setPosition({0.0f, 0.0f, -50.0f});
        radar = &engine.scene().createObject("Radar").addComponent<RadarSystem>();
        radar->EnemyTag = {"Traffic"};
        radar->Navtexture = {picture("blip")};
        radar->NavBG = picture("bg");
        radar->NavCompass = picture("compass");
        radar->Player = &player;
        radar->PositionAlignment = AlignmentOfRadar::RightTop;
        radar->Size = 200.0f;
        radar->Distance = 150.0f;
        engine.frame(1.0 / 60.0);  // start-up layout and the first frame
    }
    // One GUI pass of the radar alone; returns the blips it drew.
    std::size_t pass() {
        gui->beginGui();
        radar->onGui(*gui);
        gui->endGui();
        return gui->lastPass().size();
    }
};

int passesWanted(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--passes") == 0) return std::max(kBlock, std::atoi(argv[i + 1]));
    return quickMode(argc, argv) ? kQuickPasses : kDefaultPasses;
}

}  // namespace radar_bench

int runRadarBench(int argc, char** argv) {
    using namespace radar_bench;
    const int passes = passesWanted(argc, argv);
    RadarScene scene;
    std::size_t drawn = scene.pass();
    std::vector<double> perPass;
    for (int done = 0; done < passes; done += kBlock) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) drawn = scene.pass();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        perPass.push_back(us / kBlock);
    }
    std::nth_element(perPass.begin(), perPass.begin() + static_cast<long>(perPass.size() / 2), perPass.end());
    const int rc = printFigure("radar", "us/pass", perPass[perPass.size() / 2]);
    if (rc != 0) return rc;
    return printFigure("radar", "drawn/pass", static_cast<double>(drawn));
}
