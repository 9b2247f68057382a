// The configurable result-screen parts: sizes for phones and tablets, what scrolling does to the
// title, preview, overlay and rays, the colour set from the theme and its painting, and the row
// of buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Windows/WinScreen/Config/WinScreenColorsConfig.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenButtons.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenColorizer.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenLayout.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenLevelPreview.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenOverlay.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenRays.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/LevelPreviewHeightController.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"
#include "game/tests/KitFixture.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace {

using engine::Color;
using game::WinScreenLayout;

// Answers with one fixed device type whatever argument it is asked with, so a case's phone or
// tablet choice does not depend on the resolution in force.
class FixedDevice : public core::IDeviceTypeDetector {
public:
    explicit FixedDevice(core::TypeOfMobileDevice type) : type_(type) {}
    core::TypeOfMobileDevice GetDeviceType(float) override { return type_; }

private:
    core::TypeOfMobileDevice type_;
};

class WinScreenPartsTest : public gametest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        canvas = MakeCanvas();
    }

    // Replaces the detector through a static setter, so the choice holds beyond the object under
    // test. Call it before the code that reads the device type, such as UpdatePaddings or Apply.
    static void SetDevice(bool tablet) {
        core::ScreenUtils::SetDeviceTypeDetector(
            std::make_shared<FixedDevice>(tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone));
    }

    // A box of the given size, anchored at its parent's centre.
    static engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 size) {
        auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    // A scroll view `viewport` tall over content `content` tall, the content hanging from its top.
    engine::ScrollRect* MakeScroll(float viewport, float content) {
        auto* view = Box("Scroll", canvas, {300, viewport});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Clamped movement keeps the content within its scroll range, which for 400 of content in
        // a view of 100 runs from 0 to 300.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        auto* body = Box("Content", view->gameObject(), {300, content});
        // With anchors and pivot all on the top edge, an anchored y of 0 lines the content's top
        // up with the view's, and a positive y lifts the content by that amount. ScrollDown
        // depends on this to write an offset directly as a position.
        body->SetAnchorMin({0.5f, 1});
        body->SetAnchorMax({0.5f, 1});
        body->SetPivot({0.5f, 1});
        scroll->SetContent(body);
        return scroll;
    }

    // Scrolls so that the content's top is `offset` above the viewport's top.
    static void ScrollDown(engine::ScrollRect* scroll, float offset) {
        // Moves the content without going through the scroll view's input, so a test calls the
        // handlers under test itself afterwards.
        auto* content = scroll->content();
        content->SetAnchoredPosition({0, offset});
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(WinScreenPartsTest, TitleAndCardWidthsFollowTheDeviceAndTheRootWidth) {
    struct Case {
        bool tablet;
        float root;
        float title, widget;
    };
    // On a phone the title leaves 16 free below a root width of 360 and 32 from 360 on: 359 gives
    // 343, while 360 gives 328. A card takes the title's width but at most 343, so root 400 gives
    // title 368 and card 343. A tablet uses 512 and 343 whatever the root, even when the root is
    // only 350 wide.
    const Case cases[] = {
        {false, 350, 334, 334}, {false, 400, 368, 343},   {false, 359, 343, 343}, {false, 360, 328, 328},
        {false, 375, 343, 343}, {false, 1080, 1048, 343}, {true, 350, 512, 343},  {true, 1536, 512, 343},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tablet ? "tablet " : "phone ") << c.root);
        EXPECT_FLOAT_EQ(WinScreenLayout::GetTitleWidth(c.tablet, c.root), c.title);
        EXPECT_FLOAT_EQ(WinScreenLayout::GetWidgetWidth(c.tablet, c.root), c.widget);

        // The same sizes reach a title with a layout element and cards with and without one.
        SetDevice(c.tablet);
        WinScreenLayout layout;
        auto* root = Box("Root", canvas, {c.root, 800});
        layout._root = root;
        auto* titleRect = Box("Title", root->gameObject(), {10, 40});
        auto* titleElement = titleRect->gameObject()->AddComponent<engine::LayoutElement>();
        // Starts at 1 so that the later check for -1 proves the layout cleared the stretch, and
        // does not just find a default.
        titleElement->SetFlexibleWidth(1);
        layout._titleCongratulations = titleRect->gameObject()->AddComponent<engine::Label>();
        auto* plainCard = Box("Card", root->gameObject(), {10, 100});
        auto* elementCard = Box("CardWithElement", root->gameObject(), {10, 100});
        elementCard->gameObject()->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
        layout._widgets.emplace_back(plainCard);
        layout._widgets.emplace_back(elementCard);
        layout.UpdatePaddings();

        EXPECT_FLOAT_EQ(titleElement->preferredWidth(), c.title);
        EXPECT_FLOAT_EQ(titleElement->minWidth(), c.title);
        EXPECT_FLOAT_EQ(titleElement->flexibleWidth(), -1) << "a set width is not stretched";
        // A card without a layout element has its rectangle sized directly; one with an element
        // gets preferred and minimum widths instead, for the parent layout to use.
        EXPECT_FLOAT_EQ(plainCard->rect().width, c.widget);
        auto* element = elementCard->GetComponent<engine::LayoutElement>();
        EXPECT_FLOAT_EQ(element->preferredWidth(), c.widget);
        EXPECT_FLOAT_EQ(element->minWidth(), c.widget);
        // Each case builds its own root on the shared canvas, so the old one is removed at once
        // and not left for the next case.
        engine::DestroyImmediate(root->gameObject());
    }
}

