// Engine services: found by their type, the latest provided wins, one never provided is absent.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

struct Horn {
    int loudness = 0;
};
struct Siren {};
struct Beacon {};

TEST(EngineService, EachTypeFindsItsOwnService) {
    Engine engine;
    // Lookups return the raw address held by this shared_ptr, so the comparisons below test
    // identity, not equal content.
    auto horn = std::make_shared<Horn>();
    auto siren = std::make_shared<Siren>();
    engine.provide(horn);
    engine.provide(siren);
    EXPECT_EQ(engine.service<Horn>(), horn.get());
    EXPECT_EQ(engine.service<Siren>(), siren.get());
    EXPECT_EQ(engine.service<Beacon>(), nullptr);
}

TEST(EngineService, ProvidingAgainReplacesAndKeepsTheNewOneAlive) {
    Engine engine;
    // The temporary shared_ptr is the caller's only handle, so the engine has to own a share for
    // the later read of loudness to be valid.
    engine.provide(std::make_shared<Horn>(Horn{1}));
    ASSERT_NE(engine.service<Horn>(), nullptr);
    engine.provide(std::make_shared<Horn>(Horn{2}));
    ASSERT_NE(engine.service<Horn>(), nullptr);
    EXPECT_EQ(engine.service<Horn>()->loudness, 2);
    // An empty pointer of the type clears it: the lookup then answers null, as for a type never
    // provided.
    engine.provide(std::shared_ptr<Horn>());
    EXPECT_EQ(engine.service<Horn>(), nullptr);
}

}  // namespace
}  // namespace engine
