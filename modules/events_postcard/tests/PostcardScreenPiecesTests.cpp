// The postcard screen's pieces on a headless canvas: layout, curves, fades, particles, cells, the
// play button and the card row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_postcard/ui/PostcardAnimationUtils.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenCreateSettings.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenFader.hpp"
#include "modules/events_postcard/ui/PostcardLevelProgressBar.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardMultiGraphicButton.hpp"
#include "modules/events_postcard/ui/PostcardParticleMaker.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/events_postcard/ui/PostcardScreenBackgroundGradient.hpp"
#include "modules/events_postcard/ui/PostcardScreenDynamicConfigurator.hpp"
#include "modules/events_postcard/ui/PostcardScreenTemplates.hpp"
#include "modules/events_postcard/ui/PostcardStageCounter.hpp"
#include "modules/events_postcard/ui/PostcardStageView.hpp"
#include "modules/events_postcard/ui/PostcardThemedColorList.hpp"
#include "modules/events_postcard/ui/PostcardUiServices.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_postcard {
namespace {

// Drives the widgets of the postcard screen on a headless backend and checks their sizes, colours,
// callbacks and saved pictures. PostcardPiecesTest builds a fresh engine, screen, canvas and theme
// lookup for each test; the fixtures derived from it add a particle maker, single cells or a whole
// viewer. Tests set a widget's fields by hand, call it, then step the clock with Seconds or the
// backend and look at the result. Theme colours and texts come from maps in the fixture, which the
// widgets reach through PostcardUiServices. A test that needs another screen calls TearDown and
// then Start again.
class PiecesDeviceType final : public core::IDeviceTypeDetector {
public:
    explicit PiecesDeviceType(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

// Builds one level record; the id is made from both indices, so stage 1, level 4 becomes
// level_1_4. Progress and difficulty default to zero, which gives an untouched level.
PostcardLevelProgressData Record(std::uint32_t stage, std::uint32_t index, PostcardLevelState state, float progress = 0,
                                 std::uint32_t difficulty = 0) {
    PostcardLevelProgressData r;
    r.StageIndex = stage;
    r.LocalLevelIndex = index;
    r.LevelId = "level_" + std::to_string(stage) + "_" + std::to_string(index);
    r.SetState(state);
    r.LevelProgress = progress;
    r.Difficulty = difficulty;
    return r;
}

// A headless screen whose canvas measures in layout units (360 × 640 on a phone).
class PostcardPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { Start(360, 640, false); }
    // Width and height are layout units, and the real screen is pixelsPerUnit times larger: 360 ×
    // 640 at 3 makes a 1080 × 1920 screen that still measures 360 units across. The engine is
    // reset first, so nothing from an earlier screen survives. The canvas pointer is replaced as
    // well, and objects made before the call must not be used afterwards.
    void Start(int width, int height, bool tablet, int pixelsPerUnit = 1) {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(width * pixelsPerUnit, height * pixelsPerUnit);
        // The device type is set by hand; the detector ignores the number it is asked with, so the
        // tablet flag alone decides between phone and tablet.
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PiecesDeviceType>(tablet));
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        backend = std::make_unique<engine::HeadlessBackend>();
        backend->Run(1);
        overrides = std::make_shared<PostcardUiServices::Overrides>();
        // The lookup reads the fixture's map at the moment of the call, so a test may change a
        // colour after Start. The event id is ignored. A key that is not in the map gives no
        // value, which lets the widgets show what they do without a theme.
        overrides->Color = [this](std::uint32_t, const std::string& key) -> std::optional<engine::Color> {
            const auto it = colors.find(key);
            return it == colors.end() ? std::nullopt : std::optional<engine::Color>(it->second);
        };
        overrides->Text = [this](std::uint32_t, const std::string& key) -> std::optional<std::string> {
            const auto it = texts.find(key);
            return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        PostcardUiServices::SetOverridesForTests(overrides);
        // Registers the named templates that the tests instantiate later, so it has to run after
        // the engine reset and before the first Instantiate.
        PostcardScreenTemplates::RegisterBuilders();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // The reference has the same proportions as the screen, so the scale comes out as
        // pixelsPerUnit whichever side the scaler matches.
        scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
        scaler->SetMatchWidthOrHeight(width < height ? 0.0f : 1.0f);
        canvas->AddComponent<engine::GraphicRaycaster>();
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        backend->Run(1);
    }
    // The override lambdas hold a pointer to this fixture, so they are taken out before it goes
    // away. The engine is reset after the backend is gone. It may run in the middle of a test,
    // followed by Start, and runs once more at the end.
    void TearDown() override {
        PostcardUiServices::SetOverridesForTests(nullptr);
        backend.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
    }
    // Without a parent the box hangs on the canvas. The size is a size delta, so it is the real
    // size as long as the anchors coincide; with stretched anchors it is added to the parent's
    // size.
    engine::RectTransform* Box(const std::string& name, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : canvas);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    // Steps the game frame by frame, by default in sixtieths of a second, so 0.3 s is 18 frames.
    // The small margin keeps rounding in the running sum from adding one frame too many. The time
    // is clock time: under a changed time scale, game time passes at another rate.
    void Seconds(float seconds, float delta = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += delta) backend->Step(delta);
    }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre. Callers hand the
    // result to the backend's pointer calls as a screen position.
    engine::Vector2 ScreenCentre(engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    std::shared_ptr<PostcardUiServices::Overrides> overrides;
    std::map<std::string, engine::Color> colors;
    // The default pattern gives counters such as 4 of 9; the counter test replaces it to try other
    // patterns.
    std::map<std::string, std::string> texts{{"um_postcard_progress", "{0} of {1}"}};
    engine::GameObject* canvas = nullptr;
};

// ---- layout ------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    bool tablet;
    float width, height;
    // The expected results in layout units. The vertical positions are anchored ones, so the sign
    // depends on the anchor of each root.
    float cardSize, timerY, cardsY, paginatorY, buttonY;
};

TEST_F(PostcardPiecesTest, LayoutPlacesTheRootsForPhoneAndTabletInBothOrientations) {
    const LayoutCase cases[] = {
        {"phone 360x640", false, 360, 640, 320, -7, -159.2f, 116.8f, 32},
        {"tablet portrait 768x1024", true, 768, 1024, 512, -68, -214.5f, 237.5f, 125},
        {"tablet landscape 1024x768", true, 1024, 768, 422.4f, -60, -172.9f, 136.7f, 57.8f},
    };
    // Each case needs its own screen and device type, so the phone that SetUp built is torn down
    // first.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Start(static_cast<int>(c.width), static_cast<int>(c.height), c.tablet);
        auto* root = Box("Root", {c.width, c.height});
        auto* configurator = root->gameObject()->AddComponent<PostcardScreenDynamicConfigurator>();
        configurator->_root = root;
        configurator->_timerRoot = Box("Timer", {100, 48}, root->gameObject());
        // The phone leaves the timer where it finds it, so its expected value is this same −7. On
        // tablets the configurator moves it, to −68 and −60.
        configurator->_timerRoot->SetAnchoredPosition({0, -7});
        configurator->_cardsRoot = Box("Cards", {0, 0}, root->gameObject());
        configurator->_paginatorRoot = Box("Paginator", {100, 20}, root->gameObject());
        configurator->_buttonRoot = Box("Button", {100, 50}, root->gameObject());
        // Empty settings make the configurator work from its defaults.
        configurator->Init({});
        configurator->Configure();
        // The landscape tablet shows the card percentage at work: 768 × 0.55 = 422.4, taken from
        // the height.
        EXPECT_NEAR(configurator->CardSize(), c.cardSize, 1e-3f);
        EXPECT_NEAR(configurator->_cardsRoot->sizeDelta().y, c.cardSize, 1e-3f);
        EXPECT_NEAR(configurator->_timerRoot->anchoredPosition().y, c.timerY, 1e-3f);
        EXPECT_NEAR(configurator->_cardsRoot->anchoredPosition().y, c.cardsY, 1e-3f);
        EXPECT_NEAR(configurator->_paginatorRoot->anchoredPosition().y, c.paginatorY, 1e-3f);
        EXPECT_NEAR(configurator->_buttonRoot->anchoredPosition().y, c.buttonY, 1e-3f);
    }
}

