/*
 * Builds the daily challenge windows in code: the calendar with its month pages and day cells, the
 * tutorial popup, and the win and lose screens, plus the small signs they draw pixel by pixel. The
 * window builders create their objects from back to front, add the window's component and fill its
 * fields with the parts. What is needed later, such as pages, days, slides, dots and the flying
 * star, is handed over as a factory. The two registration methods give the window system a phone
 * and a tablet builder per window, which differ in the unit that scales the sizes.
 */
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/VirtualizedScrollList.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeParticles.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/dailychallenge/UI/DailyChallengeWinScreenDynamicEmptySpace.hpp"
#include "modules/dailychallenge/UI/DailyThemedMeshEffectColor.hpp"
#include "modules/dailychallenge/UI/PopupDefaultAnimation.hpp"
#include "modules/localization/Components/LabelArabicFixer.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"

namespace dailychallenge {

namespace {

using Key = DailyThemeColorKey;
using namespace uielements::template_parts;

// The qualified call is needed: inside this namespace the plain name finds this function, which
// hides the template. The theme component is given the key's name as text, not a colour.
void Themed(engine::Graphic* graphic, Key key) {
    uielements::template_parts::Themed<ThemedColorDaily>(graphic, std::string(ToString(key)));
}

engine::Image* Rounded(engine::GameObject* object, float radius, Key key) {
    auto* image = RoundedImage(object, radius);
    Themed(image, key);
    return image;
}

engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment, Key key) {
    auto* label = PlainLabel(object, size, bold, alignment, false);
    Themed(label, key);
    return label;
}

// A label of a window that mirrors itself for right-to-left languages, turned back to read while
// the language is one.
engine::Label* ReadableText(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                            Key key) {
    engine::Label* label = Text(object, size, bold, alignment, key);
    object->AddComponent<localization::LabelArabicFixer>();
    return label;
}

// ---- day cell --------------------------------------------------------------------------------

// The ring of a day in progress: its back and the bar that fills round it.
struct DayRing {
    engine::GameObject* content;
    engine::Image* back;
    engine::Image* bar;
};

// Makes both images from equal rings, 3 units thick, the back first so that the bar covers it as
// it fills. No theme key is put on them here; the caller passes them to the day's component.
DayRing BuildDayRing(engine::GameObject* cell, float side, float unit) {
    // The side serves as the picture's size in layout units and, cut to a whole number, as its
    // size in pixels: at a unit of 1.3 a side of 44.2 gives a ring of 44 pixels.
    const int ringPixels = static_cast<int>(side);
    engine::GameObject* progress = Child("Progress", cell);
    Stretch(progress);
    auto* back =
        RoundPicture(progress, "Back", engine::SpriteFactory::Ring(ringPixels, 3 * unit, engine::Color::White()), side);
    auto* bar =
        RoundPicture(progress, "Bar", engine::SpriteFactory::Ring(ringPixels, 3 * unit, engine::Color::White()), side);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Radial360);
    bar->SetFillOrigin(2);
    bar->SetFillClockwise(true);
    return {progress, back, bar};
}

// The tappable square of a day cell; the number's two digit images under `Digits`.
engine::GameObject* BuildDayRoot(engine::RectTransform* parent, float cell, engine::Button*& button) {
    // Anchored to the grid's top left corner with the pivot in the middle, so a position given
    // later is the cell's centre measured from that corner: a 34 unit cell fits into the corner at
    // (17, -17).
    engine::GameObject* root = Child("Day", parent->gameObject());
    Place(root, {0, 1}, {0.5f, 0.5f}, {0, 0}, {cell, cell});
    // The clear image is there for the touch, as the button needs a graphic to be hit. With
    // nothing visible to tint, the button's transition is off.
    auto* hit = ClearImage(root);
    button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    button->SetTransition(engine::Selectable::Transition::None);
    return root;
}

