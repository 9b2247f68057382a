/*
 * Builds the main menu's view in code, once for phones and once for tablets, and registers both
 * builders. BuildView assembles a column of top bar, title, banners strip, start buttons and a
 * spacer, then lays the tab bar over the spacer and a fade over the whole page. The parts are
 * built while the root is inactive, so components wake only after their references are set. The
 * builders store what they make in the view and in a layout component, which rearranges title and
 * buttons when the column gets short. Several positions are therefore written twice, in a builder
 * and in that component, and have to agree.
 */
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowTemplates.hpp"

#include <algorithm>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Elements/ThemedBackgroundGradient.hpp"
#include "game/UI/Themes/GameThemeSettings.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/zellbanners/BannersManager/SimpleBannersManager.hpp"
#include "modules/zellbanners/FocusControl/SimpleBannerFocusStateController.hpp"

namespace game {

namespace {

// The elements' tab bar is laid out in points of a 360-wide screen; the menu's canvas is 1080.
constexpr float kUnitsPerPoint = 3;

// Sizes in units of the 1080-wide canvas. kPhone and kTablet fill the struct by position, so a
// field added or moved here must be added or moved in both lists. On phones, for example, the
// fourth and fifth numbers make the title at least 260 high and 560 by preference.
struct Metrics {
    float topBarHeight;
    float pillWidth;
    float pillHeight;
    float titleMin;
    float titlePreferred;
    float iconSide;
    float titleSize;
    float buttonsHeight;
    float buttonWidth;
    // The carousel's banners are this high (the banner layout settings): the title gives way
    // before the carousel is cut.
    float bannersMin;
};
// With the 168 of the tab bar's spacer the phone column prefers 170 + 560 + 340 + 460 + 168 =
// 1698. In a lower column only the title shrinks, as it alone has a minimum below its preference:
// at 1500 it gets 362. In a higher one the surplus goes to the banners.
constexpr Metrics kPhone{170, 300, 120, 260, 560, 300, 84, 460, 720, 340};
constexpr Metrics kTablet{150, 280, 112, 220, 440, 240, 72, 440, 640, 240};

// A short screen (a turned device) has no room for the stacked column: the mark and the name move
// up into the middle of the top bar, between its two buttons, and the two start buttons stand side
// by side, which leaves the carousel its banners' height.
class MainMenuCompactLayout : public engine::UIBehaviour {
public:
    // Compared with the column's own height, not the screen's, and strictly: 1099 is compact, 1100
    // is still upright.
    static constexpr float kCompactBelow = 1100;
    // Used both between the mark and the name and between that pair and the buttons at either
    // side.
    static constexpr float kGap = 24;