// Rounding halves to even sends 12.5 down to 12 and 13.5 up to 14, where plain rounding would give
// 13 for the first. A height of 640 gives exactly 32. The badge changes between widths 329 and
// 330: below the limit it sits at −48, from 330 on at −60.
TEST_F(PostcardPiecesTest, PhoneBottomShiftRoundsHalvesToEvenAndNarrowPhonesMoveTheBadge) {
    struct Case {
        float width, height;
        float shift, badgeY;
    };
    // 250 × 0.05 = 12.5 and 270 × 0.05 = 13.5; the badge uses the tablet top offset on a phone too.
    const Case cases[] = {{360, 250, 12, -60}, {360, 270, 14, -60}, {329, 640, 32, -48}, {330, 640, 32, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Just the root box changes from case to case while the screen stays at 360 × 640, so the
        // results must come from the root's size.
        auto* root = Box("Root", {c.width, c.height});
        auto* configurator = root->gameObject()->AddComponent<PostcardScreenDynamicConfigurator>();
        configurator->_root = root;
        configurator->_buttonRoot = Box("Button", {100, 50}, root->gameObject());
        auto* badge = Box("Badge", {40, 40}, root->gameObject());
        configurator->SetAvatarBadgeRoot(badge);
        // The timer, cards and paginator roots are left unset here; Configure has to cope with the
        // ones it was not given.
        configurator->Configure();
        EXPECT_FLOAT_EQ(configurator->_buttonRoot->anchoredPosition().y, c.shift);
        EXPECT_FLOAT_EQ(badge->anchoredPosition().y, c.badgeY);
        engine::DestroyImmediate(root->gameObject());
    }
}

// The width is the smaller of the maximum and the parent less the offset on both sides. A parent
// of 360 leaves 320, so the maximum of 280 wins; 300 leaves 260, which wins itself. A parent of 30
// would leave −10, and the result stops at 0. With the flag off the content keeps its 100.
TEST_F(PostcardPiecesTest, WidthCapTakesTheSmallerOfTheMaximumAndTheParentLessItsOffsets) {
    struct Case {
        float parent, maxSize, minOffset;
        bool configure;
        float expected;
    };
    const Case cases[] = {
        {360, 280, 20, true, 280}, {300, 280, 20, true, 260}, {300, 280, 20, false, 100}, {30, 280, 20, true, 0}};
    for (const Case& c : cases) {
        auto* parent = Box("Parent", {c.parent, 100});
        auto* content = Box("Content", {100, 50}, parent->gameObject());
        auto* cap = parent->gameObject()->AddComponent<PostcardEventScreenElementWidthConfigurator>();
        cap->_rootParent = parent;
        cap->_rootContent = content;
        cap->_maxSize = c.maxSize;
        cap->_minOffset = c.minOffset;
        cap->_isNeedConfigure = c.configure;
        cap->Configure();
        EXPECT_FLOAT_EQ(content->rect().width, c.expected) << c.parent;
        // The cap touches the width alone; the height given to the box must survive.
        EXPECT_FLOAT_EQ(content->rect().height, 50);
        engine::DestroyImmediate(parent->gameObject());
    }
}

// ---- curves, fades, gradients ------------------------------------------------------------------

TEST(PostcardAnimationUtils, QuadruplesGiveBezierOneSidedOrStraightCurves) {
    // Both x values lie inside 0..1, so the result must equal the general bezier curve. The array
    // form and the form with four numbers are both used in this test.
    const auto bezier = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    const auto same = PostcardAnimationUtils::CreateCurve({0.25f, 0.1f, 0.25f, 1});
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_FLOAT_EQ(same.Evaluate(t), bezier.Evaluate(t)) << t;

    // A second x of 1 gives the end key no usable tangent, so just the start key is weighted, and
    // its weight is the first x.
    const auto startWeighted = PostcardAnimationUtils::CreateCurve(0.42f, 0, 1, 1);
    ASSERT_EQ(startWeighted.keys().size(), 2u);
    EXPECT_EQ(startWeighted.keys()[0].weightedMode, engine::WeightedMode::Out);
    EXPECT_FLOAT_EQ(startWeighted.keys()[0].outWeight, 0.42f);
    EXPECT_EQ(startWeighted.keys()[1].weightedMode, engine::WeightedMode::None);
    EXPECT_LT(startWeighted.Evaluate(0.3f), 0.3f);  // ease-in: slow start

    // The mirrored case: a first x of 0 leaves the start key plain, and the weight goes to the end
    // key.
    const auto endWeighted = PostcardAnimationUtils::CreateCurve(0, 0, 0.58f, 1);
    EXPECT_EQ(endWeighted.keys()[0].weightedMode, engine::WeightedMode::None);
    EXPECT_EQ(endWeighted.keys()[1].weightedMode, engine::WeightedMode::In);
    EXPECT_GT(endWeighted.Evaluate(0.7f), 0.7f);  // ease-out: slow end

    // Those whose tangents would divide by zero, and numbers that are not numbers, run straight.
    const std::array<float, 4> straight[] = {{0, 0, 1, 1},       {0, 0.5f, 0.5f, 1}, {0.5f, 0, 1, 0.5f},
                                             {0, 0.3f, 1, 0.7f}, {NAN, 0, 1, 1},     {0.2f, INFINITY, 1, 1}};
    // For example, 0, 0.5, 0.5, 1 would need a start slope of 0.5 / 0, and 0.5, 0, 1, 0.5 an end
    // slope of 0.5 / 0. The curve must then return its input.
    for (const auto& q : straight) {
        const auto curve = PostcardAnimationUtils::CreateCurve(q);
        for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_NEAR(curve.Evaluate(t), t, 1e-4f) << q[0] << "," << q[1];
    }
    // An x outside 0..1 (a hostile template) never throws.
    EXPECT_NO_THROW(PostcardAnimationUtils::CreateCurve(-3, 0.2f, 7, 0.9f));
}

TEST_F(PostcardPiecesTest, FaderRunsOnGameTimeAndHidesTheCoverOnlyAfterItsFadeOut) {
    auto* cover = Box("Cover", {360, 640});
    auto* graphic = cover->gameObject()->AddComponent<engine::Image>();
    auto* fader = canvas->AddComponent<PostcardEventScreenFader>();
    fader->_fadeObj = cover->gameObject();
    fader->_fadeGraphic = graphic;

    // The flag decides whether there will be a fade at all: false switches the cover off, true
    // puts it up fully opaque.
    fader->PrepareToHide(false);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    fader->PrepareToHide(true);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(graphic->color().a, 1);

    // At half speed the 0.2 s fade-out takes 0.4 s of the clock.
    engine::Time::SetTimeScale(0.5f);
    int done = 0;
    fader->LaunchHide([&] { ++done; });
    // The fade has run 0.15 s of its 0.2 s of game time here, so the cover is still partly visible
    // and nothing has been reported.
    Seconds(0.3f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_GT(graphic->color().a, 0);
    // Now 0.45 s of the clock have passed, 0.225 s of game time, which is past the end. The
    // callback has come once and the cover is off.
    Seconds(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cover->gameObject()->activeSelf());

    engine::Time::SetTimeScale(1);
    fader->LaunchShow([&] { ++done; });
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    // A show starts from a clear cover, whatever the last fade left behind, and ends opaque with
    // the cover still switched on.
    EXPECT_FLOAT_EQ(graphic->color().a, 0);
    Seconds(0.12f);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(graphic->color().a, 1);
    EXPECT_TRUE(cover->gameObject()->activeSelf());

    // A fade killed by the next one never reports.
    fader->LaunchHide([&] { done += 100; });
    // Had the killed fade reported, the count would have jumped by 100. It goes from 2 to 3, so
    // just the second fade arrived.
    fader->LaunchShow([&] { ++done; });
    Seconds(0.3f);
    EXPECT_EQ(done, 3);
}

TEST_F(PostcardPiecesTest, BackgroundGradientTakesTheThemeOnceAndThemedListsKeepTheirAlpha) {
    colors = {{"side", engine::Color(1, 0, 0, 1)},
              {"centre", engine::Color(0, 0, 1, 1)},
              {"label", engine::Color(0, 1, 0, 0.5f)}};
    auto* top = Box("Top", {10, 10});
    top->gameObject()->AddComponent<engine::Image>();
    auto* bottom = Box("Bottom", {10, 10});
    bottom->gameObject()->AddComponent<engine::Image>();
    auto* gradient = canvas->AddComponent<PostcardScreenBackgroundGradient>();
    // Each gradient component sits on an object that already has an image, the graphic whose
    // colours it changes.
    gradient->_gradientTop = top->gameObject()->AddComponent<uielements::UIGradient>();
    gradient->_gradientBottom = bottom->gameObject()->AddComponent<uielements::UIGradient>();
    gradient->_keyColorSide = "side";
    gradient->_keyColorCenter = "centre";
    // Both halves use the same two colours in mirrored order, so the centre colour meets in the
    // middle and the side colour lies at the outer edges.
    gradient->Initialize(7);
    EXPECT_EQ(gradient->_gradientTop->m_color1, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gradient->_gradientTop->m_color2, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(gradient->_gradientBottom->m_color1, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(gradient->_gradientBottom->m_color2, engine::Color(1, 0, 0, 1));
    // A later theme is not followed while the screen stays open.
    colors["side"] = engine::Color(1, 1, 0, 1);
    // The map now gives another colour for the key, and frames pass; the gradient still holds what
    // it read in Initialize.
    backend->Run(2);
    EXPECT_EQ(gradient->_gradientTop->m_color1, engine::Color(1, 0, 0, 1));

    auto* labelImage = Box("Label", {10, 10})->gameObject()->AddComponent<engine::Image>();
    labelImage->SetColor(engine::Color(1, 1, 1, 0.8f));
    auto* keep = Box("Keep", {10, 10})->gameObject()->AddComponent<engine::Image>();
    keep->SetColor(engine::Color(0.3f, 0.3f, 0.3f, 1));
    auto* list = canvas->AddComponent<PostcardThemedColorList>();
    // The theme's colour for this key has alpha 0.5, but the image keeps its own 0.8 and takes
    // over just the red, green and blue.
    list->Add({engine::Ref<engine::Graphic>(labelImage), false, "label"});
    // The key has no theme colour, so the graphic must stay as it was.
    list->Add({engine::Ref<engine::Graphic>(keep), true, "missing"});
    EXPECT_EQ(labelImage->color(), engine::Color(1, 1, 1, 0.8f));  // no event yet
    // Adding an entry does not colour it; the colours are looked up once the list learns which
    // event it belongs to.
    list->SetEventId(7);
    EXPECT_EQ(labelImage->color(), engine::Color(0, 1, 0, 0.8f));
    EXPECT_EQ(keep->color(), engine::Color(0.3f, 0.3f, 0.3f, 1));
}

// ---- particles ---------------------------------------------------------------------------------

class PostcardParticlesTest : public PostcardPiecesTest {
protected:
    // Makes a maker together with a raw image to show its picture in and a reference box to
    // measure. The image is a child of the reference, so destroying the reference removes both.
    // Each call overwrites referenceRect and rawImage, so a loop has to destroy the old ones
    // before it calls again.
    PostcardParticleMaker* Maker(engine::Vector2 reference) {
        engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::ParticleMaker);
        // The maker's particles live in the world, far above the canvas, and reach the screen just
        // through the camera's texture.
        made->transform()->SetPosition({0, 10000, 0});
        auto* maker = made->GetComponent<PostcardParticleMaker>();
        referenceRect = Box("Reference", reference);
        auto* display = Box("Particles", reference, referenceRect->gameObject());
        rawImage = display->gameObject()->AddComponent<engine::RawImage>();
        maker->SetupRawImageAndReferenceRect(rawImage, referenceRect);
        return maker;
    }
    engine::RectTransform* referenceRect = nullptr;
    engine::RawImage* rawImage = nullptr;
};

TEST_F(PostcardParticlesTest, TabletTextureIsSquareAtTwiceTheLongerSideAndIsReusedAtTheSameSize) {
    TearDown();
    Start(768, 1024, true);
    PostcardParticleMaker* maker = Maker({300, 500});
    ASSERT_TRUE(maker->Initialize());
    // The longer side, 500, is used both ways, so the image grows from 300 × 500 to 500 × 500 and
    // the texture has 1000 × 1000 texels.
    EXPECT_FLOAT_EQ(rawImage->rectTransform()->rect().width, 500);
    EXPECT_FLOAT_EQ(rawImage->rectTransform()->rect().height, 500);
    const auto texture = maker->_targetCamera->targetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1000);
    EXPECT_EQ(texture->height(), 1000);
    EXPECT_EQ(rawImage->texture(), texture);
    EXPECT_FLOAT_EQ(maker->_targetCamera->backgroundColor().a, 0);
    // Calling Initialize again at an unchanged size must keep the texture instead of building a
    // new one.
    ASSERT_TRUE(maker->Initialize());
    EXPECT_EQ(maker->_targetCamera->targetTexture(), texture);
    // The longer side is now 600, so a new texture of 1200 texels replaces the old one.
    referenceRect->SetSizeDelta({600, 200});
    ASSERT_TRUE(maker->Initialize());
    EXPECT_NE(maker->_targetCamera->targetTexture(), texture);
    EXPECT_EQ(maker->_targetCamera->targetTexture()->width(), 1200);
}

TEST_F(PostcardParticlesTest, NothingRendersForABadFactorOrATinyRectButTheTimedStopStillRuns) {
    struct Case {
        const char* name;
        float factor;
        engine::Vector2 reference;
        bool renders;
    };
    // At a factor of 0.5 the side is doubled: 1.5 units make 3 texels, which is too few, and 2
    // units make 4, the smallest side that renders. A zero or negative factor gives no usable size
    // and must be refused before a texture is made.
    const Case cases[] = {{"zero factor", 0, {300, 300}, false},
                          {"negative factor", -0.5f, {300, 300}, false},
                          {"side of 3 texels", 0.5f, {1.5f, 300}, false},
                          {"side of 4 texels", 0.5f, {2, 300}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostcardParticleMaker* maker = Maker(c.reference);
        maker->_textureFactor = c.factor;
        // The image is switched on by hand so that the timed stop has something visible to switch
        // off.
        rawImage->gameObject()->SetActive(true);
        maker->RenderForSeconds(0.5f, true);
        // When nothing can be rendered there is no texture and the camera stays off from the
        // start.
        EXPECT_EQ(maker->_targetCamera->targetTexture() != nullptr, c.renders);
        EXPECT_EQ(maker->_targetCameraRoot->activeSelf(), c.renders);
        // Past the 0.5 s asked for, both the image and the camera are off in all four cases. A
        // screen that waits for the effect to end is thus not left with the image showing.
        Seconds(0.6f);
        EXPECT_FALSE(rawImage->gameObject()->activeSelf());
        EXPECT_FALSE(maker->_targetCameraRoot->activeSelf());
        engine::DestroyImmediate(maker->gameObject());
        engine::DestroyImmediate(referenceRect->gameObject());
    }
}

TEST_F(PostcardParticlesTest, CelebrationFramePaintsConfettiOnAClearTextureAndIsSavedAsAPicture) {
    PostcardParticleMaker* maker = Maker({320, 320});
    // The running time comes from the particle effect itself here, not from the caller.
    maker->RenderForSecondsFromParticles(true);
    Seconds(0.35f);
    // Renders at once, so the texture holds the particles as they are at 0.35 s when the pixels
    // are read.
    maker->_targetCamera->Render();
    const auto texture = maker->_targetCamera->targetTexture();
    ASSERT_TRUE(texture);
    int painted = 0, clear = 0;
    // Looks at every fourth texel each way, a sixteenth of the texture, and counts a texel as
    // painted from more than half opacity.
    for (int y = 0; y < texture->height(); y += 4)
        for (int x = 0; x < texture->width(); x += 4) (texture->GetPixel(x, y).a > 0.5f ? painted : clear)++;
    EXPECT_GT(painted, 50);
    EXPECT_GT(clear, painted);  // the rest stays see-through over the screen
    const std::string path = "postcard_celebration_frame.png";
    ASSERT_TRUE(texture->SavePng(path));
    // The timed stop: duration + lifetime of the effect.
    Seconds(2.4f);
    // 0.35 + 2.4 = 2.75 s after the start the camera has been switched off by itself.
    EXPECT_FALSE(maker->_targetCameraRoot->activeSelf());
}

// ---- settings from packages --------------------------------------------------------------------

TEST(PostcardPieceSettings, LevelViewSettingsReadTheirJsonAndRefuseBrokenOnes) {
    // Reads a partial set: the duration is left out, so it must keep its default of 0.6, while the
    // given scale of 0.9 replaces the default.
    const auto good = PostcardLevelViewSettings::FromJson(R"({"type": "PostcardLevelViewSettings",
        "SelectedItemDifficult": 4, "SelectedAnimationScale": 0.9,
        "Difficulties": [{"Difficulty": 1, "MainColor": [1, 0, 0, 1]}, {"Difficulty": 4, "MainColor": [0, 1, 0, 1]}],
        "Backgrounds": [{"BackgroundId": 3, "TemplateTransform": "bg_three"}]})");
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ(good->SelectedItemDifficult, 4u);
    EXPECT_FLOAT_EQ(good->SelectedAnimationScale, 0.9f);
    EXPECT_FLOAT_EQ(good->SelectedAnimationDuration, 0.6f);
    EXPECT_EQ(good->Find(1)->MainColor, engine::Color(1, 0, 0, 1));
    // Difficulty 2 has no entry of its own, so Find gives the entry of difficulty 4, the last in
    // the list.
    EXPECT_EQ(good->Find(2)->MainColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(good->Backgrounds.at(0).TemplateTransform, "bg_three");
    // Besides wrong types and missing parts the list holds numbers that parse but do not fit:
    // 99999999999 is beyond 32 bits, and 1e39 is beyond the largest float. Such values must fail
    // the read and not become infinity or a wrapped number.
    const char* broken[] = {"",
                            "[1, 2]",
                            "{\"type\": \"Other\", \"Difficulties\": [{}]}",
                            "{}",
                            "{\"Difficulties\": []}",
                            "{\"Difficulties\": [{\"Difficulty\": -1}]}",
                            "{\"Difficulties\": [{\"MainColor\": [1, 0]}]}",
                            "{\"Difficulties\": [{\"MainColor\": \"red\"}]}",
                            "{\"Difficulties\": [{}], \"SelectedAnimationScale\": \"x\"}",
                            "{\"Difficulties\": [{}], \"SelectedAnimationDuration\": -2}",
                            "{\"Difficulties\": [{}], \"Backgrounds\": [{}]}",
                            "{\"Difficulties\": [{\"Difficulty\": 99999999999}]}",
                            "{\"Difficulties\": [{}], \"SelectedAnimationScale\": 1e39}",
                            "{\"Difficulties\": [{\"MainColor\": [1, 0, -1e39, 1]}]}"};
    // Each refusal is a result without a value; no exception may leave FromJson, not even for an
    // empty text.
    for (const char* text : broken) EXPECT_FALSE(PostcardLevelViewSettings::FromJson(text)) << text;
}

TEST(PostcardPieceSettings, ScreenSettingsAssetKeepsOurDefaultsForWhatItLeavesOut) {
    // Names one template and one offset. What the asset gives is laid over the built-in defaults,
    // also inside the nested configurator settings.
    qvr::SettingsAsset asset{"screen", PostcardEventScreenSettingsAsset::AssetType,
                             nlohmann::json::parse(R"({"EventScreenSettings": {"PostcardLevelViewTemplate": "cell_b",
                                 "DynamicConfiguratorSettings": {"PhoneConstTopOffset": 80}}})")};
    const auto read = PostcardEventScreenSettingsAsset::FromAsset(asset);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->EventScreenSettings.PostcardLevelViewTemplate, "cell_b");
    EXPECT_EQ(read->EventScreenSettings.PostcardStageViewTemplate, PostcardScreenTemplates::StageView);
    EXPECT_FLOAT_EQ(read->EventScreenSettings.DynamicConfiguratorSettings.PhoneConstTopOffset, 80);
    // A sibling of the given offset, so the nested object was merged field by field and not
    // replaced as a whole.
    EXPECT_FLOAT_EQ(read->EventScreenSettings.DynamicConfiguratorSettings.TabletLCardPercent, 0.55f);
    for (const char* data :
         {R"({"EventScreenSettings": 3})", R"({"EventScreenSettings": {"ParticleMakerTemplate": 1}})",
          R"({"EventScreenSettings": {"DynamicConfiguratorSettings": {"TabletCardPercent": "big"}}})",
          R"({"EventScreenSettings": {"DynamicConfiguratorSettings": {"TabletCardPercent": 1e39}}})",
          R"({"EventScreenSettings": {"DynamicConfiguratorSettings": []}})"}) {
        // The asset keeps its correct type here, so each refusal comes from the data.
        asset.data = nlohmann::json::parse(data);
        EXPECT_FALSE(PostcardEventScreenSettingsAsset::FromAsset(asset)) << data;
    }
    // The other way round: the data is a plain empty object and the type does not match.
    asset.type = "Other";
    asset.data = nlohmann::json::object();
    EXPECT_FALSE(PostcardEventScreenSettingsAsset::FromAsset(asset));
}

// The pattern is a translated text, so it may hold anything. Just {0} and {1} are replaced; {2},
// {0:N} and %s must come through as they stand and must not be treated as formatting commands.
TEST_F(PostcardPiecesTest, CounterFillsOnlyItsTwoPlaceholdersAndShapesTheNumbersForArabic) {
    engine::GameObject* card = engine::Resources::Instantiate(PostcardScreenTemplates::StageView, canvas);
    auto* counter = card->GetComponentInChildren<PostcardStageCounter>();
    counter->Initialize(7);
    struct Case {
        const char* pattern;
        bool arabic;
        const char* expected;
    };
    const Case cases[] = {{"{0}/{1}", false, "3/9"},
                          {"{1} - {0} {2} {0:N} %s", false, "9 - 3 {2} {0:N} %s"},
                          {"{0} \u0645\u0646 {1}", true, nullptr}};
    for (const Case& c : cases) {
        // Activate looks the pattern up anew each time, so one counter can serve all the cases.
        texts["um_postcard_progress"] = c.pattern;
        // The flag is copied into the lambda, which stays in the shared overrides after the loop
        // variable is gone.
        overrides->IsArabic = [arabic = c.arabic] { return arabic; };
        counter->Activate(3, 9);
        EXPECT_TRUE(counter->levelsCountPanel->activeSelf());
        if (c.expected) {
            EXPECT_EQ(counter->levelsCount->text(), c.expected);
        } else {
            // The pattern is not shaped; the numbers are what the Arabic fixer makes of them.
            EXPECT_EQ(counter->levelsCount->text(),
                      localization::FillMask(c.pattern, localization::ArabicFixer::Fix("3"),
                                             localization::ArabicFixer::Fix("9"), "{2}"));
        }
    }
    // No text for the key: the plain count.
    texts.clear();
    overrides->IsArabic = nullptr;
    // With the text map empty the lookup gives nothing, and the counter falls back to the two
    // numbers with a slash.
    counter->Activate(1, 2);
    EXPECT_EQ(counter->levelsCount->text(), "1/2");
}

// ---- cells and play button ---------------------------------------------------------------------

class PostcardCellsTest : public PostcardPiecesTest {
protected:
    // Makes a cell from the registered template and initializes it with no card behind it, hence
    // the null argument. The view settings are not touched, so the cell uses the defaults; tests
    // that need other settings build the cell themselves and set them before Initialize.
    PostcardLevelView* Cell(const PostcardLevelProgressData& record) {
        engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::LevelView, canvas);
        auto* cell = made->GetComponent<PostcardLevelView>();
        cell->Initialize(record, nullptr, [this](PostcardLevelView* view) { clicked = view; });
        return cell;
    }
    PostcardLevelView* clicked = nullptr;
};