// Needs the view to be on the cell already, since it writes the digit images into it. The images
// get no position, sprite or colour here, just a parent without size in the cell's middle. Their
// raycasts are off, so that a tap on the number reaches the cell's button.
void BuildDayDigits(engine::GameObject* root, DailyChallengeCalendarDayAbstractBehaviour* view, float unit) {
    engine::GameObject* digits = Child("Digits", root);
    Place(digits, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto digit = [&](const std::string& name) {
        engine::GameObject* object = Child(name, digits);
        auto* image = object->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        return image;
    };
    view->_digitsParent = Rect(digits);
    view->Num1 = digit("Num1");
    view->Num2 = digit("Num2");
    // Rounded to the nearest, while the sprites' sides are cut: at a unit of 1.3, 20.8 becomes 21.
    view->DigitPixels = static_cast<int>(std::lround(16 * unit));
}

// Makes a day that is marked with a star once done. The ring comes before the completed part, so
// the disc and its star lie over it, and the digits come last, over both.
DailyChallengeCalendarDayAbstractBehaviour* BuildDay(engine::RectTransform* parent, float unit) {
    const float cell = 34 * unit;
    engine::Button* button = nullptr;
    engine::GameObject* root = BuildDayRoot(parent, cell, button);
    const DayRing ring = BuildDayRing(root, cell, unit);

    engine::GameObject* completed = Child("Completed", root);
    Stretch(completed);
    // The disc takes 0.94 of the cell and the star 0.6. `BuildFlyingStar` uses the same 0.6 for
    // its star, so a change here belongs there too.
    auto* background =
        RoundPicture(completed, "Background",
                     engine::SpriteFactory::Circle(static_cast<int>(cell), engine::Color::White()), cell * 0.94f);
    Themed(background, Key::calendar_progress_bar_star_back);
    auto* star = RoundPicture(completed, "Star", DailyChallengeTemplates::StarSprite(static_cast<int>(cell * 0.6f)),
                              cell * 0.6f);

    // Components awake as they are added: the references go in before the digits are made.
    auto* view = root->AddComponent<DailyChallengeCalendarDayStarBehaviour>();
    view->_button = button;
    BuildDayDigits(root, view, unit);
    view->_progressContent = ring.content;
    view->_progressBar = ring.bar;
    view->_progressBack = ring.back;
    view->_completed = completed;
    view->_completedStar = star;
    view->_colorCompletedStar = engine::Color::Rgba(255, 184, 0);
    view->_completedBackground = background;
    // A second star, drawn for the full cell: the animation's size is 0.9 of the cell, where the
    // 0.6 sprite above would be stretched.
    view->_winAnimationStarSprite = DailyChallengeTemplates::StarSprite(static_cast<int>(cell));
    view->_winAnimationStarSize = {cell * 0.9f, cell * 0.9f};
    // 40 units against the cell's 34, which is about 1.18 times the day's own size.
    view->_winAnimationDaySize = {40 * unit, 40 * unit};
    return view;
}

// A day that shows its level picture once done: the picture in a rounded square, the theme's star
// in its place until the picture comes, and a round back behind the number that takes the
// selection colour.
DailyChallengeCalendarDayAbstractBehaviour* BuildImageDay(engine::RectTransform* parent, float unit) {
    const float cell = 34 * unit;
    engine::Button* button = nullptr;
    engine::GameObject* root = BuildDayRoot(parent, cell, button);
    auto* back =
        RoundPicture(root, "BackCenter", engine::SpriteFactory::Circle(static_cast<int>(cell), engine::Color::White()),
                     cell * 0.94f);
    back->SetColor(engine::Color::Clear());
    // The picture has no sprite yet, so it is inactive, and so is the star that stands in for it;
    // a fresh cell shows neither.
    auto* picture = RoundPicture(root, "Picture", nullptr, cell * 0.94f);
    picture->gameObject()->SetActive(false);
    auto* star = RoundPicture(root, "StarPreview", DailyChallengeTemplates::StarSprite(static_cast<int>(cell * 0.6f)),
                              cell * 0.6f);
    Themed(star, Key::calendar_image_progress);
    star->gameObject()->SetActive(false);

    auto* view = root->AddComponent<DailyChallengeCalendarDayImageBehaviour>();
    view->_button = button;
    BuildDayDigits(root, view, unit);
    view->_imageSelectionBackCenter = back;
    view->_imageCompleted = picture;
    view->_completedImageRect = picture->rectTransform();
    view->_starPreviewRect = star->rectTransform();
    view->_winAnimationDaySelectSize = {38 * unit, 38 * unit};
    // Unlike in `BuildDay`, the ring is not built with the cell: the view calls this when it wants
    // one. `cell` and `unit` are captured by value, because this function has returned by then.
    view->_progressBarTemplate = [cell, unit](engine::RectTransform* day) -> DailyChallengeCalendarDayProgressBar* {
        const DayRing ring = BuildDayRing(day->gameObject(), cell, unit);
        auto* bar = ring.content->AddComponent<DailyChallengeCalendarDayProgressBar>();
        bar->ContentProgressBar = ring.content;
        bar->ImageProgressBar = ring.bar;
        bar->ImageProgressBarBack = ring.back;
        return bar;
    };
    return view;
}

// ---- month page ------------------------------------------------------------------------------

DailyChallengeCalendarMonthBehaviour* BuildPage(engine::RectTransform* parent, float unit, bool tablet) {
    // Builds a month page from a cup area and a calendar area, the latter with the title row, the
    // weekday names and the day grid. The two areas get no position here: the page component
    // receives their rectangles together with the layout settings and the unit.
    engine::GameObject* root = Child("Month", parent->gameObject());
    Stretch(root);
    engine::GameObject* cup = Child("CupArea", root);
    engine::GameObject* placeholder = Child("CupPlaceholder", cup);
    Place(placeholder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120 * unit, 120 * unit});
    auto* circle = placeholder->AddComponent<engine::Image>();
    circle->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(120 * unit), engine::Color::White()));
    circle->SetPreserveAspect(true);
    circle->SetRaycastTarget(false);
    Themed(circle, Key::dc_calendar_placeholder);
    auto* cupStar = RoundPicture(placeholder, "CupStar",
                                 DailyChallengeTemplates::StarSprite(static_cast<int>(64 * unit)), 64 * unit);
    Themed(cupStar, Key::cup_locked);
    // The cup's loader slides along the placeholder's foot; the offline sign sits under the star.
    auto* placeholderGroup = placeholder->AddComponent<engine::CanvasGroup>();
    // The group sits on the placeholder itself, so a single alpha fades the circle, the star, the
    // loader and the offline sign together.
    engine::GameObject* loader = Child("Loader", placeholder);
    Place(loader, {0, 0}, {0.5f, 0}, {0, 10 * unit}, {24 * unit, 6 * unit});
    // A radius of 3 is half the loader's height of 6 units, which gives it round ends.
    auto* loaderImage = Rounded(loader, 3 * unit, Key::dc_calendar_placeholder_loading);
    loaderImage->SetRaycastTarget(false);
    // The numbers behind the place below: the star ends 32 units under the centre, the sign covers
    // 34 to 56, and the circle ends at 60.
    engine::GameObject* offline = Child("OfflineIcon", placeholder);
    // Below the star, inside the placeholder, so the two never overlap.
    Place(offline, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -45 * unit}, {22 * unit, 22 * unit});
    auto* offlineImage = offline->AddComponent<engine::Image>();
    offlineImage->SetSprite(DailyChallengeTemplates::OfflineSprite(static_cast<int>(22 * unit)));
    offlineImage->SetRaycastTarget(false);
    Themed(offlineImage, Key::dc_calendar_placeholder_offline_icon);
    offline->SetActive(false);
    engine::GameObject* cupImageObject = Child("CupImage", cup);
    // At 130 units the cup is a little larger than the placeholder's 120, so the two share a
    // centre and the cup reaches past the circle.
    Place(cupImageObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130 * unit, 130 * unit});
    auto* cupSprite = cupImageObject->AddComponent<engine::Image>();
    cupSprite->SetPreserveAspect(true);
    cupSprite->SetRaycastTarget(false);
    // Switched off while it has no sprite, so that no empty rectangle can show over the
    // placeholder.
    cupSprite->SetEnabled(false);
    auto* cupImage = cup->AddComponent<DailyChallengeCupImage>();
    cupImage->_image = cupSprite;
    cupImage->_cupPlaceholder = placeholderGroup;
    cupImage->_cupPlaceholderLoader = loaderImage;
    cupImage->_offlineIcon = offlineImage;
    // The same 120 units as the placeholder's width; change the two together.
    cupImage->_loaderDistance = 120 * unit;

    engine::GameObject* area = Child("Calendar", root);
    engine::GameObject* info = Child("MonthInfo", area);
    engine::GameObject* title = Child("Title", info);
    Stretch(title);
    auto* titleLabel = Text(title, 22 * unit, true, engine::TextAlignment::Left, Key::text_calendar_title);
    // The progress keeps to the row's end, in a parent as wide as its text with the icons beside it.
    const auto atRowEnd = [](engine::RectTransform* rect) {
        rect->SetAnchorMin({1, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 0.5f});
        // Zero size on these anchors means the full height of the row and no width, at its right
        // end. The icons hang on the parent's left edge, so they move outwards as the parent is
        // widened.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    };
    engine::GameObject* progressParent = Child("ProgressContent", info);
    atRowEnd(Rect(progressParent));
    engine::GameObject* progress = Child("Progress", progressParent);
    atRowEnd(Rect(progress));
    auto* progressLabel =
        Text(progress, 17 * unit, false, engine::TextAlignment::Center, Key::text_calendar_month_info);
    const float iconSide = 15 * unit;
    // The anchor is the parent's left edge and the pivot the icon's right edge. With the gap of 4,
    // a 15 unit icon covers the stretch from 19 to 4 units left of that edge.
    const auto icon = [&](const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
        engine::GameObject* object = Child(name, progressParent);
        // Beside the text with a small gap; the title mirrors this for Arabic.
        Place(object, {0, 0.5f}, {1, 0.5f}, {-4 * unit, 0}, {iconSide, iconSide});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        Themed(image, Key::calendar_image_progress);
        return image;
    };
    auto* monthInfo = info->AddComponent<DailyChallengeCalendarMonthInfo>();
    monthInfo->_monthText = titleLabel;
    monthInfo->_progressText = progressLabel;
    monthInfo->_progressParent = Rect(progressParent);
    monthInfo->_starProgressIcon = icon("StarIcon", DailyChallengeTemplates::StarSprite(static_cast<int>(iconSide)));
    monthInfo->_imageProgressIcon =
        icon("PictureIcon", DailyChallengeTemplates::PictureSprite(static_cast<int>(iconSide)));
    // Both icons stand on the same spot, so one has to be hidden; a new page starts with the star.
    monthInfo->_imageProgressIcon->gameObject()->SetActive(false);
    engine::GameObject* shortDays = Child("ShortDays", area);
    Stretch(shortDays);
    engine::GameObject* days = Child("Days", area);
    Stretch(days);
    engine::GameObject* selection = Child("Selection", days);
    auto* selectionImage = selection->AddComponent<engine::Image>();
    // The same 34 units as the side of a cell in `BuildDay` and `BuildImageDay`; changed alone,
    // the selection's sprites no longer match the cells.
    const int selectionSide = static_cast<int>(34 * unit);
    auto selectionSprite = engine::SpriteFactory::Circle(selectionSide, engine::Color::White());
    selectionImage->SetSprite(selectionSprite);
    selectionImage->SetPreserveAspect(true);
    selectionImage->SetRaycastTarget(false);
    selection->SetActive(false);

    auto* page = root->AddComponent<DailyChallengeCalendarMonthBehaviour>();
    page->_monthInfo = monthInfo;
    page->_cupArea = Rect(cup);
    page->_cupImage = cupImage;
    page->_calendarArea = Rect(area);
    page->_shortDaysContent = Rect(shortDays);
    page->_daysContent = Rect(days);
    page->_selection = selectionImage;
    // The disc is also kept apart from the image, so that the page can put it back after it has
    // used the frame below.
    page->_selectionSpriteDefault = selectionSprite;
    // A frame round the level picture, drawn over it.
    page->_selectionSpriteImage = engine::SpriteFactory::RoundedRect(
        selectionSide, selectionSide, 8 * unit, engine::Color::Clear(), 2.5f * unit, engine::Color::White());
    // One label per weekday column, with no text set here.
    for (int c = 0; c < 7; ++c)
        page->_shortDays.emplace_back(Text(Child("Short" + std::to_string(c), shortDays), 13 * unit, false,
                                           engine::TextAlignment::Center, Key::text_calendar_day_short));
    // Cells are made after this function has returned, so each factory holds its own copy of
    // `unit`. The page gets a factory for star days and one for picture days.
    page->_dayFactory = [unit](engine::RectTransform* grid) { return BuildDay(grid, unit); };
    page->_imageDayFactory = [unit](engine::RectTransform* grid) { return BuildImageDay(grid, unit); };
    page->_layout = DailyChallengeMonthContentLayoutSettings::ForDevice(tablet);
    page->_unit = unit;
    page->_winAnimationDaySelectSize = {44 * unit, 44 * unit};
    // Given without the unit, unlike the sizes around it: 20 on a phone, none on a tablet.
    page->_paddings = tablet ? 0 : 20;
    page->_tablet = tablet;
    return page;
}

