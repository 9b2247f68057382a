/*
 * Builds the awards window's object trees in code and registers the finished builders under
 * template names. Small helpers make one themed shape, label or button each; the row, cell, tab
 * and screen builders combine them and fill in the fields of the view components they attach.
 * Rows, cells and tabs refer to one another by template name, not by pointer, so a name stored in
 * a field must match one registered in RegisterElements. Register runs RegisterElements and then
 * adds the window itself, with separate phone and tablet builders. Many parts are left disabled or
 * inactive, so a fresh tree shows little until its components are given data.
 */
#include "modules/awards/Templates/AwardsTemplates.hpp"

#include <optional>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/awards/UI/Rows/EmptyRetryRows.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/awards/UI/Skeletons/AwardSkeletons.hpp"
#include "modules/awards/UI/Skeletons/SkeletonsCellController.hpp"
#include "modules/awards/UI/Tabs/AwardsTabs.hpp"
#include "modules/awards/UI/Tabs/AwardsTabsViewers.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace awards {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using localization::ProjectFontStyle;
using namespace uielements::template_parts;
using T = AwardsTemplates;

// Drawn shapes are made at three pixels per point, the phone's density.
constexpr float kPixelsPerPoint = 3;

// Makes an owning string from a template name, since the names are kept in component fields and
// passed to the registry.
std::string Name(std::string_view name) { return std::string(name); }

// Puts the theme component on the graphic's own object and points it back at that graphic. The
// colour a helper sets beforehand is therefore just the starting one for graphics that have a key.
void Themed(engine::Graphic* graphic, std::string_view key) {
    auto* themed = graphic->gameObject()->AddComponent<themes::ThemedColorCommon>();
    themed->SetKey(std::string(key));
    themed->SetGraphic(graphic);
    themed->SetUseAlpha(true);
}

// The radius is in points, and the shape is drawn at kPixelsPerPoint: a radius of 22 takes 66
// pixels. Without a key no theme component is added and the given colour stays until other code
// changes it.
engine::Image* Rounded(GameObject* object, float radius, Color color, std::optional<std::string_view> key = {}) {
    auto* image = DenseRounded(object, radius, color, kPixelsPerPoint);
    if (key) Themed(image, *key);
    return image;
}

engine::Image* Disc(GameObject* object, float diameter, Color color, std::optional<std::string_view> key = {}) {
    auto* image = DenseDisc(object, diameter, color, kPixelsPerPoint);
    if (key) Themed(image, *key);
    return image;
}

// Unlike Rounded and Disc this takes no colour, so a ring made without a key keeps whatever colour
// DenseRing gives it.
engine::Image* Ring(GameObject* object, float diameter, float thickness, std::optional<std::string_view> key = {}) {
    auto* image = DenseRing(object, diameter, thickness, kPixelsPerPoint);
    if (key) Themed(image, *key);
    return image;
}

// A plain rectangle with no sprite set. It ignores the pointer by default, so shines and
// separators don't swallow taps or drags; callers that want a hit area pass a clear colour and
// switch the raycast target back on.
engine::Image* Fill(GameObject* object, Color color, std::optional<std::string_view> key = {}) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    if (key) Themed(image, *key);
    return image;
}

// For labels whose text is set later by a view: no localization key is stored here, unlike in
// KeyLabel. The font component is handed out through the optional pointer so that a row can keep
// it; with a null pointer it is still added to the object.
engine::Label* MakeLabel(GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                         ProjectFontStyle style, std::optional<std::string_view> key = {},
                         localization::LocalizedLabelFont** font = nullptr) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    if (key) Themed(label, *key);
    auto* localized = TemplateFont(object, style);
    if (font) *font = localized;
    return label;
}

// A label that shows the text of a localization key.
engine::Label* KeyLabel(GameObject* object, std::string key, float size, bool bold, engine::TextAlignment alignment,
                        ProjectFontStyle style, std::optional<std::string_view> colorKey) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    if (colorKey) Themed(label, *colorKey);
    auto* text = object->AddComponent<localization::LocalizedLabelTextField>();
    text->Key = std::move(key);
    text->FontStyle = style;
    // The size given to PlainLabel is meant to hold, so the style is not allowed to replace the
    // label's settings. The crown's rank label turns the same flag on for the opposite reason.
    text->NeedUpdateFontStyleSettings = false;
    return label;
}

// The button sits on the given object, but the target graphic is what must receive the pointer, so
// callers make sure that its raycast target is on.
engine::Button* MakeButton(GameObject* object, engine::Graphic* target) {
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    return button;
}

// A shine that runs across a placeholder shape.
engine::Image* Shine(GameObject* shape, float height) {
    GameObject* shine = Child("Shine", shape);
    // Anchored to the middle of the shape's left edge, so the strip's horizontal position is
    // measured from that edge. The skeletons' From and To values rely on this.
    Place(shine, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, height});
    return Fill(shine, Color::White());
}

// ---- rows ------------------------------------------------------------------------------------