TEST_F(PostcardCellsTest, CellLooksFollowTheLevelStateAndProgress) {
    struct Case {
        const char* name;
        PostcardLevelState state;
        float progress;
        bool shown, interactive, ring, isNew;
        // The fill is the value before clamping. The dot's angle follows it as it is, while the
        // bar's fill amount is held to 0..1.
        float iconScale, fill;
    };
    // A level counts as new as long as it has no ring. Progress of 0.0000005 still passes for
    // untouched, but −0.2 does not. Below full progress the ring stops at 97.5 %, so 98 % cannot
    // look finished. A complete level hides its look, and its button still answers.
    const Case cases[] = {
        {"locked", PostcardLevelState::Locked, 0.4f, true, false, false, true, 1, 0},
        {"unlocked, untouched", PostcardLevelState::Unlocked, 0.0000005f, true, true, false, true, 1, 0},
        {"played, half", PostcardLevelState::Played, 0.5f, true, true, true, false, 0.7f, 0.5f},
        {"played, 98 % shows 97.5 %", PostcardLevelState::Played, 0.98f, true, true, true, false, 0.7f, 0.975f},
        {"played, full", PostcardLevelState::Played, 1.0f, true, true, true, false, 0.7f, 1.0f},
        {"unlocked with progress", PostcardLevelState::Unlocked, -0.2f, true, true, true, false, 0.7f, -0.2f},
        {"complete", PostcardLevelState::Complete, 1.0f, false, true, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostcardLevelView* cell = Cell(Record(0, 0, c.state, c.progress));
        EXPECT_EQ(cell->_levelAllObject->activeSelf(), c.shown);
        EXPECT_EQ(cell->_border->activeSelf(), c.shown);
        EXPECT_EQ(cell->_button->interactable(), c.interactive);
        EXPECT_EQ(cell->ProgressBar() != nullptr, c.ring);
        EXPECT_EQ(cell->IsNewLevel(), c.isNew);
        // The icon shrinks to 0.7 to make room for the ring. A hidden cell is left out, since its
        // icon is not seen.
        if (c.shown) { EXPECT_FLOAT_EQ(cell->_icon->transform()->localScale().x, c.iconScale); }
        if (c.ring) {
            EXPECT_FLOAT_EQ(cell->ProgressBar()->_loadingBar->fillAmount(), std::clamp(c.fill, 0.0f, 1.0f));
            const float start = cell->ProgressBar()->StartAngle();
            EXPECT_FLOAT_EQ(cell->ProgressBar()->_dotStatic->transform()->localRotationZ(), start);
            // The moving dot turns back from the start angle by the filled part of a circle: 0.5
            // gives 180 degrees, 0.975 gives 351. Progress of −0.2 turns it 72 degrees the other
            // way.
            EXPECT_FLOAT_EQ(cell->ProgressBar()->_dotDynamic->transform()->localRotationZ(), start - 360 * c.fill);
        }
        engine::DestroyImmediate(cell->gameObject());
    }
}

TEST_F(PostcardCellsTest, ColoursComeFromTheDifficultyOrTheLastEntryAndTheRingTakesThem) {
    // The two entries use different colour channels, red for difficulty 1 and green for 9, so a
    // colour taken from the wrong entry is plain to see.
    auto settings = std::make_shared<PostcardLevelViewSettings>();
    settings->SelectedItemDifficult = 9;
    settings->Difficulties = {
        {1, engine::Color(0.1f, 0, 0, 1), engine::Color(0.2f, 0, 0, 1), engine::Color(0.3f, 0, 0, 1)},
        {9, engine::Color(0, 0.1f, 0, 1), engine::Color(0, 0.2f, 0, 1), engine::Color(0, 0.3f, 0, 1)}};
    struct Case {
        std::uint32_t difficulty;
        float background, main;  // red channel of the difficulty 1 entry, green of the last
    };
    // Difficulty 1 has its own entry; 5 has none and takes the last one.
    for (const Case& c : {Case{1, 0.1f, 0.2f}, Case{5, 0, 0}}) {
        engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::LevelView, canvas);
        auto* cell = made->GetComponent<PostcardLevelView>();
        // The settings must be in place before Initialize, which reads them to colour the cell.
        cell->_viewSettings = settings;
        // Played with some progress, so that the ring exists and its colours can be checked too.
        cell->Initialize(Record(0, 0, PostcardLevelState::Played, 0.3f, c.difficulty), nullptr, {});
        const auto& expected = c.difficulty == 1 ? settings->Difficulties[0] : settings->Difficulties[1];
        EXPECT_EQ(cell->_backgroundImage->color(), expected.BackgroundColor) << c.difficulty;
        EXPECT_EQ(cell->_icon->color(), expected.MainColor);
        EXPECT_EQ(cell->ProgressBar()->_background->color(), expected.ProgressBackgroundColor);
        EXPECT_EQ(cell->ProgressBar()->_loadingBar->color(), expected.MainColor);
        EXPECT_EQ(cell->ProgressBar()->_dotDynamic->color(), expected.MainColor);
    }
    // With no entries the template's colours stay.
    auto empty = std::make_shared<PostcardLevelViewSettings>();
    engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::LevelView, canvas);
    auto* cell = made->GetComponent<PostcardLevelView>();
    const engine::Color before = cell->_icon->color();
    cell->_viewSettings = empty;
    cell->Initialize(Record(0, 0, PostcardLevelState::Unlocked), nullptr, {});
    // Selecting a cell looks up a colour as well, and with an empty list it has to leave the icon
    // alone.
    cell->Select(true);
    EXPECT_EQ(cell->_icon->color(), before);
}