// ---- star-fly layer --------------------------------------------------------------------------

// The won day's star as the day cell draws it once done, so it lands looking like the cell.
// The day's level picture on its way to the day: a rounded square that shows the app's preview
// once it comes, the theme's star back until then.
DailyChallengeAnimationBehaviour* BuildFlyingLevelImage(engine::RectTransform* parent, float unit) {
    // The rectangle has a day cell's 34 units, but the sprite is drawn for 96, almost three times
    // that, so it stays sharp when shown larger. The corner radius is a fifth of the side.
    engine::GameObject* root = Child("FlyingLevelImage", parent->gameObject());
    auto* rect = Rect(root);
    Place(rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34 * unit, 34 * unit});
    auto* picture = root->AddComponent<engine::Image>();
    const int side = static_cast<int>(96 * unit);
    picture->SetSprite(
        engine::SpriteFactory::RoundedRect(side, side, 0.2f * static_cast<float>(side), engine::Color::White()));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    auto* behaviour = root->AddComponent<DailyChallengeAnimationBehaviour>();
    behaviour->Rect = rect;
    behaviour->Image = picture;
    // Hidden until the animation turns it on; by then the references above are in place.
    root->SetActive(false);
    return behaviour;
}

DailyChallengeAnimationBehaviour* BuildFlyingStar(engine::RectTransform* parent, float unit) {
    engine::GameObject* root = Child("FlyingStar", parent->gameObject());
    auto* rect = Rect(root);
    Place(rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34 * unit, 34 * unit});
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(96 * unit), engine::Color::White()));
    background->SetPreserveAspect(true);
    background->SetRaycastTarget(false);
    Themed(background, Key::calendar_progress_bar_star_back);
    engine::GameObject* starObject = Child("Star", root);
    auto* starRect = Rect(starObject);
    // Anchors at 0.2 and 0.8 give the star 0.6 of the root at any size, so it grows and shrinks
    // with the disc during the flight. On the 34 unit root it is 20.4 units wide, as in the day
    // cell.
    starRect->SetAnchorMin({0.2f, 0.2f});
    starRect->SetAnchorMax({0.8f, 0.8f});
    starRect->SetSizeDelta({0, 0});
    auto* star = starObject->AddComponent<engine::Image>();
    star->SetSprite(DailyChallengeTemplates::StarSprite(static_cast<int>(64 * unit)));
    star->SetPreserveAspect(true);
    star->SetRaycastTarget(false);
    auto* behaviour = root->AddComponent<DailyChallengeAnimationBehaviour>();
    behaviour->Rect = rect;
    behaviour->Image = background;
    root->SetActive(false);
    return behaviour;
}