    // The builders fill these references and the metrics while the column is inactive. Each
    // reference is checked before use, so a part that is gone is passed over.
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::RectTransform> name;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::LayoutElement> title;
    engine::Ref<engine::LayoutElement> buttons;
    engine::Ref<engine::RectTransform> continueButton;
    engine::Ref<engine::RectTransform> restartButton;
    Metrics metrics{};

protected:
    void OnEnable() override { Apply(); }
    void OnRectTransformDimensionsChange() override { Apply(); }
    // The name's text comes with the language, after the layout: the pair is centred again.
    void LateUpdate() override {
        // Only the compact layout takes the name's width from its text. Upright, the name spans
        // the block, so a new text needs no new placement.
        if (auto* label = nameLabel.Get(); label && compact_ && label->text() != placedText_) Apply();
    }

private:
    // Chooses between the two layouts by height and moves the parts to match. It may be called as
    // often as needed: a call that finds the choice unchanged only renews the compact title's
    // placement.
    void Apply() {
        auto* rect = engine::RectTransform::Of(transform());
        if (!rect) return;
        // Noted before anything is placed. LateUpdate compares against this text, and without the
        // note it would place the title anew in every frame.
        if (auto* label = nameLabel.Get()) placedText_ = label->text();
        const bool compact = rect->rect().height < kCompactBelow;
        // The title's place in the top bar follows the width, also while it stays compact.
        if (compact) PlaceTitleInTheTopBar(rect->rect().width);
        // compact_ starts as false, so without applied_ the first upright pass would look like no
        // change and the parts would never get their sizes.
        if (compact == compact_ && applied_) return;
        compact_ = compact;
        applied_ = true;
        // Needed only on a switch: the upright placement is anchored to the block and follows its
        // width without help.
        if (!compact) PlaceTitleUpright();
        if (auto* element = title.Get()) {
            // A height of 0 takes the title block out of the column's sum while its children stay
            // visible, since they are moved up into the top bar.
            element->SetMinHeight(compact ? 0 : metrics.titleMin);
            element->SetPreferredHeight(compact ? 0 : metrics.titlePreferred);
        }
        // A compact row holds buttons 156 high with 64 to spare, which leaves 32 above and 32
        // below, 220 in all. On a phone the compact column then asks for 170 + 0 + 340 + 220 + 168
        // = 898.
        const float buttonsHeight = compact ? 156 + 64 : metrics.buttonsHeight;
        if (auto* element = buttons.Get()) {
            element->SetMinHeight(buttonsHeight);
            element->SetPreferredHeight(buttonsHeight);
        }
        const float width = compact ? 460 : metrics.buttonWidth;
        if (auto* button = continueButton.Get()) {
            // The pivot picks the edge that faces the other button, so the gap stays the same
            // whatever the width. Side by side, this button spans -480 to -20 from the centre and
            // the restart button 20 to 480. Stacked, it stands 24 above the middle and the other
            // hangs 24 below it.
            button->SetPivot(compact ? engine::Vector2{1, 0.5f} : engine::Vector2{0.5f, 0});
            button->SetAnchoredPosition(compact ? engine::Vector2{-20, 0} : engine::Vector2{0, 24});
            button->SetSizeDelta({width, 156});
        }
        if (auto* button = restartButton.Get()) {
            button->SetPivot(compact ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1});
            button->SetAnchoredPosition(compact ? engine::Vector2{20, 0} : engine::Vector2{0, -24});
            button->SetSizeDelta({width, 156});
        }
    }

    // The mark tops the title block with the name below it.
    void PlaceTitleUpright() {
        // Sets back everything the compact placement changes. The numbers repeat those in
        // BuildIcon and BuildTitle and must be changed together with them. The mark's anchor isn't
        // touched, because both layouts keep it at the block's top centre.
        if (auto* mark = icon.Get(); mark && engine::RectTransform::Of(mark->transform())) {
            auto* markRect = engine::RectTransform::Of(mark->transform());
            markRect->SetPivot({0.5f, 1});
            markRect->SetAnchoredPosition({0, -24});
            markRect->SetLocalScale({1, 1, 1});
        }
        if (auto* nameRect = name.Get()) {
            nameRect->SetAnchorMin({0, 0});
            nameRect->SetAnchorMax({1, 0});
            nameRect->SetPivot({0.5f, 0});
            // With the anchors at both sides, -96 means 48 units of margin left and right. The
            // height is 1.6 times the font size, 134.4 on a phone.
            nameRect->SetSizeDelta({-96, metrics.titleSize * 1.6f});
            nameRect->SetAnchoredPosition({0, 24});
        }
    }