TEST_F(PostcardCellsTest, SelectionPulsesOnUnscaledTimeAndMovesToTheNextCell) {
    PostcardLevelView* first = Cell(Record(0, 0, PostcardLevelState::Unlocked, 0, 1));
    // This cell has progress, so its icon rests at 0.7 and not at 1; the pulse further down is
    // measured against that.
    PostcardLevelView* second = Cell(Record(0, 1, PostcardLevelState::Played, 0.4f, 2));
    const auto& settings = PostcardLevelViewSettings::Default();
    first->Select(true);
    // A selected cell is coloured by the settings' special difficulty and not by its own.
    EXPECT_EQ(first->_icon->color(), settings.Find(settings.SelectedItemDifficult)->MainColor);
    // A paused game still pulses: 0.6 s down to 80 %, then back up.
    engine::Time::SetTimeScale(0);
    Seconds(0.6f);
    EXPECT_NEAR(first->_icon->transform()->localScale().x, 0.8f, 0.01f);
    // Halfway back up the scale is near 0.9, which shows that the icon returns gradually and does
    // not jump.
    Seconds(0.3f);
    const float middle = first->_icon->transform()->localScale().x;
    EXPECT_GT(middle, 0.85f);
    EXPECT_LT(middle, 0.95f);
    // A whole pulse takes 0.6 + 0.6 = 1.2 s.
    Seconds(0.3f);
    EXPECT_NEAR(first->_icon->transform()->localScale().x, 1.0f, 0.01f);

    // Deselecting takes effect at once: the pulse ends, the icon is back at its resting size and
    // has its own difficulty's colour, with no frame in between.
    first->Select(false);
    second->Select(true);
    EXPECT_FALSE(first->IsPulsing());
    EXPECT_FLOAT_EQ(first->_icon->transform()->localScale().x, 1);
    EXPECT_EQ(first->_icon->color(), settings.Find(1)->MainColor);
    Seconds(0.6f);
    // The pulse multiplies the cell's own resting size: 0.7 × 0.8 = 0.56.
    EXPECT_NEAR(second->_icon->transform()->localScale().x, 0.7f * 0.8f, 0.01f);
    engine::Time::SetTimeScale(1);

    // Destroying a pulsing cell ends its pulse.
    engine::DestroyImmediate(second->gameObject());
    // The frames after the destruction would run the pulse on a dead icon if it had not ended with
    // its cell.
    EXPECT_NO_FATAL_FAILURE(Seconds(0.2f));
}