// Builds the cover with a hole for the reveal. The graphic and the animation hold the same hole
// rectangle, so moving or resizing that one object serves both. The hole starts without size, in
// the middle of the parent.
DailyChallengeAnimationInvertedMask* BuildInvertedMask(engine::RectTransform* parent) {
    engine::GameObject* root = Child("InvertedMask", parent->gameObject());
    Stretch(root);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The cover stretches over its whole parent and would otherwise take the taps meant for what
    // lies under it.
    group->SetBlocksRaycasts(false);
    engine::GameObject* hole = Child("Hole", root);
    Place(hole, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* cover = root->AddComponent<DailyChallengeInvertedMaskGraphic>();
    cover->Hole = Rect(hole);
    cover->SetRaycastTarget(false);
    // The same key as the foreground fade of the result screens, which gives both the same colour.
    Themed(cover, Key::foreground_win_screen_fade);
    auto* mask = root->AddComponent<DailyChallengeAnimationInvertedMask>();
    mask->MaskImageRect = Rect(hole);
    mask->MaskImage = cover;
    mask->CanvasGroup = group;
    root->SetActive(false);
    return mask;
}

// ---- calendar window -------------------------------------------------------------------------

engine::GameObject* BuildCalendar(const std::string& name, float unit, bool tablet) {
    // The window's layers from back to front: background, glow, the safe area with the controls,
    // the star-fly layer and the fade. Later children are drawn over earlier ones, so a new part
    // has to be added at its layer's place.
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* background = root->AddComponent<engine::Image>();
    Themed(background, Key::back_calendar_month);

    // A soft round glow behind the cup, coloured by the theme's two gradient keys.
    engine::GameObject* glow = Child("Gradient", root);
    // The centre lies 70 units below the top and half the height is 70 as well, so the glow just
    // touches the screen's upper edge.
    Place(glow, {0.5f, 1}, {0.5f, 0.5f}, {0, -70 * unit}, {140 * unit, 140 * unit});
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->SetRaycastTarget(false);
    auto* glowStrip = glow->AddComponent<DailyChallengeCircleMeshEffect>();
    // The strip has to exist first, as the colour component is given it along with the names of
    // the two keys.
    glow->AddComponent<DailyThemedMeshEffectColor>(std::string(ToString(Key::bg_gradient_top)),
                                                   std::string(ToString(Key::bg_gradient_bottom)), glowStrip);

    // What the player reads and touches stays inside the safe area; the background runs under
    // the screen's bars.
    engine::GameObject* safe = Child("SafeArea", root);
    Stretch(safe);
    auto* safeArea = safe->AddComponent<ui::SafeAreaContent>();

    engine::GameObject* calendar = Child("CalendarRect", safe);
    Stretch(calendar);
    engine::GameObject* view = Child("Pages", calendar);
    Stretch(view);
    // An unseen image over the whole view gives a drag something to hit between the day cells. The
    // mask then cuts off the months to either side.
    ClearImage(view);
    view->AddComponent<engine::RectMask>();
    auto* content = Rect(Child("Content", view));
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    // Without inertia the pages do not coast on by themselves after the finger lifts.
    scroll->SetInertia(false);
    auto* drag = view->AddComponent<uielements::DragListener>();
    auto* list = view->AddComponent<engine::VirtualizedScrollList>();
    list->Setup(scroll, engine::VirtualizedScrollList::Axis::Horizontal, nullptr, nullptr);

    // The arrows sit on the cup area's sides.
    auto arrow = [&](const std::string& id, bool next) {
        // One builder mirrored by `next`: anchor, pivot and the 12 unit margin change sides. The
        // touch square has 48 units and covers 56 to 104 units below the safe area's top. The
        // group returned with the button lets the window fade the arrow as a whole.
        engine::GameObject* object = Child(id, safe);
        Place(object, {next ? 1.0f : 0.0f, 1}, {next ? 1.0f : 0.0f, 1}, {next ? -12 * unit : 12 * unit, -56 * unit},
              {48 * unit, 48 * unit});
        auto* hit = ClearImage(object);
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(hit);
        auto* group = object->AddComponent<engine::CanvasGroup>();
        engine::GameObject* glyph = Child("Glyph", object);
        Stretch(glyph);
        auto* label = Text(glyph, 34 * unit, true, engine::TextAlignment::Center, Key::calendar_arrow);
        label->SetText(next ? "\u203A" : "\u2039");
        return std::pair{button, group};
    };
    auto [previous, previousGroup] = arrow("PreviousArrow", false);
    auto [next, nextGroup] = arrow("NextArrow", true);

    engine::GameObject* playParent = Child("PlayButtonParent", safe);
    Place(playParent, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // `Place` made a point in the middle; these anchors turn it into a line without height across
    // the full width. The button and the popover hang below that line, so moving the parent moves
    // both.
    Rect(playParent)->SetAnchorMin({0, 1});
    Rect(playParent)->SetAnchorMax({1, 1});
    engine::GameObject* play = Child("PlayButton", playParent);
    // On stretched anchors a width of -40 units leaves 20 units free at each side; the button is
    // 50 units high.
    Span(play, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40 * unit, 50 * unit});
    auto* playImage = Rounded(play, 14 * unit, Key::button_default);
    auto* playButton = play->AddComponent<engine::Button>();
    playButton->SetTargetGraphic(playImage);
    playButton->SetTransition(engine::Selectable::Transition::ColorTint);
    engine::GameObject* playTextObject = Child("Text", play);
    Stretch(playTextObject);
    auto* playText =
        Text(playTextObject, 18 * unit, true, engine::TextAlignment::Center, Key::calendar_play_button_text);
    engine::GameObject* spinner = Child("Progress", play);
    Place(spinner, {1, 0.5f}, {1, 0.5f}, {-16 * unit, 0}, {24 * unit, 24 * unit});
    auto* spinnerGroup = spinner->AddComponent<engine::CanvasGroup>();
    // There from the start but invisible: it is shown through its alpha, not by activating the
    // object.
    spinnerGroup->SetAlpha(0);
    auto* spinnerRing = RoundPicture(
        spinner, "Ring", engine::SpriteFactory::Ring(static_cast<int>(24 * unit), 2.5f * unit, engine::Color::White()),
        24 * unit);
    spinnerRing->SetType(engine::Image::Type::Filled);
    spinnerRing->SetFillMethod(engine::Image::FillMethod::Radial360);
    // A ring with a gap, because a full one looks the same at every angle and its turning could
    // not be seen.
    spinnerRing->SetFillAmount(0.7f);
    Themed(spinnerRing, Key::calendar_play_button_text);

    // The button covers 0 to 50 units below the parent's line and the popover 54 to 90, which
    // leaves a gap of 4.
    engine::GameObject* popover = Child("Popover", playParent);
    // It rests just below the Play button, above the tab bar: above the button it hid the last
    // row of days.
    Place(popover, {0.5f, 1}, {0.5f, 1}, {0, -54 * unit}, {270 * unit, 36 * unit});
    Rounded(popover, 10 * unit, Key::calendar_popover_background)->SetRaycastTarget(false);
    auto* popoverGroup = popover->AddComponent<engine::CanvasGroup>();
    // Invisible, and also off for touches, so that it cannot swallow a tap while its alpha is
    // zero.
    popoverGroup->SetAlpha(0);
    popoverGroup->SetBlocksRaycasts(false);
    engine::GameObject* popoverText = Child("Text", popover);
    Stretch(popoverText);
    auto* popoverLabel = Text(popoverText, 13 * unit, false, engine::TextAlignment::Center, Key::calendar_popover_text);
    (void)popoverLabel;

    engine::GameObject* tabBar = Child("TabBarRoot", safe);
    // 56 is also the default `TabBarHeight` of the month's layout settings, so the two need to
    // change together.
    auto* tabRect = Span(tabBar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 56 * unit});

    // The star-fly layer: the reveal cover and the flying star, made when a star first flies.
    engine::GameObject* animationLayer = Child("AnimationLayer", root);
    // The layer belongs to the root and not to the safe area, so a star can fly over the whole
    // screen.
    Stretch(animationLayer);

    engine::GameObject* fade = Child("Fade", root);
    Stretch(fade);
    auto* fadeImage = fade->AddComponent<engine::Image>();
    Themed(fadeImage, Key::calendar_fade);
    // The fade covers the whole screen once it is active, so it must not catch touches.
    fadeImage->SetRaycastTarget(false);
    fade->SetActive(false);

    // Added last, when each part it takes exists. The fields are filled after the component is on
    // the object, so code that runs while it is being added finds them empty.
    auto* window = root->AddComponent<DailyChallengeCalendarWindow>();
    window->SetSafeArea(safeArea);
    window->_scrollList = list;
    window->_dragListener = drag;
    window->_calendarRect = Rect(calendar);
    window->_playButton = playButton;
    window->_playText = playText;
    window->_playProgressGroup = spinnerGroup;
    window->_playButtonParent = Rect(playParent);
    window->_popover = popoverGroup;
    window->_popoverRect = Rect(popover);
    window->_previousArrow = previous;
    window->_nextArrow = next;
    window->_previousArrowGroup = previousGroup;
    window->_nextArrowGroup = nextGroup;
    window->_fadeImage = fadeImage;
    window->_tabBarRoot = tabRect;
    window->_tabBarScale = unit;
    // The phone's number repeats the button's built size: negative, since it is taken off the
    // parent's full width. The tablet's numbers are positive, 490 units upright and 526 turned.
    window->_widthButtonPhone = -40 * unit;
    window->_widthButtonTabletPortrait = 490 * unit;
    window->_widthButtonTabletLandscape = 526 * unit;
    window->_tablet = tablet;
    window->_gradientRect = Rect(glow);
    // Pages, the two flying pictures and the cover are made on demand. The lambdas hold copies of
    // what they need, because they outlive this call.
    window->_pageFactory = [unit, tablet](engine::RectTransform* parent) { return BuildPage(parent, unit, tablet); };
    window->_animationLayer = Rect(animationLayer);
    window->_starFactory = [unit](engine::RectTransform* parent) { return BuildFlyingStar(parent, unit); };
    window->_levelImageFactory = [unit](engine::RectTransform* parent) { return BuildFlyingLevelImage(parent, unit); };
    window->_maskFactory = [](engine::RectTransform* parent) { return BuildInvertedMask(parent); };
    window->_toastParent = Rect(root);
    window->_toastTemplate = uielements::UiElementsCompositeTemplates::Toast;
    window->_toastScale = unit;
    window->_popoverTextKey = "dc_calendar_loading";
    window->_popoverText = popoverLabel;
    return root;
}

// ---- tutorial --------------------------------------------------------------------------------

