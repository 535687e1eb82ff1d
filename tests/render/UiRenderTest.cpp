/*
 * Builds small UI scenes, draws them and checks single pixels of the resulting picture. The
 * fixture sets up a camera and a 400 x 300 canvas; each test hangs elements on it, calls draw with
 * a window size and compares colours at points worked out from the elements' screen rectangles.
 * Those rectangles depend on the window size, so the tests read them after a draw. In a 400 x 300
 * window one canvas unit is one pixel, but canvas y runs up while pixel rows run down. The minimap
 * tests add world objects and turn metres into fractions of the map's rectangle.
 */
#include "RenderFixture.h"

#include "engine/content/AssetLibrary.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MiniMapView.h"
#include "engine/services/AdVideoLayout.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using render_test::Frame;
using render_test::near;
using render_test::RenderTest;

namespace {

const Color kGreen{0, 1, 0, 1};
// What a pixel shows where neither the UI nor the world has drawn.
const glm::ivec3 kBlack{0, 0, 0};
// The minimap's colours, as the window shows them.
const glm::ivec3 kOpenGround{26, 36, 46};
// The map colours are given as bytes, 0 to 255, because they are compared with pixels read back
// from a frame and not handed to the UI.
const glm::ivec3 kMapWater{43, 110, 184};
const glm::ivec3 kMapGround{189, 181, 161};
const glm::ivec3 kMapRoad{51, 54, 59};
const glm::ivec3 kMapRoadEdge{237, 235, 219};
const glm::ivec3 kMapBuilding{115, 110, 102};
const glm::ivec3 kMapDestination{242, 194, 48};
const glm::ivec3 kMapDestinationEdge{13, 18, 26};

// Draws a picture named in the asset library, as the radar does, over the whole UI.
class RadarProbe : public Component {
public:
    static void describe(TypeBuilder<RadarProbe>& t) { t.name("RadarProbe"); }
    Rect rect;
    // In degrees, about the middle of the rectangle; 0 leaves the picture as it lies.
    float turn = 0.0f;
    // The rotation has to come before the texture, since it applies to what is drawn after it.
    void onGui(GuiPass& gui) override {
        if (turn != 0.0f) gui.rotateAroundPivot(turn, rect.center());
        gui.drawTexture(rect, "Radar");
    }
};

// A canvas laid out for 400 x 300, scaled to match the window's width.
class UiRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be checked
        // here before the engine is used. The test body does not run then, and canvas_ stays null.
        if (IsSkipped()) return;
        addCamera({0, 0, 0});
        canvas_ = &engine_.scene().createObject("HUD");
        canvas_->addComponent<RectTransform>();
        canvas_->addComponent<Canvas>();
        auto& scaler = canvas_->addComponent<CanvasScaler>();
        scaler.setReferenceResolution({400, 300});
        // With 0 the width alone sets the scale: a window 800 wide gives 2, and 640 x 300 gives
        // 1.6, which leaves the canvas only 187.5 units high.
        scaler.setMatchWidthOrHeight(0.0f);
    }

    // An element anchored at its parent's bottom-left, corner at (x, y), in canvas units.
    SceneObject& element(SceneObject& parent, float x, float y, float w, float h) {
        SceneObject& o = parent.createChild("Element");
        auto& rect = o.addComponent<RectTransform>();
        // With anchors and pivot both at the bottom-left, the anchored position is simply the
        // distance between the two bottom-left corners, and a nested element is measured from its
        // parent and not from the canvas.
        rect.setAnchors({0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta({w, h});
        rect.setAnchoredPosition({x, y});
        return o;
    }
    // Each call adds a further child to the parent. Siblings are drawn in the order they were
    // made, so the order of calls in a test decides what lies on top.
    Image& image(SceneObject& parent, float x, float y, float w, float h, Color color = kGreen) {
        Image& i = element(parent, x, y, w, h).addComponent<Image>();
        i.setColor(color);
        return i;
    }
    // A point of an element's screen rectangle: (0, 0) its top-left corner, (1, 1) its bottom-right.
    static glm::ivec2 inside(const Component& c, float u, float v) {
        // The screen rectangle has its origin at the top-left, so v grows downward, against the
        // canvas units element() takes.
        const Rect r = c.getComponent<RectTransform>()->screenRect();
        return {static_cast<int>(r.x + r.width * u), static_cast<int>(r.y + r.height * v)};
    }

    // A 200 x 200 map in the right half of the canvas, range metres to each edge, following
    // `target`, with one marked place.
    MiniMap& addMap(SceneObject& target, bool rotateWithTarget, glm::vec3 marked) {
        // In a 400 x 300 window this covers x 200 to 400 and y 100 to 300, so with a range of 100
        // one metre is one pixel. A place d metres to the right of the target shows at u = 0.5 + d
        // / 200: 30 m gives 0.65.
        MiniMap& map = element(*canvas_, 200, 0, 200, 200).addComponent<MiniMap>();
        map.target.reset(&target);
        map.range = 100.0f;
        map.rotateWithTarget = rotateWithTarget;
        // The marked place is a bare object with no mesh or collider, so it adds a marker to the
        // map but nothing to its plan.
        SceneObject& place = engine_.scene().createObject("Berth");
        place.transform().setPosition(marked);
        place.addComponent<MiniMapItem>();
        return map;
    }

    // A static collider the map's plan is made from.
    BoxCollider& addBlock(const char* name, const char* tag, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = engine_.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        BoxCollider& box = o.addComponent<BoxCollider>();
        // Full edge lengths, not halves: a size of 20 at z = 80 spans 70 to 90.
        box.size = size;
        return box;
    }

    // Belongs to the engine's scene; the fixture only points to it.
    SceneObject* canvas_ = nullptr;
};

TEST_F(UiRender, PanelSitsWhereItsRectTransformPutsItAtEveryWindowSize) {
    Panel& panel = element(*canvas_, 40, 30, 100, 50).addComponent<Panel>();
    panel.setColor(kGreen);
    struct Case {
        int width, height;
        float scale;
    };
    // The third window keeps the first one's height but is wider. It would expose a scale that
    // took the height into account.
    for (const Case c : {Case{400, 300, 1.0f}, Case{800, 600, 2.0f}, Case{640, 300, 1.6f}}) {
        SCOPED_TRACE(c.width);
        const Frame f = draw(c.width, c.height);
        // Canvas y runs up: the panel's top edge is (30 + 50) units above the bottom.
        const int left = static_cast<int>(40 * c.scale), right = static_cast<int>(140 * c.scale);
        // At 800 x 600 the panel spans x 80 to 280 and y 440 to 540; at 640 x 300 it spans x 64 to
        // 224 and y 172 to 252.
        const int top = c.height - static_cast<int>(80 * c.scale),
                  bottom = c.height - static_cast<int>(30 * c.scale);
        // The samples lie two or more pixels from each edge, so rounding or a softened border
        // cannot change the result, while a panel shifted or scaled wrongly by a few pixels still
        // fails.
        EXPECT_TRUE(near(f.at(left + 2, top + 2), {0, 255, 0}));
        EXPECT_TRUE(near(f.at(right - 3, bottom - 3), {0, 255, 0}));
        EXPECT_TRUE(near(f.at(left - 3, top + 5), kBlack));
        EXPECT_TRUE(near(f.at(right + 2, bottom - 5), kBlack));
        EXPECT_TRUE(near(f.at(left + 5, top - 3), kBlack));
        EXPECT_TRUE(near(f.at(left + 5, bottom + 2), kBlack));
    }
}

TEST_F(UiRender, RoundedPanelLeavesTheBackgroundInItsCorners) {
    Image& panel = image(*canvas_, 100, 100, 200, 100);
    // The radius is in canvas units and grows with the window, which is why the same corner pixels
    // are tested at two sizes.
    panel.setCornerRadius(20.0f);
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{400, 300}, Case{800, 600}}) {
        SCOPED_TRACE(c.width);
        const Frame f = draw(c.width, c.height);
        const Rect r = panel.getComponent<RectTransform>()->screenRect();
        // These pixels lie just inside the rectangle's corners. At scale 1 their centres are 18.5
        // pixels from the arc's centre both ways, about 26 along the diagonal, so they are outside
        // a radius of 20 and must show the background.
        const int x0 = static_cast<int>(r.x) + 1, y0 = static_cast<int>(r.y) + 1;
        const int x1 = static_cast<int>(r.xMax()) - 2, y1 = static_cast<int>(r.yMax()) - 2;
        for (const glm::ivec2 corner : {glm::ivec2{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
            EXPECT_TRUE(near(f.at(corner.x, corner.y), kBlack)) << "corner " << corner.x << ", " << corner.y;
        const int middleX = static_cast<int>(r.center().x), middleY = static_cast<int>(r.center().y);
        EXPECT_TRUE(near(f.at(middleX, y0), {0, 255, 0})) << "the straight top edge";
        EXPECT_TRUE(near(f.at(x0, middleY), {0, 255, 0})) << "the straight left edge";
    }
    // The same corner pixel that was black must now be filled, which shows that the radius cut it
    // away and not a misplaced rectangle.
    panel.setCornerRadius(0.0f);
    const Frame f = draw(400, 300);
    const Rect r = panel.getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(near(f.at(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1), {0, 255, 0}))
        << "square again";
}

// White icons on blue buttons at 720p and 1080p (the canvas is 225 units high there): every white pixel in
// the frame belongs to an icon inside its own button, and each icon shows.
TEST_F(UiRender, HudIconsSitInsideTheirButtons) {
    // Blue and the black background both have no red, so the red channel alone tells an icon's
    // white pixel from everything else.
    const Color blue{0, 0, 1, 1};
    struct Case {
        const char* icon;
        float x, y, w, h;
    };
    const Case cases[] = {
        {"pause", 10, 150, 60, 60},      {"horn", 90, 150, 100, 60},       {"reset", 210, 150, 60, 60},
        {"respawn", 290, 150, 60, 60},   {"pedal_gas", 10, 80, 60, 60},    {"pedal_brake", 100, 80, 60, 60},
        {"arrow_left", 190, 80, 60, 60}, {"arrow_right", 280, 80, 60, 60}, {"ahead", 10, 10, 80, 60},
        {"astern", 110, 10, 80, 60},     {"clock", 210, 10, 60, 60},
    };
    // Kept in the order of cases, so that index i names the same button in both.
    std::vector<Image*> buttons;
    for (const Case& c : cases) {
        Image& face = image(*canvas_, c.x, c.y, c.w, c.h, blue);
        face.setCornerRadius(8.0f);
        face.setIcon(c.icon);
        face.object().addComponent<Button>();
        buttons.push_back(&face);
    }
    // Reuses the Case struct for window sizes: icon holds the label, w and h the pixels. At 1280
    // wide the scale is 3.2, and the top row of buttons ends at 210 of the 225 units.
    for (const Case size : {Case{"720p", 0, 0, 1280, 720}, Case{"1080p", 0, 0, 1920, 1080}}) {
        SCOPED_TRACE(size.icon);
        const Frame f = draw(static_cast<int>(size.w), static_cast<int>(size.h));
        // This counter hides the fixture's inside() function within the loop.
        std::vector<int> inside(buttons.size(), 0);
        int stray = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                // Pixels at the softened border of an icon that are less than half white are left
                // out of the count.
                if (f.at(x, y).r < 128) continue;
                // The pixel's centre, so a pixel on the border of a button counts for the side
                // that holds its middle.
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                bool found = false;
                // The buttons do not overlap, so the search can stop at the first that holds the
                // pixel.
                for (std::size_t i = 0; i < buttons.size() && !found; ++i)
                    if (buttons[i]->getComponent<RectTransform>()->screenRect().contains(p))
                        ++inside[i], found = true;
                if (!found) ++stray;
            }
        EXPECT_EQ(stray, 0) << "icon pixels outside every button";
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Rect r = buttons[i]->getComponent<RectTransform>()->screenRect();
            // Bounds on the share of white: a 60 x 60 button at 720p is 192 x 192 pixels, so
            // between 1843 and 18432 of them must be white. Too few means a missing or tiny icon,
            // too many one that swamps the button.
            EXPECT_GT(inside[i], static_cast<int>(r.width * r.height * 0.05f)) << cases[i].icon;
            EXPECT_LT(inside[i], static_cast<int>(r.width * r.height * 0.5f))
                << cases[i].icon << " leaves its button blue";
        }
    }
}