TEST_F(PostcardCellsTest, PlayButtonTextsFollowTheCentredCardAndAreSetOncePerChange) {
    texts = {{"next", "Next"}, {"play", "Play"}, {"back", "Back"}};
    PostcardPlayButton* button = PostcardScreenTemplates::BuildPlayButton(canvas, "next", "play", "back");
    auto* labels = button->_localizedButton.Get();
    // Stage 2 is the one being played. The button compares the centred card with it: the same
    // index shows play, a lower one next and a higher one back.
    button->SetPlayIndex(2);
    using S = PostcardMultiTextButtonThreeStates::States;
    struct Step {
        int current;
        S state;
        int sets;
    };
    // The last number is the running total of label changes. Staying on card 1, or going from 3 to
    // 5, keeps the state and so must not set the text again.
    const Step steps[] = {
        {2, S::Current, 1}, {1, S::GoNext, 2}, {1, S::GoNext, 2}, {3, S::GoBack, 3}, {5, S::GoBack, 3}};
    for (const Step& s : steps) {
        button->SetCurrentIndex(s.current);
        EXPECT_EQ(labels->State(), s.state) << s.current;
        EXPECT_EQ(labels->TextSets(), s.sets) << s.current;
    }
    // A win switches from back to next although the centred card is still 5, and that is the
    // fourth change. Repeating it changes nothing.
    button->SetWon();
    EXPECT_EQ(labels->State(), S::GoNext);
    button->SetWon();
    EXPECT_EQ(labels->TextSets(), 4);

    int clicks = 0;
    base::ScopedConnection connection = button->OnClick.Connect([&] { ++clicks; });
    // The inner button's click reaches OnClick just while the play button is subscribed.
    button->_button->onClick.Raise();
    EXPECT_EQ(clicks, 0);
    button->Subscribe();
    // A second Subscribe must not add a second handler, or one press would count twice.
    button->Subscribe();
    button->_button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
    button->Unsubscribe();
    button->_button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PostcardCellsTest, MultiGraphicButtonAppendsWithoutLosingWhatItHas) {
    auto* object = Box("Button", {10, 10})->gameObject();
    auto* button = object->AddComponent<PostcardMultiGraphicButton>();
    std::vector<engine::Ref<engine::Graphic>> a, b;
    for (int i = 0; i < 2; ++i)
        a.emplace_back(Box("A" + std::to_string(i), {1, 1})->gameObject()->AddComponent<engine::Image>());
    b.emplace_back(Box("B", {1, 1})->gameObject()->AddComponent<engine::Image>());
    // Adding an empty list must neither put in entries nor, further down, clear those already
    // there.
    button->AddGraphics({});
    EXPECT_TRUE(button->_graphics.empty());
    button->AddGraphics(a);
    EXPECT_EQ(button->_graphics, a);
    button->AddGraphics({});
    EXPECT_EQ(button->_graphics, a);
    button->AddGraphics(b);
    // New graphics go behind the old ones, so the order is the two of the first list and then the
    // one of the second.
    ASSERT_EQ(button->_graphics.size(), 3u);
    EXPECT_EQ(button->_graphics[2], b[0]);
    EXPECT_EQ(button->_graphics[0], a[0]);
    // Graphics with flipped alpha are kept in a list of their own.
    button->AddInverseGraphics(b);
    EXPECT_EQ(button->_flippedAlphaGraphics, b);
}