engine::GameObject* BuildTutorial(const std::string& name, float unit) {
    // Builds a dimmed screen with a popup of 327 by 420 units and, in it from top to bottom, the
    // title, the sliding area, the dots and the button. Their heights are fitted to each other by
    // hand, so a change to one part has to be checked against its neighbours.
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    (void)canvas;
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* blackout = Child("Blackout", root);
    Stretch(blackout);
    auto* dim = blackout->AddComponent<engine::Image>();
    dim->SetColor(engine::Color::Black().WithAlpha(0.4f));

    engine::GameObject* popup = Child("Popup", root);
    Place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {327 * unit, 420 * unit});
    Rounded(popup, 16 * unit, Key::back_tutorial);
    // Sits on the root and gets the dimming image and the popup separately, so that the two can be
    // animated apart.
    auto* animation = root->AddComponent<PopupDefaultAnimation>();
    animation->_background = dim;
    animation->_contentCanvasGroup = popup->AddComponent<engine::CanvasGroup>();
    animation->_contentTransform = Rect(popup);

    engine::GameObject* title = Child("Title", popup);
    // 24 units of margin above and at each side. The title ends at 64, 8 units before the sliding
    // area starts at 72.
    Span(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24 * unit}, {-48 * unit, 40 * unit});
    auto* titleLabel = ReadableText(title, 22 * unit, true, engine::TextAlignment::Center, Key::text_tutorial_title);

    engine::GameObject* viewer = Child("Viewer", popup);
    auto* viewerRect = Rect(viewer);
    viewerRect->SetAnchorMin({0, 0});
    viewerRect->SetAnchorMax({1, 1});
    viewerRect->SetPivot({0.5f, 0.5f});
    // 120 units stay free below for the button, which covers 24 to 74, and the dots, which cover
    // 84 to 116. With 72 taken above, 228 of the popup's 420 units remain for the slides.
    viewerRect->SetOffsetMin({0, 120 * unit});
    viewerRect->SetOffsetMax({0, -72 * unit});
    ClearImage(viewer);
    viewer->AddComponent<engine::RectMask>();
    auto* drag = viewer->AddComponent<uielements::DragListener>();
    engine::GameObject* slides = Child("Slides", viewer);
    // Full height, fixed to the viewer's left edge and without width. As the pivot is on the left
    // too, any width given later extends to the right.
    auto* slidesRect = Span(slides, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* dragScroll = viewer->AddComponent<engine::ScrollRect>();
    dragScroll->SetContent(slidesRect);
    dragScroll->SetVertical(false);
    dragScroll->SetInertia(false);
    // With unrestricted movement and no inertia the scroll follows the finger, with no pull back
    // at the ends and no coasting, so bringing a slide to rest is not its work.
    dragScroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);

    engine::GameObject* dots = Child("Dots", popup);
    // Its touch area is twice the dots' height, clear of the button below.
    Place(dots, {0.5f, 0}, {0.5f, 0}, {0, 84 * unit}, {120 * unit, 32 * unit});
    auto* dotsHit = ClearImage(dots);
    auto* dotsButton = dots->AddComponent<engine::Button>();
    dotsButton->SetTargetGraphic(dotsHit);
    engine::GameObject* row = Child("Row", dots);
    Stretch(row);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(8 * unit);
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    // Off for both directions, so that the dots keep the 8 by 8 units from `Place` instead of
    // being sized by the row.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    // Copies `unit`, since the paginator's factory below keeps a copy of this lambda after the
    // function has returned.
    auto dot = [unit](engine::GameObject* parent, Key key) {
        engine::GameObject* object = Child("Dot", parent);
        Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8 * unit, 8 * unit});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(8 * unit), engine::Color::White()));
        image->SetRaycastTarget(false);
        Themed(image, key);
        return image;
    };
    // One dot of each kind to begin with, the active one first in the row; further inactive dots
    // come from the factory below.
    auto* active = dot(row, Key::pagination_enable);
    auto* inactive = dot(row, Key::pagination_disable);
    auto* paginator = dots->AddComponent<DailyChallengePaginator>();
    paginator->_paginatorButton = dotsButton;
    paginator->_activeDot = active;
    paginator->_inactiveDots.emplace_back(inactive);
    paginator->_dotFactory = [dot](engine::GameObject* parent) { return dot(parent, Key::pagination_disable); };

    engine::GameObject* button = Child("Button", popup);
    Span(button, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24 * unit}, {-48 * unit, 50 * unit});
    auto* buttonImage = Rounded(button, 14 * unit, Key::button_default);
    auto* mainButton = button->AddComponent<engine::Button>();
    mainButton->SetTargetGraphic(buttonImage);
    engine::GameObject* buttonTextObject = Child("Text", button);
    Stretch(buttonTextObject);
    auto* buttonText = ReadableText(buttonTextObject, 18 * unit, true, engine::TextAlignment::Center, Key::button_text);

    auto* vc = root->AddComponent<DailyChallengeTutorialPopupVc>();
    vc->_title = titleLabel;
    vc->_popupRect = Rect(popup);
    vc->_slidesParent = slidesRect;
    vc->_button = mainButton;
    vc->_buttonText = buttonText;
    vc->_paginator = paginator;
    vc->_dragListener = drag;
    vc->_unit = unit;
    // Fills one slide and returns its height: 96 units for the logo, 16 for a gap and the text's
    // own height, so at a unit of 1 a text 40 high gives 152. The description stretches with its
    // parent, so the parent needs its width before the call, or the lines wrap differently.
    vc->_slideFactory = [unit](engine::RectTransform* parent, const std::string& text, float width) {
        engine::GameObject* logo = Child("Logo", parent->gameObject());
        Place(logo, {0.5f, 1}, {0.5f, 1}, {0, -8 * unit}, {96 * unit, 96 * unit});
        auto* circle = logo->AddComponent<engine::Image>();
        circle->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(96 * unit), engine::Color::White()));
        circle->SetPreserveAspect(true);
        circle->SetRaycastTarget(false);
        Themed(circle, Key::back_tutorial_cup);
        auto* star =
            RoundPicture(logo, "Star", DailyChallengeTemplates::StarSprite(static_cast<int>(56 * unit)), 56 * unit);
        Themed(star, Key::cup_unlocked);
        engine::GameObject* description = Child("Description", parent->gameObject());
        Span(description, {0, 1}, {1, 1}, {0.5f, 1}, {0, -116 * unit}, {-40 * unit, 90 * unit});
        auto* label =
            ReadableText(description, 16 * unit, false, engine::TextAlignment::Top, Key::text_tutorial_description);
        label->SetEnableWordWrapping(true);
        // The text and the wrapping go in before the height is asked for; the other way round, an
        // empty label would be measured.
        label->SetText(text);
        (void)width;
        return 96 * unit + 16 * unit + label->preferredHeight();
    };
    return root;
}

// ---- result screens ----------------------------------------------------------------------------

// Soft rays from the centre, drawn in code.
std::shared_ptr<engine::Sprite> RaysSprite(int side) {
    // Each pixel is white and differs just in alpha, which is worked out from its angle and its
    // distance to the centre.
    auto texture = engine::Texture::Create(side, side);
    const float c = static_cast<float>(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the picture symmetric.
            // `r` is 0 in the middle and 1 at the edge of the circle.
            const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            // The corners outside the circle are not written, which relies on a new texture being
            // transparent.
            if (r >= 1) continue;
            // The cosine of 12 times the angle makes twelve rays and is brought from -1..1 to
            // 0..1. The cube then thins them, as 0.5 drops to 0.125. Halfway out along a ray's
            // middle, alpha is 1 * 0.25 * 0.9 = 0.225.
            const float wedge = 0.5f + 0.5f * std::cos(12 * std::atan2(dy, dx));
            const float a = std::pow(wedge, 3.0f) * (1 - r) * (1 - r) * 0.9f;
            texture->SetPixel(x, y, engine::Color::White().WithAlpha(a));
        }
    texture->SetName("DailyRays");
    return engine::Sprite::Create(std::move(texture));
}

// A rectangle's settings as it stands.
uielements::RectTransformSettings SettingsOf(const engine::RectTransform& rect) {
    // Filled by position, so the order has to stay that of the struct's fields: anchors, pivot,
    // size, position.
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.sizeDelta(), rect.anchoredPosition()};
}

