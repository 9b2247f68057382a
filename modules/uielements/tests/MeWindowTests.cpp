/*
 * Opens a me window in a headless engine and checks its tiles, slides, content lifecycle, rotation
 * and picture. A fake host supplies the element list, templates registered by the fixture supply
 * view and content, and the tests click, press keys and step time by hand. Callbacks leave notes
 * in one shared journal, and TakeJournal returns the notes so far and empties it, so each
 * comparison covers what happened since the previous take. The order matters: the base SetUp
 * registers texts and templates, Screen sets resolution and device kind, StartManager builds the
 * UI root from them, and Open needs the sender's list filled beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"
#include "modules/uielements/UI/Gradients/ZellGradientMeshEffects.hpp"
#include "modules/uielements/UI/Gradients/ZellLinearGradient.hpp"
#include "modules/uielements/UI/MeWindow/MeWindow.hpp"
#include "modules/uielements/UI/MeWindow/MeWindowTemplates.hpp"
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBar.hpp"
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBarTemplate.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

using ui::testing::Note;
using ui::testing::TakeJournal;

// The window's host as the tests see it: it hands out the element list, notes the calls the window
// makes back, and lets a test raise requestUpdate by hand. The handlers note fixed words, so a
// journal comparison also proves their order relative to the content's notes.
class Sender : public IMeWindowAppStateSender {
public:
    base::Event<> requestUpdate;
    MeWindowElementsSettings settings;
    int settingsAsked = 0;

    // The returned token is what RemoveRequestUpdate later needs to detach this handler, so it has
    // to come from the same event.
    base::EventToken AddRequestUpdate(std::function<void()> handler) override {
        return requestUpdate.Add(std::move(handler));
    }
    void RemoveRequestUpdate(base::EventToken token) override { requestUpdate.Remove(token); }
    // Returned by value, so the caller gets a copy: changing settings afterwards reaches the
    // window when it asks again, as on a second Open.
    MeWindowElementsSettings GetElementsSettings(MeWindowController&) override {
        ++settingsAsked;
        return settings;
    }
    // Notes the enum's number, not its name; a click on the Main tab reads "tab:1".
    void OnTabBarClick(TabBarButtonType type) override { Note("tab:" + std::to_string(static_cast<int>(type))); }
    void OnClickSound() override { Note("sound"); }
    void OnBack() override { Note("back"); }
};

// A content block that notes its lifecycle under its name.
class NotingContent : public AbstractWindowContent {
public:
    // Comes from the element's ContentSettings through OnInit. Several elements share one
    // template, and this name tells their notes apart.
    std::string name;
    int rotations = 0;
    // The any must hold exactly a std::string; a const char* inside it would make any_cast throw
    // std::bad_any_cast. WithContent therefore takes the name as a std::string before storing it.
    void OnInit(const std::any& data) override {
        name = std::any_cast<std::string>(data);
        Note(name + ".init");
    }
    void OnSubscribe() override { Note(name + ".subscribe"); }
    void OnUnsubscribe() override { Note(name + ".unsubscribe"); }
    // The template's root is built inactive, so this is the step that makes the content visible.
    void ShowLogic() override {
        gameObject()->SetActive(true);
        Note(name + ".show");
    }
    void HideLogic() override {
        gameObject()->SetActive(false);
        Note(name + ".hide");
    }
    void OnUnload() override { Note(name + ".unload"); }
    // Counted and kept out of the journal, so a test can tell one call from two and the lifecycle
    // notes stay easy to compare.
    void OnOrientationChanged() override { ++rotations; }
};

// A content's own show and hide animations, ended by the test.
class ContentAnimation : public engine::Component,
                         public virtual ui::IShowAnimation,
                         public virtual ui::IHideAnimation {
public:
    // Shows at once but holds back the completion, so the journal reads anim.show, then the
    // content's show, and the content's subscribe does not come until Finish.
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override {
        Note("anim.show");
        showLogic();
        pending.push_back(std::move(onComplete));
    }
    // Unlike PlayShow, this delays the logic as well: the content stays active until Finish, which
    // then hides it and reports completion. A test can thus look at the window halfway through a
    // swap.
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override {
        Note("anim.hide");
        // Both callbacks are moved into one step, because they arrive as parameters and must live
        // until Finish runs it.
        pending.push_back([hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
            hideLogic();
            if (onComplete) onComplete();
        });
    }
    void Finish() {
        // The list is emptied before any step runs. A step may start another animation here, and
        // pushing into the vector being walked would invalidate the loop's iterators; such a new
        // entry waits for the next Finish instead.
        auto all = std::exchange(pending, {});
        for (auto& step : all)
            if (step) step();
    }
    // Completions of animations that have started but not ended, in the order they were started.
    std::vector<ui::Action> pending;
};

// A profile card with the element's gradients: an angled card, a radial avatar, strip bars, a
// tinted banner and a ring of progress.
engine::GameObject* BuildProfileContent(bool animated) {
    auto* root = engine::GameObject::Create("ProfileContent");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<NotingContent>();
    // The content is the same either way; the flag decides whether it brings its own animations,
    // which the test must then end through Finish.
    if (animated) root->AddComponent<ContentAnimation>();
    // Both anchors are set to the same point, so the size given is the child's own size and does
    // not stretch with the parent; the position is an offset from that point.
    auto child = [](const char* name, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Vector2 position) {
        auto* object = engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    };
    auto* card = child("Card", root, {0.5f, 1}, {420, 200}, {0, -120});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetSprite(engine::SpriteFactory::RoundedRect(96, 96, 40, engine::Color::White()));
    // Sliced drawing stretches the middle of the 96 by 96 sprite over the 420 by 200 card and
    // leaves its rounded corners undistorted.
    cardImage->SetType(engine::Image::Type::Sliced);
    auto* linear = card->AddComponent<ZellLinearGradient>();
    linear->Data.SetAngle(-30);
    // Each point pairs a position along the gradient, from 0 to 1, with a colour.
    linear->Data.SetPoints({{0, engine::Color::Rgba(255, 122, 69)},
                            {0.5f, engine::Color::Rgba(236, 64, 122)},
                            {1, engine::Color::Rgba(94, 92, 230)}});
    auto* avatar = child("Avatar", card, {0, 0.5f}, {110, 110}, {85, 0});
    avatar->AddComponent<engine::Image>();
    auto radial = std::make_shared<ZellRadialGradientAsset>();
    // The last stop has alpha 0, so the avatar fades out towards the end of the gradient with no
    // hard edge of colour.
    radial->Points = {{0, engine::Color::White()},
                      {0.6f, engine::Color::Rgba(255, 214, 10)},
                      {1, engine::Color::Rgba(255, 159, 10, 0)}};
    avatar->AddComponent<ZellRadialGradientMeshEffect>(radial);
    for (int i = 0; i < 3; ++i) {
        // The three bars sit 40 apart around the card's middle line, at y 40, 0 and -40.
        auto* bar = child("Bar", card, {0, 0.5f}, {220, 18}, {300, 40 - 40.0f * static_cast<float>(i)});
        bar->AddComponent<engine::Image>();
        auto strip = std::make_shared<ZellGradientAsset>();
        strip->Type = ZellGradientType::HorizontalLinear;
        // The middle stop moves with the bar, to 0.35, 0.6 and 0.85, so each strip fades at a
        // different place. It stays between the end stops, which keeps the points in ascending
        // order.
        strip->Points = {{0, engine::Color{1, 1, 1, 0.95f}},
                         {0.35f + 0.25f * static_cast<float>(i), engine::Color{1, 1, 1, 0.6f}},
                         {1, engine::Color{1, 1, 1, 0.1f}}};
        bar->AddComponent<ZellGradientMeshEffect>(strip);
    }
    auto* banner = child("Banner", root, {0.5f, 1}, {420, 90}, {0, -300});
    auto* bannerImage = banner->AddComponent<engine::Image>();
    bannerImage->SetSprite(engine::SpriteFactory::RoundedRect(64, 64, 24, engine::Color::White()));
    bannerImage->SetType(engine::Image::Type::Sliced);
    auto* tint = banner->AddComponent<UIGradient>();
    tint->m_color1 = engine::Color::Rgba(48, 209, 88);
    tint->m_color2 = engine::Color::Rgba(10, 132, 255);
    tint->m_angle = 90;
    RoundedProgressBar* ring = RoundedProgressBarTemplate::Build(root);
    // The ring's template builds its own rect, so it is anchored here by hand to the same top
    // centre point as the card and the banner.
    auto* ringRect = ring->GetComponent<engine::RectTransform>();
    ringRect->SetAnchorMin({0.5f, 1});
    ringRect->SetAnchorMax({0.5f, 1});
    ringRect->SetAnchoredPosition({0, -500});
    ring->GetComponent<engine::LayoutElement>()->SetMinWidth(150);
    ring->UpdateSize();
    // Applies to the ring as built; the screenshot test sets the same value again once the content
    // is open, because waking puts the ring back to 0%.
    ring->SetProgress(0.68f);
    // Starts hidden, and NotingContent::ShowLogic turns it on. The window can therefore create the
    // content before it is time to show it.
    root->SetActive(false);
    return root;
}

// Common ground for the window tests. It neither chooses a screen nor starts the manager, because
// some setup may have to come first: the screenshot test creates its backend before doing both
// itself.
class MeWindowTest : public ElementsTest {
protected:
    // The base SetUp runs first, since the language table filled below belongs to it. The host
    // registry and the journal are static state shared by all tests, so both are cleared before
    // anything new is recorded.
    void SetUp() override {
        ElementsTest::SetUp();
        engine::android::JavaHosts::Reset();
        TakeJournal();
        safeArea = std::make_shared<ui::testing::FixedSafeArea>();
        // The detector shares ownership of this object with the fixture, so Screen can later
        // change the area in place without installing a new one.
        core::ScreenUtils::SetSafeAreaDetector(safeArea);
        // Merging adds the keys the table lacks and leaves existing ones untouched, so texts
        // already loaded by the base fixture keep their values.
        languages->texts["en"].merge(
            std::map<std::string, std::string>{{"me_profile", "Profile"},
                                               {"me_settings", "Settings"},
                                               {"me_help", "Help and support"},
                                               {"me_about", "About"},
                                               {"me_awards", "Awards"},
                                               {"me_awards_sub", "12 of 40 collected"},
                                               {"me_long", "A title long enough to need a second line in the tile"},
                                               {"tab_bar_main", "Play"},
                                               {"tab_bar_me", "Me"},
                                               {"tab_bar_statistic", "Stats"}});
        UiElementsCompositeTemplates::Register();
        // Must come before StartManager, which passes sceneSettings by address to the UI root when
        // the manager is made.
        MeWindowTemplates::Register(sceneSettings);
        // Both names build the same card; the second also carries ContentAnimation, which makes
        // the test responsible for ending each show and hide.
        engine::Resources::RegisterTemplate("ProfileContent", [] { return BuildProfileContent(false); });
        engine::Resources::RegisterTemplate("AnimatedContent", [] { return BuildProfileContent(true); });
        sender = std::make_shared<Sender>();
    }
    // The base goes first, so notes made while it tears things down are dropped as well and cannot
    // show up in the next test's journal.
    void TearDown() override {
        ElementsTest::TearDown();
        engine::android::JavaHosts::Reset();
        TakeJournal();
    }

    // The screen, in pixels, with a root canvas scaled to points.
    void Screen(int width, int height, float scale, bool tablet) {
        // Serves two moments. Before StartManager, device and scaler are still null and the call
        // records the screen for later; afterwards it changes the live device and scaler, which is
        // how a test turns the tablet.
        engine::Screen::SetResolution(width, height);
        safeArea->area = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        SetDevice(tablet);
        if (device) device->tablet = tablet;
        // Pixels divided by the scale give points: 1080 by 1920 at 3 becomes 360 by 640, and 1536
        // by 2048 at 2 becomes 768 by 1024.
        reference = {static_cast<float>(width) / scale, static_cast<float>(height) / scale};
        if (scaler) scaler->SetReferenceResolution(reference);
    }
    // Needs Screen to have run, because it takes the device kind from ScreenUtils and the canvas
    // size from reference. It fills root, scaler and manager, so Open, View and everything built
    // on them must wait for it.
    void StartManager() {
        device = std::make_shared<ui::testing::FixedDevice>();
        device->tablet = core::ScreenUtils::IsTablet();
        listener = std::make_shared<ui::testing::FakeLocalization>();
        const ui::UiRoot ui = ui::UiRoot::Create({.name = "Root",
                                                  .referenceResolution = reference,
                                                  .device = device,
                                                  .localization = listener,
                                                  .settings = {&sceneSettings}});
        root = ui.Object();
        scaler = ui.Scaler();
        manager = ui.Manager();
        // The root canvas takes the screen's size in the frame's layout step.
        Advance(0.01f);
    }

    // Describes one tile without content. With the default group 0 a tile stands alone: in the
    // first test it gets the one-element look even though other tiles share that number. Tiles
    // with the same non-zero group form one card, arranged by order.
    MeWindowElementSettingsPtr Element(const char* control, const std::string& title, int group = 0, int order = 0) {
        auto element = std::make_shared<MeWindowElementSettingsBase>();
        element->ControlTemplate.Name = control;
        // Wrapped in a std::string so that the characters are compared and not two pointers. A
        // separator line is 1 high; for the other tiles 44 is a starting height that a test may
        // replace and a long title may exceed.
        element->Height = std::string(control) == MeWindowTemplates::Line ? 1 : 44;
        element->LocalizationKeyTitle = title;
        element->GroupId = group;
        element->GroupOrder = order;
        element->Sprite = engine::SpriteFactory::Circle(48, engine::Color::White());
        element->SpriteBackColor = engine::Color::Rgba(10, 132, 255);
        return element;
    }
    // Gives a tile something to open. The name travels through ContentSettings to
    // NotingContent::OnInit and prefixes its notes. The title key is copied from the tile, so it
    // must already be set; the phone's content header then shows that key.
    static void WithContent(const MeWindowElementSettingsPtr& element, const std::string& name,
                            const char* templateName = "ProfileContent") {
        element->ContentSettings = name;
        element->LocalizationKeyContentTitle = element->LocalizationKeyTitle;
        // The pointer itself is captured, not the characters, so templateName must outlive the
        // element; the string literals used here do.
        element->GetContentTemplateFunc = [templateName](MeWindowElementModel&) {
            return ElementTemplate<AbstractWindowContent>{templateName};
        };
    }

    // Builds a new value on each call, so a test can change the screen id or the fade before
    // passing it to Open. The tab order given here is the order of the bar's buttons, with Main at
    // index 0.
    MeWindowSettings Settings() {
        MeWindowSettings settings(sender, ElementTemplate<TabBarController>{UiElementsCompositeTemplates::TabBar},
                                  ElementTemplate<ToastController>{UiElementsCompositeTemplates::Toast},
                                  {TabBarButtonType::Main, TabBarButtonType::Statistic, TabBarButtonType::Me}, false,
                                  MeWindowLayoutSettings{});
        return settings;
    }
    // Waits 0.3 seconds after opening, longer than the fade in, which is over within 0.21. Tests
    // that use it start from a settled window; the fade test opens through the manager directly to
    // see the earlier frames.
    MeWindowController* Open(MeWindowSettings settings) {
        auto* controller = dynamic_cast<MeWindowController*>(
            manager->Open<MeWindowController, MeWindowSettings>(std::move(settings), false));
        Advance(0.3f);
        return controller;
    }
    MeWindowView* View() { return manager->GetView<MeWindowView>(); }
    // The index is the element's place in the host's list, not its order within a group.
    MeWindowControl* Tile(MeWindowController* controller, std::size_t i) {
        return controller->Models()[i]->SpawnedControl.Get();
    }
    static float Height(MeWindowControl* tile) { return tile->Rect()->rect().height; }
    // Zero for the first tile and negative further down, since positions are measured downwards
    // from the top of the column.
    static float Top(MeWindowControl* tile) { return tile->Rect()->anchoredPosition().y; }
    // Gives null when nothing has been spawned for the element, because dynamic_cast passes a null
    // pointer through.
    static NotingContent* Content(MeWindowController* controller, std::size_t i) {
        return dynamic_cast<NotingContent*>(controller->Models()[i]->SpawnedContent.Get());
    }
    // Raises the button's event directly, without going through pointer input or hit testing. It
    // is meant for button tiles, not for lines or empty spaces.
    static void Click(MeWindowControl* tile) { dynamic_cast<MeWindowControlButton*>(tile)->_button->onClick.Raise(); }

    ui::UiSceneSettings sceneSettings;
    std::shared_ptr<Sender> sender;
    std::shared_ptr<ui::testing::FixedSafeArea> safeArea;
    std::shared_ptr<ui::testing::FixedDevice> device;
    std::shared_ptr<ui::testing::FakeLocalization> listener;
    // In points; Screen overwrites it before StartManager reads it.
    engine::Vector2 reference{360, 640};
    engine::GameObject* root = nullptr;
    // Null until StartManager, and Screen relies on that to tell the first setup from a later
    // turn.
    engine::CanvasScaler* scaler = nullptr;
    ui::WindowsManager* manager = nullptr;
};

// A 360 by 640 point phone, on which content slides over the tile list.
class PhoneMeWindowTest : public MeWindowTest {
protected:
    void SetUp() override {
        MeWindowTest::SetUp();
        Screen(1080, 1920, 3, false);
        StartManager();
    }
};

// A 768 by 1024 point tablet in portrait, on which tiles and content stand side by side.
class TabletMeWindowTest : public MeWindowTest {
protected:
    void SetUp() override {
        MeWindowTest::SetUp();
        Screen(1536, 2048, 2, true);
        StartManager();
    }
};

// ---- tiles and groups ----------------------------------------------------------------------------

TEST_F(PhoneMeWindowTest, TilesStackInListOrderWithTheirHeightsAndGroupLooks) {
    auto one = Element(MeWindowTemplates::DefaultButton, "me_profile");
    auto space = Element(MeWindowTemplates::EmptySpace, "");
    space->Height = 24;
    // Added with group orders 3, 1, 2: the card follows the orders, the column the list.
    auto third = Element(MeWindowTemplates::DefaultButton, "me_about", 1, 3);
    auto first = Element(MeWindowTemplates::DefaultButton, "me_settings", 1, 1);
    auto second = Element(MeWindowTemplates::DefaultButton, "me_long", 1, 2);
    auto big = Element(MeWindowTemplates::BigButton, "me_awards");
    auto bigWithSubtitle = Element(MeWindowTemplates::BigButton, "me_awards");
    bigWithSubtitle->LocalizationKeySubtitile = "me_awards_sub";
    sender->settings.ElementsList = {one, space, third, first, second, big, bigWithSubtitle};
    MeWindowController* controller = Open(Settings());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ScreenId(), "me");

    auto* profile = dynamic_cast<MeWindowControlDefaultButton*>(Tile(controller, 0));
    ASSERT_NE(profile, nullptr);
    EXPECT_FLOAT_EQ(Height(profile), 44);  // one line: below the minimum
    EXPECT_FLOAT_EQ(Height(Tile(controller, 1)), 24);
    auto* longTitle = dynamic_cast<MeWindowControlDefaultButton*>(Tile(controller, 4));
    const float twoLines = longTitle->_titleTextLabel->rectTransform()->rect().height;
    EXPECT_GT(twoLines, 30);
    // The text plus 22 of padding wins once it exceeds the minimum of 44; two lines of more than
    // 30 already give more than 52.
    EXPECT_FLOAT_EQ(Height(longTitle), twoLines + 22);
    auto* bigTile = dynamic_cast<MeWindowControlBigButton*>(Tile(controller, 5));
    const float titleOnly = bigTile->_titleTextLabel->rectTransform()->rect().height;
    // The minimum is 82, so with 32 of padding a text block up to 50 high does not change the
    // tile's height.
    EXPECT_FLOAT_EQ(Height(bigTile), std::max(82.0f, titleOnly + 32));
    EXPECT_FALSE(bigTile->_subtitleTextLabel->gameObject()->activeSelf());
    auto* bigSub = dynamic_cast<MeWindowControlBigButton*>(Tile(controller, 6));
    const float a = bigSub->_titleTextLabel->rectTransform()->rect().height;
    const float b = bigSub->_subtitleTextLabel->rectTransform()->rect().height;
    // The 8 is the gap between title and subtitle. It counts only when there is a subtitle; the
    // tile without one was measured above by its title alone.
    EXPECT_FLOAT_EQ(bigSub->_textContainer->rect().height, a + 8 + b);
    EXPECT_FLOAT_EQ(Height(bigSub), std::max(82.0f, a + 8 + b + 32));

    // Stacked top down, inset by the view's paddings.
    float y = 0;
    // Each tile starts where the previous ones end: the first at 0, the space at -44, the tile
    // after it at -68, that is 44 + 24.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(Top(Tile(controller, i)), -y) << i;
        y += Height(Tile(controller, i));
    }
    EXPECT_FLOAT_EQ(View()->_controlsParent->rect().height, y);
    // The 32 covers the left and right paddings together.
    EXPECT_FLOAT_EQ(Tile(controller, 0)->Rect()->rect().width, View()->_controlsParent->rect().width - 32);

    // Phone looks: chevrons, texts end 52 from the right.
    EXPECT_TRUE(profile->_chevron->activeSelf());
    EXPECT_FLOAT_EQ(bigTile->_textContainer->offsetMax().x, -52);

    auto sprite = [&](std::size_t i) {
        return dynamic_cast<MeWindowControlDefaultButton*>(Tile(controller, i))->_backgroundImage;
    };
    // The bottom tile of a card has no sprite of its own: it uses the first tile's sprite with a y
    // scale of -1, so the scale is needed to tell the two apart.
    auto scaleY = [&](std::size_t i) { return sprite(i)->transform()->localScale().y; };
    EXPECT_EQ(sprite(0)->sprite(), profile->_oneElementSprite);
    EXPECT_EQ(sprite(3)->sprite(), profile->_firstElementSprite);  // order 1
    EXPECT_FLOAT_EQ(scaleY(3), 1);
    EXPECT_EQ(sprite(4)->sprite(), profile->_middleElementSprite);  // order 2
    EXPECT_EQ(sprite(2)->sprite(), profile->_firstElementSprite);   // order 3: last, mirrored
    EXPECT_FLOAT_EQ(scaleY(2), -1);
    EXPECT_EQ(sprite(2)->type(), engine::Image::Type::Sliced);
    // Deselected colours from the theme.
    EXPECT_TRUE(SameColor(sprite(0)->color(), ThemeColor("me_window_button_background")));
    EXPECT_TRUE(SameColor(profile->_titleTextLabel->color(), ThemeColor("me_window_title_text")));
    EXPECT_EQ(profile->_titleTextLabel->text(), "Profile");
}

TEST_F(PhoneMeWindowTest, AvailabilityShapesTheCardAndALastTileNeverStaysMirrored) {
    bool aboutShown = true, settingsShown = true;
    auto settingsTile = Element(MeWindowTemplates::DefaultButton, "me_settings", 2, 1);
    auto line1 = Element(MeWindowTemplates::Line, "", 2, 2);
    auto help = Element(MeWindowTemplates::DefaultButton, "me_help", 2, 3);
    auto line2 = Element(MeWindowTemplates::Line, "", 2, 4);
    auto about = Element(MeWindowTemplates::DefaultButton, "me_about", 2, 5);
    // The functions capture the flags by reference, so the test flips a flag and raises
    // requestUpdate to have the availability read again.
    about->GetControlAvailabilityFunc = [&](MeWindowElementModel&) { return aboutShown; };
    settingsTile->GetControlAvailabilityFunc = [&](MeWindowElementModel&) { return settingsShown; };
    sender->settings.ElementsList = {settingsTile, line1, help, line2, about};
    MeWindowController* controller = Open(Settings());
    // Names a tile's look from its sprite and mirroring. The first sprite upright is "first",
    // mirrored "last". The other two must be upright: a middle tile left at scale -1 gives
    // "middle?" and fails the comparison.
    auto look = [&](std::size_t i) {
        auto* tile = dynamic_cast<MeWindowControlDefaultButton*>(Tile(controller, i));
        const auto& s = tile->_backgroundImage->sprite();
        const float scale = tile->_backgroundImage->transform()->localScale().y;
        if (s == tile->_oneElementSprite) return std::string("one") + (scale == 1 ? "" : "?");
        if (s == tile->_middleElementSprite) return std::string("middle") + (scale == 1 ? "" : "?");
        return std::string(scale == 1 ? "first" : "last");
    };
    auto shown = [&](std::size_t i) { return Tile(controller, i)->IsShown; };
    EXPECT_EQ(look(0), "first");
    EXPECT_EQ(look(2), "middle");
    EXPECT_EQ(look(4), "last");
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(3));

    // The last button goes: help becomes last; the line before about goes with it and takes no room.
    aboutShown = false;
    sender->requestUpdate.Raise();
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(look(2), "last");
    // The 1 is the separator still standing between the two shown buttons; the hidden line and the
    // hidden tile add nothing.
    EXPECT_FLOAT_EQ(View()->_controlsParent->rect().height,
                    Height(Tile(controller, 0)) + 1 + Height(Tile(controller, 2)));

    // Help, which was last and mirrored, turns into the middle: it is upright again.
    aboutShown = true;
    sender->requestUpdate.Raise();
    EXPECT_EQ(look(2), "middle");
    EXPECT_EQ(look(4), "last");

    // Only help: one, upright, no lines.
    aboutShown = settingsShown = false;
    sender->requestUpdate.Raise();
    EXPECT_EQ(look(2), "one");
    // With a single button left, neither line has a shown button on both sides, so both disappear.
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(3));
}

// ---- phone ---------------------------------------------------------------------------------------

TEST_F(PhoneMeWindowTest, ATileSlidesItsContentInAndTheBackKeySlidesItOut) {
    auto profile = Element(MeWindowTemplates::DefaultButton, "me_profile");
    WithContent(profile, "profile");
    profile->PressActionDefault = [](MeWindowElementModel&) { Note("press.profile"); };
    profile->PressActionContentBack = [](MeWindowElementModel&) { Note("contentBack.profile"); };
    auto help = Element(MeWindowTemplates::DefaultButton, "me_help");
    WithContent(help, "help");
    sender->settings.ElementsList = {profile, help};
    MeWindowController* controller = Open(Settings());
    MeWindowView* view = View();
    // The slide covers exactly this width: the content waits at x = w and rests at x = 0.
    const float w = view->_controlsParentRoot->rect().width;
    EXPECT_GT(w, 300);
    EXPECT_TRUE(view->_contentBackButton->gameObject()->activeSelf());   // phones only
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, w);  // waits off screen
    // Drops the notes made while opening, so the next comparison starts at the click.
    TakeJournal();

    Click(Tile(controller, 0));
    // The press action comes before the sound, and the content is created and shown before the
    // slide moves. Subscribing is absent here because it waits for the slide to end.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"press.profile", "sound", "profile.init", "profile.show"}));
    EXPECT_EQ(controller->CurrentModel, controller->Models()[0]);
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, w);
    EXPECT_EQ(view->_contentHeaderTextField->KeyProperty(), "me_profile");
    Advance(0.15f);
    const float mid = view->_contentParentRoot->anchoredPosition().x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, w * 0.5f);  // the curve is ahead of linear halfway
    // Another tile meanwhile opens nothing.
    Click(Tile(controller, 1));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound"}));
    // Together with the 0.15 above this makes 0.31 seconds, just past the end of the slide.
    Advance(0.16f);
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, 0);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"profile.subscribe"}));

    // The key is queued here and handled in the frame that the next Advance runs.
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Advance(0.01f);
    // Leaving mirrors entering: the content unsubscribes as the slide out starts and is hidden
    // once it has ended, so it stays visible while moving.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "contentBack.profile", "profile.unsubscribe"}));
    Advance(0.3f);
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, w);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"profile.hide"}));
    EXPECT_EQ(controller->CurrentModel, nullptr);

    engine::InputFeed::KeyDown(engine::Key::Escape);
    Advance(0.01f);
    // With no content open, the same key goes to the host as a request to leave.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "back"}));
}

TEST_F(PhoneMeWindowTest, ASlideAskedForDuringASlideFinishesTheRunningOneFirst) {
    auto profile = Element(MeWindowTemplates::DefaultButton, "me_profile");
    WithContent(profile, "profile");
    sender->settings.ElementsList = {profile};
    MeWindowController* controller = Open(Settings());
    MeWindowView* view = View();
    const float w = view->_controlsParentRoot->rect().width;
    Click(Tile(controller, 0));
    Advance(0.1f);
    TakeJournal();
    // The back button during the slide in: the slide in completes (the content subscribes), then
    // the slide out runs in full.
    view->_contentBackButton->onClick.Raise();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "profile.unsubscribe", "profile.subscribe"}));
    // Completing the running slide puts the content at its end position at once, so the slide out
    // starts from 0 and not from where the first slide had got to.
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, 0);
    Advance(0.31f);
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, w);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"profile.hide"}));
    EXPECT_EQ(controller->CurrentModel, nullptr);
}

TEST_F(PhoneMeWindowTest, HidingTheWindowDuringASlideCompletesItAndReopeningKeepsOrDropsElements) {
    auto profile = Element(MeWindowTemplates::DefaultButton, "me_profile");
    WithContent(profile, "profile");
    auto help = Element(MeWindowTemplates::DefaultButton, "me_help");
    sender->settings.ElementsList = {profile, help};
    MeWindowSettings settings = Settings();
    settings.ScreenId = "profile_hub";
    settings.LayoutSettings.IsFadeAnimation = false;
    MeWindowController* controller = Open(settings);
    EXPECT_EQ(controller->ScreenId(), "profile_hub");
    MeWindowView* view = View();
    Click(Tile(controller, 0));
    Advance(0.1f);
    TakeJournal();
    manager->Close<MeWindowController>(false);
    // Only 0.15 seconds of the slide's time have passed by now, about half of it. Finding the
    // content at 0 therefore shows that closing completed the slide and did not merely let it run
    // out.
    Advance(0.05f);
    EXPECT_FALSE(view->IsSlideRunning());
    EXPECT_FLOAT_EQ(view->_contentParentRoot->anchoredPosition().x, 0);
    // The slide's end subscribed the content; the window's hide then put it away.
    const auto journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "profile.subscribe"), journal.end());
    // The hide must be the last note; the subscribe is searched for anywhere, since its exact
    // neighbours do not matter here.
    EXPECT_EQ(journal.back(), "profile.hide");
    EXPECT_FALSE(Tile(controller, 0)->IsShown);

    // Opening again without the profile: its tile and content go, and nothing is open.
    sender->settings.ElementsList = {help, Element(MeWindowTemplates::BigButton, "me_awards")};
    MeWindowSettings again = Settings();
    again.ScreenId = "";
    controller = Open(again);
    EXPECT_EQ(controller->Models().size(), 2u);
    // Compares pointers: the second list holds the same help object, so its model must refer to
    // that object and not to a copy.
    EXPECT_EQ(controller->Models()[0]->Settings, help);
    EXPECT_EQ(controller->CurrentModel, nullptr);
    EXPECT_EQ(controller->ScreenId(), "me");
    const auto reopened = TakeJournal();
    // The content of an element missing from the new list is unloaded, not just hidden.
    EXPECT_NE(std::find(reopened.begin(), reopened.end(), "profile.unload"), reopened.end());
    EXPECT_TRUE(Tile(controller, 0)->IsShown);
    EXPECT_TRUE(Tile(controller, 1)->IsShown);
}

TEST_F(PhoneMeWindowTest, TheWindowFadesInAndTheTabBarReportsClicks) {
    sender->settings.ElementsList = {Element(MeWindowTemplates::DefaultButton, "me_profile")};
    // Opened without the Open helper, whose 0.3 second wait would skip the whole fade.
    manager->Open<MeWindowController, MeWindowSettings>(Settings(), false);
    MeWindowView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->_fadeImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->_fadeImage->color().a, 1);
    Advance(0.1f);
    EXPECT_GT(view->_fadeImage->color().a, 0.1f);
    EXPECT_LT(view->_fadeImage->color().a, 0.9f);
    // 0.21 seconds in total: the fade is over, and its image is switched off so it no longer
    // covers the window.
    Advance(0.11f);
    EXPECT_FALSE(view->_fadeImage->gameObject()->activeSelf());

    TabBarController* bar = view->TabBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Buttons().size(), 3u);
    EXPECT_EQ(bar->ActualButton()->Type, TabBarButtonType::Me);
    EXPECT_FLOAT_EQ(view->_tabBarContainer->rect().height, 56);
    TakeJournal();
    // Index 0 is Main, the first tab listed in Settings().
    bar->Buttons()[0]->_button->onClick.Raise();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "tab:1"}));
    // The list ends above the bar.
    EXPECT_FLOAT_EQ(view->_layoutConfigurator->_controlsViewport->offsetMin().y, 56);

    // The toast is made on first use, under its holder, at its anchor and hidden.
    MeWindowController* controller = dynamic_cast<MeWindowController*>(manager->GetTop());
    ToastController* toast = controller->ToastInstance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->gameObject()->parent(), view->_toastParent->gameObject());
    EXPECT_EQ(toast->Rect()->anchoredPosition(), (engine::Vector2{0, 0}));
    // A second call returns the same toast; it is not built again.
    EXPECT_EQ(controller->ToastInstance(), toast);
}

// ---- tablet --------------------------------------------------------------------------------------

TEST_F(TabletMeWindowTest, TheDefaultElementOpensInlineAndAnotherTileSwapsTheContentWithItsAnimations) {
    auto profile = Element(MeWindowTemplates::DefaultButton, "me_profile");
    WithContent(profile, "profile", "AnimatedContent");
    auto help = Element(MeWindowTemplates::DefaultButton, "me_help");
    WithContent(help, "help", "AnimatedContent");
    // The 24 is the side padding checked below: taken off both sides, it makes the content 48
    // narrower than its parent, against 32 with the default layout.
    help->CustomContentPadding = MeWindowElementContentPaddingSettings{true, 4, 24, 40};
    auto about = Element(MeWindowTemplates::BigButton, "me_about");  // no content
    sender->settings.ElementsList = {profile, help, about};
    // Opens this element's content together with the window, without a click. On a tablet the
    // content area is visible from the start.
    sender->settings.DefaultElement = profile;
    MeWindowController* controller = Open(Settings());
    MeWindowView* view = View();
    auto journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "anim.show"), journal.end());
    NotingContent* profileContent = Content(controller, 0);
    ASSERT_NE(profileContent, nullptr);
    auto* profileTile = dynamic_cast<MeWindowControlButton*>(Tile(controller, 0));
    EXPECT_TRUE(profileTile->Selected);
    EXPECT_TRUE(SameColor(profileTile->_backgroundImage->color(), ThemeColor("me_window_tablet_selected_color")));
    // A tablet tile has no chevron, so its text may run to 16 from the right edge, where the phone
    // stops at 52.
    EXPECT_FALSE(dynamic_cast<MeWindowControlDefaultButton*>(profileTile)->_chevron->activeSelf());
    EXPECT_FLOAT_EQ(dynamic_cast<MeWindowControlBigButton*>(Tile(controller, 2))->_textContainer->offsetMax().x, -16);
    EXPECT_FALSE(view->_contentBackButton->gameObject()->activeSelf());
    // Ends the held show animation, and the content subscribes in response.
    profileContent->GetComponent<ContentAnimation>()->Finish();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"profile.subscribe"}));

    // A tile without content changes nothing.
    Click(Tile(controller, 2));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound"}));
    EXPECT_EQ(controller->CurrentModel, controller->Models()[0]);

    Click(Tile(controller, 1));
    // The click starts hiding the old content and goes no further: help is not created until the
    // profile's hide animation ends. The tile, however, is deselected at once.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "profile.unsubscribe", "anim.hide"}));
    EXPECT_FALSE(profileTile->Selected);
    profileContent->GetComponent<ContentAnimation>()->Finish();
    // One Finish carries the whole hand-over: the old content hides, then the new one is created
    // and its own show animation starts. That one sits in help's ContentAnimation and needs a
    // Finish of its own.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"profile.hide", "help.init", "anim.show", "help.show"}));
    EXPECT_EQ(controller->CurrentModel, controller->Models()[1]);
    // The element's own padding on a tablet in portrait.
    EXPECT_FLOAT_EQ(view->_layoutConfigurator->_innerContentParent->sizeDelta().x, -48);
    Content(controller, 1)->GetComponent<ContentAnimation>()->Finish();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"help.subscribe"}));

    // The back key on a tablet asks the host to leave.
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Advance(0.01f);
    // The open content gets no unsubscribe or hide here, unlike on the phone, where the same key
    // closes the content first.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"sound", "back"}));
}

TEST_F(TabletMeWindowTest, TurningChangesTheColumnShareAndPaddingAtOnceAndAgainThreeFramesLater) {
    auto profile = Element(MeWindowTemplates::DefaultButton, "me_profile");
    WithContent(profile, "profile");
    sender->settings.ElementsList = {profile, Element(MeWindowTemplates::DefaultButton, "me_help")};
    sender->settings.DefaultElement = profile;
    MeWindowController* controller = Open(Settings());
    MeWindowView* view = View();
    MeWindowLayoutConfigurator* layout = view->_layoutConfigurator.Get();
    // The tile column takes 41.3% of the width in portrait, and the content begins where the
    // column ends, so both anchors must carry the same value.
    EXPECT_FLOAT_EQ(layout->_controlsRectTransform->anchorMax().x, 0.413f);
    EXPECT_FLOAT_EQ(layout->_contentRectTransform->anchorMin().x, 0.413f);
    EXPECT_FLOAT_EQ(layout->_innerContentParent->sizeDelta().x, -32);
    EXPECT_TRUE(layout->_verticalSeparator->activeSelf());
    NotingContent* content = Content(controller, 0);
    ASSERT_NE(content, nullptr);

    Screen(2048, 1536, 2, true);
    // Exactly one frame, to separate the immediate reaction to the turn from the delayed one.
    engine::Engine::Frame(0.01f);
    EXPECT_FLOAT_EQ(layout->_controlsRectTransform->anchorMax().x, 0.313f);
    EXPECT_FLOAT_EQ(layout->_innerContentParent->sizeDelta().x, -112);
    EXPECT_EQ(content->rotations, 1);
    // The tiles follow the narrower column.
    const float column = view->_controlsParent->rect().width;
    EXPECT_FLOAT_EQ(Tile(controller, 0)->Rect()->rect().width, column - 32);
    // Three frame ends after the turn: the turn's own and two more.
    Advance(0.01f);
    EXPECT_EQ(content->rotations, 1);
    Advance(0.01f);
    // The third frame since the turn brings the second notification; the longer wait below shows
    // that no third one follows.
    EXPECT_EQ(content->rotations, 2);
    Advance(0.1f);
    EXPECT_EQ(content->rotations, 2);
}

// ---- screenshot ----------------------------------------------------------------------------------

TEST_F(MeWindowTest, APictureOfTheMeWindowWithGradientsOnATablet) {
    // Created, with offscreen rendering enabled, before the UI root exists. That is why this test
    // uses the base fixture and calls Screen and StartManager itself.
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    Screen(1536, 2048, 2, true);
    StartManager();
    auto profile = Element(MeWindowTemplates::BigButton, "me_profile");
    profile->LocalizationKeySubtitile = "me_awards_sub";
    WithContent(profile, "profile");
    auto awards = Element(MeWindowTemplates::BigButton, "me_awards");
    awards->LocalizationKeySubtitile = "me_awards_sub";
    auto space = Element(MeWindowTemplates::EmptySpace, "");
    space->Height = 16;
    // The five tiles of group 1 form one card, with lines at the even orders between the buttons
    // at 1, 3 and 5.
    auto settingsTile = Element(MeWindowTemplates::DefaultButton, "me_settings", 1, 1);
    auto line = Element(MeWindowTemplates::Line, "", 1, 2);
    auto help = Element(MeWindowTemplates::DefaultButton, "me_help", 1, 3);
    help->SpriteBackColor = engine::Color::Rgba(255, 159, 10);
    auto line2 = Element(MeWindowTemplates::Line, "", 1, 4);
    auto about = Element(MeWindowTemplates::DefaultButton, "me_about", 1, 5);
    about->SpriteBackColor = engine::Color::Rgba(48, 209, 88);
    sender->settings.ElementsList = {profile, awards, space, settingsTile, line, help, line2, about};
    sender->settings.DefaultElement = profile;
    MeWindowController* controller = Open(Settings());
    ASSERT_NE(controller, nullptr);
    // The ring wakes at 0%; the host then sets its progress.
    Content(controller, 0)->GetComponentInChildren<RoundedProgressBar>()->SetProgress(0.68f);
    // Time is advanced through the backend here, 0.25 seconds in five steps, before the picture is
    // taken.
    for (int i = 0; i < 5; ++i) backend.Step(0.05f);
    // The view's name shows which template was used, here the tablet one.
    EXPECT_EQ(View()->gameObject()->name(), MeWindowTemplates::ViewTablet);
    EXPECT_NE(Content(controller, 0), nullptr);
    const auto path = std::filesystem::path(UIELEMENTS_TEST_OUTPUT) / "me_window_tablet.png";
    const auto saved = backend.SaveScreenshot(path);
    // Stops the test when saving failed, since file_size below throws for a missing file.
    ASSERT_TRUE(saved) << saved.error().message;
    // A rough lower bound: a blank picture would compress to far less, but the drawing itself is
    // not compared with a reference.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
}  // namespace uielements::testing