TEST_F(PostcardCellsTest, ABackgroundOfTheLevelsIdGoesBehindTheCellsContent) {
    // A template registered for this test alone; a bare rect is enough, because just its place
    // among the children matters.
    engine::Resources::RegisterTemplate("test_postcard_cell_bg", [] {
        auto* object = engine::GameObject::Create("CellBackground");
        object->AddComponent<engine::RectTransform>();
        return object;
    });
    // A copy, so the backgrounds set below do not change the defaults that other cells read.
    auto settings = std::make_shared<PostcardLevelViewSettings>(PostcardLevelViewSettings::Default());
    settings->Backgrounds = {{4, "test_postcard_cell_bg"}, {5, "not_registered"}};
    // Id 4 has a template, id 5 names one that is not registered, and id 6 has no entry at all.
    // The last two must leave the cell without a background instead of failing.
    for (std::uint32_t id : {4u, 5u, 6u}) {
        engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::LevelView, canvas);
        auto* cell = made->GetComponent<PostcardLevelView>();
        cell->_viewSettings = settings;
        auto record = Record(0, 0, PostcardLevelState::Played, 0.5f);
        record.BackgroundId = id;
        cell->Initialize(record, nullptr, {});
        engine::GameObject* parent = cell->_progressBarParent->gameObject();
        if (id == 4) {
            ASSERT_EQ(parent->childCount(), 2u);
            // Children are drawn in order, so being first puts the background behind the ring.
            EXPECT_EQ(parent->GetChild(0)->name(), "CellBackground");
            EXPECT_EQ(parent->GetChild(1)->name(), "PostcardLevelProgressBar");
        } else {
            EXPECT_EQ(parent->childCount(), 1u) << id;
        }
    }
}

// ---- viewer and cards --------------------------------------------------------------------------

class PostcardViewerTest : public PostcardPiecesTest {
protected:
    // `stages` stages of `levels` levels; stages before `current` complete, `current` half done.
    PostcardCardsSource Source(std::uint32_t levels, std::uint32_t current) {
        PostcardCardsSource source;
        source.EventId = 7;
        source.CurrentStage = current;
        // Levels and current stage are copied into the function, which the source keeps after this
        // call has returned.
        source.StageLevels = [levels, current](std::uint32_t stage) {
            std::vector<PostcardLevelProgressData> records;
            for (std::uint32_t i = 0; i < levels; ++i) {
                // Within the current stage the half is an integer division. With nine levels, 0 to
                // 3 are complete, 4 is played at 0.6 and 5 to 8 are unlocked, so the counter reads
                // 4 of 9. With four levels, two are complete and number 2 is played.
                const auto state = stage < current   ? PostcardLevelState::Complete
                                   : stage > current ? PostcardLevelState::Locked
                                   : i < levels / 2  ? PostcardLevelState::Complete
                                   : i == levels / 2 ? PostcardLevelState::Played
                                                     : PostcardLevelState::Unlocked;
                records.push_back(Record(stage, i, state, state == PostcardLevelState::Played ? 0.6f : 0));
            }
            return records;
        };
        return source;
    }
    // Builds a viewer and brings it to the state a test starts from: opened, filled with cards,
    // placed on the current card without animation, and subscribed to drags. Returns the cell that
    // Show picked, or null if there was none. A test that calls it twice destroys the old viewer
    // first.
    PostcardLevelView* Make(std::uint32_t stages, std::uint32_t levels, std::uint32_t current, float cardSize = 300) {
        auto* area = Box("CardsRoot", {360, 400});
        viewer = PostcardScreenTemplates::BuildViewer(area->gameObject());
        viewer->Open([this] { ++sounds; }, PostcardEventScreenCreateSettings::Default());
        PostcardLevelView* cell = viewer->Show(
            static_cast<std::int32_t>(stages), Source(levels, current), [this](PostcardLevelView* c) { clicked = c; },
            [this] { ++misses; }, cardSize);
        // Connected before the first placement, so moved already holds one entry when Make
        // returns.
        moves =
            std::make_unique<base::ScopedConnection>(viewer->OnMove.Connect([this](std::int32_t index, bool animated) {
                moved.push_back({index, animated});
            }));
        viewer->MoveContentToSlideIndex(static_cast<std::int32_t>(current), false, 0, false, true);
        viewer->Subscribe();
        backend->Run(2);
        return cell;
    }
    // The row slides left to bring later cards in, so card n stands at −n × (card side + 10), or
    // −620 for card 2 of side 300.
    float RowX() const { return viewer->_contentParent->anchoredPosition().x; }
    // Presses in the middle of the row, moves out to `reach` (past the drag threshold) and
    // lets go at `dx` from the start.
    void DragRow(float dx, float reach = 0) {
        // Without a reach the finger goes straight to where it lets go.
        if (reach == 0) reach = dx;
        const engine::Vector2 from = ScreenCentre(viewer->_scrollRect->viewport());
        backend->PointerDown(from.x, from.y);
        backend->Step();
        // Ten small moves with a frame after each let the scroll view see a real drag. The last
        // move to dx comes on top, so a finger that went out 40 units can still let go just one
        // unit from its start.
        for (int i = 1; i <= 10; ++i) {
            backend->PointerMove(from.x + reach * static_cast<float>(i) / 10, from.y);
            backend->Step();
        }
        backend->PointerMove(from.x + dx, from.y);
        backend->Step();
        backend->PointerUp(from.x + dx, from.y);
        backend->Step();
    }

    PostcardViewer* viewer = nullptr;
    PostcardLevelView* clicked = nullptr;
    int sounds = 0, misses = 0;
    // What OnMove reported, in order: the index of the card and whether the move was animated.
    std::vector<std::pair<std::int32_t, bool>> moved;
    std::unique_ptr<base::ScopedConnection> moves;
};

TEST_F(PostcardViewerTest, CardsTakeTheirStateCounterAndCellsFromTheProgress) {
    PostcardLevelView* cell = Make(3, 9, 1);
    const auto cards = viewer->StageViews();
    // The stages before, at and after the current one give the three card states in turn.
    ASSERT_EQ(cards.size(), 3u);
    using State = PostcardStageView::StageState;
    EXPECT_EQ(cards[0]->State(), State::Complete);
    EXPECT_EQ(cards[1]->State(), State::Playing);
    EXPECT_EQ(cards[2]->State(), State::Locked);
    EXPECT_EQ(cards[0]->Counter()->levelsCount->text(), "9 of 9");
    EXPECT_EQ(cards[1]->Counter()->levelsCount->text(), "4 of 9");
    // A locked card hides its counter; the other two show theirs.
    EXPECT_FALSE(cards[2]->Counter()->levelsCountPanel->activeSelf());
    EXPECT_TRUE(cards[2]->cardLockedObject->activeSelf());
    EXPECT_FALSE(cards[2]->cardUnlockedObject->activeSelf());
    // Cells only on the playing card; the first one not complete is selected.
    EXPECT_TRUE(cards[0]->LevelViews().empty());
    EXPECT_TRUE(cards[2]->LevelViews().empty());
    ASSERT_EQ(cards[1]->LevelViews().size(), 9u);
    ASSERT_NE(cell, nullptr);
    // Levels 0 to 3 are complete, so level 4 is the first left to play.
    EXPECT_EQ(cell->Level().LocalLevelIndex, 4u);
    EXPECT_EQ(cell->Parent(), cards[1]);
    // A 3 × 3 grid: (300 − 16 card inset − 2 × 4 spacing − 12 padding) / 3.
    const float side = (300.0f - 16 - 2 * 4 - 12) / 3;
    // For a card of 300 this comes to 264 / 3 = 88.
    EXPECT_FLOAT_EQ(cards[1]->gridLayout->cellSize().x, side);
    EXPECT_FLOAT_EQ(cell->CellScale(), side * PostcardLevelView::_RelativeSize);
}