engine::Button* ResultButton(engine::GameObject* parent, const std::string& name, float unit, float bottom, Key back,
                             Key text, const std::string& textKey,
                             std::vector<std::pair<engine::Ref<engine::Label>, std::string>>& texts) {
    // Adds a button of 280 by 52 units that stands `bottom` above the parent's foot. Its label
    // gets no text here: the label and its key go into `texts`, from which the screen can set it.
    engine::GameObject* button = Child(name, parent);
    Place(button, {0.5f, 0}, {0.5f, 0}, {0, bottom}, {280 * unit, 52 * unit});
    // A button whose text and back share one colour is a text button.
    auto* image = back == text ? ClearImage(button) : Rounded(button, 16 * unit, back);
    auto* b = button->AddComponent<engine::Button>();
    b->SetTargetGraphic(image);
    engine::GameObject* label = Child("Text", button);
    Stretch(label);
    texts.emplace_back(Text(label, 18 * unit, true, engine::TextAlignment::Center, text), textKey);
    return b;
}

template <class Screen>
Screen* BuildResult(const std::string& name, float unit, bool tablet, bool lose) {
    // Builds the win or the lose screen from one plan. `lose` has to agree with `Screen`: the flag
    // chooses sizes, colours and distances, while the type decides which fields are filled near
    // the end.
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* screen = root->AddComponent<Screen>();
    screen->_unit = unit;
    screen->_isTablet = tablet;

    engine::GameObject* back = Child("Background", root);
    Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    Themed(backImage, Key::back_calendar_month);
    // Two graphics end up in this list: the background and, further down, the text label.
    screen->_hiddenGraphics.emplace_back(backImage);

    // On a tablet the buttons and the cards stand above the screen's bottom band, which its
    // smaller units leave under the buttons' margin; on a phone that margin clears the band and
    // the list needs all its height for an event's card. The top of the screen holds no control
    // (the preview sits well below any bar). The background and the fade run under the bars.
    engine::GameObject* safe = Child("SafeArea", root);
    Stretch(Rect(safe));
    auto* safeArea = safe->AddComponent<ui::SafeAreaContent>();
    safeArea->SetIgnoreTop(true);
    safeArea->SetIgnoreBottom(!tablet);
    screen->SetSafeArea(safeArea);

    // Turned, a tablet is too short for the upright stack: the page stands in two columns, the
    // preview, its text, the bar and the buttons centred on the left, the cards' list on the right
    // with the whole height, so that a card shows whole. `landscapeGroup` is the left column's
    // height, from the preview's top to the last button's bottom, centred in the safe area.
    const float landscapeGroup = (lose ? 414 : 350) * unit;
    // Each part's place in the column is this top minus an offset. On the win screen, at a unit of
    // 1, the top is 175: preview 175 to 25, text 15 to -45, bar around -78, button -123 to -175.
    // The lose screen's extra 64 are its second button, 52, and a gap of 12.
    const float landscapeTop = landscapeGroup / 2;
    // The left column is a little narrower than the right, which holds the cards with a margin.
    constexpr float kColumnsSplit = 0.45f;
    // The middle of the left column, at 0.225 of the safe area's width.
    constexpr float leftColumn = kColumnsSplit / 2;

    // With cards, a phone's list needs an event's card (132 points) and the bottom fade (24) under
    // it: the stack over it goes up into the preview's top margin, on the lose page also by its
    // restart button's room. Without cards the stack keeps its place.
    const float lift = (lose ? 16 + 52 + 12 : 16) * unit;
    // Each part of the page as built stands for a phone without cards and an upright tablet; the
    // stack over the list (`lifts`) also goes `lift` higher on a phone with cards, and a turned
    // tablet puts each part `y` off the middle of the left column beside the cards, or of the
    // screen without them.
    const auto followShape = [&](engine::RectTransform* rect, float y, bool lifts) {
        // Reads the rectangle as it stands, so a part has to be placed before it is passed in. The
        // turned shapes keep its pivot and size and replace the anchors and the position.
        const uielements::RectTransformSettings upright = SettingsOf(*rect);
        uielements::RectTransformSettings lifted = upright;
        // At a unit of 1, a preview built at -190 goes to -174 on the win screen and to -110 on
        // the lose screen.
        if (lifts) lifted.anchoredPosition.y += lift;
        const engine::Vector2 pivot = rect->pivot(), size = rect->sizeDelta();
        const uielements::RectTransformSettings beside{{leftColumn, 0.5f}, {leftColumn, 0.5f}, pivot, size, {0, y}};
        const uielements::RectTransformSettings alone{{0.5f, 0.5f}, {0.5f, 0.5f}, pivot, size, {0, y}};
        // Two sets of three, first with cards and then without; within each the order is phone,
        // upright tablet, turned tablet.
        screen->_shapeRects.push_back({rect, {lifted, upright, beside}, {upright, upright, alone}});
        // A new screen shows no cards yet.
        screen->_shapeRects.back().withoutWidgets.Apply(rect);
    };

    // The preview and its rays sit over the progress bar.
    const float previewY = -190 * unit;
    engine::GameObject* raysParent = Child("RaysParent", safe);
    // The rays share the preview's centre, 190 units below the top. The preview is 150 high and so
    // covers 115 to 265, which leaves 35 units before the text at 300.
    Place(raysParent, {0.5f, 1}, {0.5f, 0.5f}, {0, previewY}, {360 * unit, 360 * unit});
    followShape(Rect(raysParent), landscapeTop - 75 * unit, true);
    auto* raysGroup = raysParent->AddComponent<engine::CanvasGroup>();
    // Drawn for 240 units and shown at 360: the soft rays bear the stretching, and fewer pixels
    // have to be computed.
    auto* rays = RoundPicture(raysParent, "Rays", RaysSprite(static_cast<int>(240 * unit)), 360 * unit);
    screen->_raysParent = Rect(raysParent);
    screen->_raysGroup = raysGroup;
    screen->_rays.emplace_back(rays);

    engine::GameObject* previewFrame = Child("LevelPreviewFrame", safe);
    Place(previewFrame, {0.5f, 1}, {0.5f, 0.5f}, {0, previewY}, {150 * unit, 150 * unit});
    followShape(Rect(previewFrame), landscapeTop - 75 * unit, true);
    auto* frame = previewFrame->AddComponent<engine::Image>();
    frame->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(150 * unit), engine::Color::White()));
    frame->SetRaycastTarget(false);
    Themed(frame, lose ? Key::back_calendar_cup : Key::back_tutorial_cup);
    auto* star = RoundPicture(previewFrame, "LevelPreview",
                              DailyChallengeTemplates::StarSprite(static_cast<int>(90 * unit)), 90 * unit);
    Themed(star, lose ? Key::cup_locked : Key::cup_unlocked);
    // The screen is given the star as its preview, not the disc round it, so what it does to the
    // preview leaves the disc as it is.
    screen->_levelPreview = Rect(star->gameObject());

    // One label plays two parts: the larger bold title of the lose screen or the description of
    // the win screen. The type's branch near the end stores it in the matching field.
    engine::GameObject* textObject = Child(lose ? "Title" : "Description", safe);
    Place(textObject, {0.5f, 1}, {0.5f, 1}, {0, -300 * unit}, {300 * unit, 60 * unit});
    followShape(Rect(textObject), landscapeTop - 160 * unit, true);
    auto* label = Text(textObject, (lose ? 24 : 18) * unit, lose, engine::TextAlignment::Center,
                       lose ? Key::win_screen_title_text_color : Key::win_screen_description_text_color);
    label->SetEnableWordWrapping(true);
    screen->_hiddenGraphics.emplace_back(label);

    // The progress bar: the fill stretches over the back and carries the star at its end.
    engine::GameObject* barBack = Child("ProgressBar", safe);
    Place(barBack, {0.5f, 1}, {0.5f, 0.5f}, {0, -384 * unit}, {240 * unit, 14 * unit});
    followShape(Rect(barBack), landscapeTop - 253 * unit, true);
    Rounded(barBack, 7 * unit, Key::calendar_progress_bar_back);
    engine::GameObject* fill = Child("Fill", barBack);
    // Built at full length with the pivot on its left edge, so that a change of width leaves the
    // bar's start where it is.
    auto* fillRect = Span(fill, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Rounded(fill, 7 * unit, Key::calendar_progress_bar);
    engine::GameObject* starObject = Child("Star", fill);
    Place(starObject, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34 * unit, 34 * unit});
    auto* barStar = starObject->AddComponent<engine::Image>();
    barStar->SetSprite(DailyChallengeTemplates::StarSprite(static_cast<int>(34 * unit)));
    barStar->SetRaycastTarget(false);
    Themed(barStar, Key::cup_unlocked);
    screen->_progressBar = fillRect;
    screen->_starRect = Rect(starObject);

    // The cards' list between the bar's star and the buttons, as tall as they leave it.
    const float buttonsTop = (lose ? 24 + 52 + 12 + 52 : 24 + 52) * unit + 12 * unit;
    // The bar's star reaches 17 units below the bar's centre at 384, to 401, so 406 leaves 5
    // units. At the other end `buttonsTop` is 88 units on the win screen and 152 on the lose
    // screen, 12 of them above the upper button.
    const float barBottom = 406 * unit;
    // On a tablet a spacer that grows with the screen keeps the list off the bar; the list takes
    // the rest of the height when there are cards and none when there are not.
    engine::GameObject* middle = Child("Middle", safe);
    auto* middleRect = Rect(middle);
    middleRect->SetAnchorMin({0, 0});
    middleRect->SetAnchorMax({1, 1});
    // Side margins of 196 units keep the cards from running across a tablet's full width; a phone
    // leaves 16.
    middleRect->SetOffsetMin({(tablet ? 196 : 16) * unit, buttonsTop});
    middleRect->SetOffsetMax({-(tablet ? 196 : 16) * unit, -barBottom});
    {
        // Its top goes up with the stack on a phone with cards. Turned, it stands in the middle of
        // the right column, the cards' width, from the buttons' margin off the bottom to clear of
        // the status bar.
        const uielements::RectTransformSettings upright = SettingsOf(*middleRect);
        // Taller by `lift` and moved up by the share of it that lies above the pivot, so the top
        // rises and the bottom stays over the buttons. With a lift of 16 and a pivot of 0.5, being
        // 16 taller and 8 higher puts the top up by 16 and the bottom where it was.
        uielements::RectTransformSettings lifted = upright;
        lifted.sizeDelta.y += lift;
        lifted.anchoredPosition.y += lift * (1 - upright.pivot.y);
        // On anchors over the full height, the size below takes 72 units off and the position
        // shifts by -12, so the bottom edge stands 36 - 12 = 24 above the foot and the top edge 36
        // + 12 = 48 below the head.
        const float bottom = 24 * unit, top = 48 * unit;
        const float width = DailyChallengeGameResultScreen::WinScreenTabletWidgetWidth * unit;
        // The middle of the right column, which runs from 0.45 to 1: 0.725 of the width.
        const float centre = (1 + kColumnsSplit) / 2;
        const uielements::RectTransformSettings right{
            {centre, 0}, {centre, 1}, {0.5f, 0.5f}, {width, -(bottom + top)}, {0, (bottom - top) / 2}};
        // Unlike the parts given to `followShape`, this one stays in the right column on a turned
        // tablet without cards too; the list inside it then has no height.
        screen->_shapeRects.push_back({middleRect, {lifted, upright, right}, {upright, upright, right}});
        screen->_shapeRects.back().withoutWidgets.Apply(middleRect);
    }
    auto* middleLayout = middle->AddComponent<engine::VerticalLayoutGroup>();
    middleLayout->SetChildControlHeight(true);
    middleLayout->SetChildControlWidth(true);
    // Spare height is not shared out by force: the spacer and the list get theirs from their own
    // layout elements.
    middleLayout->SetChildForceExpandHeight(false);
    engine::GameObject* topSpace = Child("TopSpace", middle);
    auto* topElement = topSpace->AddComponent<engine::LayoutElement>();
    topElement->SetPreferredHeight(0);
    auto* dynamicSpace = topSpace->AddComponent<DailyChallengeWinScreenDynamicEmptySpace>();
    dynamicSpace->_layoutElement = topElement;
    dynamicSpace->_factor = uielements::DeviceSpecificFloat(0, 0.02f, 0.01f);
    dynamicSpace->_safeArea = Rect(safe);
    screen->_dynamicSpaces.emplace_back(dynamicSpace);
    engine::GameObject* viewport = Child("Widgets", middle);
    auto* viewportRect = Rect(viewport);
    auto* viewportElement = viewport->AddComponent<engine::LayoutElement>();
    auto* dependent = viewport->AddComponent<DailyChallengeWinScreenWidgetsDependentLayoutElement>();
    uielements::LayoutElementSettings withCards, withoutCards;
    // With cards the list takes the height that is left over; without them both values are 0 and
    // it folds up. The three device shapes share the same settings.
    withCards.flexibleHeight = 1;
    withoutCards.preferredHeight = 0;
    withoutCards.flexibleHeight = 0;
    dependent->_hasWidgetsLayout = uielements::DeviceSpecificLayoutElementSettings(withCards, withCards, withCards);
    dependent->_noWidgetsLayout =
        uielements::DeviceSpecificLayoutElementSettings(withoutCards, withoutCards, withoutCards);
    dependent->_layoutElement = viewportElement;
    // Called once both settings and the element are in place, so that the list starts with one of
    // the two layouts applied.
    dependent->UpdateLayout();
    screen->_widgetsDependentElements.emplace_back(dependent);
    // The clear image lets a drag start between the cards, and the mask cuts the cards off at the
    // list's edges.
    ClearImage(viewport);
    viewport->AddComponent<engine::RectMask>();
    engine::GameObject* content = Child("Content", viewport);
    // Fixed to the viewport's top and without height: the fitter below makes it as tall as its
    // cards, and the pivot at the top makes it grow downwards.
    auto* contentRect = Span(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::ChildAlignment::UpperCenter);
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewportRect);
    scroll->SetHorizontal(false);
    // The fades are children of the viewport and not of the content, so they stay in place while
    // the cards scroll under them. The colour is read here once instead of being bound to the
    // theme, and alpha starts at 0, which leaves the alpha to the screen.
    auto gradient = [&](const char* gradientName, bool top, Key key) {
        engine::GameObject* g = Child(gradientName, viewport);
        Band(g, top, 0, 24 * unit);
        auto* image = g->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        image->SetColor(DailyColor(key).WithAlpha(0));
        return image;
    };
    screen->_topGradient = gradient("TopGradient", true, Key::bg_gradient_top);
    screen->_bottomGradient = gradient("BottomGradient", false, Key::bg_gradient_bottom);
    screen->_scroll = scroll;
    screen->_content = contentRect;
    screen->_contentLayout = layout;

    // Has to be `if constexpr`: each branch fills fields that the other screen's type need not
    // have, and just the branch that matches `Screen` is instantiated.
    if constexpr (std::is_same_v<Screen, DailyChallengeLoseScreen>) {
        screen->_title = label;
        // The same key for back and text makes this a text button. It starts at 88 units, 12 above
        // the main button, which covers 24 to 76.
        screen->_restartButton =
            ResultButton(safe, "RestartButton", unit, (24 + 52 + 12) * unit, Key::lose_screen_restart_button_text_color,
                         Key::lose_screen_restart_button_text_color, "main_menu_restart", screen->_staticTexts);
        screen->_mainButton =
            ResultButton(safe, "MainButton", unit, 24 * unit, Key::lose_screen_menu_button_image_color,
                         Key::lose_screen_menu_button_text_color, "win_screen_continue", screen->_staticTexts);
        // With `false` the buttons keep their place on a phone with cards. On a turned tablet they
        // close the column: the main button at its foot, the restart button 64 units higher.
        followShape(screen->_restartButton->rectTransform(), -landscapeTop + (52 + 12) * unit, false);
        followShape(screen->_mainButton->rectTransform(), -landscapeTop, false);
        // The lose screen gets the rays' parent a second time under this name, with a scale that
        // is 1.2 on a tablet and 1 on a phone.
        screen->_flares = Rect(raysParent);
        screen->_flaresScale = tablet ? 1.2f : 1.0f;
    } else {
        screen->_description = label;
        // Stored as a factory, because the particles live in the camera's world and are placed by
        // the finished screen's root.
        screen->_particlesFactory = DailyChallengeParticles::Factory();
        screen->_mainButton =
            ResultButton(safe, "MainButton", unit, 24 * unit, Key::win_screen_button_image_color,
                         Key::win_screen_button_text_color, "win_screen_continue", screen->_staticTexts);
        followShape(screen->_mainButton->rectTransform(), -landscapeTop, false);
    }

    // The last child of the root, so the fade lies over the whole page, buttons included. With its
    // raycasts off, the buttons under it can still be tapped.
    engine::GameObject* fade = Child("ForegroundFade", root);
    Stretch(fade);
    auto* fadeImage = fade->AddComponent<engine::Image>();
    fadeImage->SetRaycastTarget(false);
    Themed(fadeImage, Key::foreground_win_screen_fade);
    screen->_foregroundFade = fadeImage;
    return screen;
}

}  // namespace