GameObject* BuildHeaderRow() {
    GameObject* root = Root(T::HeaderRow);
    Band(root, true, 0, 28);
    auto* row = root->AddComponent<AwardsTabHeaderRow>();
    localization::LocalizedLabelFont* font = nullptr;
    row->_label = MakeLabel(root, 22, true, engine::TextAlignment::Left, ProjectFontStyle::Title2Bold, "Label", &font);
    row->_font = font;
    return root;
}

// Just 16 points of empty height with its row component; it has no graphics of its own.
GameObject* BuildSpaceRow() {
    GameObject* root = Root(T::SpaceRow);
    Band(root, true, 0, 16);
    root->AddComponent<AwardsTabSpaceRow>();
    return root;
}

// The block of both plain rows: an icon in the space above the texts, a title and a description.
void BuildCentralBlock(AwardsCentralBlockRow& row, GameObject* root, std::string_view iconKey, bool retry) {
    GameObject* block = Child("CentralBlock", root);
    Band(block, true, 0, 200);
    // Stored before anything else is added, because BuildRetryRow hangs its button on this block
    // once the function returns.
    row._centralBlock = Rect(block);
    GameObject* icon = Child("Icon", block);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -8}, {64, 64});
    if (retry) Ring(icon, 64, 6, iconKey);
    else Disc(icon, 64, Color::White(), iconKey);
    GameObject* title = Child("Title", block);
    // The offset is read from the row's own field rather than written as a number, so the template
    // starts out in agreement with the space the row reserves above its text.
    Band(title, true, -row._spaceBeforeText, 24);
    localization::LocalizedLabelFont* titleFont = nullptr;
    localization::LocalizedLabelFont* descriptionFont = nullptr;
    // The retry row gets labels without a key and keeps their font components, so both text and
    // style can be changed at run time. The empty row has fixed texts, and its two font pointers
    // stay null.
    if (retry) {
        row._title =
            MakeLabel(title, 20, true, engine::TextAlignment::Top, ProjectFontStyle::Title3Bold, "Label", &titleFont);
    } else {
        row._title = KeyLabel(title, "awards_empty_title", 20, true, engine::TextAlignment::Top,
                              ProjectFontStyle::Title3Bold, "Label");
    }
    GameObject* description = Child("Description", block);
    Band(description, true, 0, 20);
    if (retry) {
        row._description = MakeLabel(description, 15, false, engine::TextAlignment::Top, ProjectFontStyle::BodyDefault,
                                     "Label2", &descriptionFont);
    } else {
        row._description = KeyLabel(description, "awards_empty_desc", 15, false, engine::TextAlignment::Top,
                                    ProjectFontStyle::BodyDefault, "Label2");
    }
    // The font fields exist on RetryRowView and not on the shared base, hence the cast. For an
    // EmptyRowView it gives null and nothing is stored. The retry flag and the row's type must
    // agree: a RetryRowView built with retry false would receive two null fonts.
    if (auto* retryRow = dynamic_cast<RetryRowView*>(&row)) {
        retryRow->_titleFont = titleFont;
        retryRow->_descriptionFont = descriptionFont;
    }
}

GameObject* BuildEmptyRow() {
    GameObject* root = Root(T::EmptyRow);
    Band(root, true, 0, 400);
    auto* row = root->AddComponent<EmptyRowView>();
    BuildCentralBlock(*row, root, "awards_events_empty_icon", false);
    return root;
}

GameObject* BuildRetryRow() {
    GameObject* root = Root(T::RetryRow);
    Band(root, true, 0, 400);
    auto* row = root->AddComponent<RetryRowView>();
    // The row keeps its own rectangle as well as those of its two contents. RetryContent and
    // LoaderContent both stretch over the same root, so they are alternatives that share one area.
    row->_rectTransform = Rect(root);
    GameObject* retry = Child("RetryContent", root);
    Stretch(retry);
    row->_retryContent = Rect(retry);
    // Has to run before the button is made, since it fills in _centralBlock, the button's parent.
    // The block goes under RetryContent rather than the root, so hiding that content hides icon,
    // texts and button together.
    BuildCentralBlock(*row, retry, "awards_screen_loader_icon", true);
    // The block's button, under its texts.
    GameObject* button = Child("RetryButton", row->_centralBlock->gameObject());
    RectTransform* buttonRect = Place(button, {0.5f, 1}, {0.5f, 1}, {0, -160}, {180, 44});
    // The radius is half of the button's 44 point height, which gives fully round ends. Changing
    // one without the other loses the pill shape.
    auto* background = Rounded(button, 22, Color::White(), "awards_try_again");
    background->SetRaycastTarget(true);
    row->_retryButton = MakeButton(button, background);
    row->_retryButtonRect = buttonRect;
    GameObject* caption = Child("Caption", button);
    Stretch(caption);
    KeyLabel(caption, "awards_try_again", 17, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold,
             "awards_try_again_text");

    GameObject* loader = Child("LoaderContent", root);
    Stretch(loader);
    row->_loaderContent = Rect(loader);
    GameObject* spinner = Child("Loader", loader);
    // The pivot is the spinner's centre, so turning it spins it in place. At 40 points across and
    // centred 140 below the top it covers 120 to 160, leaving 10 points before the text at 170.
    Place(spinner, {0.5f, 1}, {0.5f, 0.5f}, {0, -140}, {40, 40});
    Ring(spinner, 40, 4, "awards_screen_loader_icon");
    GameObject* text = Child("LoaderText", loader);
    Band(text, true, -170, 24, 16);
    KeyLabel(text, "common_loading", 15, false, engine::TextAlignment::Top, ProjectFontStyle::BodyDefault,
             "awards_screen_loader_text");
    // The row starts in its retry state. Without this the spinner and the loading text would be
    // drawn in the same area as the message and the button.
    loader->SetActive(false);
    return root;
}