TEST_F(WinScreenPartsTest, AnAddedCardIsSizedAtOnceAndResizedWithTheOthers) {
    SetDevice(false);
    WinScreenLayout layout;
    auto* root = Box("Root", canvas, {400, 800});
    layout._root = root;
    auto* card = Box("Card", root->gameObject(), {10, 100});
    // The smallest widget that AddWidget accepts. Its groups are null and both events are the same
    // object, which is enough because sizing works on the card's rectangle.
    class Card : public uielements::AbstractWidgetController {
    public:
        engine::CanvasGroup* Group() const override { return nullptr; }
        engine::RectTransform* ContentParent() const override { return nullptr; }
        base::Event<>& OnShow() override { return e_; }
        base::Event<>& OnHide() override { return e_; }
        void Subscribe() override {}
        void Unsubscribe() override {}
        void Show() override {}
        void Hide() override {}
        base::Event<> e_;
    };
    layout.AddWidget(card->gameObject()->AddComponent<Card>());
    // A null widget is dropped, not stored, so the list keeps exactly one entry and UpdatePaddings
    // has no empty slot from it.
    layout.AddWidget(nullptr);
    ASSERT_EQ(layout._widgets.size(), 1u);
    // No UpdatePaddings call has been made yet, so this width comes from AddWidget: root 400 gives
    // 400 - 32 = 368, capped to 343.
    EXPECT_FLOAT_EQ(card->rect().width, 343);

    // The narrower root falls under the 360 limit, so the card becomes 350 - 16 = 334, below the
    // cap.
    root->SetSizeDelta({350, 800});
    layout.UpdatePaddings();
    EXPECT_FLOAT_EQ(card->rect().width, 334);
}