    // The title block is then no higher than nothing, right under the top bar (the column has no
    // spacing): the mark, drawn smaller, and the name stand side by side, centred in the bar's
    // middle between its buttons.
    void PlaceTitleInTheTopBar(float columnWidth) {
        // The collapsed block's top edge is the bar's bottom edge, so half the bar's height
        // upwards, 85 on a phone, is the bar's middle.
        const float barMiddle = metrics.topBarHeight / 2;
        // The mark is shrunk by its scale, not its size, so the cells and the number inside shrink
        // along with it. On a phone 170 * 0.72 / 300 gives 0.408, and the mark is drawn 122.4
        // wide.
        const float scale = metrics.topBarHeight * 0.72f / metrics.iconSide;
        const float markSide = metrics.iconSide * scale;
        // What is left between the two buttons. Each side loses the 48 margin that BuildTopBar
        // uses, the button and a gap: 372 on a phone, so a column 1920 wide leaves 1176. A narrow
        // column can make this negative, which the max below turns into a name of width 0.
        const float free = columnWidth - 2 * (48 + metrics.pillWidth + kGap);
        const float nameHeight = metrics.topBarHeight * 0.62f;
        float nameWidth = std::max(0.0f, free - markSide - kGap);
        if (auto* label = nameLabel.Get()) {
            // As wide as the name at the size the bar gives it, so that the pair is centred.
            const float size = std::min(metrics.titleSize, nameHeight / 1.3f);
            // The preferred width belongs to the label's current font size and is scaled in
            // proportion to the wanted one. The lower bound of 1 avoids a division by zero.
            const float natural = label->preferredWidth() * size / std::max(1.0f, label->fontSize());
            // A label without text measures 0 and keeps the whole free width for now. The 8 extra
            // units keep rounding from squeezing the name: one that measures 400 gets 408, if
            // there is room.
            if (natural > 0) nameWidth = std::min(nameWidth, natural + 8);
        }
        // Left end of the pair, measured from the bar's centre. With a mark of 122.4 and a name of
        // 408 it is -277.2, so the mark's centre is at -216 and the name's at 73.2, and the name
        // ends at 277.2.
        const float left = -(markSide + kGap + nameWidth) / 2;
        if (auto* mark = icon.Get(); mark && engine::RectTransform::Of(mark->transform())) {
            auto* markRect = engine::RectTransform::Of(mark->transform());
            markRect->SetPivot({0.5f, 0.5f});
            markRect->SetAnchoredPosition({left + markSide / 2, barMiddle});
            markRect->SetLocalScale({scale, scale, 1});
        }
        if (auto* nameRect = name.Get()) {
            // The name leaves its stretched anchors for the top centre, the same point the mark
            // hangs from, so that both positions count from one origin.
            nameRect->SetAnchorMin({0.5f, 1});
            nameRect->SetAnchorMax({0.5f, 1});
            nameRect->SetPivot({0.5f, 0.5f});
            nameRect->SetSizeDelta({nameWidth, nameHeight});
            nameRect->SetAnchoredPosition({left + markSide + kGap + nameWidth / 2, barMiddle});
        }
    }

