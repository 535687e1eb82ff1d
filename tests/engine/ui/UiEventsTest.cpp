/*
 * Feeds pointer positions in screen pixels to UiEvents and checks which control reacts.
 * PointerWorld gives both buttons listeners that append to one shared log, so a test reads the
 * order of down, up and click as well as who received them. The slider test uses the plain fixture
 * and reads the value after each pointer step instead.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvents.h"

using testing_support::UiWorld;

namespace {

// Two overlapping buttons, A below B (B comes later in the hierarchy). Screen y is down, so the
// canvas rectangle (0, 0, 100, 100) covers screen (0, 500)-(100, 600).
struct PointerWorld : UiWorld {
    engine::UiEvents events{engine};
    engine::SceneObject& a = element(root, "A", 0, 0, 100, 100);
    engine::SceneObject& b = element(root, "B", 50, 0, 100, 100);
    std::vector<std::string> log;
    std::vector<engine::Button*> buttons;

    PointerWorld() {
        for (engine::SceneObject* o : {&a, &b}) {
            o->addComponent<engine::Image>();
            auto& button = o->addComponent<engine::Button>();
            buttons.push_back(&button);
            // Copied into the listeners, which outlive this loop iteration.
            const std::string name = o->name();
            button.addPressListener([this, name] { log.push_back(name + " down"); });
            button.addReleaseListener([this, name] { log.push_back(name + " up"); });
            button.addClickListener([this, name] { log.push_back(name + " click"); });
        }
    }
    void tap(glm::vec2 p) {
        events.pointerDown(p);
        events.pointerUp(p);
    }
};

TEST_F(PointerWorld, TheTopmostControlTakesThePointer) {
    // (75, 550) is canvas (75, 50), inside both buttons. x = 25 is left of B, and screen y 450 is
    // canvas y 150, above both.
    EXPECT_EQ(events.hitTest({75, 550}), buttons[1]);
    EXPECT_EQ(events.hitTest({25, 550}), buttons[0]);
    EXPECT_EQ(events.hitTest({25, 450}), nullptr);
    tap({75, 550});
    EXPECT_EQ(log, (std::vector<std::string>{"B down", "B up", "B click"}));
}

TEST_F(PointerWorld, ReleasingElsewhereIsNoClick) {
    events.pointerDown({25, 550});
    // x = 125 lies on B alone: A still gets its release but no click, and B hears nothing.
    events.pointerUp({125, 550});
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(PointerWorld, AnInactiveControlIsNotHit) {
    b.setActive(false);
    tap({75, 550});
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up", "A click"}));
}

TEST_F(PointerWorld, ANonInteractableControlOnTopSwallowsTheTap) {
    buttons[1]->setInteractable(false);
    tap({75, 550});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerWorld, APanelOnTopBlocksAndAGroupThatDoesNotBlockLetsThrough) {
    // Created after A and B, so it lies on top of them; its Image is enough to stop the pointer
    // without a Button.
    engine::SceneObject& cover = element(root, "Cover", 0, 0, 200, 200);
    cover.addComponent<engine::Image>();
    tap({75, 550});
    EXPECT_TRUE(log.empty());
    cover.addComponent<engine::CanvasGroup>().setBlocksRaycasts(false);
    tap({75, 550});
    EXPECT_EQ(log, (std::vector<std::string>{"B down", "B up", "B click"}));
}

TEST_F(PointerWorld, AButtonUnderANonInteractableGroupDoesNotClick) {
    b.addComponent<engine::CanvasGroup>().setInteractable(false);
    tap({75, 550});
    EXPECT_TRUE(log.empty());
}

TEST_F(UiWorld, DraggingASliderFollowsThePointer) {
    engine::UiEvents events{engine};
    auto& slider = element(root, "S", 100, 0, 200, 20).addComponent<engine::Slider>();
    events.pointerDown({150, 590});
    // The slider spans x 100 to 300, so 150 gives 50 / 200.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // Past the right end the value stops at 1.
    events.pointerMove({400, 590});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    events.pointerUp({400, 590});
    // x = 100 is the left end and would give 0 if the drag were still on.
    events.pointerMove({100, 590});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

}  // namespace