TEST_F(WinScreenPartsTest, TheScrollOffsetIsTheDistanceScrolledDownAndZeroWhenTheContentFits) {
    struct Case {
        const char* what;
        float viewport, content, scale, scrolled;
        float offset;
    };
    // The content's height counts after scaling: 400 at scale 0.5 is 200, which still scrolls in a
    // view of 100 but fits in one of 300. Content exactly as tall as the view counts as fitting.
    // The bottom of 400 in 100 lies at 400 - 100 = 300.
    const Case cases[] = {
        {"at the top", 100, 400, 1, 0, 0},
        {"part way", 100, 400, 1, 180, 180},
        {"at the bottom", 100, 400, 1, 300, 300},
        {"content that fits", 400, 300, 1, 0, 0},
        {"content as tall as the view", 400, 400, 1, 0, 0},
        {"scaled content", 100, 400, 0.5f, 50, 50},
        {"content scaled down to fit", 300, 400, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* scroll = MakeScroll(c.viewport, c.content);
        // Only y is scaled, since the offset is measured vertically.
        scroll->content()->SetLocalScale({1, c.scale, 1});
        ScrollDown(scroll, c.scrolled);
        EXPECT_NEAR(game::WinScreenScrollUtils::GetScrollOffset(scroll), c.offset, 0.01f);
        engine::DestroyImmediate(scroll->gameObject());
    }
    // A null scroll view and one without content both count as not scrolled, so callers need no
    // check of their own.
    EXPECT_EQ(game::WinScreenScrollUtils::GetScrollOffset(nullptr), 0);
    auto* empty = Box("NoContent", canvas, {300, 100})->gameObject()->AddComponent<engine::ScrollRect>();
    EXPECT_EQ(game::WinScreenScrollUtils::GetScrollOffset(empty), 0);
}

TEST_F(WinScreenPartsTest, ScrollingShrinksThePreviewFadesTheTitleTheOverlayAndTheRays) {
    struct Case {
        float offset;
        float previewScale, previewAlpha, titleAlpha, topOverlay, navbar, rays;
    };
    // Title and rays fade as 1 - offset / 50 and stop at 0; the navbar does the same while the top
    // overlay runs the other way, so offset 25 puts all four at 0.5. The preview starts changing
    // at 130 and ends at 230: at 180 it is halfway, with scale 1 - 0.5 * 0.35 = 0.825 and alpha 1
    // - 0.5 * 0.75 = 0.625. Beyond 230 it holds 0.65 and 0.25.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 1, 1},           {25, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f}, {50, 1, 1, 0, 1, 0, 0},
        {130, 1, 1, 0, 1, 0, 0},         {180, 0.825f, 0.625f, 0, 1, 0, 0},  {230, 0.65f, 0.25f, 0, 1, 0, 0},
        {300, 0.65f, 0.25f, 0, 1, 0, 0},
    };
    // 400 of content in a view of 100 can scroll by 300, so the last case stands at the very
    // bottom.
    auto* scroll = MakeScroll(100, 400);
    auto* preview = Box("Preview", scroll->content()->gameObject(), {200, 200});
    auto previewPart = std::make_shared<game::WinScreenLevelPreview>();
    previewPart->_contentParent = preview;
    previewPart->_canvasGroup = preview->gameObject()->AddComponent<engine::CanvasGroup>();

    WinScreenLayout layout;
    layout._scrollRect = scroll;
    layout._levelPreview = previewPart;
    auto* title = Box("Title", scroll->content()->gameObject(), {200, 40})->gameObject()->AddComponent<engine::Label>();
    // The alpha starts at 1 and the other channels differ from one another, so a fade that touched
    // more than alpha would be noticed in the blue check below.
    title->SetColor({0.2f, 0.4f, 0.6f, 1});
    layout._titleCongratulations = title;

    game::WinScreenOverlay overlay;
    overlay._topOverlayCanvassGroup = Box("Top", canvas, {10, 10})->gameObject()->AddComponent<engine::CanvasGroup>();
    overlay._navbarCanvasGroup = Box("Navbar", canvas, {10, 10})->gameObject()->AddComponent<engine::CanvasGroup>();

    game::WinScreenRays rays;
    for (int i = 0; i < 3; ++i) {
        auto* ray = Box("Ray", canvas, {10, 10})->gameObject()->AddComponent<engine::Image>();
        // The later rays start black at alpha 0.3. Finding green 0.9 on them afterwards shows that
        // the colour is copied from the first ray and only the alpha is computed.
        ray->SetColor(i == 0 ? Color{1, 0.9f, 0.5f, 1} : Color{0, 0, 0, 0.3f});
        rays._raysGraphicList.emplace_back(ray);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ScrollDown(scroll, c.offset);
        // The three parts read the same scroll view separately, and none of them is told of the
        // move by ScrollDown, so each gets its own call.
        layout.OnScrollValueChanged(scroll);
        overlay.UpdateAlpha(scroll);
        rays.UpdateAlpha(scroll);
        EXPECT_NEAR(preview->localScale().x, c.previewScale, 1e-4f);
        EXPECT_NEAR(preview->localScale().y, c.previewScale, 1e-4f);
        // Scaling applies to x and y alone; depth stays at 1.
        EXPECT_FLOAT_EQ(preview->localScale().z, 1);
        EXPECT_NEAR(previewPart->_canvasGroup->alpha(), c.previewAlpha, 1e-4f);
        EXPECT_NEAR(title->color().a, c.titleAlpha, 1e-4f);
        EXPECT_FLOAT_EQ(title->color().b, 0.6f) << "the title keeps its colour";
        EXPECT_NEAR(overlay._topOverlayCanvassGroup->alpha(), c.topOverlay, 1e-4f);
        EXPECT_NEAR(overlay._navbarCanvasGroup->alpha(), c.navbar, 1e-4f);
        for (const auto& ray : rays._raysGraphicList) {
            EXPECT_NEAR(ray->color().a, c.rays, 1e-4f);
            EXPECT_FLOAT_EQ(ray->color().g, 0.9f) << "every ray takes the first ray's colour";
        }
    }
}