    // The layout now in force; it means something only once applied_ is true.
    bool compact_ = false;
    bool applied_ = false;
    std::string placedText_;
};

// Gives the object an image that the theme's background gradient paints. raycast decides whether
// it takes touches: the page's background does, the fade on top doesn't.
engine::Image* Gradient(engine::GameObject* object, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(raycast);
    object->AddComponent<ThemedBackgroundGradient>()->image = image;
    return image;
}

// Fixes how the column treats a part: it gets at least min, preferably preferred, and a share of
// the surplus if flexible is above 0. A negative flexible leaves the element's own default in
// place.
engine::LayoutElement* Element(engine::GameObject* object, float min, float preferred, float flexible) {
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(min);
    element->SetPreferredHeight(preferred);
    if (flexible >= 0) element->SetFlexibleHeight(flexible);
    return element;
}

using uielements::template_parts::Place;

void Localize(engine::GameObject* labelObject, std::string_view key) {
    labelObject->AddComponent<localization::LocalizedLabelTextFieldV2>()->SetKey(std::string(key));
}

using uielements::template_parts::ChildNamed;

// A kit button whose title shows `key`; its ZellButton is what the menu subscribes.
ZellButton* KitButton(engine::GameObject* parent, const char* kit, const std::string& name, std::string_view key,
                      engine::Vector2 size) {
    // The kit's templates are instantiated by name, which is why Register registers the kit before
    // it hands over the builders.
    engine::GameObject* object = engine::Resources::Instantiate(kit, parent);
    object->SetName(name);
    GameUiKit::Rect(object)->SetSizeDelta(size);
    if (auto* title = ChildNamed(object, "Title")) {
        Localize(title, key);
        // A short button gets a smaller title, which still shrinks to fit a longer word.
        if (auto* label = title->GetComponent<engine::Label>(); label && size.y < 140) {
            // The phone's top bar buttons, 120 high, get titles of 40.8 that may shrink to 28.8.
            // The start buttons are 156 high and keep the kit's own title size.
            label->SetFontSize(size.y * 0.34f);
            label->SetFontSizeMax(size.y * 0.34f);
            label->SetFontSizeMin(size.y * 0.24f);
            label->SetEnableAutoSizing(true);
            label->SetEnableWordWrapping(false);
        }
    }
    return object->GetComponent<ZellButton>();
}

// The number badge on a button's top-right corner.
CounterBadge* Badge(ZellButton* button) {
    engine::GameObject* object = engine::Resources::Instantiate(GameUiKit::Badge, button->gameObject());
    // The badge's centre lies 18 left of and 14 below the corner. At 60 by 60 it therefore sticks
    // out 12 to the right and 16 above the button.
    Place(GameUiKit::Rect(object), {1, 1}, {0.5f, 0.5f}, {-18, -14}, {60, 60});
    return object->GetComponent<CounterBadge>();
}

// The two buttons hang from the bar's left and right ends, 48 in from each. The compact title
// counts on that margin and on pillWidth to find its room, so a change here has to be made in
// PlaceTitleInTheTopBar too.
void BuildTopBar(MainMenuWindowView* view, engine::GameObject* column, const Metrics& m) {
    auto* bar = GameUiKit::Child("TopBar", column);
    Element(bar, m.topBarHeight, m.topBarHeight, 0);
    view->_awardsButton =
        KitButton(bar, GameUiKit::TonalButton, "AwardsButton", "main_menu_awards", {m.pillWidth, m.pillHeight});
    Place(GameUiKit::Rect(view->_awardsButton->gameObject()), {0, 0.5f}, {0, 0.5f}, {48, 0},
          {m.pillWidth, m.pillHeight});
    view->_awardsCounterBadge = Badge(view->_awardsButton.Get());
    view->_settingsButton =
        KitButton(bar, GameUiKit::TonalButton, "SettingsButton", "main_menu_settings", {m.pillWidth, m.pillHeight});
    Place(GameUiKit::Rect(view->_settingsButton->gameObject()), {1, 0.5f}, {1, 0.5f}, {-48, 0},
          {m.pillWidth, m.pillHeight});
    // The settings button carries the count of unread Zendesk messages.
    view->_zendeskCounterBadge = Badge(view->_settingsButton.Get());
}

// The game's mark: a rounded tile in the accent colour with a 3 x 3 grid, a number in the middle.
engine::GameObject* BuildIcon(engine::GameObject* parent, float side) {
    auto* icon = GameUiKit::Child("Icon", parent);
    Place(GameUiKit::Rect(icon), {0.5f, 1}, {0.5f, 1}, {0, -24}, {side, side});
    auto* tile = icon->AddComponent<engine::Image>();
    // The texture is always 128 pixels wide, whatever the side.
    const int pixels = 128;
    auto sprite = engine::SpriteFactory::RoundedRect(pixels, pixels, pixels * 0.23f, engine::Color::White());
    // The same texture and border are wrapped in a second sprite whose pixels per unit depend on
    // the side, 42.7 for a side of 300, so that the rounded corners grow and shrink with the tile.
    tile->SetSprite(engine::Sprite::Create(sprite->texture(), 100.0f * pixels / side, sprite->border()));
    tile->SetType(engine::Image::Type::Sliced);
    tile->SetRaycastTarget(false);
    GameUiKit::Themed(tile, "MainColor");
    // For a side of 300 the cells are 66 wide and start 81 apart, which leaves gaps of 15. The
    // grid covers 2 * 81 + 66 = 228, with 36 free on each side.
    const float cell = side * 0.22f, step = side * 0.27f;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* object = GameUiKit::Child("Cell" + std::to_string(row * 3 + column), icon);
            // Offsets count from the tile's centre, and y points up, hence 1 - row: Cell0 goes to
            // (-81, 81) at the top left, Cell4 to the centre.
            Place(GameUiKit::Rect(object), {0.5f, 0.5f}, {0.5f, 0.5f},
                  {static_cast<float>(column - 1) * step, static_cast<float>(1 - row) * step}, {cell, cell});
            auto* image = object->AddComponent<engine::Image>();
            image->SetRaycastTarget(false);
            const bool middle = row == 1 && column == 1;
            image->SetColor(middle ? engine::Color::White() : engine::Color::Rgba(255, 255, 255, 92));
            // Only the middle cell goes on to get a number.
            if (!middle) continue;
            auto* number = GameUiKit::Child("Number", object);
            GameUiKit::Stretch(number);
            GameUiKit::MakeLabel(number, cell * 0.78f, true, engine::TextAlignment::Center, "MainColor")->SetText("7");
        }
    return icon;
}