// Draws a ring with a slash from distances: each shape gets a signed distance in pixels, negative
// on the inside, and `cover` turns that into alpha.
std::shared_ptr<engine::Sprite> DailyChallengeTemplates::OfflineSprite(int side) {
    auto texture = engine::Texture::Create(side, side);
    const float r = static_cast<float>(side) / 2.0f, stroke = static_cast<float>(side) * 0.11f;
    // Blends over one pixel at an edge: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5
    // or more gives 0.
    auto cover = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            // At a side of 22 the stroke is 2.42 and the ring's middle line has a radius of 11 -
            // 2.42 = 8.58, so the ring covers 7.37 to 9.79 and keeps off the texture's edge.
            const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - (r - stroke)) - stroke / 2;
            // The slash runs from the top left to the bottom right, inside the ring.
            const float slash = std::abs(dx - dy) / std::sqrt(2.0f) - stroke / 2;
            const float inside = std::sqrt(dx * dx + dy * dy) - (r - stroke);
            // `min` keeps the part of the slash that lies inside, and `max` joins it with the
            // ring. The slash is cut at the ring's middle line, so its ends disappear under the
            // stroke.
            const float alpha = std::max(cover(ring), std::min(cover(slash), cover(inside)));
            texture->SetPixel(x, y, engine::Color::White().WithAlpha(alpha));
        }
    texture->SetName("OfflineSign");
    return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<engine::Sprite> DailyChallengeTemplates::PictureSprite(int side) {
    // A side under 8, zero and negative ones included, is raised to 8, so the texture can be
    // larger than asked for.
    side = std::max(side, 8);
    auto texture = engine::Texture::Create(side, side);
    const float s = static_cast<float>(side);
    const float stroke = s * 0.1f, radius = s * 0.2f, half = s * 0.44f - stroke / 2;
    auto cover = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    // Two hills as tents from their peaks (y grows downwards); their distance is measured across
    // the slope.
    constexpr float kSlope = 1.1f;
    // The vertical distance to a slope is longer than the one straight across it; for a slope of
    // 1.1 the factor is about 0.67.
    const float slopeScale = 1.0f / std::sqrt(1 + kSlope * kSlope);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float px = static_cast<float>(x) + 0.5f - s / 2, py = static_cast<float>(y) + 0.5f - s / 2;
            // The absolute values fold the four quarters into one. In `box` the first term then
            // measures outside the corner's centre, the second inside it, and the radius is taken
            // off last, which gives the signed distance to a rounded square.
            const float qx = std::abs(px) - (half - radius), qy = std::abs(py) - (half - radius);
            const float box =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            const float frame = std::abs(box) - stroke / 2;
            // Zero on the frame's inner edge, so that the sun and the hills are clipped there and
            // not on the frame's middle line.
            const float inside = box + stroke / 2;
            // A disc with a radius of 0.08 of the side, up and to the right of the centre, since a
            // smaller y is higher.
            const float sun = std::hypot(px - s * 0.16f, py + s * 0.14f) - s * 0.08f;
            // As a smaller y is higher, `min` takes the upper of the two tents at each x: the left
            // peak stands 0.04 of the side above the centre, the right one 0.08 below it.
            const float ridge =
                std::min(-s * 0.04f + std::abs(px + s * 0.12f) * kSlope, s * 0.08f + std::abs(px - s * 0.18f) * kSlope);
            // Negative below the ridge, so the ground under it counts as filled.
            const float hills = (ridge - py) * slopeScale;
            const float art = std::min(std::max(cover(sun), cover(hills)), cover(inside));
            texture->SetPixel(x, y, engine::Color::White().WithAlpha(std::max(cover(frame), art)));
        }
    texture->SetName("PictureSign");
    return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<engine::Sprite> DailyChallengeTemplates::StarSprite(int side) {
    // Qualified, because within this class the plain name would find this method and not the
    // shared function.
    return uielements::template_parts::StarSprite(side, "DailyStar");
}