TEST_F(WinScreenPartsTest, RaysRepaintOnlyWhenTheirAlphaChangesAndTheFirstUpdateAlwaysPaints) {
    auto* scroll = MakeScroll(100, 400);
    game::WinScreenRays rays;
    auto* ray = Box("Ray", canvas, {10, 10})->gameObject()->AddComponent<engine::Image>();
    ray->SetColor({1, 1, 1, 1});
    rays._raysGraphicList.emplace_back(ray);

    // Restored far down: the rays must go at once, although nothing was cached yet.
    ScrollDown(scroll, 120);
    rays.UpdateAlpha(scroll);
    EXPECT_FLOAT_EQ(ray->color().a, 0);

    // Painted from outside as a marker: any repaint at this point would turn the alpha of 0.7 into
    // 0.
    ray->SetColor({1, 0, 0, 0.7f});
    // Offset 60 gives the same clamped alpha of 0 as 120 did, so the cached value matches and the
    // update leaves the ray alone.
    ScrollDown(scroll, 60);
    rays.UpdateAlpha(scroll);
    EXPECT_FLOAT_EQ(ray->color().a, 0.7f) << "still fully faded: nothing is repainted";

    ScrollDown(scroll, 10);
    rays.UpdateAlpha(scroll);
    // 1 - 10 / 50 = 0.8 differs from the cached 0, so this time the ray is painted.
    EXPECT_NEAR(ray->color().a, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(ray->color().r, 1);

    game::WinScreenRays none;
    none.UpdateAlpha(scroll);  // no rays, nothing to paint
    // With an empty list the update leaves before it caches an alpha. A cached value here would
    // claim a paint that never took place.
    EXPECT_FALSE(none._cachedAlpha.has_value());
}

TEST_F(WinScreenPartsTest, ScrollingIsOnOnlyWhenUnlockedAndTheContentIsTaller) {
    struct Case {
        float viewport, content, scale;
        bool locked, enabled;
    };
    // The content has to be strictly taller than the view: 400 in 400 stays off. Scale counts here
    // too, as 400 at 0.5 is 200 and fits in 300. The lock wins even when there is something to
    // scroll.
    const Case cases[] = {
        {100, 400, 1, false, true},  {100, 400, 1, true, false},     {400, 300, 1, false, false},
        {400, 400, 1, false, false}, {300, 400, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewport << " over " << c.content << (c.locked ? " locked" : ""));
        WinScreenLayout layout;
        layout._scrollRect = MakeScroll(c.viewport, c.content);
        // The scale has to be in place before the call, because availability is worked out from
        // the height at that moment.
        layout._scrollRect->content()->SetLocalScale({1, c.scale, 1});
        layout.UpdateScrollAvailability(c.locked);
        EXPECT_EQ(layout._scrollRect->enabled(), c.enabled);
        engine::DestroyImmediate(layout._scrollRect->gameObject());
    }
}

TEST_F(WinScreenPartsTest, SetActiveShowsTheRootAndMakesItTheScrollContent) {
    WinScreenLayout layout;
    auto* scroll = MakeScroll(100, 400);
    // The root is a second child of the scroll view, beside the body that MakeScroll already set
    // as content, so the content check below can only pass if SetActive swaps it.
    auto* root = Box("Root", scroll->gameObject(), {300, 900});
    layout._root = root;
    layout._scrollRect = scroll;
    // Hidden first, so that finding it active afterwards is the work of SetActive.
    root->gameObject()->SetActive(false);
    layout.SetActive(true);
    EXPECT_TRUE(root->gameObject()->activeSelf());
    EXPECT_EQ(scroll->content(), root);
    layout.SetActive(false);
    EXPECT_FALSE(root->gameObject()->activeSelf());
}

TEST_F(WinScreenPartsTest, ThePreviewKeepsTheGridsRatioAndIgnoresAGridWithoutHeight) {
    // Stands in for the game field as a component whose content size the test can change. The
    // ratio is taken from ContentSize, so the other members return null or nothing.
    class Grid : public engine::Component, public game::IWinGameFieldRoot {
    public:
        engine::Vector2 size{};
        engine::RectTransform* RootTransform() const override { return nullptr; }
        engine::Image* Shadow() const override { return nullptr; }
        void SetSprite(std::shared_ptr<engine::Sprite>, bool) override {}
        int SortingOrder() const override { return 0; }
        void SetSortingOrder(int) override {}
        engine::Vector2 ContentSize() const override { return size; }
    };
    auto* grid = Box("Grid", canvas, {10, 10})->gameObject()->AddComponent<Grid>();
    game::WinScreenLevelPreview preview;
    preview._aspectRatioFitter =
        Box("Fitter", canvas, {10, 10})->gameObject()->AddComponent<engine::AspectRatioFitter>();
    // The ratio is width over height, 900 / 600 = 1.5.
    grid->size = {900, 600};
    preview.ApplyRatioOfContent(grid);
    EXPECT_FLOAT_EQ(preview._aspectRatioFitter->aspectRatio(), 1.5f);
    // A height of 0 would make the division meaningless, so the fitter keeps the 1.5 from the call
    // before.
    grid->size = {900, 0};
    preview.ApplyRatioOfContent(grid);
    EXPECT_FLOAT_EQ(preview._aspectRatioFitter->aspectRatio(), 1.5f);
    // A null grid has to be accepted quietly; getting past this call is the whole check.
    preview.ApplyRatioOfContent(nullptr);

    // Equal downscale offsets never shrink the picture.
    preview._contentParent = Box("Content", canvas, {10, 10});
    // Equal limits leave a range of zero length, so progress through it cannot be divided out.
    // Even at offset 500, far past both, the scale stays at 1.
    preview._downscaleOffsetMin = preview._downscaleOffsetMax = 100;
    preview.UpdateView(500);
    EXPECT_FLOAT_EQ(preview._contentParent->localScale().x, 1);
}

// ---- device-specific sizes ----------------------------------------------------------------------

TEST_F(WinScreenPartsTest, DeviceSizesApplyPointsOrShareOfTheReferenceOnTheChosenAxis) {
    struct Case {
        const char* what;
        bool tablet;
        game::MeasureType type;
        engine::RectTransform::Axis axis;
        bool layoutElement;
        float expected;
    };
    using Axis = engine::RectTransform::Axis;
    const Case cases[] = {
        {"phone points, rect height", false, game::MeasureType::Point, Axis::Vertical, false, 120},
        {"tablet points, rect width", true, game::MeasureType::Point, Axis::Horizontal, false, 220},
        {"phone percent, element min height", false, game::MeasureType::Percent, Axis::Vertical, true, 0.25f * 800},
        {"tablet percent, element min width", true, game::MeasureType::Percent, Axis::Horizontal, true, 0.5f * 800},
    };
    // Read by the percent cases only: a quarter of its height of 800 gives 200. Point cases use
    // their value as it stands.
    auto* reference = Box("Reference", canvas, {500, 800});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDevice(c.tablet);
        auto* target = Box("Target", canvas, {50, 60});
        // The presence of a layout element decides where the size goes: to its minimum size if
        // there is one, to the rectangle otherwise.
        if (c.layoutElement) target->gameObject()->AddComponent<engine::LayoutElement>();
        auto* size = target->gameObject()->AddComponent<game::DeviceSpecificLayoutSizeComponent>();
        const float phone = c.type == game::MeasureType::Point ? 120 : 0.25f;
        const float tablet = c.type == game::MeasureType::Point ? 220 : 0.5f;
        // The settings come in the order phone, tablet upright, tablet on its side. Both tablet
        // entries are equal here, so the current orientation does not affect these cases.
        size->Settings = game::DeviceSpecificLayoutSizeSettings({c.type, phone}, {c.type, tablet}, {c.type, tablet});
        size->Axis = c.axis;
        size->_sizeReferenceSource = reference;
        size->Apply();
        const bool vertical = c.axis == Axis::Vertical;
        if (c.layoutElement) {
            auto* element = target->GetComponent<engine::LayoutElement>();
            EXPECT_FLOAT_EQ(vertical ? element->minHeight() : element->minWidth(), c.expected);
            // -1 is the layout element's value for a size not set, so the other axis has been left
            // alone.
            EXPECT_FLOAT_EQ(vertical ? element->minWidth() : element->minHeight(), -1);
            EXPECT_EQ(target->rect().width, 50) << "the rectangle is the layout's to size";
        } else {
            EXPECT_FLOAT_EQ(vertical ? target->rect().height : target->rect().width, c.expected);
            // The side not chosen keeps its starting size, 50 wide or 60 high.
            EXPECT_FLOAT_EQ(vertical ? target->rect().width : target->rect().height, vertical ? 50 : 60);
        }
        engine::DestroyImmediate(target->gameObject());
    }
}

