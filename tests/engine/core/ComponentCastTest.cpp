// Look-ups by type remember where T lies per dynamic type; every answer must be dynamic_cast's.
#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Part {
    virtual ~Part() = default;
    int weight = 0;
};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Wheel : Part {};
struct Tyre : Wheel {};

// More dynamic types than the remembered slots, so some share a slot; half carry a second base
// that lies away from the Part inside them, before or after it.
template <int N>
struct PartAfterTag : Tagged, Part {};
template <int N>
struct PartBeforeTag : Part, Tagged {
    double pad = 0.0;
};

template <int... N>
void addMany(std::vector<std::unique_ptr<Part>>& parts, std::integer_sequence<int, N...>) {
    (parts.push_back(std::make_unique<PartAfterTag<N>>()), ...);
    (parts.push_back(std::make_unique<PartBeforeTag<N>>()), ...);
}

std::vector<std::unique_ptr<Part>> manyParts() {
    std::vector<std::unique_ptr<Part>> parts;
    parts.push_back(std::make_unique<Part>());
    parts.push_back(std::make_unique<Wheel>());
    parts.push_back(std::make_unique<Tyre>());
    addMany(parts, std::make_integer_sequence<int, 24>{});
    return parts;
}

template <typename T>
void expectDynamicCasts(const std::vector<std::unique_ptr<Part>>& parts) {
    // Each asked twice running (worked out, then remembered), and all of them twice round, after
    // the types that share its slot have had it.
    for (int round = 0; round < 2; ++round) {
        for (const auto& p : parts) {
            const Part& part = *p;
            for (int ask = 0; ask < 2; ++ask) {
                EXPECT_EQ(componentCast<T>(p.get()), dynamic_cast<T*>(p.get()))
                    << typeid(part).name() << " as " << typeid(T).name() << ", round " << round << ", ask "
                    << ask;
            }
        }
    }
}

TEST(ComponentCast, AgreesWithDynamicCastForEveryPairOfTypes) {
    const auto parts = manyParts();
    expectDynamicCasts<Part>(parts);
    expectDynamicCasts<Wheel>(parts);
    expectDynamicCasts<Tyre>(parts);
    expectDynamicCasts<const Wheel>(parts);
    expectDynamicCasts<Tagged>(parts);
    expectDynamicCasts<PartAfterTag<3>>(parts);
    expectDynamicCasts<PartBeforeTag<20>>(parts);
}

TEST(ComponentCast, ASecondBaseIsReachedThroughTheRememberedOffset) {
    const auto parts = manyParts();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            componentCast<Tagged>(parts[i].get());
            if (Tagged* t = componentCast<Tagged>(parts[i].get())) t->tag = static_cast<int>(i);
        }
    }
    int tagged = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const auto* t = dynamic_cast<Tagged*>(parts[i].get())) {
            EXPECT_EQ(t->tag, static_cast<int>(i));
            ++tagged;
        }
    }
    EXPECT_EQ(tagged, 48);
}

}  // namespace
}  // namespace engine