TEST_F(UiRender, PauseIconShowsTwoBarsWithTheButtonBetweenThem) {
    Image& face = image(*canvas_, 150, 100, 100, 100, {0, 0, 1, 1});
    face.setIcon("pause");
    const Frame f = draw(400, 300);
    // The button spans 150 to 250 across and 100 to 200 down, so the frame's centre is also its
    // own, and the bars are sampled 11 pixels to either side.
    EXPECT_TRUE(near(f.centre(), {0, 0, 255})) << "the gap between the bars";
    EXPECT_TRUE(near(f.at(200 - 11, 150), {255, 255, 255})) << "the left bar";
    EXPECT_TRUE(near(f.at(200 + 11, 150), {255, 255, 255})) << "the right bar";
    // The pixel that was white under the left bar must turn back to the button's blue, so the old
    // icon may not linger either.
    face.setIcon("no such icon");
    EXPECT_TRUE(near(draw(400, 300).at(200 - 11, 150), {0, 0, 255})) << "an unknown icon draws nothing";
}

TEST_F(UiRender, FilledImageShowsOnlyItsFillAmount) {
    Image& bar = image(*canvas_, 100, 50, 200, 200);
    bar.setImageType(Image::ImageType::Filled);
    struct Case {
        const char* name;
        Image::FillMethod method;
        float amount;
        glm::vec2 filled, empty;  // points of the rectangle, (0, 0) top-left
    };
    using M = Image::FillMethod;
    // Each pair of points lies on either side of the fill's edge. Vertical at 0.25 fills v above
    // 0.75, so 0.9 is filled and 0.6 is not. Radial 360 at 0.9 leaves the last 36 degrees before
    // the bottom, on the right; (0.55, 0.9) is about 7 degrees from straight down and falls in
    // that gap.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0.5f, {0.3f, 0.5f}, {0.7f, 0.5f}},
        {"vertical from the bottom", M::Vertical, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        {"radial 360 clockwise from below", M::Radial360, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"radial 360 most of the way", M::Radial360, 0.9f, {0.75f, 0.25f}, {0.55f, 0.9f}},
        {"radial 180 from the left", M::Radial180, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial 90 from the left edge", M::Radial90, 0.5f, {0.2f, 0.3f}, {0.8f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.setFillMethod(c.method);
        bar.setFillAmount(c.amount);
        const Frame f = draw(400, 300);
        const glm::ivec2 in = inside(bar, c.filled.x, c.filled.y), out = inside(bar, c.empty.x, c.empty.y);
        EXPECT_TRUE(near(f.at(in.x, in.y), {0, 255, 0}));
        EXPECT_TRUE(near(f.at(out.x, out.y), kBlack));
    }
    // The image still has the last case's radial 90 method here. A fill of 0 must leave no sliver
    // even at the middle.
    bar.setFillAmount(0.0f);
    const glm::ivec2 middle = inside(bar, 0.5f, 0.5f);
    EXPECT_TRUE(near(draw(400, 300).at(middle.x, middle.y), kBlack)) << "nothing at fill 0";
    // The amount is still 0, so a full picture shows that the type, not the amount, decides
    // whether the fill counts.
    bar.setImageType(Image::ImageType::Simple);
    EXPECT_TRUE(near(draw(400, 300).at(middle.x, middle.y), {0, 255, 0}))
        << "a simple image ignores the fill";
}

TEST_F(UiRender, CanvasGroupAlphaFadesItsSubtree) {
    SceneObject& group = element(*canvas_, 0, 0, 400, 300);
    CanvasGroup& outer = group.addComponent<CanvasGroup>();
    SceneObject& inner = element(group, 0, 0, 400, 300);
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();
    // White over a black background turns the combined alpha directly into a grey level.
    image(inner, 100, 100, 200, 100, {1, 1, 1, 1});
    struct Case {
        float outer, inner;
        int grey;
    };
    // The alphas of nested groups multiply: 0.5 x 0.5 gives 0.25, and 255 x 0.25 rounds to 64. An
    // outer alpha of 0 hides the image although its own group is at 1.
    for (const Case c :
         {Case{1.0f, 1.0f, 255}, Case{0.5f, 1.0f, 128}, Case{0.5f, 0.5f, 64}, Case{0.0f, 1.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner);
        outer.setAlpha(c.outer);
        innerGroup.setAlpha(c.inner);
        EXPECT_TRUE(near(draw(400, 300).centre(), glm::ivec3(c.grey), 2));
    }
}

TEST_F(UiRender, ImageOfAControlThatCannotBeUsedIsDimmed) {
    Image& face = image(*canvas_, 100, 100, 200, 100, {1, 1, 1, 1});
    Button& button = face.object().addComponent<Button>();
    EXPECT_TRUE(near(draw(400, 300).centre(), {255, 255, 255}));
    button.setInteractable(false);
    // White becomes 0.78 of full and is then blended at half over black: 255 x 0.78 x 0.5 is about
    // 99.
    EXPECT_TRUE(near(draw(400, 300).centre(), glm::ivec3(99), 2)) << "0.78 of the colour at half alpha";
}

TEST_F(UiRender, TextIsDrawnInItsColourInsideItsRectangle) {
    SceneObject& o = element(*canvas_, 100, 100, 200, 100);
    Text& label = o.addComponent<Text>();
    label.setText("HARBOUR");
    label.setFontSize(40);
    label.setColor({1, 0, 0, 1});
    label.setAlignment(Text::Alignment::MiddleCenter);
    const Frame f = draw(400, 300);
    const Rect r = o.getComponent<RectTransform>()->screenRect();
    int inRect = 0, outside = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // Counts pixels at least half red and skips the faint borders of the letters, whose
            // number depends on how they are smoothed.
            if (f.at(x, y).r < 128) continue;
            (r.contains({static_cast<float>(x), static_cast<float>(y)}) ? inRect : outside) += 1;
        }
    // A low bound that needs real strokes without fixing the shape of the font.
    EXPECT_GT(inRect, 300) << "the letters' strokes";
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRender, SliderHandleFollowsTheValue) {
    SceneObject& o = element(*canvas_, 50, 100, 300, 40);
    Slider& slider = o.addComponent<Slider>();
    // Finds the handle by its brightness: on the pixel row through the slider's middle it averages
    // the x of the bright pixels, which gives the handle's centre as long as the track stays below
    // the threshold. Without a bright pixel it returns -1, far from every expected place. It draws
    // a new frame each time, so the value must be set before the call.
    const auto handleX = [&] {
        const Frame f = draw(400, 300);
        const int y = static_cast<int>(o.getComponent<RectTransform>()->screenRect().center().y);
        int sum = 0, count = 0;
        for (int x = 0; x < f.width; ++x)
            if (f.brightness(x, y) > 700) sum += x, ++count;
        return count > 0 ? sum / count : -1;
    };
    slider.setValue(0.0f);
    const int low = handleX();
    slider.setValue(1.0f);
    const int high = handleX();
    slider.setValue(0.5f);
    const int half = handleX();
    // The track runs from 50 to 350 and the handle's radius is half the height, 20. Its centre
    // therefore travels from 70 to 330, with 200 halfway.
    EXPECT_NEAR(low, 50 + 20, 3) << "at the left end, one handle radius in";
    EXPECT_NEAR(high, 350 - 20, 3);
    EXPECT_NEAR(half, 200, 3);
}

TEST_F(UiRender, ScrollViewShowsItsContentOnlyInsideTheView) {
    SceneObject& view = element(*canvas_, 100, 100, 100, 100);
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    // The content's top is at -200 + 300 = 100 units above the view's bottom, level with the
    // view's top. It starts in the view's top-left corner and reaches 200 units too far right and
    // down, so both cut samples below lie on the content but outside the view.
    SceneObject& content = element(view, 0, -200, 300, 300);
    content.addComponent<Image>().setColor(kGreen);
    scroll.setContent(content.getComponent<RectTransform>());
    Frame f = draw(400, 300);
    EXPECT_TRUE(near(f.at(150, 150), {0, 255, 0}));
    EXPECT_TRUE(near(f.at(250, 150), kBlack)) << "content right of the view is cut";
    EXPECT_TRUE(near(f.at(150, 250), kBlack)) << "content below the view is cut";

    // The right end and the bottom of the content: it shifts by 200 left and up and now covers x
    // from -100 to 200. The pixel at x = 90 lies on it, but left of the view.
    scroll.setNormalizedPosition({1.0f, 0.0f});
    f = draw(400, 300);
    EXPECT_TRUE(near(f.at(150, 150), {0, 255, 0})) << "scrolled, the content still fills the view";
    EXPECT_TRUE(near(f.at(90, 150), kBlack));
}

TEST_F(UiRender, GuiPassDrawListIsOnTopOfTheUi) {
    image(*canvas_, 0, 0, 400, 300, {1, 0, 0, 1});
    auto library = std::make_shared<AssetLibrary>();
    auto blue = makeAsset<Texture>();
    // The texture's base colour makes the picture plain blue, so no image file is needed.
    blue->base = {0, 0, 1, 1};
    // The name has to match the one RadarProbe passes to drawTexture.
    library->add("Radar", blue);
    engine_.provide(library);
    GuiPass::install(engine_);
    RadarProbe& radar = engine_.scene().createObject("Radar").addComponent<RadarProbe>();
    radar.rect = {150, 140, 100, 20};  // wide and flat
    // Each change to the probe is followed by an engine frame before the draw, so that onGui runs
    // with the new values.
    engine_.frame(1.0 / 60.0);
    Frame f = draw(400, 300);
    EXPECT_TRUE(near(f.at(200, 150), {0, 0, 255})) << "the radar over the red panel";
    // The flat rectangle covers y 140 to 160, so 30 pixels above its centre the red panel must
    // still show.
    EXPECT_TRUE(near(f.at(200, 120), {255, 0, 0}));

    // Turned, it covers x 190 to 210 and y 100 to 200. The pixel at (200, 120) changes to blue,
    // and (160, 150), which was under the flat picture, goes back to red.
    radar.turn = 90.0f;  // stands upright about its centre
    engine_.frame(1.0 / 60.0);
    f = draw(400, 300);
    EXPECT_TRUE(near(f.at(200, 120), {0, 0, 255}));
    EXPECT_TRUE(near(f.at(160, 150), {255, 0, 0}));
}

// A crate right before the lens, and the minimap drawing its plan in the same frame, still leave
// the HUD on top.
TEST_F(UiRender, TheHudDrawsOverTheWorldEvenRightBeforeTheLens) {
    // A cube two metres wide centred 1.5 m away has its near face half a metre from the camera.
    // Unlit keeps its red exact, with no light to account for.
    addMesh("Crate", PrimitiveMesh::Cube, {0, 0, 1.5f}, material({1, 0, 0, 1}, "Unlit"), glm::vec3(2.0f));
    Image& timer = image(*canvas_, 150, 250, 100, 40);
    // The order matters: the map is added in the second round and stays in the scene, so the round
    // without it has to come first.
    for (bool withMap : {false, true}) {
        SCOPED_TRACE(withMap ? "with a minimap" : "without a minimap");
        if (withMap) addMap(engine_.scene().createObject("Player"), true, {0, 0, 30});
        const Frame f = draw(400, 300);
        const glm::ivec2 onTimer = inside(timer, 0.5f, 0.5f);
        EXPECT_TRUE(near(f.at(onTimer.x, onTimer.y), {0, 255, 0})) << "the HUD over the crate";
        // This pixel is in the left half, clear of both the timer and the map, so it shows the
        // world in both rounds.
        EXPECT_TRUE(near(f.at(100, 150), {255, 0, 0})) << "the crate fills the view around it";
    }
}

// A screen all UI hides the world: what shows must be the same whether or not the frame leaves
// out the views under an opaque backdrop, and a backdrop that lets anything through keeps them.
TEST_F(UiRender, AScreenWideBackdropHidesTheWorldAndWhatCameBeforeIt) {
    addMesh("Crate", PrimitiveMesh::Cube, {0, 0, 1.5f}, material({1, 0, 0, 1}, "Unlit"), glm::vec3(2.0f));
    const Color blue{0, 0, 1, 1};
    // Made before the screen element, so it is drawn first and lies under the backdrop.
    Image& before = image(*canvas_, 20, 20, 60, 60);
    SceneObject& screen = element(*canvas_, 0, 0, 400, 300);
    CanvasGroup& group = screen.addComponent<CanvasGroup>();
    Image& backdrop = screen.addComponent<Image>();
    // A child of the screen element: it is drawn over the backdrop and fades with the same group.
    Image& after = image(screen, 300, 200, 60, 60, {1, 1, 1, 1});
    struct Case {
        const char* name;
        float alpha, radius, height, fade;
        // The screen's corner, where the earlier picture lies, where the later one lies.
        glm::ivec3 corner, under, over;
    };
    const glm::ivec3 white{255, 255, 255};
    // Blue at half alpha over the red crate gives (128, 0, 127), over the green picture (0, 128,
    // 127). The group fades each picture by itself and not the finished screen: white at half over
    // the already blended (128, 0, 127) gives (191, 128, 191). In the rounded and the short case
    // the crate must still show at the corner, so the world may not be left out there.
    const Case cases[] = {
        {"opaque over the whole screen", 1.0f, 0.0f, 300.0f, 1.0f, {0, 0, 255}, {0, 0, 255}, white},
        {"see-through", 0.5f, 0.0f, 300.0f, 1.0f, {128, 0, 127}, {0, 128, 127}, white},
        {"rounded", 1.0f, 30.0f, 300.0f, 1.0f, {255, 0, 0}, {0, 0, 255}, white},
        {"a row short of the top", 1.0f, 0.0f, 299.0f, 1.0f, {255, 0, 0}, {0, 0, 255}, white},
        {"faded by its group", 1.0f, 0.0f, 300.0f, 0.5f, {128, 0, 127}, {0, 128, 127}, {191, 128, 191}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backdrop.setColor({blue.r, blue.g, blue.b, c.alpha});
        backdrop.setCornerRadius(c.radius);
        // The element is anchored at the bottom, so a height of 299 leaves the topmost pixel row
        // uncovered, which is the row the corner sample reads.
        screen.getComponent<RectTransform>()->setSizeDelta({400, c.height});
        group.setAlpha(c.fade);
        const Frame f = draw(400, 300);
        EXPECT_TRUE(near(f.at(0, 0), c.corner, 2)) << "the screen's top-left corner";
        const glm::ivec2 under = inside(before, 0.5f, 0.5f);
        EXPECT_TRUE(near(f.at(under.x, under.y), c.under, 2)) << "the picture drawn before the backdrop";
        const glm::ivec2 on = inside(after, 0.5f, 0.5f);
        EXPECT_TRUE(near(f.at(on.x, on.y), c.over, 2)) << "the picture drawn after it";
        // A see-through backdrop has the same blend here as in the corner. The rounded and the
        // short one are opaque in the middle, so there the corner's red does not apply and plain
        // blue is expected.
        EXPECT_TRUE(near(f.at(200, 150), c.fade < 1.0f || c.alpha < 1.0f ? c.corner : bytes(blue), 2))
            << "the middle of the screen";
    }
}

// A see-through veil over the whole screen, first in the UI, may be laid by the pass that smooths
// edges; the picture must be the one the UI would have blended, and a veil with a picture drawn
// before it must leave that picture under it.
TEST_F(UiRender, AVeilOverTheWorldBlendsAsTheUiWouldWhoeverLaysIt) {
    // The same crate as behind the backdrop gives an even red behind the veil, so its blend can be
    // worked out exactly.
    addMesh("Crate", PrimitiveMesh::Cube, {0, 0, 1.5f}, material({1, 0, 0, 1}, "Unlit"), glm::vec3(2.0f));
    auto device = std::make_shared<GraphicsDevice>();
    // The test keeps its own pointer to the device, so it can switch the smoothing between draws.
    engine_.provide(device);
    device->setAntiAliasing(4);
    Image& before = image(*canvas_, 20, 20, 60, 60);
    SceneObject& screen = element(*canvas_, 0, 0, 400, 300);
    CanvasGroup& group = screen.addComponent<CanvasGroup>();
    screen.addComponent<Image>().setColor({0, 0, 1, 0.5f});
    struct Case {
        const char* name;
        bool afterwards;  // edges smoothed by the pass over the picture
        bool first;       // the veil is the UI's first picture
        float fade;
    };
    const Case cases[] = {
        {"first, by the pass", true, true, 1.0f},
        {"first, by the UI", false, true, 1.0f},
        {"first and faded, by the pass", true, true, 0.5f},
        {"after a picture, by the pass", true, false, 1.0f},
        {"after a picture, by the UI", false, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->setPostAntiAliasing(c.afterwards);
        // An inactive picture is not drawn, which makes the veil the first one in the UI without
        // rebuilding the scene. Every case sets this, the smoothing and the fade, so none depends
        // on the case before it.
        before.object().setActive(!c.first);
        group.setAlpha(c.fade);
        const Frame f = draw(400, 300);
        // The veil's half alpha times the group's fade, rounded: 128 at full fade, and 64 at half,
        // where the crate keeps 191 of its red.
        const int blue = static_cast<int>(255 * 0.5f * c.fade + 0.5f);
        EXPECT_TRUE(near(f.at(200, 150), {255 - blue, 0, blue}, 2)) << "the crate under the veil";
        if (c.first) continue;
        const glm::ivec2 under = inside(before, 0.5f, 0.5f);
        // A fixed colour is enough, since both cases with the earlier picture have the group at
        // full alpha.
        EXPECT_TRUE(near(f.at(under.x, under.y), {0, 128, 127}, 2)) << "the earlier picture under the veil";
    }
}

TEST_F(UiRender, MiniMapShowsItsPlanAroundItsTarget) {
    SceneObject& player = engine_.scene().createObject("Player");
    player.transform().setPosition({50, 0, 50});
    // A collider without a mesh, while the hull is a mesh without a collider. Between them they
    // show that the plan is made from colliders and not from what the camera sees.
    addBlock("Crane", "", {50, 0, 80}, glm::vec3(20.0f));
    addMesh("Hull", PrimitiveMesh::Cube, {80, 0, 50}, material({1, 0, 0, 1}, "Unlit"), glm::vec3(20.0f));
    MiniMap& map = addMap(player, true, {50, 0, 0});  // the mark 50 m south of the player

    struct Case {
        const char* name;
        float heading;
        glm::vec2 crane, marker, hull;  // where they show in the map's rectangle, (0, 0) top-left
    };
    // At 200 m across, the crane 30 m north shows at v = 0.5 - 30 / 200 = 0.35, the mark 50 m
    // south at 0.75 and the hull 30 m east at u = 0.65. Facing east turns all of it a quarter to
    // the left: north goes to the left edge, south to the right, east to the top.
    const Case cases[] = {
        {"north up", 0.0f, {0.5f, 0.35f}, {0.5f, 0.75f}, {0.65f, 0.5f}},
        {"player facing east: north is on the left", 90.0f, {0.35f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.transform().setEulerAngles({0, c.heading, 0});
        const Frame f = draw(400, 300);
        const glm::ivec2 crane = inside(map, c.crane.x, c.crane.y),
                         marker = inside(map, c.marker.x, c.marker.y), hull = inside(map, c.hull.x, c.hull.y);
        EXPECT_TRUE(near(f.at(crane.x, crane.y), kMapBuilding)) << "the crane's collider as a building";
        EXPECT_TRUE(near(f.at(hull.x, hull.y), kOpenGround, 2))
            << "a mesh without a collider is no part of it";
        const glm::ivec3 mark = f.at(marker.x, marker.y);
        // Bounds and not an exact colour; the building and open ground are far below both.
        EXPECT_GT(mark.r, 200) << "the yellow marker";
        EXPECT_GT(mark.g, 180);
        // The second point is 20 m off in both directions, clear of the arrow, the crane and the
        // marker.
        const glm::ivec2 centre = inside(map, 0.5f, 0.5f), beside = inside(map, 0.6f, 0.6f);
        EXPECT_TRUE(near(f.at(centre.x, centre.y), {255, 255, 255}, 2)) << "the player's white arrow";
        EXPECT_TRUE(near(f.at(beside.x, beside.y), kOpenGround, 2)) << "open ground around the player";
    }
    // The pixel is in the left half of the window, outside the map.
    EXPECT_TRUE(near(draw(400, 300).at(100, 150), kBlack)) << "nothing of the map outside its rectangle";
}

// The plan is made when the map first shows; the view over it follows the target in the same frame.
TEST_F(UiRender, MiniMapPlanIsMadeOnceAndPlacedAfreshEachFrame) {
    SceneObject& player = engine_.scene().createObject("Player");
    BoxCollider& crane = addBlock("Crane", "", {0, 0, 30}, glm::vec3(20.0f));
    // This map does not turn with the player, so north stays up. The mark stands where the crane
    // will be moved to later.
    MiniMap& map = addMap(player, false, {30, 0, 30});
    Frame f = draw(400, 300);
    // Points of the map 30 m ahead: the middle, and 11 m beside the marker at 30 m east.
    const glm::ivec2 middleTop = inside(map, 0.5f, 0.35f), besideMarker = inside(map, 0.69f, 0.35f);
    const glm::ivec2 leftTop = inside(map, 0.35f, 0.35f), besideMiddle = inside(map, 0.54f, 0.35f);
    // The first draw has made the plan: the crane 30 m north of the player shows at v = 0.35.
    EXPECT_TRUE(near(f.at(middleTop.x, middleTop.y), kMapBuilding));

    crane.transform().setPosition({30, 0, 30});  // after the plan was made: the map keeps what it was
    // Several frames, so that a plan remade with a delay would show as well.
    for (int i = 0; i < 3; ++i) f = draw(400, 300);
    EXPECT_TRUE(near(f.at(middleTop.x, middleTop.y), kMapBuilding)) << "the plan is not made again";
    // At u = 0.69 this is 38 m east. The moved crane now spans 20 to 40 m, so a new plan would
    // show a building here, while the marker itself does not reach this far.
    EXPECT_TRUE(near(f.at(besideMarker.x, besideMarker.y), kOpenGround, 2));
    map.object().setActive(false);  // nor when the map comes back after a while hidden
    draw(400, 300);
    map.object().setActive(true);
    f = draw(400, 300);
    EXPECT_TRUE(near(f.at(middleTop.x, middleTop.y), kMapBuilding)) << "shown again, the same plan";

    // The view's centre is now at x = 30. The crane's old place at x = 0 moves to u = 0.35, and
    // the mark at x = 30 comes to the middle.
    player.transform().setPosition({30, 0, 0});  // the view moves: plan and markers agree at once
    f = draw(400, 300);
    EXPECT_TRUE(near(f.at(leftTop.x, leftTop.y), kMapBuilding)) << "the crane's place, 30 m west now";
    // At 8 m east of the middle this lies within the crane's new place but beside the marker, so
    // open ground proves again that the old plan is in use.
    EXPECT_TRUE(near(f.at(besideMiddle.x, besideMiddle.y), kOpenGround, 2));
    const glm::ivec3 mark = f.at(middleTop.x, middleTop.y);
    // Green alone tells the marker apart: a building has 110 and open ground 36.
    EXPECT_GT(mark.g, 150) << "the marker ahead of the player";
}

// Water, quay, a road with its light edge and a building, each in its colour where the world has it.
TEST_F(UiRender, MiniMapDrawsEachLayerInItsColourWhereTheWorldHasIt) {
    SceneObject& player = engine_.scene().createObject("Player");
    MiniMap& map = addMap(player, false, {0, 0, -200});  // the mark off the map
    // The tags must be set before the first draw, because the plan is made then and is not made
    // again.
    map.waterTags = {"Water"};
    map.groundTags = {"Terren"};
    map.roadTags = {"Road"};
    // A trigger collider still counts for the plan. The sea covers z 60 to 100, and the quay, 420
    // m long about z = -150, ends at z = 60, so the two meet without overlapping.
    addBlock("Sea", "Water", {0, -5, 80}, {200, 10, 40}).isTrigger = true;
    addBlock("Quay", "Terren", {0, -5, -150}, {200, 10, 420});  // its middle far off the map
    // The road lies over the quay from x = -5 to 5. The samples at 5.75 and 8 therefore fall on
    // its light edge and on the ground beyond.
    addBlock("Road", "Road", {0, 0, -20}, {10, 0.1f, 160});
    addBlock("Shed", "", {-40, 0, -40}, {20, 8, 20});
    struct Case {
        const char* what;
        glm::vec2 at;  // world (x, z); the player at the origin, north up
        glm::ivec3 colour;
    };
    const Case cases[] = {
        {"the sea", {40, 80}, kMapWater},
        {"the quay", {40, -20}, kMapGround},
        {"the road", {0, -40}, kMapRoad},
        {"the road's edge, just outside it", {5.75f, -40}, kMapRoadEdge},
        {"past the edge, the quay", {8, -40}, kMapGround},
        {"the shed", {-40, -40}, kMapBuilding},
        {"the sea beside the shed's column", {-40, 80}, kMapWater},
    };
    const Frame f = draw(800, 600);  // 2 pixels a metre
    const Rect r = map.getComponent<RectTransform>()->screenRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // World z grows upward on the map while pixel rows grow downward, hence the minus. The
        // map's centre is at (600, 400) in this window, so the sea at (40, 80) is read at pixel
        // (680, 240).
        const glm::ivec2 p(static_cast<int>(r.center().x + c.at.x / 100.0f * r.width * 0.5f),
                           static_cast<int>(r.center().y - c.at.y / 100.0f * r.height * 0.5f));
        EXPECT_TRUE(near(f.at(p.x, p.y), c.colour))
            << "found " << f.at(p.x, p.y).r << ", " << f.at(p.x, p.y).g << ", " << f.at(p.x, p.y).b;
    }
}

TEST_F(UiRender, MiniMapMarksTheDestinationOrHoldsItOnTheEdgeTowardIt) {
    SceneObject& player = engine_.scene().createObject("Player");
    SceneObject& goal = engine_.scene().createObject("Goal");
    // The ordinary mark is 500 m away, well beyond the range, so it cannot be taken for the
    // destination.
    MiniMap& map = addMap(player, true, {0, 0, -500});
    map.destination.reset(&goal);
    struct Case {
        const char* what;
        glm::vec3 goal;
        float heading;
        glm::vec2 mark, elsewhere;  // in the map's rectangle: the wedge or ring, and a place it must not be
    };
    // A goal 50 m ahead shows at v = 0.25, and its ring is read 0.035 above that. A goal 400 m
    // away is past the 100 m range and is held near the edge, at 0.93 or 0.07. The direction is
    // relative to the player's heading: a goal in the east is on the right when facing north and
    // at the top when facing east.
    const Case cases[] = {
        {"on the map, ahead", {0, 0, 50}, 0.0f, {0.5f, 0.25f - 0.035f}, {0.5f, 0.06f}},
        {"far east, the player facing north: the right edge",
         {400, 0, 0},
         0.0f,
         {0.93f, 0.5f},
         {0.5f, 0.07f}},
        {"far east, the player facing east: the top edge", {400, 0, 0}, 90.0f, {0.5f, 0.07f}, {0.93f, 0.5f}},
        {"far north, the player facing east: the left edge",
         {0, 0, 400},
         90.0f,
         {0.07f, 0.5f},
         {0.5f, 0.07f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goal.transform().setPosition(c.goal);
        player.transform().setEulerAngles({0, c.heading, 0});
        const Frame f = draw(400, 300);
        const glm::ivec2 mark = inside(map, c.mark.x, c.mark.y),
                         elsewhere = inside(map, c.elsewhere.x, c.elsewhere.y);
        EXPECT_TRUE(near(f.at(mark.x, mark.y), kMapDestination, 6));
        // The second point is on another side of the map or beyond the ring, so a mark left at the
        // edge or drawn twice would fail here.
        EXPECT_TRUE(near(f.at(elsewhere.x, elsewhere.y), kOpenGround, 2));
    }
    // Back to the first case's position, since the loop ended with the goal far north and the
    // player turned.
    goal.transform().setPosition({0, 0, 50});
    player.transform().setEulerAngles({0, 0, 0});
    const glm::ivec2 bull = inside(map, 0.5f, 0.25f);
    EXPECT_TRUE(near(draw(400, 300).at(bull.x, bull.y), kMapDestinationEdge, 6))
        << "the bull's-eye's dark middle";
    goal.setActive(false);
    // The same ring point that had the destination's colour in the first case must show plain
    // ground once the goal is inactive.
    const glm::ivec2 ring = inside(map, 0.5f, 0.25f - 0.035f);
    EXPECT_TRUE(near(draw(400, 300).at(ring.x, ring.y), kOpenGround, 2))
        << "no mark for a hidden destination";
}

TEST_F(UiRender, MiniMapFadesWithItsCanvasGroup) {
    SceneObject& mapObject = element(*canvas_, 200, 0, 200, 200);
    MiniMap& map = mapObject.addComponent<MiniMap>();
    // No target is set here, so no player arrow covers the middle, and the map's own ground colour
    // can be read there.
    map.range = 100.0f;
    const Frame f = draw(400, 300);
    const glm::ivec2 middle = inside(map, 0.5f, 0.5f);
    EXPECT_TRUE(near(f.at(middle.x, middle.y), kOpenGround, 2));
    // Half of the open ground colour (26, 36, 46) over black gives (13, 18, 23), so the map
    // follows the group's alpha like any other picture.
    mapObject.addComponent<CanvasGroup>().setAlpha(0.5f);
    EXPECT_TRUE(near(draw(400, 300).at(middle.x, middle.y), {13, 18, 23}, 2))
        << "half over the black background";
}

TEST_F(UiRender, AdOverlayCoversTheScreenWhileAVideoShows) {
    image(*canvas_, 0, 0, 400, 300, {1, 1, 1, 1});
    auto ads = std::make_shared<SimulatedAdNetwork>();
    ads->usePacedClock();
    // Registered under the interface type, while the test keeps the simulated type to drive the
    // advertisement by hand.
    engine_.provide<AdNetwork>(ads);
    EXPECT_TRUE(near(draw(400, 300).at(20, 20), {255, 255, 255}));
    ads->load({}, "unit");
    // The steps depend on each other: load asks for a video, deliverUntil hands over what is due,
    // and show needs it to be there.
    ads->deliverUntil(0.0);
    ads->show();
    // Stops the test at once if no video is showing, since the pixel checks below would then say
    // nothing about the overlay.
    ASSERT_TRUE(ads->showing());
    const Frame shown = draw(400, 300);
    // The same pixel was white before, so a dark value means that the overlay covers the UI there.
    EXPECT_LT(shown.brightness(20, 20), 80);
    // The close button: a lighter square in the top right corner, clear of its cross.
    const engine::AdVideoLayout layout = engine::AdVideoLayout::of({400.0f, 300.0f});
    const glm::vec2 corner = layout.closeMin + (layout.closeMax - layout.closeMin) * 0.15f;
    EXPECT_TRUE(near(shown.at(static_cast<int>(corner.x), static_cast<int>(corner.y)), {60, 62, 72}, 6));
    ads->close();
    // Closing must bring the covered UI back in the next draw.
    EXPECT_TRUE(near(draw(400, 300).at(20, 20), {255, 255, 255}));
}

}  // namespace