TEST_F(WinScreenPartsTest, DeviceSizesRefuseUnknownTypesAndAxesAndAPercentWithoutReference) {
    auto* target = Box("Target", canvas, {50, 60});
    auto* size = target->gameObject()->AddComponent<game::DeviceSpecificLayoutSizeComponent>();
    // The cast makes a value outside the enumeration. It has to end in an exception and not be
    // taken for points or percent.
    EXPECT_THROW(size->GetSize({static_cast<game::MeasureType>(7), 1}), base::ArgumentOutOfRangeException);
    // No reference source has been assigned, so there is nothing to take half of. This is an
    // invalid state, not a bad argument, hence the different exception type.
    EXPECT_THROW(size->GetSize({game::MeasureType::Percent, 0.5f}), base::InvalidOperationException);
    // 2 is neither Horizontal nor Vertical.
    size->Axis = static_cast<engine::RectTransform::Axis>(2);
    EXPECT_THROW(size->ApplySize(10), base::ArgumentOutOfRangeException);
    // The throw comes before any write, so both sides keep their original 50 and 60.
    EXPECT_FLOAT_EQ(target->rect().width, 50);
    EXPECT_FLOAT_EQ(target->rect().height, 60);
}

TEST_F(WinScreenPartsTest, ThePreviewHeightNeverPushesThePreviewIntoTheSafeAreaPadding) {
    struct Case {
        const char* what;
        float safeWidth, ratio, deviceValue, expected;
    };
    // The height is the smaller of the device value and (safe width - 140) / ratio. Width 700 at
    // ratio 1 allows 560, so 600 is cut; width 1080 at ratio 2 allows 470. A ratio of 0 cannot be
    // divided by and turns the limit off. A safe area of 100 would give -40, which is raised to 0.
    const Case cases[] = {
        {"room enough", 1080, 1.0f, 600, 600},
        {"too tall for the width", 700, 1.0f, 600, (700 - 140) / 1.0f},
        {"a wide grid", 1080, 2.0f, 600, (1080 - 140) / 2.0f},
        {"no ratio yet", 700, 0.0f, 600, 600},
        {"a safe area narrower than the padding", 100, 1.0f, 600, 0},
    };
    SetDevice(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* target = Box("Preview", canvas, {50, 60});
        auto* height = target->gameObject()->AddComponent<game::LevelPreviewHeightController>();
        // Only the phone entry is filled because the device is fixed as a phone above; the two
        // tablet entries stay at their defaults.
        height->Settings = game::DeviceSpecificLayoutSizeSettings({game::MeasureType::Point, c.deviceValue}, {}, {});
        height->_safeArea = Box("Safe", canvas, {c.safeWidth, 1920});
        auto* fitter = Box("Fitter", canvas, {10, 10})->gameObject()->AddComponent<engine::AspectRatioFitter>();
        fitter->SetAspectRatio(c.ratio);
        // The ratio is read from this fitter during Apply, so it has to be set and linked first.
        height->_previewRatioFitter = fitter;
        height->Apply();
        EXPECT_NEAR(target->rect().height, c.expected, 0.01f);
    }
}