// Builds the title in its upright form and hands its parts to the compact layout, which moves them
// later.
void BuildTitle(engine::GameObject* column, const Metrics& m, MainMenuCompactLayout* compact) {
    auto* block = GameUiKit::Child("Title", column);
    compact->title = Element(block, m.titleMin, m.titlePreferred, 0);
    compact->icon = BuildIcon(block, m.iconSide);
    auto* name = GameUiKit::Child("Name", block);
    auto* rect = GameUiKit::Rect(name);
    // The same rect values as in PlaceTitleUpright; the two places have to stay in step.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({-96, m.titleSize * 1.6f});
    rect->SetAnchoredPosition({0, 24});
    auto* label = GameUiKit::MakeLabel(name, m.titleSize, true, engine::TextAlignment::Center, "Label");
    compact->name = rect;
    compact->nameLabel = label;
    // The name stays on one line and shrinks to fit, down to half its size: from 84 to 42 on a
    // phone.
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(m.titleSize * 0.5f);
    label->SetFontSizeMax(m.titleSize);
    Localize(name, "about_app_name");
}

// Where the carousel lays the features' banners: a horizontal strip that scrolls. The carousel
// places and sizes the banners itself and snaps to the edges on tablets.
void BuildBannersArea(MainMenuWindowView* view, engine::GameObject* column, const Metrics& m) {
    auto* area = GameUiKit::Child(MainMenuWindowTemplates::BannersArea, column);
    // The only part with a flexible height, so the strip takes all the column's surplus.
    Element(area, m.bannersMin, m.bannersMin, 1);
    // Invisible, but it gives the strip a surface to touch, so a drag that begins between two
    // banners still scrolls.
    auto* hit = area->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    // Cuts off banners that reach beyond the strip while it scrolls.
    area->AddComponent<engine::RectMask>();
    auto* content = GameUiKit::Child(MainMenuWindowTemplates::BannersContent, area);
    auto* rect = GameUiKit::Rect(content);
    // The content is tied to the strip's left edge over its full height and starts with no width.
    // With the pivot on the left it grows to the right as it is widened.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* scroll = area->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(GameUiKit::Rect(area));
    scroll->SetContent(rect);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    scroll->SetInertia(true);
    auto* scroller = area->AddComponent<zellbanners::BannersScrollController>();
    scroller->_scrollRect = scroll;
    scroller->_snapToEdges = core::ScreenUtils::IsTablet();
    scroll->SetForwardsEvents(true);
    auto* focus = area->AddComponent<zellbanners::SimpleBannerFocusStateController>();
    auto* manager = area->AddComponent<zellbanners::SimpleBannersManager>();
    manager->_scrollController = scroller;
    manager->_focusController = focus;
    view->BannersController()->_bannersManager = manager;
}

// Both button layouts are stretched over the same block, so they overlap and only one of them
// should be active at a time.
engine::GameObject* ButtonsLayout(engine::GameObject* parent, const char* name) {
    auto* layout = GameUiKit::Child(name, parent);
    GameUiKit::Stretch(layout);
    return layout;
}