TEST_F(PostcardViewerTest, RowWidthAndCardPositionsFollowTheCardSideAndGap) {
    struct Case {
        std::uint32_t stages;
        float cardSize, width, lastX;
    };
    // The width is the cards plus a gap of 10 between neighbours: 4 × 300 + 3 × 10 = 1230, with
    // the last card at 3 × 310 = 930. A single card has no gap. The viewport is one card wide, so
    // one card shows at a time.
    for (const Case& c : {Case{4, 300, 1230, 930}, Case{1, 300, 300, 0}, Case{2, 250, 510, 260}}) {
        SCOPED_TRACE(c.stages);
        Make(c.stages, 4, 0, c.cardSize);
        EXPECT_FLOAT_EQ(viewer->_contentParent->rect().width, c.width);
        EXPECT_FLOAT_EQ(viewer->_scrollRect->viewport()->rect().width, c.cardSize);
        const auto* last = viewer->StageViews().back()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(last->anchoredPosition().x, c.lastX);
        EXPECT_FLOAT_EQ(last->rect().width, c.cardSize);
        engine::DestroyImmediate(viewer->gameObject());
    }
}

TEST_F(PostcardViewerTest, MovesWrapOrClampAndDimTheOtherCards) {
    Make(3, 4, 2);
    struct Case {
        std::int32_t target;
        bool clamped;
        std::int32_t selected;
    };
    // With three cards an unclamped index wraps: 3 becomes 0, −1 becomes 2, and −4 becomes 2 after
    // adding 6. Clamping holds 7 at the last card instead.
    const Case cases[] = {{3, false, 0}, {-1, false, 2}, {7, true, 2}, {-4, false, 2}, {1, true, 1}};
    for (const Case& c : cases) {
        bool completed = false;
        viewer->MoveContentToSlideIndex(c.target, false, 0, true, c.clamped, [&] { completed = true; });
        EXPECT_EQ(viewer->SelectedSlideIndex(), c.selected) << c.target;
        // A move without animation calls its completion before it returns, so no frame is stepped
        // here.
        EXPECT_TRUE(completed);
        EXPECT_FLOAT_EQ(RowX(), -static_cast<float>(c.selected) * 310);
        EXPECT_EQ(moved.back(), std::make_pair(c.selected, false));
    }
    // The change of opacity is a fade, so the cards get some frames to finish it. The last case
    // left card 1 in the centre.
    backend->Run(30);
    const auto cards = viewer->StageViews();
    EXPECT_FLOAT_EQ(cards[1]->_canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(cards[0]->_canvasGroup->alpha(), PostcardStageView::_DimmedAlpha);
    EXPECT_FALSE(cards[0]->_canvasGroup->interactable());
    // An animated move turns dragging off until it lands, 0.33 s later on unscaled time.
    engine::Time::SetTimeScale(0);
    viewer->MoveContentToSlideIndex(2, true, PostcardViewer::_MoveDuration, true, false);
    EXPECT_EQ(moved.back(), std::make_pair(2, true));
    // While the move runs the scroll view is off; otherwise a finger could pull the row away from
    // the position it is heading for.
    EXPECT_FALSE(viewer->_scrollRect->enabled());
    // Time is stopped for the game, but 0.35 s of clock time are enough for the move of 0.33 s.
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(RowX(), -620);
    EXPECT_TRUE(viewer->_scrollRect->enabled());
    engine::Time::SetTimeScale(1);
}

TEST_F(PostcardViewerTest, AnyDragPagesOnceAndADragDuringAMoveIsIgnored) {
    Make(3, 4, 1);
    // Out and back: the finger lets go one unit left of where it pressed.
    DragRow(-1, -40);
    Seconds(0.4f);
    // The row was moved one unit to the left in the end, which is enough to go from card 1 to card
    // 2. The distance back does not matter, just the direction between pressing and letting go.
    EXPECT_EQ(viewer->SelectedSlideIndex(), 2);
    EXPECT_EQ(sounds, 1);
    EXPECT_FLOAT_EQ(RowX(), -620);
    // At the last card the row springs back.
    DragRow(-40);
    Seconds(0.4f);
    // Drags do not wrap as programmed moves can: going past the last card keeps index 2, plays no
    // sound and returns the row to −620.
    EXPECT_EQ(viewer->SelectedSlideIndex(), 2);
    EXPECT_EQ(sounds, 1);
    EXPECT_FLOAT_EQ(RowX(), -620);
    // Let go where it pressed: no page, and the row stays where the finger left it.
    DragRow(0, -40);
    Seconds(0.4f);
    EXPECT_EQ(viewer->SelectedSlideIndex(), 2);
    EXPECT_EQ(sounds, 1);
    // With no direction there is no move to wait for, not even one back to the card.
    EXPECT_FALSE(viewer->IsMoving());
    DragRow(60);
    EXPECT_TRUE(viewer->IsMoving());
    // Started while the last move runs: neither its start nor its end counts.
    DragRow(60);
    Seconds(0.4f);
    // One step back from 2, not two, and one more sound, so the second drag left no trace.
    EXPECT_EQ(viewer->SelectedSlideIndex(), 1);
    EXPECT_EQ(sounds, 2);
    // Unsubscribed, the row does not follow the finger.
    viewer->Unsubscribe();
    DragRow(-60);
    Seconds(0.4f);
    EXPECT_EQ(viewer->SelectedSlideIndex(), 1);
    EXPECT_FLOAT_EQ(RowX(), -310);
}

TEST_F(PostcardViewerTest, ADimmedCardTakesNoTapOnItsCells) {
    Make(2, 4, 0);
    viewer->MoveContentToSlideIndex(0, false, 0, false, true);
    backend->Run(30);
    // Cell 1 is a complete level. Its look is hidden, but its button still takes taps.
    PostcardLevelView* cell = viewer->StageViews()[0]->LevelViews()[1].Get();
    const engine::Vector2 at = ScreenCentre(cell->GetComponent<engine::RectTransform>());
    // Shows first that a tap at this point does reach the cell, so that the silence further down
    // means something.
    backend->Click(at.x, at.y);
    backend->Run(3);
    EXPECT_EQ(clicked, cell);
    clicked = nullptr;
    // Centre the other card: the first dims and its cells stop answering.
    viewer->MoveContentToSlideIndex(1, false, 0, false, true);
    viewer->MoveContentToSlideIndex(0, false, 0, false, true);
    // The row is back on card 0, so the cell lies under the same point as before. Dimming the card
    // by hand leaves the dimming as the one difference between the two taps.
    viewer->StageViews()[0]->SetUpAlpha(false);
    backend->Run(30);
    backend->Click(at.x, at.y);
    backend->Run(3);
    EXPECT_EQ(clicked, nullptr);
}

TEST_F(PostcardViewerTest, StagePopWaitsThenShrinksAndSpringsBackOnTheFixedStep) {
    // The overrides object is shared with PostcardUiServices, so setting a field here is enough
    // for the card to wait half a second.
    overrides->WinDelay = 0.5f;
    Make(2, 4, 1);
    PostcardStageView* card = viewer->StageViews()[0];
    int finished = 0;
    // The pop must not slow down with the game. At quarter speed 0.83 s of the clock would be
    // about 0.21 s of game time, and the card would still be waiting.
    engine::Time::SetTimeScale(0.25f);
    card->StartWinAnimation([&] { ++finished; });
    auto scale = [card] { return card->_winAnimationRoot->transform()->localScale().x; };
    // Still inside the wait of 0.5 s, so the card has its full size.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(scale(), 1);
    // The rest of the wait and 0.33 s of shrinking bring the card down to 0.4.
    Seconds(0.05f + 0.33f);
    EXPECT_NEAR(scale(), 0.4f, 0.02f);
    Seconds(0.25f);
    const float overshoot = scale();
    EXPECT_GT(overshoot, 0.4f);
    // About 1.38 s after the start the card is back at exactly full size, and the callback has
    // come once.
    Seconds(0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(scale(), 1);
    engine::Time::SetTimeScale(1);
    // A pop killed with its card never reports.
    card->StartWinAnimation([&] { ++finished; });
    engine::DestroyImmediate(card->gameObject());
    // Two seconds are longer than the whole pop, so a callback that outlived the card would have
    // shown up.
    Seconds(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(PostcardViewerTest, TurningTheDeviceLaysTheCardsOutAgainAndSnapsToTheCentredOne) {
    Make(3, 9, 1);
    // Make has already logged its own placement; clearing the list leaves just what the turn
    // causes.
    moved.clear();
    viewer->OnOrientationChanged(200);
    // The argument is the new card side: 3 × 200 + 2 × 10 = 620. Card 1 then stands at −210.
    EXPECT_FLOAT_EQ(viewer->_contentParent->rect().width, 3 * 200 + 2 * 10);
    EXPECT_FLOAT_EQ(RowX(), -210);
    // The turn is reported as one move without animation to the card that was already centred.
    EXPECT_EQ(moved, (std::vector<std::pair<std::int32_t, bool>>{{1, false}}));
    // Only the playing card has a grid to fit.
    const float side = (200.0f - 16 - 2 * 4 - 12) / 3;
    // For a side of 200 the cell comes to 164 / 3, about 54.7.
    EXPECT_FLOAT_EQ(viewer->StageViews()[1]->gridLayout->cellSize().x, side);
}

// Records what a card asks of the module's postcard animation.
class RecordingPostcardAnimation final : public IPostcardAnimationController {
public:
    // The calls are kept as short texts with the stage number, so a test can compare the whole
    // sequence at once.
    void Initialize() override { calls.push_back("init"); }
    void StartAnimation(const PostcardAnimationData& data) override {
        calls.push_back("start " + std::to_string(data.Stage));
    }
    void StopAnimation(const PostcardAnimationData& data) override {
        calls.push_back("stop " + std::to_string(data.Stage));
    }
    void FinalizeAnimation(const PostcardAnimationData& data) override {
        calls.push_back("final " + std::to_string(data.Stage));
    }
    std::vector<std::string> calls;
};

TEST_F(PostcardViewerTest, OnlyCompletedCardsPlayTheModulesPostcardAnimation) {
    auto hook = std::make_shared<RecordingPostcardAnimation>();
    auto* area = Box("CardsRoot", {360, 400});
    viewer = PostcardScreenTemplates::BuildViewer(area->gameObject());
    viewer->Open({}, PostcardEventScreenCreateSettings::Default());
    // Stage 0 is complete and stage 1 is being played, so just the first card may animate. The
    // hook has to be in the source before Show, which is why this test does not use Make.
    PostcardCardsSource source = Source(4, 1);
    source.AnimationHook = hook;
    viewer->Show(2, source, {}, {}, 300);
    // Initialize comes once for each card, whether or not that card will ever play.
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"init", "init"}));
    hook->calls.clear();
    viewer->MoveContentToSlideIndex(0, false, 0, false, true);
    viewer->MoveContentToSlideIndex(1, false, 0, false, true);
    // Centring card 0 starts its animation and leaving it stops it; card 1 in the centre adds no
    // call.
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"start 0", "stop 0"}));
    hook->calls.clear();
    engine::DestroyImmediate(viewer->StageViews()[0]->gameObject());
    // Destroying the card stops an animation that was already stopped, twice, and then finalizes
    // it. An implementation must therefore accept repeated stops, with the final call coming last.
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"stop 0", "stop 0", "final 0"}));
}

