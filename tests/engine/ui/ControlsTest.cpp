/*
 * Tests sliders, images, buttons, toggles and canvas groups as components on scene objects, and
 * the type registry on its own. The notification tests connect a control to the probe through a
 * Binding that names an operation, to a plain listener, or to both, then change or click it and
 * compare what was recorded. Whole logs are compared, so a duplicate notification fails as surely
 * as a missing one. Values and clicks go straight to the components; no test here runs a frame.
 */
#include "UiFixture.h"

#include "engine/core/Binding.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

#include <cmath>

using engine::Binding;
using testing_support::UiWorld;
using Calls = std::vector<std::string>;

namespace {

struct FillCase {
    float set;
    float expected;
};

class ImageFill : public UiWorld, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, StaysWithinZeroAndOne) {
    auto& image = root.addComponent<engine::Image>();
    image.setFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().expected);
}

// NaN has to read back as 0. Ordinary comparisons with NaN are false, so a clamp made only of
// "below 0" and "above 1" checks would let it through.
INSTANTIATE_TEST_SUITE_P(Ui, ImageFill,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{1.5f, 1.0f},
                                           FillCase{-0.2f, 0.0f}, FillCase{1.0f, 1.0f}, FillCase{NAN, 0.0f}));

struct SliderWorld : UiWorld {
    // Built from root, which exists by now because base classes are constructed before members.
    engine::Slider& slider = element(root, "Slider", 0, 0, 200, 20).addComponent<engine::Slider>();
    std::vector<float> heard;

    SliderWorld() {
        // The empty third member fixes no argument, so the operation receives the slider's own
        // value: setting 0.5 logs "level 0.50".
        slider.onValueChanged().push_back(Binding{engine::Ref<engine::Component>(probe), "level", {}});
        slider.addValueChangedListener([this](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderWorld, SettingTheCurrentValueNotifiesNothing) {
    // A fresh slider already stands at 0, so neither the binding nor the listener may hear of
    // this.
    slider.setValue(0.0f);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderWorld, ANewValueNotifiesOnceWithTheValue) {
    slider.setValue(0.5f);
    slider.setValue(0.5f);
    EXPECT_EQ(probe.calls, Calls{"level 0.50"});
    EXPECT_EQ(heard, std::vector<float>{0.5f});
}

TEST_F(SliderWorld, ValuesAreClampedAndRoundedBeforeTheComparison) {
    slider.setValue(3.0f);
    slider.setValue(1.0f);  // already at the clamped maximum
    EXPECT_EQ(heard, std::vector<float>{1.0f});
    // The stored 1 lies in the new range and is already whole, so neither of these two calls may
    // notify. Comparing the raw 1.4 with 1, before rounding, would report 1 a second time.
    slider.setRange(0.0f, 10.0f);
    slider.setWholeNumbers(true);
    slider.setValue(1.4f);  // rounds to the current 1
    slider.setValue(6.6f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 7.0f}));
}

TEST_F(SliderWorld, WithoutNotifyChangesSilently) {
    slider.setValueWithoutNotify(0.75f);
    // The value is read back because a call that did nothing would leave heard empty too.
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UiWorld, AFixedArgumentIsPassedToTheOperation) {
    auto& button = element(root, "B", 0, 0, 10, 10).addComponent<engine::Button>();
    // With a string as the third member, the click hands that string to the operation.
    button.onClick().push_back(Binding{engine::Ref<engine::Component>(probe), "say", std::string("hi")});
    EXPECT_TRUE(button.click());
    EXPECT_EQ(probe.calls, Calls{"say hi"});
}

// One way to make a button refuse input. block is a plain function pointer, so the lambdas in the
// table cannot capture; they work on the panel and button passed in.
struct BlockedCase {
    const char* name;
    void (*block)(engine::SceneObject& panel, engine::Button& button);
};

class BlockedButton : public UiWorld, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedButton, IgnoresClicksPressesAndReleases) {
    engine::SceneObject& panel = element(root, "Panel", 0, 0, 100, 100);
    auto& button = element(panel, "B", 0, 0, 10, 10).addComponent<engine::Button>();
    // The same operation hangs on all three lists, so one empty probe log shows that none of them
    // ran.
    for (auto* list : {&button.onClick(), &button.onPress(), &button.onRelease()})
        list->push_back(Binding{engine::Ref<engine::Component>(probe), "ping", {}});
    int heard = 0;
    button.addClickListener([&] { ++heard; });
    // Blocking comes last, so the silence cannot come from bindings that were never attached.
    GetParam().block(panel, button);
    EXPECT_FALSE(button.click());
    EXPECT_FALSE(button.press());
    EXPECT_FALSE(button.release());
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(heard, 0);
}