void BuildStartButtons(MainMenuWindowView* view, engine::GameObject* column, const Metrics& m,
                       MainMenuCompactLayout* compact) {
    auto* block = GameUiKit::Child("StartButtons", column);
    compact->buttons = Element(block, m.buttonsHeight, m.buttonsHeight, 0);
    // The whole block, not a single button, is what ActionSheetAnchorObject returns, so the anchor
    // is the same for either layout.
    view->_startButtonRect = GameUiKit::Rect(block);
    const engine::Vector2 size{m.buttonWidth, 156};

    auto* single = ButtonsLayout(block, "SingleButtonLayout");
    view->_newGameButton = KitButton(single, GameUiKit::PrimaryButton, "NewGameButton", "main_menu_new_game", size);
    // The compact layout doesn't touch this button: centred and 156 high, it fits the block at 460
    // as well as at 220.
    Place(GameUiKit::Rect(view->_newGameButton->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    view->_singleButtonLayout = single;

    auto* two = ButtonsLayout(block, "TwoButtonsLayout");
    view->_continueGameButtons = KitButton(two, GameUiKit::PrimaryButton, "ContinueButton", "main_menu_continue", size);
    // The pivot is the bottom edge, 24 above the middle, and the restart button's is its top edge,
    // 24 below. These are the values Apply sets for the upright layout.
    Place(GameUiKit::Rect(view->_continueGameButtons->gameObject()), {0.5f, 0.5f}, {0.5f, 0}, {0, 24}, size);
    view->_restartGameButton = KitButton(two, GameUiKit::TonalButton, "RestartButton", "main_menu_restart", size);
    Place(GameUiKit::Rect(view->_restartGameButton->gameObject()), {0.5f, 0.5f}, {0.5f, 1}, {0, -24}, size);
    view->_twoButtonsLayout = two;
    compact->continueButton = GameUiKit::Rect(view->_continueGameButtons->gameObject());
    compact->restartButton = GameUiKit::Rect(view->_restartGameButton->gameObject());
    // The view starts with the single button; both layouts are kept in it so that they can be
    // swapped.
    two->SetActive(false);
}

// The tab bar in the elements' points: a child of the safe area drawn three times larger, so
// that it covers the safe area exactly.
void BuildTabBar(MainMenuWindowView* view, engine::GameObject* safeArea) {
    // Behind the bar and below it to the screen's edge, where the safe area leaves a band.
    auto* background = GameUiKit::Child("TabBarSafeArea", safeArea);
    auto* backgroundRect = GameUiKit::Rect(background);
    backgroundRect->SetAnchorMin({0, 0});
    backgroundRect->SetAnchorMax({1, 0});
    // The band hangs by its top edge from the safe area's bottom edge and reaches 600 down, more
    // than it needs to show.
    backgroundRect->SetPivot({0.5f, 1});
    backgroundRect->SetSizeDelta({0, 600});
    backgroundRect->SetAnchoredPosition({0, 0});
    auto* fill = background->AddComponent<engine::Image>();
    fill->SetRaycastTarget(false);
    GameUiKit::Themed(fill, "tab_bar_background");
    view->_tabBarSafeArea = background;

    // Made after the band, so the bar is drawn over it.
    auto* points = GameUiKit::Child("TabBarPoints", safeArea);
    auto* pointsRect = GameUiKit::Rect(points);
    pointsRect->SetAnchorMin({0, 0});
    // A third of the safe area, enlarged three times: on a canvas 1080 wide the rect measures 360
    // points and covers 1080 again. The pivot in the lower left corner keeps that corner in place
    // while the scale is applied.
    pointsRect->SetAnchorMax({1 / kUnitsPerPoint, 1 / kUnitsPerPoint});
    pointsRect->SetPivot({0, 0});
    pointsRect->SetSizeDelta({0, 0});
    pointsRect->SetAnchoredPosition({0, 0});
    pointsRect->SetLocalScale({kUnitsPerPoint, kUnitsPerPoint, 1});

    auto* container = GameUiKit::Child("TabBarContainer", points);
    auto* containerRect = GameUiKit::Rect(container);
    containerRect->SetAnchorMin({0, 0});
    containerRect->SetAnchorMax({1, 0});
    containerRect->SetPivot({0.5f, 0});
    // 56 points are 168 canvas units, the height that BuildView's spacer keeps free in the column.
    containerRect->SetSizeDelta({0, 56});
    containerRect->SetAnchoredPosition({0, 0});
    view->_tabBarContainer = containerRect;
    engine::GameObject* bar =
        engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::TabBar, container);
    view->_tabBarController = bar->GetComponent<uielements::TabBarController>();
    view->_tabBarUnitsScale = kUnitsPerPoint;
}

engine::GameObject* BuildView(bool tablet) {
    const Metrics& m = tablet ? kTablet : kPhone;
    auto* root =
        GameUiKit::Child(tablet ? MainMenuWindowTemplates::ViewTablet : MainMenuWindowTemplates::ViewPhone, nullptr);
    // Stays off until the end, so that no component is enabled with half of its references
    // missing.
    root->SetActive(false);
    GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();
    auto* view = root->AddComponent<MainMenuWindowView>();
    view->_bannersController = root->AddComponent<MainMenuBannersController>();

    // Children are drawn in the order they are made: background, safe area, then the fade on top.
    auto* background = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(background);
    // The page takes every touch, so nothing under it reacts.
    Gradient(background, true);

    auto* safe = GameUiKit::Child("SafeArea", root);
    GameUiKit::Stretch(safe);
    auto* safeArea = safe->AddComponent<ui::SafeAreaContent>();
    view->SetSafeArea(safeArea);
    view->_safeAreas.emplace_back(safeArea);

    auto* column = GameUiKit::Child("Column", safe);
    GameUiKit::Stretch(column);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Spare height isn't spread over all the parts; it goes to the one that asks for it with a
    // flexible height, the banners strip.
    layout->SetChildForceExpandHeight(false);
    // Added inactive-first: it applies its choice once the parts it moves exist.
    column->SetActive(false);
    auto* compact = column->AddComponent<MainMenuCompactLayout>();
    // Must be set before the component is enabled. With the zeros it starts with, the compact
    // placement would divide by an icon side of 0.
    compact->metrics = m;
    BuildTopBar(view, column, m);
    BuildTitle(column, m, compact);
    BuildBannersArea(view, column, m);
    BuildStartButtons(view, column, m, compact);
    auto* spacing = GameUiKit::Child("TabBarSpacing", column);
    // An empty part at the column's end that keeps the start buttons clear of the tab bar, which
    // lies outside the column.
    view->_tabBarSpacing = Element(spacing, 56 * kUnitsPerPoint, 56 * kUnitsPerPoint, 0);
    // The root is still inactive, so the layout's OnEnable runs only with the activation at the
    // end.
    column->SetActive(true);
    BuildTabBar(view, safe);

    // Over everything while the page fades in or out; it never takes a touch.
    auto* fade = GameUiKit::Child("ContentFade", root);
    GameUiKit::Stretch(fade);
    // Painted with the same gradient as the background, so the content seems to fade into the
    // page. It is switched off until it is needed.
    view->_contentFade = Gradient(fade, false);
    fade->SetActive(false);

    root->SetActive(true);
    return root;
}

}  // namespace

// The kit and the shared element templates are registered first, since both builders instantiate
// from them. The view names given here are the ones BuildView puts on its root objects.
void MainMenuWindowTemplates::Register(ui::UiSceneSettings& settings) {
    GameUiKit::Register();
    uielements::UiElementsCompositeTemplates::Register();
    MainMenuWindowController::RegisterReportedScreens();
    ui::RegisterWindow<MainMenuWindowView>(settings, {.phone = [] { return BuildView(false); },
                                                      .tablet = [] { return BuildView(true); },
                                                      .phoneName = ViewPhone,
                                                      .tabletName = ViewTablet});
}

}  // namespace game