// A project context that offers just the windows manager, which is how the size component under
// test gets to hear about turns.
class TurningContext : public core::ProjectContext {
public:
    // Static because the template's factory creates the context with no arguments. Set it before
    // the context starts, since binding reads it then.
    static inline ui::WindowsManager* manager = nullptr;

protected:
    void InitContainer() override {
        // Sharing ownership with an empty pointer gives a shared_ptr that owns nothing: it points
        // at the manager but will not delete it when the container lets go.
        Bind<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), manager));
    }
};

TEST_F(WinScreenPartsTest, ADeviceSizeIsAppliedAgainWhenTheTabletTurns) {
    SetDevice(true);
    engine::Screen::SetResolution(1536, 2048);
    TurningContext::manager = ui::UiRoot::Create({.name = "Root"}).Manager();
    // The factory and the manager pointer are both in place before InitializeStatic, so the
    // context finds what it needs when it binds.
    engine::Resources::RegisterTemplate("ProjectContext", [] {
        auto* object = engine::GameObject::Create("ProjectContext");
        object->AddComponent<TurningContext>();
        return object;
    });
    core::ProjectContext::InitializeStatic();

    auto* target = Box("Target", canvas, {50, 60});
    // Kept inactive while the component is added and its settings are filled in, so that
    // activation already sees all three sizes. The axis is not set, and the height checks rely on
    // its default being vertical.
    target->gameObject()->SetActive(false);
    auto* size = target->gameObject()->AddComponent<game::DeviceSpecificLayoutSizeComponent>();
    size->Settings = game::DeviceSpecificLayoutSizeSettings(
        {game::MeasureType::Point, 100}, {game::MeasureType::Point, 200}, {game::MeasureType::Point, 300});
    target->gameObject()->SetActive(true);
    size->Apply();
    // 1536 by 2048 is upright, so the second entry applies.
    EXPECT_FLOAT_EQ(target->rect().height, 200);

    engine::Screen::SetResolution(2048, 1536);
    // Raised by hand after the resolution has changed, so the handler already sees the new screen
    // when it applies the size again. The height of 300 comes without another Apply from the test.
    TurningContext::manager->OrientationChanged.Raise(ui::ZellScreenOrientation::Landscape);
    EXPECT_FLOAT_EQ(target->rect().height, 300);
    engine::DestroyImmediate(target->gameObject());
    // A handler left behind would be called on a destroyed component at the next turn.
    EXPECT_EQ(TurningContext::manager->OrientationChanged.Count(), 0u) << "a destroyed component stops listening";
    // The pointer is static and would otherwise outlive this test's manager.
    TurningContext::manager = nullptr;
}

// ---- colours ------------------------------------------------------------------------------------

