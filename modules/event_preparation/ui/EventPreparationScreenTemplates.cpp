/*
 * Builds the event screen's object tree in code and registers it as a window with a phone and a
 * tablet variant. BuildScreen puts the controller, the view and one shared colour list on the
 * root, adds children from the background to the appear cover, and stores in the view the parts it
 * works with. Two layout components refit the tree when sizes change: one rearranges the bottom
 * bar on tablets, the other trims the levels strip to whole items. Register also hands
 * SubControllerUi the functions that open and recognise the window, so it has to run before those
 * are used.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplateParts.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"
#include "modules/event_preparation/ui/EventPreparationTutorialHand.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"
#include "modules/event_preparation/ui/SubControllerUi.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace event_preparation {

namespace {

using namespace parts;
using namespace uielements::template_parts;

// The screen's texts stand on one line, centred.
engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::Color color) {
    return parts::Text(object, size, bold, engine::TextAlignment::Center, false, color);
}

// Each name is used twice, for the registered window and for the root object its builder creates,
// so both uses read it from here.
constexpr std::string_view kScreenName = "event_preparation.screen";
constexpr std::string_view kScreenTabletName = "event_preparation.screen_tablet";

// A round button with a glyph drawn as text.
template <class T>
T* RoundButton(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
               float size, const char* glyph, events_core::CommonEventsThemedColorList& colors) {
    // T is the button component to add: the back button uses a plain engine::Button, the help
    // button one with themed selection states.
    const auto round = RoundIconButton<T>(parent, name, anchor, position, size, 128);
    round.plate->SetColor(kBrown.WithAlpha(0.9f));
    Theme(colors, round.plate, "um_event_preparation_button_round");
    engine::GameObject* text = Child("Glyph", round.object);
    Stretch(text);
    Text(text, size * 0.5f, true, kGold)->SetText(glyph);
    // A glyph is a drawn direction, not a text to read: it turns with its window, so the back
    // arrow points to the edge it sits on.
    text->GetComponent<localization::LocalizedLabelFont>()->NeedArabicScaleInverse = false;
    return round.button;
}

// A tablet held sideways has little height: the levels strip and the action button share one row
// under the square instead of standing one above the other.
class EventPreparationTabletRows final : public engine::UIBehaviour {
public:
    // BuildScreen fills these in after adding the component, so a size change that arrives earlier
    // finds them empty and Apply returns without touching the layout.
    engine::Ref<engine::RectTransform> _root, _fieldArea, _bar, _strip, _action;
    float _stripHeight = 0, _portraitBarHeight = 0, _actionWidth = 0, _actionBottom = 0, _gap = 0;

    void OnRectTransformDimensionsChange() override { Apply(); }
    void Apply() {
        auto *root = _root.Get(), *field = _fieldArea.Get(), *bar = _bar.Get(), *strip = _strip.Get(),
             *action = _action.Get();
        if (!root || !field || !bar || !strip || !action) return;
        const engine::Rect r = root->rect();
        const bool wide = r.width > r.height;
        // With the tablet values (strip 221, gap 10.2) the sideways bar is 241.4 high, the strip
        // with one gap above and below; upright it is 408, leaving room for the button under the
        // strip. A square screen counts as upright.
        const float barHeight = wide ? _stripHeight + 2 * _gap : _portraitBarHeight;
        // Width kept free at the right for the button: 476 + 30.6 = 506.6 on a tablet. Two of the
        // three gaps lie between the button and the screen's edge, the third between the button
        // and the strip.
        const float reserve = wide ? _actionWidth + 3 * _gap : 0;
        bar->SetSizeDelta({0, barHeight});
        // The field's lower edge moves together with the bar's height, so the two keep meeting
        // without overlap.
        field->SetOffsetMin({0, barHeight});
        strip->SetSizeDelta({-reserve, _stripHeight});
        // The strip is anchored across the bar with a centred pivot, so shrinking it takes half
        // the reserve from each side; moving it left by the other half puts its left edge back at
        // the bar's edge and leaves the whole reserve on the right.
        strip->SetAnchoredPosition({-reserve / 2, -_gap});
        if (wide) {
            // Both branches set anchors, pivot and position in full, because the tablet can be
            // turned back and forth and nothing may remain from the other arrangement.
            action->SetAnchorMin({1, 0.5f});
            action->SetAnchorMax({1, 0.5f});
            action->SetPivot({1, 0.5f});
            action->SetAnchoredPosition({-2 * _gap, 0});
        } else {
            action->SetAnchorMin({0.5f, 0});
            action->SetAnchorMax({0.5f, 0});
            action->SetPivot({0.5f, 0});
            action->SetAnchoredPosition({0, _actionBottom});
        }
    }

protected:
    void Start() override { Apply(); }
};

// The strip shows whole items only: an odd number of them, so that the centred one has as many
// neighbours on each side, in the middle of the width it is given. An item cut by the strip's
// edge, or by the screen's, would hide its gift box.
class EventPreparationStripSlots final : public engine::UIBehaviour {
public:
    // Filled in by BuildScreen once the panel exists; until the root and a positive item width are
    // set, Apply leaves the panel alone.
    engine::Ref<engine::RectTransform> _panelRoot;
    engine::Ref<EventPreparationLevelsPanel> _panel;
    float _itemWidth = 0;

    void OnRectTransformDimensionsChange() override { Apply(); }
    void Apply() {
        auto* area = rectTransform();
        auto* panelRoot = _panelRoot.Get();
        if (!area || !panelRoot || !(_itemWidth > 0)) return;
        const float width = area->rect().width;
        // The small addition lets an exact fit that rounds to just under a whole number still
        // count. With items 200 wide, a width of 1000 gives 5 slots; a width of 900 gives 4, made
        // odd as 3, so 600 is shown and the delta is -300.
        int slots = static_cast<int>(std::floor(width / _itemWidth + 0.001f));
        if (slots % 2 == 0) --slots;
        const float shown = static_cast<float>(std::max(slots, 1)) * _itemWidth;
        // The delta is a difference from the strip's width, not a width. It is capped at zero, so
        // a strip narrower than one item keeps its own width instead of letting the panel stick
        // out.
        const float delta = std::min(shown - width, 0.0f);
        // An unchanged result stops here, so repeated size notices do not make the panel lay
        // itself out again.
        if (std::abs(panelRoot->sizeDelta().x - delta) < 0.01f) return;
        panelRoot->SetSizeDelta({delta, panelRoot->sizeDelta().y});
        // A strip already laid out reads its viewport again.
        if (auto* panel = _panel.Get(); panel && panel->ItemWidth() > 0) panel->OnOrientationChanged();
    }

protected:
    void Start() override { Apply(); }
};

engine::GameObject* BuildScreen(const std::string& name, bool tablet) {
    auto* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* screen = root->AddComponent<EventPreparationScreenController>();
    screen->SetIsStatusBar(true);
    auto* view = root->AddComponent<EventPreparationScreenView>();
    screen->_view = view;
    view->_windowCanvas = canvas;
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    // The list is still disabled when the builder returns. Each Theme call below is given this
    // list, a graphic and the key of its colour.
    colors->SetEnabled(false);
    view->_commonEventsThemedColorList = colors;
    // Scales the fixed sizes below, so a tablet gets the phone's proportions at 85 percent.
    const float u = tablet ? 0.85f : 1.0f;
    const float strip = 260 * u;
    // The 220 under the strip holds the 12 gap above it, the 150 high button and its 48 bottom
    // margin, which leaves 10 between strip and button. This gives 480 on a phone and 408 on a
    // tablet.
    const float bottom = strip + 220 * u;

    auto* background = Child("Background", root);
    Stretch(background);
    auto* backgroundImage = background->AddComponent<engine::Image>();
    backgroundImage->SetColor(kCream);
    // The background takes the touches that land on no other control of the screen.
    backgroundImage->SetRaycastTarget(true);
    Theme(*colors, backgroundImage, "um_event_preparation_bg");

    // The square fills what the header and the bottom bar leave. On a phone it stands on the bar,
    // which keeps clear of the band at the bottom, and still reaches up under the status bar.
    auto* ground = Child("FieldGround", root);
    Stretch(ground);
    if (!tablet) ground->AddComponent<ui::SafeAreaContent>()->SetIgnoreTop(true);
    auto* fieldArea = Child("FieldArea", ground);
    // The same height is given to the bottom bar further down, and the two must agree for the
    // field to stand on the bar. On a tablet EventPreparationTabletRows later sets both together.
    Stretch(fieldArea, {0, bottom}, {0, 0});
    const auto fieldView = EventPreparationUiTemplates::BuildField(fieldArea);
    view->_field = fieldView.Field;
    view->_itemsContainer = fieldView.Items;
    view->_particleSystemsContainer = EventPreparationUiTemplates::BuildParticleSystemsContainer(fieldArea);
    view->_selectedItemMaterial = EventPreparationUiTemplates::SelectedItemMaterial();

    auto* safe = Child("SafeArea", root);
    Stretch(safe);
    // Tablets have no notch to keep clear of.
    if (!tablet) screen->SetSafeArea(safe->AddComponent<ui::SafeAreaContent>());

    // Header: back, the title over its ribbon, help; the countdown under the title.
    auto* header = Child("Header", safe);
    Span(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 250 * u});
    auto* ribbon = Child("Ribbon", header);
    Span(ribbon, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28 * u}, {640 * u, 120 * u});
    Theme(*colors, Panel(ribbon, kCream.WithAlpha(0.92f), 56), "um_event_preparation_bg");
    // Both titles fill the same ribbon, and the view holds each object separately so that one can
    // stand in for the other. Their labels enter the shared list in this order, the plain title
    // first.
    for (const bool completed : {false, true}) {
        auto* title = Child(completed ? "TitleCompleted" : "Title", ribbon);
        Stretch(title, {40 * u, 8 * u}, {-40 * u, -8 * u});
        auto* label = Text(title, 64 * u, true, kBrown);
        Theme(*colors, label, "um_event_preparation_title");
        view->_commonEventsLocalizedLabelTextList.push_back(engine::Ref<events_core::CommonEventsLocalizedLabelText>(
            Localized(label, completed ? "um_holiday_completed_title" : "um_holiday_title")));
        (completed ? view->_titleCompleted : view->_title) = title;
    }
    view->_backButton =
        RoundButton<engine::Button>(header, "BackButton", {0, 1}, {36 * u, -34 * u}, 112 * u, "<", *colors);
    view->_helpButton = RoundButton<ButtonWithThemedSelectionStates>(header, "HelpButton", {1, 1}, {-36 * u, -34 * u},
                                                                     112 * u, "?", *colors);

    auto* timerRoot = Child("Timer", header);
    auto* timerRect = Span(timerRoot, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -164 * u}, {320 * u, 64 * u});
    Theme(*colors, Panel(timerRoot, kBrown.WithAlpha(0.85f), 32), "um_event_preparation_timer_bg");
    auto* timerText = Child("Text", timerRoot);
    Stretch(timerText, {12 * u, 0}, {-12 * u, 0});
    auto* timerLabel = Text(timerText, 36 * u, true, kGold);
    auto* timer = timerRoot->AddComponent<events_core::CommonUiTimer>();
    timer->_root = timerRect;
    // The font component is read from the object that Text has just set up, so the label has to be
    // created before this pair.
    timer->_text =
        events_core::CommonLabelTextFontPair{timerLabel, timerText->GetComponent<localization::LocalizedLabelFont>()};
    timer->_textRt = Rect(timerText);
    view->_timer = timer;

    // Bottom bar: the levels strip, then the action button.
    auto* bar = Child("BottomBar", safe);
    Span(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, bottom});
    auto* barBack = Child("Back", bar);
    Stretch(barBack);
    Theme(*colors, Panel(barBack, kCream, 48), "um_event_preparation_bg");
    auto* stripRoot = Child("Strip", bar);
    Span(stripRoot, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12 * u}, {0, strip});
    auto* panel = EventPreparationUiTemplates::BuildLevelsPanel(stripRoot, strip);
    view->_levelsPanel = panel;
    // Sits on the strip's area rather than on the panel, so it measures the width on offer while
    // it resizes the panel inside; on the panel it would measure its own result.
    auto* slots = stripRoot->AddComponent<EventPreparationStripSlots>();
    slots->_panelRoot = panel->GetComponent<engine::RectTransform>();
    slots->_panel = panel;
    slots->_itemWidth = panel->_templateWidth;

    auto* action = Child("ActionButton", bar);
    Span(action, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 48 * u}, {560 * u, 150 * u});
    auto* actionImage = Panel(action, kGreen, 48);
    // The plate is also the button's target graphic, so it has to receive touches for the button
    // to react.
    actionImage->SetRaycastTarget(true);
    Theme(*colors, actionImage, "um_event_preparation_button");
    auto* actionButton = action->AddComponent<ButtonWithThemedSelectionStates>();
    actionButton->SetTargetGraphic(actionImage);
    view->_actionButton = actionButton;
    auto* actionText = Child("Text", action);
    Stretch(actionText, {24 * u, 8 * u}, {-24 * u, -8 * u});
    auto* actionLabel = Text(actionText, 60 * u, true, engine::Color::White());
    Theme(*colors, actionLabel, "um_event_preparation_button_text");
    view->_actionButtonText = actionLabel;

    if (tablet) {
        // These lengths repeat the ones used to place the strip and the button above: 560 wide, 48
        // from the bottom, a gap of 12, all scaled. A change there has to be made here too, or the
        // strip and the button will overlap or drift apart once Apply runs.
        auto* rows = root->AddComponent<EventPreparationTabletRows>();
        rows->_root = Rect(root);
        rows->_fieldArea = Rect(fieldArea);
        rows->_bar = Rect(bar);
        rows->_strip = Rect(stripRoot);
        rows->_action = Rect(action);
        rows->_stripHeight = strip;
        rows->_portraitBarHeight = bottom;
        rows->_actionWidth = 560 * u;
        rows->_actionBottom = 48 * u;
        rows->_gap = 12 * u;
    }

    // The hand is optional: with no template registered, or when creating it fails, the view has
    // no tutorial hand and the screen is still built.
    if (engine::Resources::HasTemplate(EventPreparationTemplates::Hand)) {
        auto* hand = engine::Resources::Instantiate(EventPreparationTemplates::Hand, root);
        view->_tutorialHand = hand ? hand->GetComponent<EventPreparationTutorialHand>() : nullptr;
    }

    // The cover fades out as the screen appears.
    auto* cover = Child("AppearCover", root);
    Stretch(cover);
    auto* coverImage = cover->AddComponent<engine::Image>();
    coverImage->SetColor(kCream);
    // The cover must not take touches, or it would block the controls beneath it while it fades.
    // It starts inactive, and the controller receives its image to run the fade.
    coverImage->SetRaycastTarget(false);
    cover->SetActive(false);
    screen->_appearCover = coverImage;
    (void)kGold;
    return root;
}

}  // namespace

void EventPreparationScreenController::Register(ui::UiSceneSettings& settings) {
    // Comes first because the window builders look up templates, such as the tutorial hand, when
    // they run.
    EventPreparationTemplates::Register();
    ui::RegisterWindow<EventPreparationScreenController>(
        settings, {.phone = [] { return BuildScreen(std::string(kScreenName), false); },
                   .tablet = [] { return BuildScreen(std::string(kScreenTabletName), true); },
                   .phoneName = std::string(kScreenName),
                   .tabletName = std::string(kScreenTabletName)});
    // Opening goes through a callback, so SubControllerUi can ask for this screen without naming
    // its class. The result is false when the controller, its UI or the window manager is absent,
    // or when the manager returns no window; the caller can tell from it that nothing was opened.
    SubControllerUi::SetScreenWindowOpener([](EventPreparationScreenSettings opened) {
        const auto controller = EventPreparationController::Instance();
        const auto manager = controller && controller->Ui() ? controller->Ui()->GetWindowManager() : nullptr;
        if (!manager) return false;
        return manager->Open<EventPreparationScreenController>(std::move(opened), false) != nullptr;
    });
    // The cast also yields null for a null window, so asking about no window answers false.
    SubControllerUi::SetScreenWindowCheck([](const ui::IWindowController* window) {
        return dynamic_cast<const EventPreparationScreenController*>(window) != nullptr;
    });
}

}  // namespace event_preparation