// ---- cells -----------------------------------------------------------------------------------

// The placeholders of a cell: the image's shape with its shine and the texts' bars, and the
// no-network icon over them.
SkeletonsCellController* BuildSkeletons(GameObject* cell, RectTransform* iconArea, Vector2 iconSize, float textsTop,
                                        bool event) {
    auto* controller = cell->AddComponent<SkeletonsCellController>();
    // Parented to the icon area, not to the cell, so the placeholder keeps the same centre as the
    // real picture.
    GameObject* shape = Child("IconSkeleton", iconArea->gameObject());
    Place(shape, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, iconSize);
    auto* shapeImage = Rounded(shape, 16, Color::White());
    // The shape, its mask and its shine all start disabled, and the text bars start inactive, so a
    // new cell shows no placeholder until its skeletons are started.
    shapeImage->SetEnabled(false);
    AwardSkeletonMainIcon* main = nullptr;
    // Event cells use a derived component that also carries a size, equal to the 80 x 80 iconSize
    // their builder passes in. Both kinds are then filled in through the base pointer, so the
    // settings below apply to either.
    if (event) {
        auto* eventIcon = shape->AddComponent<AwardSkeletonMainIconEvent>();
        eventIcon->Size = {80, 80};
        main = eventIcon;
    } else {
        main = shape->AddComponent<AwardSkeletonMainIcon>();
    }
    main->Background = shapeImage;
    // Taken from the image that Rounded has just drawn, so the shape must be created first.
    // Keeping the sprite apart from Background leaves it available even if the image is later
    // given another one.
    main->PlaceholderSprite = shapeImage->sprite();
    main->MaskComponent = shape->AddComponent<engine::Mask>();
    main->MaskComponent->SetEnabled(false);
    main->ImgMove = Shine(shape, iconSize.y);
    main->ImgMove->SetEnabled(false);
    // The run starts one picture width left of the shape's edge and ends two widths right of it.
    // For a 72 point icon that is -72 to 144, and for an 80 point one -80 to 160; the 24 point
    // strip is fully outside the shape at both ends.
    main->From = -iconSize.x;
    main->To = iconSize.x * 2;
    main->Duration = 1.1f;
    main->Delay = 0;

    GameObject* texts = Child("TextSkeleton", cell);
    Band(texts, true, -textsTop, 30, 12);
    auto* textSkeleton = texts->AddComponent<AwardSkeletonTexts>();
    GameObject* bars = Child("Bars", texts);
    Stretch(bars);
    // Clips the shine to the bars' rectangle. The picture uses a Mask instead, because there the
    // shine must follow the rounded shape.
    bars->AddComponent<engine::RectMask>();
    GameObject* first = Child("Bar1", bars);
    Band(first, true, 0, 12, 8);
    // Only the first bar is handed to the component as its Background, and it has no theme key.
    // The second bar takes its colour from the theme instead.
    textSkeleton->Background = Rounded(first, 6, Color::White());
    GameObject* second = Child("Bar2", bars);
    Band(second, true, -18, 10, 22);
    Rounded(second, 5, Color::White(), "awards_cell_skeleton");
    textSkeleton->ImgMove = Shine(bars, 30);
    textSkeleton->ImgMove->SetEnabled(false);
    textSkeleton->Root = bars;
    textSkeleton->From = -40;
    textSkeleton->To = 160;
    textSkeleton->Duration = 1.1f;
    // Both skeletons last 1.1, so this offset against the picture's delay of 0 is what sets the
    // two shines apart.
    textSkeleton->Delay = 0.15f;
    bars->SetActive(false);

    GameObject* noWifi = Child("NoWifi", iconArea->gameObject());
    Place(noWifi, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {28, 28});
    controller->NoWifiIcon = Ring(noWifi, 28, 4);
    controller->NoWifiIcon->SetEnabled(false);
    // The controller works on the abstract type, so it handles picture and texts alike. A further
    // placeholder has to be added to this list to be driven along with them.
    controller->Skeletons = {engine::Ref<AwardSkeletonAbstract>(main),
                             engine::Ref<AwardSkeletonAbstract>(textSkeleton)};
    return controller;
}