TEST_F(WinScreenPartsTest, TheDefaultColourSetIsTheThemesAndMissingKeysAreTransparentBlack) {
    themeManager->SetTheme(0);
    // Kept as a copy to compare with the second theme's colours further down.
    const auto light = game::WinScreenColorsConfig::GetDefaultColorsConfig();
    EXPECT_EQ(light.OverlayBottom, Color::Rgba(0xFF, 0xFF, 0xFF, 0xE6));
    EXPECT_EQ(light.BackgroundGradientTop, Color::Rgba(0x5A, 0xA9, 0xFF));
    EXPECT_EQ(light.BackgroundGradientMiddle, Color::Rgba(0x3D, 0x7B, 0xFF));
    EXPECT_EQ(light.PreviewShadow, Color::Rgba(0x1B, 0x2A, 0x6B, 0x40));
    EXPECT_EQ(light.ButtonFill, Color::Rgba(0xFF, 0xFF, 0xFF));
    themeManager->SetTheme(1);
    EXPECT_NE(game::WinScreenColorsConfig::GetDefaultColorsConfig(), light) << "the dark theme has its own";

    // A theme without the overlay keys.
    auto theme = themes::ThemesCatalogLoader::ParseTheme(R"({"ThemeName": "Bare", "Settings": [
        {"SettingName": "Game.WinScreen", "Colors": {"game_winscreen_gradient_top": "#102030",
         "game_winscreen_button_fill": "#FF000080"}}]})",
                                                         "bare.json");
    ASSERT_TRUE(theme) << theme.error().message;
    auto catalog = std::make_shared<themes::ThemesCatalog>();
    catalog->Themes.push_back(*theme);
    // The fixture's manager is dropped before the new one is built, so that the configuration is
    // read from the bare theme and not from the fixture's.
    themes::ThemeManager::ResetStatic();
    auto bare = std::make_shared<themes::ThemeManager>();
    bare->Init(catalog);
    bare->SetTheme(0);
    const auto colors = game::WinScreenColorsConfig::GetDefaultColorsConfig();
    // Keys the theme does not define give a clear colour, not an error and not a value kept from
    // the theme before.
    EXPECT_EQ(colors.OverlayTop, Color::Clear());
    EXPECT_EQ(colors.OverlayBottom, Color::Clear());
    EXPECT_EQ(colors.BackgroundGradientMiddle, Color::Clear());
    EXPECT_EQ(colors.BackgroundGradientTop, Color::Rgba(0x10, 0x20, 0x30));
    // The fourth pair of digits is the alpha, so #FF000080 is red at 0x80; the six-digit gradient
    // colour above comes out opaque.
    EXPECT_EQ(colors.ButtonFill, Color::Rgba(0xFF, 0, 0, 0x80));

    // And with no theme manager at all.
    themes::ThemeManager::ResetStatic();
    // Without a manager the result equals a default-constructed configuration, so it can be asked
    // for before themes are loaded.
    EXPECT_EQ(game::WinScreenColorsConfig::GetDefaultColorsConfig(), game::WinScreenColorsConfig{});
}

TEST_F(WinScreenPartsTest, TheColorizerPaintsOverlaysWithAlphaTheGradientMaterialAndButtons) {
    // Every colour is different, so two swapped fields cannot pass unnoticed, and both overlays
    // have an alpha below 1 to show that it is carried through.
    const game::WinScreenColorsConfig config({0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {1, 0, 0, 1},
                                             {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0.5f}, {0.9f, 0.8f, 0.7f, 1});
    game::WinScreenColorizer colorizer;
    for (int i = 0; i < 2; ++i) {
        colorizer._topOverlay.emplace_back(Box("Top", canvas, {1, 1})->gameObject()->AddComponent<engine::Image>());
        colorizer._bottomOverlay.emplace_back(
            Box("Bottom", canvas, {1, 1})->gameObject()->AddComponent<engine::Image>());
    }
    // Placed after the two real images, so the loop below can check indices 0 and 1 while painting
    // still has to step over the null entry.
    colorizer._topOverlay.emplace_back(nullptr);  // a reference the template left empty
    colorizer._materialBack = std::make_shared<engine::Material>("WinGradient");
    colorizer.ApplyColorsSettings(config);
    colorizer.SetBackgroundGradientCenterPosition(0.35f);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(colorizer._topOverlay[i]->color(), config.OverlayTop);
        EXPECT_EQ(colorizer._bottomOverlay[i]->color(), config.OverlayBottom);
    }
    // The names are the material's property keys and have to match those the colorizer writes,
    // letter for letter.
    EXPECT_EQ(colorizer._materialBack->GetColor("_ColorTop"), config.BackgroundGradientTop);
    EXPECT_EQ(colorizer._materialBack->GetColor("_ColorMiddle"), config.BackgroundGradientMiddle);
    EXPECT_EQ(colorizer._materialBack->GetColor("_ColorBottom"), config.BackgroundGradientBottom);
    EXPECT_FLOAT_EQ(colorizer._materialBack->GetFloat("_Middle"), 0.35f);

    auto* button = Make<game::ExtendedZellButton>(game::GameUiKit::PrimaryButton, canvas);
    themeManager->SetTheme(0);
    // The fill comes from the configuration passed in, but the label's colour comes from the
    // current theme, which is why theme 0 is selected first.
    colorizer.ColorizeButton(config, button);
    EXPECT_EQ(button->_background->color(), config.ButtonFill);
    EXPECT_EQ(button->_labelText->color(), Color::Rgba(0x1F, 0x4F, 0xE0));

    themes::ThemeManager::ResetStatic();  // no theme: the text goes transparent black
    // The same configuration is used again, so the change in the label is due to the theme manager
    // being gone.
    colorizer.ColorizeButton(config, button);
    EXPECT_EQ(button->_labelText->color(), Color::Clear());

    game::WinScreenColorizer bare;  // nothing to paint is no failure
    // Empty lists, an unset material and a null button are each skipped, so a window that lacks
    // some of these parts can use the same calls.
    bare.ApplyColorsSettings(config);
    bare.SetBackgroundGradientCenterPosition(1);
    bare.ColorizeButton(config, nullptr);
}