// ---- pictures ----------------------------------------------------------------------------------

// The pieces laid out as the event screen lays them: the configurator places the card row and the
// play button, the centred card plays its stage, and a celebration frame shows over it.
TEST_F(PostcardViewerTest, PiecesPictures) {
    struct Case {
        const char* name;
        int width, height, pixelsPerUnit;
        bool tablet, dark;
    };
    // The factor multiplies the layout size, so the phone pictures are 1080 × 1920 and the
    // portrait tablet 1536 × 2048. The small phone has the same layout at 720 × 1280.
    const Case cases[] = {{"phone", 360, 640, 3, false, false},
                          {"phone_dark", 360, 640, 3, false, true},
                          {"tablet_portrait", 768, 1024, 2, true, false},
                          {"tablet_landscape", 1024, 768, 2, true, true},
                          {"small_phone", 360, 640, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Start(c.width, c.height, c.tablet, c.pixelsPerUnit);
        // Without offscreen rendering there would be no picture for the screenshot at the end.
        backend->EnableOffscreenRendering();
        // A dark event theme recolours the pieces through their theme keys.
        if (c.dark)
            colors = {{PostcardScreenTemplates::KeyCardBackground, engine::Color::Rgba(44, 46, 58)},
                      {PostcardScreenTemplates::KeyCardLocked, engine::Color::Rgba(30, 32, 40)},
                      {PostcardScreenTemplates::KeyCounterPlate, engine::Color::Rgba(44, 46, 58, 230)},
                      {PostcardScreenTemplates::KeyCounterText, engine::Color::Rgba(236, 236, 244)},
                      {PostcardScreenTemplates::KeyPlayButton, engine::Color::Rgba(64, 160, 86)}};
        const auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        auto* root = Box("Screen", {w, h});
        auto* back = root->gameObject()->AddComponent<engine::Image>();
        back->SetSprite(c.dark ? engine::SpriteFactory::VerticalGradient(8, 64, engine::Color::Rgba(28, 30, 48),
                                                                         engine::Color::Rgba(60, 40, 84))
                               : engine::SpriteFactory::VerticalGradient(8, 64, engine::Color::Rgba(255, 222, 200),
                                                                         engine::Color::Rgba(204, 196, 255)));
        auto* cardsRoot = Box("CardsRoot", {0, 300}, root->gameObject());
        // The card root spans the full width at the top edge: its width delta of 0 adds nothing to
        // the parent's width, and the top pivot makes negative positions go down.
        cardsRoot->SetAnchorMin({0, 1});
        cardsRoot->SetAnchorMax({1, 1});
        cardsRoot->SetPivot({0.5f, 1});
        auto* buttonRoot = Box("ButtonRoot", {0, 50}, root->gameObject());
        // The button root does the same at the bottom edge, where positive positions go up.
        buttonRoot->SetAnchorMin({0, 0});
        buttonRoot->SetAnchorMax({1, 0});
        buttonRoot->SetPivot({0.5f, 0});
        auto* configurator = root->gameObject()->AddComponent<PostcardScreenDynamicConfigurator>();
        configurator->_root = root;
        configurator->_cardsRoot = cardsRoot;
        configurator->_buttonRoot = buttonRoot;
        // Has to come before Show, which needs the card side that the configurator works out.
        configurator->Configure();

        viewer = PostcardScreenTemplates::BuildViewer(cardsRoot->gameObject());
        viewer->Open({}, PostcardEventScreenCreateSettings::Default());
        // Sixteen levels in the current stage put eight complete cells, one played and seven
        // unlocked on the centred card.
        PostcardCardsSource source = Source(16, 1);
        source.Picture = [](std::uint32_t stage) {
            return engine::SpriteFactory::VerticalGradient(
                64, 64, stage == 0 ? engine::Color::Rgba(255, 168, 92) : engine::Color::Rgba(120, 190, 255),
                engine::Color::Rgba(255, 92, 140));
        };
        PostcardLevelView* cell = viewer->Show(3, source, {}, {}, configurator->CardSize());
        ASSERT_NE(cell, nullptr);
        // Show just returns the cell to play; marking it is left to the caller.
        cell->Select(true);
        viewer->MoveContentToSlideIndex(1, false, 0, false, true);

        PostcardPlayButton* play = PostcardScreenTemplates::BuildPlayButton(buttonRoot->gameObject(), "n", "p", "b");
        // Play index and current index agree, so the button is in its play state.
        play->SetPlayIndex(1);
        play->SetCurrentIndex(1);
        // Written after the state is set, because a change of state sets the label too and would
        // replace it. The three keys have no entry in the text map.
        play->_localizedButton->_text->SetText("Play");
        // The themed colours are applied once the list knows an event.
        play->GetComponent<PostcardThemedColorList>()->SetEventId(7);

        engine::GameObject* made = engine::Resources::Instantiate(PostcardScreenTemplates::ParticleMaker);
        made->transform()->SetPosition({0, 10000, 0});
        auto* maker = made->GetComponent<PostcardParticleMaker>();
        auto* display =
            Box("Celebration", {configurator->CardSize(), configurator->CardSize()}, cardsRoot->gameObject());
        auto* raw = display->gameObject()->AddComponent<engine::RawImage>();
        // The celebration lies over the card, so it must not take the taps meant for the cells.
        raw->SetRaycastTarget(false);
        // The display serves as its own reference, so the texture follows the card's side.
        maker->SetupRawImageAndReferenceRect(raw, display);
        maker->RenderForSecondsFromParticles(true);
        // Long enough for the confetti to spread, and short enough for the effect to be still
        // running; the next line makes sure of that.
        Seconds(0.4f);
        ASSERT_TRUE(raw->gameObject()->activeSelf());
        const std::string path = std::string("postcard_pieces_") + c.name + ".png";
        ASSERT_TRUE(backend->SaveScreenshot(path));
        // A picture with something drawn on it takes more than 1000 bytes as PNG, so an empty or
        // cut file fails here.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
}

}  // namespace
}  // namespace events_postcard