GameObject* BuildChallengeCell() {
    GameObject* root = Root(T::ChallengeCell);
    RectTransform* rect = Rect(root);
    // Anchored along the parent's left edge from bottom to top: the width is fixed at 100, while
    // the zero height delta makes the cell as tall as the row's content area.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({100, 0});
    auto* cell = root->AddComponent<ChallengeCellView>();
    // The whole cell is the tap target.
    auto* catcher = Fill(root, Color::Clear());
    catcher->SetRaycastTarget(true);
    cell->_button = MakeButton(root, catcher);
    // The button's target is fully transparent, so the usual press and highlight transitions are
    // turned off.
    cell->_button->SetTransition(engine::Selectable::Transition::None);

    GameObject* iconArea = Child("IconArea", root);
    // The vertical numbers build on one another: the picture area starts at 12 and is 72 high, so
    // it ends at 84; the texts start at 88 and their placeholder at 92. Move them together.
    RectTransform* iconRect = Band(iconArea, true, -12, 72);
    GameObject* icon = Child("Icon", iconArea);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    cell->_icon = icon->AddComponent<engine::Image>();
    cell->_icon->SetRaycastTarget(false);
    // The component is disabled rather than the object, so no blank white square shows before a
    // sprite is set, while the object keeps its place in the layout.
    cell->_icon->SetEnabled(false);
    GameObject* completed = Child("CompletedIcon", iconArea);
    // Centred 26 right and 26 down from the picture's centre. The badge is 22 across, so it covers
    // 15 to 37 on each axis and passes the 72 point picture's edge, at 36, by one point.
    Place(completed, {0.5f, 0.5f}, {0.5f, 0.5f}, {26, -26}, {22, 22});
    cell->_completedIcon = Disc(completed, 22, Color::White());
    cell->_completedIcon->SetEnabled(false);
    // A child of the badge, so it moves with it, but its image is enabled separately: enabling
    // _completedIcon alone doesn't show the mark.
    GameObject* mark = Child("CompletedMark", completed);
    Place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    cell->_completedMark = Disc(mark, 10, Color::White());
    cell->_completedMark->SetEnabled(false);
    cell->_skeletons = BuildSkeletons(root, iconRect, {72, 72}, 92, false);

    GameObject* texts = Child("Texts", root);
    Band(texts, true, -88, 72);
    GameObject* title = Child("Title", texts);
    Band(title, true, 0, 20, 4);
    cell->_title = MakeLabel(title, 15, true, engine::TextAlignment::Top, ProjectFontStyle::BodyBold);
    // A title has one line of 20 points, so long names end in an ellipsis instead of wrapping down
    // onto the progress line.
    cell->_title->SetEnableWordWrapping(false);
    cell->_title->SetOverflowMode(engine::TextOverflow::Ellipsis);
    cell->_title->SetEnabled(false);
    GameObject* progress = Child("ProgressLabel", texts);
    // The starting place comes from the cell's own field for the in-progress state, which keeps
    // the template and the view from drifting apart.
    Place(progress, {0.5f, 1}, {0.5f, 1}, cell->_progressPositionInProgress, {96, 18});
    cell->_progressLabel =
        MakeLabel(progress, 13, false, engine::TextAlignment::Top, ProjectFontStyle::FootnoteDefault);
    cell->_progressLabel->SetEnabled(false);
    GameObject* bar = Child("ProgressBar", texts);
    Place(bar, {0.5f, 1}, {0.5f, 1}, {0, -28}, {64, 6});
    auto* progressBar = bar->AddComponent<ProgressBar>();
    progressBar->_parent = Rect(bar);
    progressBar->_background = Rounded(bar, 3, Color::White());
    GameObject* line = Child("Line", bar);
    // Pinned to the bar's left edge over its full height with zero width, so widening it makes the
    // line grow to the right from an empty bar.
    Span(line, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    progressBar->_progressLine = Rounded(line, 3, Color::White());
    // Equal to the bar's height and twice the corner radius of 3, so the shortest line is a full
    // circle; anything narrower would squash the rounded ends.
    progressBar->_minimalSize = 6;
    cell->_progressBar = progressBar;
    cell->_progressBarObject = bar;
    // The whole object is switched off here, unlike the labels, so background and line disappear
    // together; _progressBarObject is kept for switching it back.
    bar->SetActive(false);
    return root;
}

constexpr float kCrownSide = 28;
// Measured from the medal's top right corner to the crown's centre. With a side of 28 the crown
// spans 10 points inside to 18 outside horizontally, and 21 below to 7 above vertically. Those 7
// points fit in the 8 point margin over the event cell's picture, so a larger side or a higher
// offset would cross the cell's top.
constexpr Vector2 kCrownCornerOffset{4, -7};

GameObject* BuildCrown() {
    GameObject* root = Root(T::EventCrown);
    // In the medal's upper right corner, outside the round picture (a medal fills the width of
    // its 77 x 100 box) and inside the cell's top margin, so it neither hides the medal nor
    // reaches the title under it.
    Place(root, {1, 1}, {0.5f, 0.5f}, {kCrownCornerOffset.x, kCrownCornerOffset.y}, {kCrownSide, kCrownSide});
    auto* crown = root->AddComponent<EventCellCrownView>();
    // The view holds its own object besides the image, so picture and rank, which is a child, can
    // be shown or hidden as one.
    crown->_root = root;
    crown->_crownImage = root->AddComponent<engine::Image>();
    crown->_crownImage->SetRaycastTarget(false);
    GameObject* rank = Child("Rank", root);
    // The text area's top is lowered by 6, which moves the centred number 3 points down from the
    // middle of the crown.
    Stretch(rank, {0, 0}, {0, -6});
    localization::LocalizedLabelFont* font = nullptr;
    crown->_rankLabel =
        MakeLabel(rank, 12, true, engine::TextAlignment::Center, EventCellCrownView::DefaultNumberStyle, {}, &font);
    crown->_rankLabel->SetEnableWordWrapping(false);
    // The rank's size follows its style: small ranks large, three digits smaller.
    font->NeedUpdateFontStyleSettings = true;
    crown->_rankFont = font;
    return root;
}

GameObject* BuildEventCell() {
    GameObject* root = Root(T::EventCell);
    RectTransform* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({100, 0});
    auto* cell = root->AddComponent<EventCellView>();
    // Only the crown's template name is stored; no crown is created with the cell.
    cell->_crownTemplate = Name(T::EventCrown);
    GameObject* iconArea = Child("IconArea", root);
    RectTransform* iconRect = Band(iconArea, true, -8, 100);
    GameObject* icon = Child("Icon", iconArea);
    // The medal's box is the view's _medalSize, while the placeholder made below is a square of 80
    // x 80. A change to the medal size doesn't carry over to the skeleton.
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cell->_medalSize);
    cell->_icon = icon->AddComponent<engine::Image>();
    cell->_icon->SetRaycastTarget(false);
    cell->_icon->SetEnabled(false);
    cell->_skeletons = BuildSkeletons(root, iconRect, {80, 80}, 116, true);

    GameObject* title = Child("Title", root);
    // The picture area ends at 8 + 100 = 108, so the title begins 6 points under it. Its 36 points
    // end at 150, and wrapping is left as MakeLabel sets it, unlike in the challenge cell.
    Band(title, true, -114, 36, 2);
    localization::LocalizedLabelFont* font = nullptr;
    cell->_title = MakeLabel(title, 14, true, engine::TextAlignment::Top, ProjectFontStyle::SubheadlineBold, {}, &font);
    cell->_title->SetEnabled(false);
    cell->_titleFont = font;
    GameObject* date = Child("Date", root);
    // Anchored to the cell's bottom, so it follows the row's height instead of the title. It is
    // 110 wide in a 100 point cell, reaching 5 points past each side, and wrapping is off so the
    // date stays on one line.
    Place(date, {0.5f, 0}, {0.5f, 0}, {0, 8}, {110, 18});
    cell->_dateLabel = MakeLabel(date, 12, false, engine::TextAlignment::Center, ProjectFontStyle::FootnoteDefault);
    cell->_dateLabel->SetEnableWordWrapping(false);
    cell->_dateLabel->SetEnabled(false);
    return root;
}