// ---- buttons ------------------------------------------------------------------------------------

TEST_F(WinScreenPartsTest, ButtonsAreMadeFromTheirTemplatesClickedUnsubscribedAndCleared) {
    game::WinScreenButtons buttons;
    buttons._buttonsContainer = Box("Buttons", canvas, {600, 400})->gameObject();
    buttons._primaryButton = {game::GameUiKit::PrimaryButton};
    buttons._secondaryButton = {game::GameUiKit::TonalButton};

    std::vector<std::string> clicks;
    // The third argument picks the primary or the secondary template and the fourth sets whether
    // the button starts interactable.
    auto* next = buttons.CreateButton([&] { clicks.push_back("next"); }, "Next game", true, true);
    auto* menu = buttons.CreateButton([&] { clicks.push_back("menu"); }, "Main menu", false, false);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(menu, nullptr);
    // The list holds the buttons in the order they were created.
    EXPECT_EQ(buttons.Buttons(), (std::vector<game::ExtendedZellButton*>{next, menu}));
    EXPECT_EQ(next->transform()->parent(), buttons._buttonsContainer->transform());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_EQ(next->_labelText->text(), "Next game");
    EXPECT_EQ(menu->_labelText->text(), "Main menu");
    EXPECT_NE(next->_background->color(), menu->_background->color()) << "primary and secondary looks differ";
    EXPECT_TRUE(next->Interactable());
    EXPECT_FALSE(menu->Interactable());

    next->Button()->Press();
    menu->Button()->Press();
    EXPECT_EQ(clicks, std::vector<std::string>{"next"}) << "a button made not interactable does not click";

    // Applies to the whole row. The menu button's callback was attached at creation, so it works
    // as soon as the button is enabled, with no new subscription.
    buttons.SetInteractable(true);
    menu->Button()->Press();
    EXPECT_EQ(clicks, (std::vector<std::string>{"next", "menu"}));

    // Drops the callbacks but keeps the buttons: both are still interactable and can be pressed,
    // yet the click count stays at 2.
    buttons.UnSubscribeAll();
    next->Button()->Press();
    menu->Button()->Press();
    EXPECT_EQ(clicks.size(), 2u);

    buttons.ClearButtons();
    // Lets a frame pass before the children are counted, so that removal left to the frame's end
    // is done by then.
    Step();
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_EQ(buttons._buttonsContainer->childCount(), 0u);
    buttons.ClearButtons();  // twice is harmless
}

TEST_F(WinScreenPartsTest, AButtonTemplateThatIsMissingIsRefused) {
    game::WinScreenButtons buttons;
    buttons._buttonsContainer = Box("Buttons", canvas, {600, 400})->gameObject();
    // Only the primary name is set, to one that is not registered; the secondary is left unset.
    // Both have to be refused with the same exception.
    buttons._primaryButton = {"Test.NoSuchButton"};
    EXPECT_THROW(buttons.CreateButton([] {}, "x", true, true), base::InvalidOperationException);
    EXPECT_THROW(buttons.CreateButton([] {}, "x", false, true), base::InvalidOperationException);
    // A refused button leaves no entry behind, so later calls over the row do not meet a null.
    EXPECT_TRUE(buttons.Buttons().empty());
}

}  // namespace