// Hands over builders rather than finished windows. Name, unit and tablet flag have to fit each
// other in each of them: a phone's name with the tablet's unit would build that window at the
// wrong scale.
void DailyChallengeTemplates::Register(ui::UiSceneSettings& settings) {
    DailyChallengeParticles::Register();
    ui::RegisterWindow<DailyChallengeCalendarWindow>(
        settings, {.phone = [] { return BuildCalendar(CalendarPhone, PhoneUnit, false); },
                   .tablet = [] { return BuildCalendar(CalendarTablet, TabletUnit, true); },
                   .phoneName = CalendarPhone,
                   .tabletName = CalendarTablet});
    ui::RegisterWindow<DailyChallengeTutorialPopupVc>(
        settings, {.phone = [] { return BuildTutorial(TutorialPhone, PhoneUnit); },
                   .tablet = [] { return BuildTutorial(TutorialTablet, TabletUnit); },
                   .phoneName = TutorialPhone,
                   .tabletName = TutorialTablet});
    ui::RegisterWindow<DailyChallengeCupWindow>(
        settings, {.phone = [] { return BuildDailyChallengeCupWindow(CupPhone, PhoneUnit, false); },
                   .tablet = [] { return BuildDailyChallengeCupWindow(CupTablet, TabletUnit, true); },
                   .phoneName = CupPhone,
                   .tabletName = CupTablet});
}

// Registers the win and lose screens, apart from the calendar's windows. `BuildResult` returns the
// screen component, hence the `gameObject()` behind each call. Its two flags are tablet and then
// lose, and the second has to match the screen type.
void DailyChallengeTemplates::RegisterResultScreens(ui::UiSceneSettings& settings) {
    DailyChallengeParticles::Register();
    ui::RegisterWindow<DailyChallengeWinScreen>(
        settings,
        {.phone = [] { return BuildResult<DailyChallengeWinScreen>(WinPhone, PhoneUnit, false, false)->gameObject(); },
         .tablet =
             [] { return BuildResult<DailyChallengeWinScreen>(WinTablet, TabletUnit, true, false)->gameObject(); },
         .phoneName = WinPhone,
         .tabletName = WinTablet});
    ui::RegisterWindow<DailyChallengeLoseScreen>(
        settings,
        {.phone = [] { return BuildResult<DailyChallengeLoseScreen>(LosePhone, PhoneUnit, false, true)->gameObject(); },
         .tablet =
             [] { return BuildResult<DailyChallengeLoseScreen>(LoseTablet, TabletUnit, true, true)->gameObject(); },
         .phoneName = LosePhone,
         .tabletName = LoseTablet});
}

}  // namespace dailychallenge