// Shared by both kinds of row. TRow must have _cellTemplate, _height and _contentParent; the row
// gets an empty container for its cells and the name of the template to fill it with.
template <class TRow>
GameObject* BuildCellsRow(std::string_view name, std::string_view cell, float height, bool gradient) {
    GameObject* root = Root(name);
    Band(root, true, 0, height);
    auto* row = root->AddComponent<TRow>();
    row->_cellTemplate = Name(cell);
    // The same value sizes the rectangle above, so the height the row reports and the one it is
    // drawn with can't differ at the start.
    row->_height = height;
    if (gradient) {
        // A soft band behind the cups, inset from the sides.
        GameObject* band = Child("Background", root);
        Stretch(band, {12, 4}, {-12, -4});
        auto* image = Rounded(band, 18, Color::White());
        // The field _gradient is named only in the ChallengeRowView instance, so other row types
        // compile without having it. They would get the band but no gradient component.
        if constexpr (std::is_same_v<TRow, ChallengeRowView>) {
            auto* fade = band->AddComponent<uielements::UIGradient>();
            // The first colour at the top, the second at the bottom.
            fade->m_angle = 0;
            row->_gradient = fade;
        }
        (void)image;
    }
    GameObject* cells = Child("Cells", root);
    Stretch(cells);
    row->_contentParent = cells->transform();
    return root;
}

// ---- tabs ------------------------------------------------------------------------------------