// The cases switch off the button itself, its object, its parent panel, or a group on that panel,
// so state on an ancestor has to count as well. The names become test name suffixes and must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ui, BlockedButton,
    ::testing::Values(
        BlockedCase{"NotInteractable",
                    [](engine::SceneObject&, engine::Button& b) { b.setInteractable(false); }},
        BlockedCase{"Inactive", [](engine::SceneObject&, engine::Button& b) { b.object().setActive(false); }},
        BlockedCase{"ParentInactive", [](engine::SceneObject& p, engine::Button&) { p.setActive(false); }},
        BlockedCase{"Disabled", [](engine::SceneObject&, engine::Button& b) { b.setEnabled(false); }},
        BlockedCase{"GroupNotInteractable",
                    [](engine::SceneObject& p, engine::Button&) {
                        p.addComponent<engine::CanvasGroup>().setInteractable(false);
                    }}),
    [](const ::testing::TestParamInfo<BlockedCase>& param) { return std::string(param.param.name); });

TEST_F(UiWorld, ToggleClickFlipsAndNotifiesTheNewState) {
    auto& toggle = element(root, "T", 0, 0, 10, 10).addComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle.addValueChangedListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle.click());
    // The click has already turned the toggle on, so this is no change and adds nothing to heard.
    toggle.setIsOn(true);
    toggle.setInteractable(false);
    EXPECT_FALSE(toggle.click());
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(UiWorld, CanvasGroupAlphaMultipliesDownTheTree) {
    engine::SceneObject& panel = element(root, "Panel", 0, 0, 100, 100);
    engine::SceneObject& inner = element(panel, "Inner", 0, 0, 10, 10);
    // The alphas multiply from the object up through its ancestors: 1 x 0.5 x 0.5 = 0.25. Without
    // the clamp on inner the result would be 0.5. The groups are added out of tree order, which
    // must not matter.
    root.addComponent<engine::CanvasGroup>().setAlpha(0.5f);
    inner.addComponent<engine::CanvasGroup>().setAlpha(2.0f);  // clamped to 1
    panel.addComponent<engine::CanvasGroup>().setAlpha(0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::alphaAt(inner), 0.25f);
}

TEST(UiTypes, RegistersTheComponentsWithTheirFields) {
    engine::TypeRegistry registry;
    engine::registerUiTypes(registry);
    const engine::ComponentType* button = registry.find("Button");
    // An ASSERT, since the lines below dereference the pointer and a failed lookup has to end the
    // test here.
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->findField("onClick"), nullptr);
    ASSERT_NE(button->base, nullptr);
    EXPECT_NE(button->base->findField("interactable"), nullptr);
    const engine::ComponentType* image = registry.find("Image");
    ASSERT_NE(image, nullptr);
    const engine::FieldInfo* sprite = image->findField("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, engine::FieldKind::Asset);
    EXPECT_EQ(sprite->assetType, "Sprite");
    for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Panel", "Text",
                             "Slider", "Toggle", "ScrollRect"})
        EXPECT_NE(registry.find(name), nullptr) << name;
}

}  // namespace