template <class TTab>
GameObject* BuildTab(std::string_view name) {
    GameObject* root = Root(name);
    RectTransform* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    // The pivot is at the top left, so position and width changes are measured from that corner.
    // The width of 360 is a starting value; the zero height delta makes the tab fill its parent
    // vertically.
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({360, 0});
    auto* tab = root->AddComponent<TTab>();
    tab->_rect = rect;
    tab->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    // The tab keeps names for the four row kinds that both tabs share. The template for its own
    // cell row differs by type and is set in RegisterElements after this function returns.
    tab->_headerRowTemplate = Name(T::HeaderRow);
    tab->_spaceRowTemplate = Name(T::SpaceRow);
    tab->_emptyRowTemplate = Name(T::EmptyRow);
    tab->_retryRowTemplate = Name(T::RetryRow);
    tab->_offsetsPhone = {8, 8, 0, 0};
    tab->_offsetsTablet = {16, 16, 0, 0};
    tab->_space = 4;

    GameObject* list = Child("List", root);
    RectTransform* listRect = Stretch(list);
    // What the pointer grabs between the rows.
    Fill(list, Color::Clear())->SetRaycastTarget(true);
    list->AddComponent<engine::RectMask>();
    GameObject* content = Child("Content", list);
    // Stretched across the list and hung from its top with zero height, so added rows extend the
    // content downwards.
    RectTransform* contentRect = Span(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    // Rows keep the heights they were built with, such as 28 for a header and 400 for an empty
    // row, instead of being resized or stretched to fill the column.
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    auto* scroll = list->AddComponent<ZellScrollV2>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(listRect);
    tab->_scroll = scroll;
    return root;
}

// ---- screen ----------------------------------------------------------------------------------

struct HeaderParts {
    // Plain pointers into the header's tree, which doesn't belong to this struct. BuildScreen
    // passes the panel to the screen and both buttons to the content.
    AwardsHeaderPanel* panel;
    engine::Button* back;
    engine::Button* done;
};

HeaderParts BuildHeader(GameObject* parent) {
    GameObject* header = Child("Header", parent);
    Band(header, true, 0, 56);
    auto* panel = header->AddComponent<AwardsHeaderPanel>();
    GameObject* title = Child("Title", header);
    Stretch(title, {96, 0}, {-96, 0});
    KeyLabel(title, "main_menu_awards", 20, true, engine::TextAlignment::Center, ProjectFontStyle::HeadlineBold,
             "Label");

    // Anchor and pivot are the same point for either button, so x is the gap between matching
    // edges: 12 leaves 12 points on the left, and -12 the same on the right. The clear image gives
    // a tap area of 88 x 44, larger than the caption's text.
    auto textButton = [&](const char* name, std::string key, Vector2 anchor, Vector2 pivot, float x,
                          engine::TextAlignment alignment) {
        GameObject* object = Child(name, header);
        Place(object, anchor, pivot, {x, 0}, {88, 44});
        auto* catcher = Fill(object, Color::Clear());
        catcher->SetRaycastTarget(true);
        auto* button = MakeButton(object, catcher);
        GameObject* caption = Child("Caption", object);
        Stretch(caption);
        KeyLabel(caption, std::move(key), 17, true, alignment, ProjectFontStyle::BodyBold, "MainColor");
        return button;
    };
    engine::Button* back =
        textButton("BackButton", "common_back", {0, 0.5f}, {0, 0.5f}, 12, engine::TextAlignment::Left);
    engine::Button* done =
        textButton("DoneButton", "common_done", {1, 0.5f}, {1, 0.5f}, -12, engine::TextAlignment::Right);
    // The panel stores the objects, not the Button components, so it can show or hide a button
    // with its caption.
    panel->_backButton = back->gameObject();
    panel->_doneButton = done->gameObject();
    return {panel, back, done};
}

// The body under a header: the segmented control, its separator, the tabs' page strip and the
// toast. Returns the content component.
AwardsWindowContent* BuildBody(GameObject* body, ui::SafeAreaContent* safeArea) {
    auto* content = body->AddComponent<AwardsWindowContent>();
    // Null on tablets, where BuildScreen makes no safe area component. The same pointer goes to
    // the tabs viewer below, so code using either field must allow for null.
    content->_safeArea = safeArea;

    GameObject* segmentedHolder = Child("Segmented", body);
    Band(segmentedHolder, true, 0, 44, 16);
    GameObject* segmented =
        engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::SegmentedControlsV2, segmentedHolder);
    // Stretches the control across its holder but keeps the height its own template came with,
    // moved 2 points below the middle.
    Span(segmented, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -2}, {0, Rect(segmented)->sizeDelta().y});
    content->_segmented = segmented->GetComponent<uielements::SegmentedControlsV2>();
    content->_segmentedObject = segmentedHolder;

    GameObject* pages = Child("Pages", body);
    RectTransform* pagesRect = Stretch(pages);
    Fill(pages, Color::Clear())->SetRaycastTarget(true);
    // The strip holds the tabs side by side and is moved sideways, so whatever lies outside the
    // visible page must be clipped.
    pages->AddComponent<engine::RectMask>();
    GameObject* strip = Child("Strip", pages);
    RectTransform* stripRect = Span(strip, {0, 0}, {0, 1}, {0, 1}, {0, 0}, {360, 0});
    auto* scroll = pages->AddComponent<engine::ScrollRect>();
    scroll->SetContent(stripRect);
    scroll->SetViewport(pagesRect);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Without inertia the scroll rect doesn't carry the strip on after a release. PagesViewer is
    // given the same strip and the drag listener, so it can place the pages without working
    // against leftover speed.
    scroll->SetInertia(false);
    auto* listener = pages->AddComponent<AwardsDragListener>();
    auto* pager = pages->AddComponent<PagesViewer>();
    pager->_contentRoot = stripRect;
    // One listener is shared by the pager and the tabs viewer, so both follow the same drag.
    pager->_dragListener = listener;
    auto* viewer = pages->AddComponent<AwardsTabsViewer>();
    viewer->_rootRt = pagesRect;
    viewer->_parent = strip->transform();
    viewer->_tabChallenges = Name(T::TabChallenges);
    viewer->_tabEvents = Name(T::TabEvents);
    viewer->_pagesViewer = pager;
    viewer->_scrollRect = scroll;
    viewer->_dragListener = listener;
    viewer->_safeArea = safeArea;
    content->_viewer = viewer;
    content->_viewerRect = pagesRect;

    GameObject* separator = Child("Separator", body);
    Band(separator, true, 0, 0.5f);
    Fill(separator, Color::White(), "awards_standard_separator_line");
    content->_separator = Rect(separator);

    GameObject* toast = engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::Toast, body);
    auto* toastView = toast->GetComponent<uielements::ToastController>();
    toastView->Rect()->SetAnchoredPosition({0, -8});
    // Created in advance and hidden, so the content component can hold a fixed reference to it.
    toast->SetActive(false);
    content->_toast = toastView;
    return content;
}

GameObject* BuildScreen(bool tablet) {
    GameObject* root = GameObject::Create(Name(tablet ? T::ScreenTablet : T::ScreenPhone));
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* screen = root->AddComponent<AwardsScreenVc>();
    screen->SetIsStatusBar(true);
    // Everything visible goes under this layer, whose scale differs between tablet and phone;
    // sizes in the builders can then be given in points for both.
    GameObject* points = Points(root, tablet ? T::TabletUnitsPerPoint : T::UnitsPerPoint);

    GameObject* panel = nullptr;
    if (tablet) {
        // A popup: the menu dimmed behind a centred card.
        GameObject* dim = Child("Dim", points);
        Stretch(dim);
        Fill(dim, Color::Rgba(0, 0, 0, 90))->SetRaycastTarget(true);
        panel = Child("Panel", points);
        Stretch(panel, {24, 24}, {-24, -24});
        Rounded(panel, 20, Color::White(), "Background")->SetRaycastTarget(true);
        // Keeps the lists and the page strip inside the card while they scroll.
        panel->AddComponent<engine::RectMask>();
    } else {
        GameObject* background = Child("Background", points);
        Stretch(background);
        Fill(background, Color::White(), "Background")->SetRaycastTarget(true);
        // On phones there is no card: the safe area hangs directly on the points layer, beside the
        // background, which still reaches the screen's edges.
        panel = points;
    }
    GameObject* safe = Child("SafeArea", panel);
    Stretch(safe);
    ui::SafeAreaContent* safeArea = nullptr;
    if (!tablet) {
        safeArea = safe->AddComponent<ui::SafeAreaContent>();
        // The lists run under the home indicator: only the top edge moves in.
        safeArea->SetIgnoreBottom(true);
        screen->SetSafeArea(safeArea);
    }
    HeaderParts header = BuildHeader(safe);
    GameObject* body = Child("Body", safe);
    // The top inset equals the header's height of 56, so the body starts right under it. The two
    // numbers must change together.
    Stretch(body, {0, 0}, {0, -56});
    AwardsWindowContent* content = BuildBody(body, safeArea);
    // Back and done are both close buttons to the content; which of them is visible is a matter
    // for the header panel, which holds the same two objects.
    content->_closeButtons = {engine::Ref<engine::Button>(header.back), engine::Ref<engine::Button>(header.done)};
    screen->_header = header.panel;
    screen->_content = content;
    // Last step, once all references are set: the screen is returned hidden and has to be
    // activated by whoever shows it.
    root->SetActive(false);
    return root;
}

// The island panel: inset tabs stacked over a background that follows the current list.
GameObject* BuildInnerTabletContent() {
    GameObject* root = Root(T::InnerTabletContent);
    Stretch(root);
    auto* content = root->AddComponent<AwardsWindowContentInnerTablet>();
    GameObject* background = Child("IslandBackground", root);
    RectTransform* backgroundRect = Place(background, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    // Place has set a zero width and a point anchor; spreading the anchors from 0 to 1 turns that
    // zero into full width. The height of 200 remains as a starting value.
    backgroundRect->SetAnchorMin({0, 1});
    backgroundRect->SetAnchorMax({1, 1});
    auto* island = Rounded(background, 20, Color::White(), "awards_inner_bg");
    content->_innerBackground = backgroundRect;
    GameObject* inner = Child("Inner", root);
    RectTransform* innerRect = Stretch(inner);
    content->_innerContent = innerRect;

    GameObject* segmentedHolder = Child("Segmented", inner);
    Band(segmentedHolder, true, -8, 44, 16);
    GameObject* segmented =
        engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::SegmentedControlsV2, segmentedHolder);
    RectTransform* segmentedRect = Rect(segmented);
    segmentedRect->SetAnchorMin({0, 0.5f});
    segmentedRect->SetAnchorMax({1, 0.5f});
    // A zero width delta fills the holder between the new anchors, and the height is read back
    // from the template so that it is kept.
    segmentedRect->SetSizeDelta({0, segmentedRect->sizeDelta().y});
    content->_segmented = segmented->GetComponent<uielements::SegmentedControlsV2>();
    content->_segmentedObject = segmentedHolder;
    GameObject* separator = Child("Separator", inner);
    // The segmented control's holder covers 8 to 52, so the line at 60 leaves 8 points under it,
    // the same as above it.
    Band(separator, true, -60, 0.5f, 16);
    Fill(separator, Color::White(), "awards_standard_separator_line");
    content->_separator = Rect(separator);

    GameObject* tabs = Child("Tabs", inner);
    RectTransform* tabsRect = Stretch(tabs);
    auto* viewer = tabs->AddComponent<AwardsTabsViewerInnerTablet>();
    viewer->_rootRt = tabsRect;
    viewer->_parent = tabs->transform();
    viewer->_tabChallenges = Name(T::TabChallenges);
    viewer->_tabEvents = Name(T::TabEvents);
    // The viewer gets the image and the content its rectangle: two handles on one object, so a
    // change through either affects the same background.
    viewer->_background = island;
    viewer->_offsetWithSegmented = 60;
    content->_viewer = viewer;
    content->_viewerRect = tabsRect;
    // Must match _offsetWithSegmented and the separator's position, all 60. If they differ, the
    // lists start above or below the line. The minus sign is there because y points up.
    content->_viewerOffsetWithSegmented = {0, -60};

    GameObject* toast = engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::Toast, root);
    toast->SetActive(false);
    content->_toast = toast->GetComponent<uielements::ToastController>();
    return root;
}

}  // namespace

// The shared templates are registered first, because the window body and the inner tablet panel
// instantiate SegmentedControlsV2 and Toast by name. This can be called without Register when the
// rows, tabs or inner panel are needed but the window isn't.
void AwardsTemplates::RegisterElements() {
    uielements::UiElementsCompositeTemplates::Register();
    using engine::Resources;
    Resources::RegisterTemplate(Name(HeaderRow), BuildHeaderRow);
    Resources::RegisterTemplate(Name(SpaceRow), BuildSpaceRow);
    Resources::RegisterTemplate(Name(EmptyRow), BuildEmptyRow);
    Resources::RegisterTemplate(Name(RetryRow), BuildRetryRow);
    Resources::RegisterTemplate(Name(ChallengeCell), BuildChallengeCell);
    Resources::RegisterTemplate(Name(EventCell), BuildEventCell);
    Resources::RegisterTemplate(Name(EventCrown), BuildCrown);
    Resources::RegisterTemplate(Name(ChallengeRow), [] {
        return BuildCellsRow<ChallengeRowView>(ChallengeRow, ChallengeCell, ChallengeRowHeight, true);
    });
    Resources::RegisterTemplate(Name(EventRow),
                                [] { return BuildCellsRow<EventRowView>(EventRow, EventCell, EventRowHeight, false); });
    Resources::RegisterTemplate(Name(TabChallenges), [] {
        GameObject* root = BuildTab<AwardsTabChallenges>(TabChallenges);
        // Set on the finished root, since BuildTab is common to both tabs and knows nothing of
        // this field. The events tab does the same with its own row.
        root->GetComponent<AwardsTabChallenges>()->_challengeRowTemplate = Name(ChallengeRow);
        return root;
    });
    Resources::RegisterTemplate(Name(TabEvents), [] {
        GameObject* root = BuildTab<AwardsTabEvents>(TabEvents);
        root->GetComponent<AwardsTabEvents>()->_eventRowTemplate = Name(EventRow);
        return root;
    });
    Resources::RegisterTemplate(Name(InnerTabletContent), BuildInnerTabletContent);
}

// The two names given here are the ones BuildScreen gives its root objects, chosen by the same
// tablet flag; keep each name paired with its builder.
void AwardsTemplates::Register(ui::UiSceneSettings& settings) {
    RegisterElements();
    ui::RegisterWindow<AwardsScreenVc>(settings, {.phone = [] { return BuildScreen(false); },
                                                  .tablet = [] { return BuildScreen(true); },
                                                  .phoneName = Name(ScreenPhone),
                                                  .tabletName = Name(ScreenTablet)});
}

// Makes a new settings object on each call and shares its ownership with the caller. It also
// registers the element templates, so no separate call to RegisterElements is needed.
std::shared_ptr<ui::UiSceneSettings> AwardsTemplates::SceneSettings() {
    auto settings = std::make_shared<ui::UiSceneSettings>();
    Register(*settings);
    return settings;
}

}  // namespace awards
