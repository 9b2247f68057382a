/*
 * Runs the event screen, from opening the window to playing the levels awarded since the last
 * visit. The window controller owns the settings and a strategy; the strategy fills the view,
 * picks an animation and handles buttons and event states. Showing prepares the animation's first
 * look, and subscribing starts it a frame later. For new levels one sequence is built up front, so
 * its callbacks look up objects again when they run. Controls locked by an animation come back
 * when it completes, and hiding kills the level sequence.
 */
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationGiftBoxAnimation.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"
#include "modules/event_preparation/ui/EventPreparationItemAnimations.hpp"
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelItem.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"
#include "modules/event_preparation/ui/EventPreparationParticleSystemsContainer.hpp"
#include "modules/event_preparation/ui/EventPreparationPopupContents.hpp"
#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationTutorialHand.hpp"
#include "modules/event_preparation/ui/SubControllerUi.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"

namespace event_preparation {

namespace {

// Passed with the event id to both HasSound and PlaySound, so the check and the playback look in
// the same place.
constexpr std::uint32_t kResourcesPart = 2;

// Drops the null ids: a list of "a", null, "b" gives "a", "b". A missing list and a list of nulls
// both come out empty, which is how the item steps tell that there is nothing to hide or show.
std::vector<std::string> Present(const ItemIds& ids) {
    std::vector<std::string> list;
    if (ids)
        for (const auto& id : *ids)
            if (id) list.push_back(*id);
    return list;
}

ItemIds ToItemIds(const std::vector<std::string>& ids) {
    return std::vector<std::optional<std::string>>(ids.begin(), ids.end());
}

// Takes null, so callers need not check a button that is not wired.
void SetInteractable(engine::Selectable* selectable, bool value) {
    if (selectable) selectable->SetInteractable(value);
}

}  // namespace

// ---- view ------------------------------------------------------------------------------------

EventPreparationLevelsPanel* EventPreparationScreenView::LevelsPanel() const { return _levelsPanel.Get(); }
ButtonWithThemedSelectionStates* EventPreparationScreenView::HelpButton() const { return _helpButton.Get(); }
ButtonWithThemedSelectionStates* EventPreparationScreenView::ActionButton() const { return _actionButton.Get(); }
EventPreparationItemsContainer* EventPreparationScreenView::ItemsContainer() const { return _itemsContainer.Get(); }
EventPreparationParticleSystemsContainer* EventPreparationScreenView::ParticleSystemsContainer() const {
    return _particleSystemsContainer.Get();
}
EventPreparationField* EventPreparationScreenView::Field() const { return _field.Get(); }
events_core::CommonUiTimer* EventPreparationScreenView::Timer() const { return _timer.Get(); }

void EventPreparationScreenView::Initialize() {
    // Both OnInit and Configure call this, and whichever comes first does the work. The particle
    // container is therefore set up once per view.
    if (std::exchange(initialized_, true)) return;
    auto* particles = _particleSystemsContainer.Get();
    auto* canvas = _windowCanvas.Get();
    if (particles) particles->Init(canvas ? canvas->worldCamera() : nullptr);
}

void EventPreparationScreenView::Configure(const EventPreparationScreenSettings& settings,
                                           const std::vector<std::string>& itemsIds,
                                           const std::string& actionButtonText, bool isCompleted) {
    Initialize();
    // Only the address is kept, and ConfigureTimer reads it again on a later state change. The
    // settings must outlive their use by this view, which is why the window controller holds them
    // in a member.
    settings_ = &settings;
    PreparationEvent* ev = settings.Event;
    if (auto* title = _title.Get()) title->SetActive(!isCompleted);
    if (auto* title = _titleCompleted.Get()) title->SetActive(isCompleted);
    if (auto* action = _actionButton.Get()) action->gameObject()->SetActive(true);
    if (auto* panel = _levelsPanel.Get()) panel->gameObject()->SetActive(true);
    HideTutorialHand();
    // Zero stands in when the settings carry no event.
    const std::uint32_t eventId = ev ? ev->EventId() : 0;
    for (auto* button : {_helpButton.Get(), _actionButton.Get()}) {
        if (!button) continue;
        // Off while the screen is being set up. SetControlsInteractable sets it again when it
        // enables the buttons.
        button->ChangeStateWithAnimation = false;
        button->gameObject()->SetActive(true);
        if (!button->IsInitialized()) button->Initialize(kPreparationEventType, eventId, nullptr);
    }
    if (auto* text = _actionButtonText.Get()) text->SetText(actionButtonText);
    if (auto* timer = _timer.Get()) timer->gameObject()->SetActive(true);
    auto* canvas = _windowCanvas.Get();
    auto* particles = _particleSystemsContainer.Get();
    if (settings.IsOverrideSortingOrder && canvas) {
        // A negative order turns the canvas override off, and the canvas's order is then left as
        // it was. An order of 0 counts as a real one.
        canvas->SetOverrideSorting(settings.SortingOrder >= 0);
        if (settings.SortingOrder >= 0) canvas->SetSortingOrder(settings.SortingOrder);
        if (particles) particles->ConfigureSortingOrder(settings.SortingOrder);
    }
    // Read after the block above, because that may have just changed the canvas order; the hand
    // would otherwise get the old one.
    if (auto* hand = _tutorialHand.Get(); hand && canvas) hand->ConfigureSortingOrder(canvas->sortingOrder());
    // The layer number is handed on as decimal text, so 3 becomes "3".
    if (settings.IsOverrideParticlesSortingLayer && particles)
        particles->ConfigureSortingLayer(std::to_string(settings.ParticlesSortingLayer));
    auto* field = _field.Get();
    if (field && settings.FieldSettings) {
        const auto& tablet = settings.FieldTabletSettings;
        // The side images are optional: without tablet settings the field gets null for both.
        field->Init(settings.FieldSettings->_background, tablet ? tablet->_leftSide : nullptr,
                    tablet ? tablet->_rightSide : nullptr, settings.FieldSettings->_landscapeSize);
    }
    if (auto* items = _itemsContainer.Get(); items && settings.FieldSettings)
        items->Configure(*settings.FieldSettings, settings.ItemsSpritesSettings, ToItemIds(itemsIds), particles);
    ConfigureTimer();
    if (auto* colors = _commonEventsThemedColorList.Get()) {
        colors->Initialize(kPreparationEventType, eventId);
        colors->SetEnabled(true);
    }
    for (const auto& text : _commonEventsLocalizedLabelTextList)
        if (auto* label = text.Get()) label->Initialize(kPreparationEventType, eventId);
}

// Starts or stops the countdown from the event's state. It is called while the screen is
// configured and again when the event turns active, so it must cope with a timer that is already
// set up.
void EventPreparationScreenView::ConfigureTimer() {
    auto* timer = _timer.Get();
    PreparationEvent* ev = settings_ ? settings_->Event : nullptr;
    if (!timer || !ev) return;
    const std::uint32_t finish = ev->EventData().FinishTime();
    // Both times are Unix timestamps, so they can be compared directly.
    const std::uint32_t now = events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now());
    const auto state = ev->State();
    // The finish second itself already counts as over: with a finish of 1000, a now of 999 starts
    // the timer and a now of 1000 stops it. A completed event keeps its countdown until then.
    if (now >= finish || (state != PreparationEventState::Active && state != PreparationEventState::Completed)) {
        timer->StopTimer(true);
        return;
    }
    timer->Initialize(kPreparationEventType, ev->EventId(), "um_holiday_timer_d", "um_holiday_timer_h", "um_holiday_timer_m",
                      "um_holiday_timer_s");
    timer->gameObject()->SetActive(true);
    timer->StartTimer(events_core::DateTimeExt::FromUnixTimestamp(finish), false);
}

void EventPreparationScreenView::Subscribe(std::function<void()> onBack, std::function<void()> onInfo,
                                           std::function<void()> onPlay) {
    // Old handlers go first, so that subscribing twice does not make one click act twice.
    Unsubscribe();
    const auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (!button || !action) return;
        // The token is needed to remove the handler, and the reference lets Unsubscribe pass over
        // a button that has gone in the meantime.
        clicks_.emplace_back(engine::Ref<engine::Button>(button), button->onClick.Add(std::move(action)));
    };
    wire(_backButton.Get(), std::move(onBack));
    wire(_helpButton.Get(), std::move(onInfo));
    wire(_actionButton.Get(), std::move(onPlay));
}

void EventPreparationScreenView::Unsubscribe() {
    for (auto& [button, token] : clicks_)
        if (auto* b = button.Get()) b->onClick.Remove(token);
    clicks_.clear();
}

void EventPreparationScreenView::StopAnimations() {
    if (auto* panel = _levelsPanel.Get()) panel->StopAnimations();
}

void EventPreparationScreenView::ShowPlayButtonTutorial() {
    auto* hand = _tutorialHand.Get();
    auto* action = _actionButton.Get();
    // The hand needs the button as its target, so nothing starts unless both are there.
    if (hand && action) hand->StartAnimation(action->rectTransform(), 2.0f);
}

void EventPreparationScreenView::HideTutorialHand() {
    if (auto* hand = _tutorialHand.Get()) hand->StopAnimation();
}

void EventPreparationScreenView::OnOrientationChanged() {
    // A hidden view does nothing here.
    if (!gameObject()->activeInHierarchy()) return;
    core::EngineComponentExt::DelayFrames(
        this,
        [this] {
            // The parts are looked up when the frame has passed, not when the wait is set, so a
            // part that went away in between is skipped.
            if (auto* panel = _levelsPanel.Get()) panel->OnOrientationChanged();
            if (auto* field = _field.Get()) field->OnOrientationChanged();
            if (auto* items = _itemsContainer.Get()) items->OnOrientationChanged();
        },
        1);
}

// ---- animations ------------------------------------------------------------------------------

EventPreparationScreenAnimationBase::EventPreparationScreenAnimationBase(EventPreparationScreenController& controller,
                                                                         EventPreparationScreenView& view,
                                                                         const EventPreparationScreenSettings& settings,
                                                                         PreparationEvent& ev)
    : ScreenController(controller), View(view), Settings(settings), Event(ev) {}

// Data and index come from one call and are stored together. The panel is filled from the first
// and scrolled by the second, so they must describe the same moment.
void EventPreparationScreenAnimationBase::SetPanelData(int levelIndex, bool isWin, bool needFullProgress) {
    std::tie(LevelsPanelData, LevelsPanelIndex) =
        EventPreparationScreenHelper::GetDataForLevelsPanel(Event, levelIndex, isWin, needFullProgress);
}

void EventPreparationScreenAnimationBase::ConfigurePanel(bool needUpdateProgress) {
    auto* panel = View.LevelsPanel();
    if (!panel) return;
    // The panel keeps the click handler, while this animation may be replaced at the next
    // subscribe. Capturing the controller instead of this keeps the handler from pointing at a
    // dead animation.
    EventPreparationScreenController* controller = &ScreenController;
    panel->Configure(
        Event.EventId(), LevelsPanelData, needUpdateProgress,
        [controller](EventPreparationLevelItem* item) { controller->OnLevelsPanelItemClick(item); }, true);
}

// Locks or frees the buttons, the level items and the strip's scrolling as one. An animation that
// locks them must also reach a call with true, or the screen stays locked.
void EventPreparationScreenAnimationBase::SetControlsInteractable(bool value, bool animated) {
    for (auto* button : {View.HelpButton(), View.ActionButton()}) {
        if (!button) continue;
        // Set before the state changes below, so that the change already follows it. When locking,
        // the flag is left alone.
        if (value) button->ChangeStateWithAnimation = animated;
        SetInteractable(button, value);
    }
    if (auto* panel = View.LevelsPanel()) {
        panel->SetItemsInteractable(value);
        if (auto* scroll = panel->ScrollRect.Get()) scroll->SetEnabled(value);
    }
}

EventPreparationScreenAnimationCompleted::EventPreparationScreenAnimationCompleted(
    EventPreparationScreenController& controller, EventPreparationScreenView& view,
    const EventPreparationScreenSettings& settings, PreparationEvent& ev)
    : EventPreparationScreenAnimationBase(controller, view, settings, ev) {
    // Filled in the constructor, because OnShow configures the panel from it.
    SetPanelData(ev.CurrentLevelIndex(), ev.EventData().IsWin(), false);
}

// The strip is still filled and scrolled, then hidden, as a completed event shows no levels.
void EventPreparationScreenAnimationCompleted::OnShow() {
    ConfigurePanel(false);
    if (auto* panel = View.LevelsPanel()) {
        panel->ForceScrollToIndex(LevelsPanelIndex);
        panel->gameObject()->SetActive(false);
    }
}

void EventPreparationScreenAnimationCompleted::OnSubscribe() {
    // There is nothing to play, so the won popup is offered straight away. The strategy refuses if
    // the event is not won or the popup has been dealt with before.
    if (auto* strategy = ScreenController.Strategy()) strategy->TryOpenFinishWinPopup();
}

EventPreparationScreenAnimationNoNewItems::EventPreparationScreenAnimationNoNewItems(
    EventPreparationScreenController& controller, EventPreparationScreenView& view,
    const EventPreparationScreenSettings& settings, PreparationEvent& ev)
    : EventPreparationScreenAnimationBase(controller, view, settings, ev) {
    SetPanelData(ev.CurrentLevelIndex(), ev.EventData().IsWin(), false);
}

void EventPreparationScreenAnimationNoNewItems::OnShow() {
    ConfigurePanel(false);
    auto* panel = View.LevelsPanel();
    // Starts one place before the current level, so that the start animation has a step to make:
    // for index 3 the strip waits at 2 and OnSubscribe runs it to 3.
    if (panel) panel->ForceScrollToIndex(LevelsPanelIndex - 1);
    // Locked until OnStartAnimationCompleted frees them.
    SetControlsInteractable(false, false);
    if (!panel || !panel->gameObject()->activeInHierarchy()) return;
    // The panel may be destroyed during the frame, so the callback goes through a reference and
    // not the bare pointer.
    engine::Ref<EventPreparationLevelsPanel> ref(panel);
    core::EngineComponentExt::DelayFrames(
        panel,
        [ref] {
            if (auto* p = ref.Get()) p->SetGiftScale(0);
        },
        1);
}

// Runs the strip to the current level and frees the controls at the end. Without a panel there is
// no end to wait for, so they are freed at once.
void EventPreparationScreenAnimationNoNewItems::OnSubscribe() {
    auto* panel = View.LevelsPanel();
    if (!panel) {
        OnStartAnimationCompleted();
        return;
    }
    panel->RunStartAnimation(LevelsPanelIndex, [this] { OnStartAnimationCompleted(); });
}

void EventPreparationScreenAnimationNoNewItems::OnStartAnimationCompleted() { SetControlsInteractable(true, true); }

EventPreparationScreenAnimationNewItems::EventPreparationScreenAnimationNewItems(
    EventPreparationScreenController& controller, EventPreparationScreenView& view,
    const EventPreparationScreenSettings& settings, PreparationEvent& ev,
    std::vector<EventPreparationAwardedLevelInfo> awarded)
    : EventPreparationScreenAnimationBase(controller, view, settings, ev), AwardedLevelsInfoList(std::move(awarded)) {
    // The panel opens at the first level not yet seen. With level 1 last seen and level 4 current,
    // next is 2, which is already passed, so it shows full progress and no win. With level 3 last
    // seen, next is 4, the current one, so the real win flag and progress are used.
    const int next = ev.LastAwardedLevelIndex() + 1;
    if (next < ev.CurrentLevelIndex()) SetPanelData(next, false, true);
    else SetPanelData(next, ev.EventData().IsWin(), false);
}

EventPreparationScreenAnimationNewItems::~EventPreparationScreenAnimationNewItems() {
    // The sequence's callbacks use this object, so it must not go on playing once the object is
    // gone.
    if (Animation && Animation->IsActive()) Animation->Kill(false);
}

void EventPreparationScreenAnimationNewItems::OnShow() {
    // Unlike the other two animations, this one asks the panel to update progress.
    ConfigurePanel(true);
    if (auto* panel = View.LevelsPanel()) panel->ForceScrollToIndex(LevelsPanelIndex);
    // Locked until OnAnimationComplete, which runs when the sequence ends or when there is no gift
    // box to fly.
    SetControlsInteractable(false, false);
}

// A missing controller, sound service or sound just means silence; the animation does not depend
// on it.
void EventPreparationScreenAnimationNewItems::PlaySound(const char* id) const {
    const auto controller = EventPreparationController::Instance();
    if (!controller || !controller->Sounds()) return;
    if (controller->Sounds()->HasSound(Event.EventId(), kResourcesPart, id))
        controller->Sounds()->PlaySound(Event.EventId(), kResourcesPart, id);
}

void EventPreparationScreenAnimationNewItems::PlayGiftSound() const {
    const auto controller = EventPreparationController::Instance();
    if (!controller || !controller->Sounds()) return;
    // The ids are tried in order and the first one the event has is played. The return after it
    // keeps the second from sounding on top.
    for (const char* id : {"um_ev_preparation_animation", "um_ev_preparation_box_opening"})
        if (controller->Sounds()->HasSound(Event.EventId(), kResourcesPart, id)) {
            controller->Sounds()->PlaySound(Event.EventId(), kResourcesPart, id);
            return;
        }
}

// Makes the flying copy of the gift box, once for the whole animation. It returns false as soon as
// the panel, the level item, the box or its animation is missing, and the caller must then not
// build the sequence, which uses the copy without a check.
bool EventPreparationScreenAnimationNewItems::InitGiftBox() {
    if (GiftBoxAnimation) return true;
    auto* panel = View.LevelsPanel();
    auto* item = panel ? panel->GetItem(LevelsPanelIndex) : nullptr;
    auto* giftBox = item ? item->GiftBox() : nullptr;
    auto* animation = giftBox ? giftBox->gameObject()->GetComponent<EventPreparationGiftBoxAnimation>() : nullptr;
    if (!animation) return false;
    // Over the square and the strip: inside the strip its mask would cut the flight off.
    EventPreparationGiftBoxAnimation* copy = animation->MakeCopy(View.gameObject());
    if (!copy) return false;
    // The copy has a new parent, so it is put at the world position of the box it stands for.
    copy->transform()->SetPosition(giftBox->transform()->position());
    GiftBoxAnimation = copy;
    return true;
}

// Puts the one copy over the box of the level now in play. It runs as a callback because
// LevelsPanelIndex moves on during the sequence.
void EventPreparationScreenAnimationNewItems::PlaceGiftBoxCopy() {
    // Looked up again: the strip may have moved on to the next group.
    auto* panel = View.LevelsPanel();
    auto* item = panel ? panel->GetItem(LevelsPanelIndex) : nullptr;
    auto* giftBox = item ? item->GiftBox() : nullptr;
    if (!giftBox || !GiftBoxAnimation) return;
    GiftBoxAnimation->Reset(*giftBox);
    // The copy takes the box's place, so the original is hidden to avoid showing two.
    giftBox->gameObject()->SetActive(false);
}

void EventPreparationScreenAnimationNewItems::AppendGiftAnimation(engine::Sequence& sequence) {
    // Placed when the step plays, since while the sequence is being built the strip still stands
    // at the first level.
    sequence.AppendCallback([this] { PlaceGiftBoxCopy(); });
    auto* effects = View.ParticleSystemsContainer();
    auto* field = View.Field();
    engine::Sequence gift = GiftBoxAnimation->GetSequence(field ? field->RectTransform() : nullptr, true,
                                                          effects ? effects->GetNewGiftBoxParticleSystem() : nullptr);
    // Inserted into the inner sequence, so the time counts from the start of this gift and not
    // from the start of the whole sequence.
    gift.InsertCallback(EventPreparationGiftBoxAnimation::Duration28, [this] { PlayGiftSound(); });
    sequence.Append(gift);
}

// Builds one sequence for all new levels and plays it. Each level adds a wait, the gift's flight,
// the item changes and the strip's move, in that order; the popup and the controls follow after
// the last level.
void EventPreparationScreenAnimationNewItems::OnSubscribe() {
    if (!InitGiftBox()) {
        // Nothing flies, so nothing would give the controls back: they come back now and the won
        // popup is offered; the levels stay unrecorded, so the next visit plays them.
        if (auto* strategy = ScreenController.Strategy()) strategy->TryOpenFinishWinPopup();
        OnAnimationComplete();
        return;
    }
    // A second subscribe must not leave an earlier sequence running beside the new one.
    if (Animation && Animation->IsActive()) Animation->Kill(false);
    engine::Sequence sequence = engine::Tweens::Sequence();
    for (const auto& entry : AwardedLevelsInfoList) {
        // Counted as seen at once: leaving mid-way shows the final field next time.
        Event.SetLastAwardedLevel(entry.LevelIndex);
        sequence.AppendInterval(kGiftWait);
        AppendGiftAnimation(sequence);
        AppendItemsAnimation(entry.Balance.hideItemIds, entry.Balance.showItemIds, entry.Balance.finalHideItemIds,
                             sequence);
        AppendScrollOrHide(entry, sequence);
    }
    // Done after the loop, because building the steps above has already brought in the items of
    // all the new levels.
    if (auto* items = View.ItemsContainer()) items->FixSortingOrder();
    // Reached only when the sequence plays to its end. The fallback at the top makes the same two
    // calls for the case without a gift box.
    sequence.OnComplete([this] {
        if (auto* strategy = ScreenController.Strategy()) strategy->TryOpenFinishWinPopup();
        OnAnimationComplete();
    });
    // Links the sequence to the view's object, so it does not outlive it.
    sequence.SetLink(View.gameObject());
    // Kept so that OnHide, the destructor or another subscribe can kill it.
    Animation = sequence;
    Animation->Play();
}

namespace {

using Effects = std::shared_ptr<std::vector<engine::Ref<EventPreparationComplexParticleSystem>>>;

// A null item counts as not lighting.
bool IsLighting(const EventPreparationItem* item) {
    return item && item->Settings()._animationType == EventPreparationItemSettings::AnimationType::Lighting;
}

bool AnyLighting(const std::vector<EventPreparationItem*>& items) {
    return std::any_of(items.begin(), items.end(), IsLighting);
}

// Entry k of the effects taken at the step's start, when there is one.
std::function<void()> PlayEntry(const Effects& effects, std::size_t k) {
    // The list is still empty when this function is made; it is filled when the step starts, so
    // the entry is looked up at the moment of playing. Sharing the list keeps it alive as long as
    // a tween holds the function. A null entry, as a lighting item has, plays nothing.
    return [effects, k] {
        if (k < effects->size())
            if (auto* effect = (*effects)[k].Get()) effect->Play();
    };
}

}  // namespace

// Adds one level's item changes to the sequence. There are three cases: hide only, hide with a
// replacement, and show only. Items and tweens are fetched now, while effects are assigned and the
// final hiding is done when the step plays.
void EventPreparationScreenAnimationNewItems::AppendItemsAnimation(const ItemIds& hideItemIds,
                                                                   const ItemIds& showItemIds,
                                                                   const ItemIds& finalHideItemIds,
                                                                   engine::Sequence& sequence) {
    auto* items = View.ItemsContainer();
    if (!items) return;
    sequence.AppendCallback([this] { PlaySound("um_ev_preparation_item_placement"); });
    const auto shader = engine::Shader::Find(engine::Shader::kMultiplyThenOverlay);
    const auto& material = View._selectedItemMaterial;
    // Counts real ids only, so a list holding nothing but nulls does not start a hide step.
    const bool hasHide = !Present(hideItemIds).empty();
    const bool hasShow = !Present(showItemIds).empty();
    // Callbacks may run long after this method returns, so the container is held by a reference
    // that can turn out empty.
    engine::Ref<EventPreparationParticleSystemsContainer> container(View.ParticleSystemsContainer());
    auto effects = std::make_shared<std::vector<engine::Ref<EventPreparationComplexParticleSystem>>>();
    // At the step's start the item effects move onto the items they dress.
    auto takeEffects = [&sequence, container, effects](const std::vector<EventPreparationItem*>& dressed,
                                                       bool lighting) {
        // Items are held by reference for the same reason, as the step may play several levels
        // later.
        std::vector<engine::Ref<EventPreparationItem>> refs(dressed.begin(), dressed.end());
        sequence.AppendCallback([container, effects, refs, lighting] {
            auto* c = container.Get();
            if (!c) return;
            std::vector<EventPreparationItem*> alive;
            // A vanished item stays in the list as null. Skipping it would shift the later
            // entries: with items A, B, C and B gone, C must keep index 2, which its tween uses to
            // find its effect.
            for (const auto& ref : refs) alive.push_back(ref.Get());
            // The list belongs to this step alone and is refilled in place, because the tweens'
            // functions share this very vector.
            effects->clear();
            for (auto* effect : c->GetNewItemsParticleSystems(alive)) effects->emplace_back(effect);
            if (lighting)
                if (auto* light = c->GetNewLightingParticleSystems()) light->Play();
        });
    };
    if (hasHide) {
        const auto hiding = items->GetItems(hideItemIds);
        // With ids on both sides this is a replacement, and the new items are brought in now so
        // that their tweens can be built.
        const auto replacing = hasShow ? items->ShowItems(showItemIds) : std::vector<EventPreparationItem*>{};
        auto hideLighting = items->GetHideLightingTween(hideItemIds, false);
        auto showLighting = items->GetShowLightingTween(showItemIds, false);
        // The lighting effect plays when a lighting tween exists or when an item on either side is
        // of the lighting kind.
        const bool lighting = hideLighting || showLighting || AnyLighting(hiding) || AnyLighting(replacing);
        // Effects dress the incoming items if there are any, otherwise the outgoing ones. The
        // choice must match the tweens below, since they pick effects by index in this same list.
        takeEffects(hasShow ? replacing : hiding, lighting);
        for (std::size_t k = 0; k < hiding.size(); ++k) {
            auto* item = hiding[k];
            if (!item || !item->Animation()) continue;
            // An item that is to fade out has to be active to be seen doing so.
            item->gameObject()->SetActive(true);
            // Starts are staggered: k = 0 begins at once and k = 2 after two item steps. In a
            // replacement the function is empty, because the effects then belong to the incoming
            // items.
            sequence.Join(item->Animation()->GetHideTween(
                static_cast<float>(k) * kItemStep, hasShow ? std::function<void()>([] {}) : PlayEntry(effects, k)));
        }
        for (std::size_t k = 0; k < replacing.size(); ++k) {
            auto* item = replacing[k];
            if (!item || !item->Animation()) continue;
            // The item is already in place while earlier steps still play, so it stays transparent
            // until its own tween brings it in.
            item->SetAlpha(0);
            // The same stagger plus a fixed wait, so the outgoing item gets a head start: for k =
            // 1 the delay is one item step plus kReplaceWait.
            sequence.Join(item->Animation()->GetReplaceTween(
                material, shader, static_cast<float>(k) * kItemStep + kReplaceWait, PlayEntry(effects, k)));
        }
        // The lighting tweens are joined, so they run along with the items and do not wait for
        // them.
        if (hideLighting) sequence.Join(*hideLighting);
        if (showLighting) sequence.Join(*showLighting);
    } else if (hasShow) {
        // Show only: the same pattern as a replacement, but with no outgoing items and so without
        // the extra wait.
        const auto showing = items->ShowItems(showItemIds);
        auto showLighting = items->GetShowLightingTween(showItemIds, false);
        takeEffects(showing, showLighting || AnyLighting(showing));
        for (std::size_t k = 0; k < showing.size(); ++k) {
            auto* item = showing[k];
            if (!item || !item->Animation()) continue;
            // Hidden until its tween starts, as in the replacement case.
            item->SetAlpha(0);
            sequence.Join(item->Animation()->GetShowTween(material, shader, static_cast<float>(k) * kItemStep,
                                                          PlayEntry(effects, k)));
        }
        if (showLighting) sequence.Join(*showLighting);
    }
    // These items are part of the step's picture and go away only after it. Hiding is a callback
    // at the end because doing it now would remove them before the step is seen.
    if (!Present(finalHideItemIds).empty()) {
        engine::Ref<EventPreparationItemsContainer> ref(items);
        // The ids are copied into the callback, as the references passed in may be gone when it
        // runs.
        sequence.AppendCallback([ref, finalHideItemIds] {
            if (auto* held = ref.Get()) {
                held->HideItems(finalHideItemIds);
                held->HideLighting(finalHideItemIds);
            }
        });
    }
}

// ---- the older look --------------------------------------------------------------------------

void EventPreparationScreenAnimationNewItemsOld::AppendGiftAnimation(engine::Sequence& sequence) {
    // Here the sound starts together with the placing of the copy, not at a set time within the
    // flight as in the newer look.
    sequence.AppendCallback([this] {
        PlayGiftSound();
        PlaceGiftBoxCopy();
    });
    auto* effects = View.ParticleSystemsContainer();
    auto* field = View.Field();
    sequence.Append(GiftBoxAnimation->GetSequence(field ? field->RectTransform() : nullptr,
                                                  effects ? effects->GetOldGiftBoxParticleSystem() : nullptr));
}

void EventPreparationScreenAnimationNewItemsOld::AppendItemsAnimation(const ItemIds& hideItemIds,
                                                                      const ItemIds& showItemIds,
                                                                      const ItemIds& finalHideItemIds,
                                                                      engine::Sequence& sequence) {
    // Called through the base class's sequence building; the older look always asks for trails
    // here.
    AppendItemsAnimation(hideItemIds, showItemIds, finalHideItemIds, sequence, true);
}

// Adds a flight of trails from the field to the items, ahead of the item tweens. Positions are
// read while the sequence is built, and the trails come from the shared pool.
void EventPreparationScreenAnimationNewItemsOld::AppendTrail(const std::vector<EventPreparationItem*>& items,
                                                             engine::Sequence& sequence) {
    auto* container = View.ParticleSystemsContainer();
    auto* field = View.Field();
    if (!container || !field || !field->RectTransform() || items.empty()) return;
    // Lighting items are no target for a trail, so a list with only those, or only nulls, adds no
    // flight at all.
    const bool anyObject = std::any_of(items.begin(), items.end(),
                                       [](const EventPreparationItem* item) { return item && !IsLighting(item); });
    if (!anyObject) return;
    // One trail is asked for per list entry, lighting included, so that trails[k] goes with
    // items[k].
    const auto trails = container->GetTrailsParticleSystems(static_cast<int>(items.size()));
    const engine::Vector3 from = field->RectTransform()->transform()->position();
    std::vector<engine::Ref<EventPreparationComplexParticleSystem>> refs(trails.begin(), trails.end());
    sequence.AppendCallback([refs, from] {
        for (const auto& trail : refs)
            if (auto* t = trail.Get()) {
                // The pool hands the same trails to later levels too, so they are brought back to
                // the start each time a flight begins.
                t->transform()->SetPosition(from);
                t->Play();
            }
    });
    // Both bounds are needed, because the container may return fewer trails than were asked for.
    for (std::size_t k = 0; k < items.size() && k < trails.size(); ++k) {
        auto* item = items[k];
        if (!item || IsLighting(item) || !item->RectTransform() || !trails[k]) continue;
        const engine::Vector3 to = EventPreparationGiftBoxAnimation::WorldCentre(*item->RectTransform());
        // Joined, so all trails fly at once and the flight lasts kTrailFlight however many there
        // are.
        sequence.Join(engine::DOMove(trails[k]->transform(), to, kTrailFlight));
    }
    // Appended after the flight, so the trails stop on arrival and the item changes come next.
    sequence.AppendCallback([refs] {
        for (const auto& trail : refs)
            if (auto* t = trail.Get()) t->Stop();
    });
}

// The older look of one level's item changes. Unlike the newer one it plays all item effects
// together at the step's start, does not stagger the items, and shows replacements only after the
// hiding has finished.
void EventPreparationScreenAnimationNewItemsOld::AppendItemsAnimation(const ItemIds& hideItemIds,
                                                                      const ItemIds& showItemIds,
                                                                      const ItemIds& finalHideItemIds,
                                                                      engine::Sequence& sequence,
                                                                      bool needTrailParticles) {
    auto* items = View.ItemsContainer();
    if (!items) return;
    sequence.AppendCallback([this] { PlaySound("um_ev_preparation_item_placement"); });
    engine::Ref<EventPreparationParticleSystemsContainer> container(View.ParticleSystemsContainer());
    // All the item effects of the dressed items at once, with the lighting's when it changes.
    auto playAll = [&sequence, container](const std::vector<EventPreparationItem*>& dressed, bool lighting) {
        std::vector<engine::Ref<EventPreparationItem>> refs(dressed.begin(), dressed.end());
        sequence.AppendCallback([container, refs, lighting] {
            auto* c = container.Get();
            if (!c) return;
            std::vector<EventPreparationItem*> alive;
            // Vanished items can be dropped here: the effects are played as a group, so no index
            // has to be kept.
            for (const auto& ref : refs)
                if (ref) alive.push_back(ref.Get());
            for (auto* effect : c->GetOldItemsParticleSystems(alive))
                if (effect) effect->Play();
            if (lighting)
                if (auto* light = c->GetOldLightingParticleSystems()) light->Play();
        });
    };
    const bool hasHide = !Present(hideItemIds).empty();
    const bool hasShow = !Present(showItemIds).empty();
    if (hasHide) {
        const auto hiding = items->GetItems(hideItemIds);
        // Added before the effects and tweens, so those wait for the trails to land.
        if (needTrailParticles) AppendTrail(hiding, sequence);
        auto hideLighting = items->GetHideLightingTween(hideItemIds, true);
        // This effect step covers the outgoing items; the replacements below get no effects of
        // their own.
        playAll(hiding, hideLighting || AnyLighting(hiding));
        for (auto* item : hiding) {
            if (!item || !item->Animation()) continue;
            // Made active so that the hiding can be seen.
            item->gameObject()->SetActive(true);
            sequence.Join(item->Animation()->GetOldHideTween());
        }
        if (hideLighting) sequence.Join(*hideLighting);
        if (hasShow) {
            // Brought in while the sequence is built, which is why the loop below makes the items
            // transparent until their turn.
            const auto shown = items->ShowItems(showItemIds);
            auto showLighting = items->GetShowLightingTween(showItemIds, true);
            // The first item with an animation is appended and so waits for the hiding; the others
            // join it. With three such items one is appended and two joined, and all three appear
            // together.
            bool first = true;
            for (auto* item : shown) {
                if (!item || !item->Animation()) continue;
                item->SetAlpha(0);
                if (first) sequence.Append(item->Animation()->GetSimpleShowTween());
                else sequence.Join(item->Animation()->GetSimpleShowTween());
                first = false;
            }
            if (showLighting) sequence.Join(*showLighting);
        }
    } else if (hasShow) {
        const auto shown = items->ShowItems(showItemIds);
        auto showLighting = items->GetShowLightingTween(showItemIds, true);
        // As with hiding, the trails fly first and the effects and tweens follow.
        if (needTrailParticles) AppendTrail(shown, sequence);
        playAll(shown, showLighting || AnyLighting(shown));
        for (auto* item : shown) {
            if (!item || !item->Animation()) continue;
            // Transparent until the trails have landed and the tween starts.
            item->SetAlpha(0);
            sequence.Join(item->Animation()->GetOldShowTween());
        }
        if (showLighting) sequence.Join(*showLighting);
    }
    if (!Present(finalHideItemIds).empty()) {
        engine::Ref<EventPreparationItemsContainer> ref(items);
        // Runs after the tweens above; the ids are copied because the arguments do not live that
        // long.
        sequence.AppendCallback([ref, finalHideItemIds] {
            if (auto* c = ref.Get()) {
                c->HideItems(finalHideItemIds);
                c->HideLighting(finalHideItemIds);
            }
        });
    }
}

// Ends a level's part of the sequence. After the last level of a won event the strip is hidden;
// otherwise it moves to the next level to show.
void EventPreparationScreenAnimationNewItems::AppendScrollOrHide(const EventPreparationAwardedLevelInfo& entry,
                                                                 engine::Sequence& sequence) {
    const bool isWin = Event.EventData().IsWin();
    if (isWin && entry.IsLast) {
        sequence.AppendCallback([this] {
            if (auto* panel = View.LevelsPanel()) panel->gameObject()->SetActive(false);
        });
        return;
    }
    const bool last = entry.IsLast;
    const int next = entry.LevelIndex + 1;
    // The panel data changes only when this callback plays. Changing it while building would move
    // LevelsPanelIndex at once, and PlaceGiftBoxCopy would then look for the box of the wrong
    // level.
    sequence.AppendCallback([this, last, next, isWin] {
        // After the last new level the panel shows the event's real state. Before that it shows
        // the next one as full: after level 2 it moves to 3 with full progress, as 3 has been
        // passed too.
        if (last) SetPanelData(Event.CurrentLevelIndex(), isWin, false);
        else SetPanelData(next, false, true);
        if (auto* panel = View.LevelsPanel()) {
            panel->RunScrollToAnimation(LevelsPanelIndex, kScroll);
            panel->UpdateLevelsDataWithAnimation(LevelsPanelData);
        }
    });
    // The panel runs the scroll itself, outside this sequence. A pause of the same length keeps
    // the next gift from starting while the strip still moves.
    sequence.AppendInterval(kScroll);
}

void EventPreparationScreenAnimationNewItems::OnAnimationComplete() { SetControlsInteractable(true, true); }

// Killing stops the pending callbacks, so a hidden screen offers no popup. The pointer is cleared
// because the sequence is finished with.
void EventPreparationScreenAnimationNewItems::OnHide() {
    if (Animation && Animation->IsActive()) Animation->Kill(false);
    Animation.reset();
}

// ---- strategy --------------------------------------------------------------------------------

EventPreparationScreenStrategyBase::EventPreparationScreenStrategyBase(EventPreparationScreenController& controller,
                                                                       EventPreparationScreenView& view,
                                                                       const EventPreparationScreenSettings& settings,
                                                                       ui::IWindowsManager* manager)
    : ScreenController(controller), View(view), Settings(settings), Manager(manager), Event(*settings.Event) {
    // The settings' event is dereferenced in the initializer list, so a strategy may be built only
    // for settings that have one; the window's Open checks this.
    auto& data = Event.EventData();
    // A won event still counts as running while its state is Active. Once it is not, either a win
    // or an already handled finish popup is enough; without both, the normal look with the play
    // button is used.
    IsCompletedState = Event.State() != PreparationEventState::Active && (data.NeedSkipFinishPopup() || data.IsWin());
    // Creating the strategy counts as opening the screen: onboarding, the shown flag and the
    // widget badge are updated here and not in OnShow.
    Event.Onboarding().OpenEventScreen();
    data.SetIsEventScreenShown(true);
    data.SetNeedBadgeOnWidget(false);
    // One save after both flags, so they are stored together.
    data.Save();
    // Nothing is reported for an event without analytics data.
    if (const auto& meta = Event.AnalyticsMeta())
        events_core::EventsCoreAnalytics::Screen(*meta, ScreenId(), Settings.Placement, data.ContentSegment());
}

EventPreparationScreenStrategyBase::~EventPreparationScreenStrategyBase() = default;

std::string EventPreparationScreenStrategyBase::ScreenId() const { return SubControllerUi::ScreenId; }

void EventPreparationScreenStrategyBase::ScreenAction(const char* action) const {
    if (const auto& meta = Event.AnalyticsMeta())
        events_core::EventsCoreAnalytics::ScreenAction(*meta, ScreenId(), std::string(action),
                                                       Event.EventData().ContentSegment());
}

void EventPreparationScreenStrategyBase::Click() const {
    const auto controller = EventPreparationController::Instance();
    if (controller && controller->Sounds()) controller->Sounds()->PlayClickSound(Event.EventId());
}

// Leaves for the win screen or the start screen, depending on how the settings say this screen was
// reached. The action is reported even when there is no controller to leave with.
void EventPreparationScreenStrategyBase::OnBackButton() {
    ScreenAction("back");
    const auto controller = EventPreparationController::Instance();
    // Must come before the click sound, which would otherwise be stopped along with the rest.
    if (controller && controller->Sounds()) controller->Sounds()->StopAllSounds();
    Click();
    if (!controller || !controller->Ui()) return;
    if (Settings.ReturnToWinScreen) controller->Ui()->ReturnToWinScreen();
    else controller->Ui()->OpenStartScreen();
}

void EventPreparationScreenStrategyBase::OnInfoButton() {
    ScreenAction("tutorial");
    Click();
    if (const auto controller = EventPreparationController::Instance(); controller && controller->Ui())
        controller->Ui()->OpenTutorialPopup(Event, Settings.TutorialPages, 0, nullptr);
}

void EventPreparationScreenStrategyBase::OnPlayButton() {
    // The press is ignored once the window has no view left.
    if (!ScreenController.View()) return;
    const auto controller = EventPreparationController::Instance();
    // Remembered so that AfterSubscribeFrame stops showing the hand on this button.
    if (controller && controller->Processor()) controller->Processor()->Data()->SetIsPlayButtonPressed(true);
    Click();
    ScreenAction("play");
    auto* action = View.ActionButton();
    // The level request also gets the button's rectangle, or an empty reference when there is no
    // button.
    Event.LevelsStrategy().RequestLevel(action ? engine::Ref<engine::RectTransform>(action->rectTransform())
                                               : engine::Ref<engine::RectTransform>());
}

// The same button's action in the completed state: it leads to the start screen and requests no
// level.
void EventPreparationScreenStrategyBase::OnMainButton() {
    if (!ScreenController.View()) return;
    Click();
    ScreenAction("main");
    if (const auto controller = EventPreparationController::Instance(); controller && controller->Ui())
        controller->Ui()->OpenStartScreen();
}

void EventPreparationScreenStrategyBase::OpenStartScreen() {
    const auto controller = EventPreparationController::Instance();
    if (!controller || !controller->Ui()) return;
    // Something else lies on top of this window, so it is taken off first. The transition used
    // leaves both windows as they are and completes at once.
    if (Manager && Manager->GetTop() != &ScreenController) {
        EventPreparationEmptyTransition none;
        Manager->Back(&none);
    }
    controller->Ui()->OpenStartScreen();
}

bool EventPreparationScreenStrategyBase::TryOpenTutorialPop() {
    const auto controller = EventPreparationController::Instance();
    if (!controller || !controller->Processor() || !controller->Ui()) return false;
    const auto& data = controller->Processor()->Data();
    if (data->IsTutorialPopUpShown()) return false;
    // The shown flag is set only after the popup has really opened, so a failed attempt is made
    // again at the next subscribe.
    if (!controller->Ui()->OpenTutorialPopup(Event, Settings.TutorialPages, 0, nullptr)) return false;
    data->SetIsTutorialPopUpShown(true);
    return true;
}

// Offers the won popup once. Several places call this without checking, as it returns false when
// the event is not won, the popup was already handled or there is nothing to open it with.
bool EventPreparationScreenStrategyBase::TryOpenFinishWinPopup() {
    auto& data = Event.EventData();
    if (!data.IsWin() || data.NeedSkipFinishPopup()) return false;
    const auto controller = EventPreparationController::Instance();
    if (!controller || !controller->Ui()) return false;
    if (!controller->Ui()->OpenFinishWinPopup(Event, Settings.FinishWinContent, ScreenId(), nullptr, nullptr))
        return false;
    // Set after a successful open and saved at once, so the popup does not come back on the next
    // visit. The constructor reads the same flag to choose the completed look.
    data.SetNeedSkipFinishPopup(true);
    data.Save();
    return true;
}

void EventPreparationScreenStrategyDefault::OnShow() {
    const auto controller = EventPreparationController::Instance();
    std::string text;
    if (controller && controller->Ui())
        text = controller->Ui()->Translate(Event, IsCompletedState ? "um_holiday_main" : "um_holiday_play");
    // Configure comes before the animation, whose OnShow works on the panel and buttons that this
    // call has just activated.
    View.Configure(Settings, EventPreparationScreenHelper::GetOpenedItemsIds(Event), text, IsCompletedState);
    SetAnimation(Settings.IsNewAnimation);
    if (Animation) Animation->OnShow();
    // Stays connected until OnHide, so state changes are also handled while a popup covers the
    // screen.
    stateChanged_ = Event.StateChanged.Connect([this](PreparationEventState state) { OnStateChanged(state); });
}

// New levels take priority: even a completed event plays them first. Only when there are none does
// the completed state choose between the two still looks.
void EventPreparationScreenStrategyDefault::SetAnimation(bool isNewAnimations) {
    // Read afresh on each call, since levels are marked as seen when their sequence is built; a
    // rebuilt animation does not repeat them.
    auto awarded = EventPreparationScreenHelper::GetNewAwardedLevelsInfo(Event);
    if (awarded.empty()) {
        if (IsCompletedState)
            Animation =
                std::make_unique<EventPreparationScreenAnimationCompleted>(ScreenController, View, Settings, Event);
        else
            Animation =
                std::make_unique<EventPreparationScreenAnimationNoNewItems>(ScreenController, View, Settings, Event);
        return;
    }
    if (isNewAnimations)
        Animation = std::make_unique<EventPreparationScreenAnimationNewItems>(ScreenController, View, Settings, Event,
                                                                              std::move(awarded));
    else
        Animation = std::make_unique<EventPreparationScreenAnimationNewItemsOld>(ScreenController, View, Settings,
                                                                                 Event, std::move(awarded));
}

void EventPreparationScreenStrategyDefault::OnSubscribe() {
    // The number marks this request. If a subscribe takes 1 and an unsubscribe then raises the
    // count to 2, the waiting callback still holds 1 and gives up.
    const std::uint64_t mine = ++subscribeCount_;
    core::EngineComponentExt::DelayFrames(
        &View,
        [this, mine] {
            // A later subscribe or an unsubscribe in between makes this one stale.
            if (mine != subscribeCount_ || !ScreenController.Subscribed()) return;
            AfterSubscribeFrame();
        },
        1);
}

// Does the real subscribing: tutorial popup first, then buttons, hand and animation. The order
// lets the popup take over before anything else has started.
void EventPreparationScreenStrategyDefault::AfterSubscribeFrame() {
    // With the tutorial open, no button is wired and no animation starts; that is left to the next
    // subscribe.
    if (TryOpenTutorialPop()) return;
    View.Subscribe([this] { OnBackButton(); }, [this] { OnInfoButton(); },
                   [this] {
                       // One button serves both states, so the state decides what a click does.
                       if (IsCompletedState) OnMainButton();
                       else OnPlayButton();
                   });
    // The escape key does the same as the back button.
    if (Manager) Manager->SetOnEscape([this] { OnBackButton(); });
    const auto controller = EventPreparationController::Instance();
    const bool pressed =
        controller && controller->Processor() && controller->Processor()->Data()->IsPlayButtonPressed();
    // The hand is for a player still at the first level, index 0, who has not pressed play yet.
    if (!pressed && Event.CurrentLevelIndex() == 0) View.ShowPlayButtonTutorial();
    // The first subscribe uses the animation that OnShow prepared. After an unsubscribe that one
    // is out of date, so it is hidden, rebuilt from the present levels and shown again. The
    // exchange clears the flag, so this happens once per return.
    if (std::exchange(NeedUpdateAnimationOnSubscribe, false)) {
        if (Animation) Animation->OnHide();
        SetAnimation(Settings.IsNewAnimation);
        if (Animation) Animation->OnShow();
    }
    // Starts only now, after a possible rebuild, so that the old animation does not run.
    if (Animation) Animation->OnSubscribe();
}

void EventPreparationScreenStrategyDefault::OnHide() {
    // Stops the animation; the strategy itself lives on until the window is unloaded or opened
    // anew.
    if (Animation) Animation->OnHide();
    stateChanged_.Disconnect();
}

void EventPreparationScreenStrategyDefault::OnUnsubscribe() {
    // Makes a subscribe that is still waiting for its frame stale.
    ++subscribeCount_;
    View.HideTutorialHand();
    View.Unsubscribe();
    // Cleared because the handler points at this strategy and should act only while it is
    // subscribed.
    if (Manager) Manager->SetOnEscape(nullptr);
    NeedUpdateAnimationOnSubscribe = true;
}

// An event that has disappeared closes the screen. A finished one only stops its timer and leaves
// the screen open, and one that turns active gets its countdown set up again.
void EventPreparationScreenStrategyDefault::OnStateChanged(PreparationEventState state) {
    switch (state) {
        case PreparationEventState::Disappeared:
        case PreparationEventState::DisappearedFromConfig: OpenStartScreen(); break;
        case PreparationEventState::Finished:
            if (auto* timer = View.Timer()) timer->StopTimer(true);
            break;
        case PreparationEventState::Active: View.ConfigureTimer(); break;
        default: break;
    }
}

// ---- window ----------------------------------------------------------------------------------

std::string EventPreparationScreenController::ScreenId() const {
    return _strategy ? _strategy->ScreenId() : std::string();
}

EventPreparationScreenView* EventPreparationScreenController::View() const { return _view.Get(); }

void EventPreparationScreenController::Open(EventPreparationScreenSettings settings) {
    // Moved into the member first: the strategy, its animations and the view refer to this copy
    // and not to the argument.
    _settings = std::move(settings);
    // The old strategy goes even if the check below fails, so a window without a view or event has
    // none. That is why the later calls test for it.
    _strategy.reset();
    auto* view = _view.Get();
    if (!view || !_settings.Event) return;
    _strategy = std::make_unique<EventPreparationScreenStrategyDefault>(*this, *view, _settings, Manager());
}

void EventPreparationScreenController::OnLevelsPanelItemClick(EventPreparationLevelItem* levelItem) {
    if (_strategy) _strategy->OnLevelsPanelItemClick(levelItem);
}

void EventPreparationScreenController::OnInit() {
    if (auto* view = _view.Get()) view->Initialize();
}

void EventPreparationScreenController::ShowLogic(ui::Action onComplete) {
    // Active before the strategy's OnShow, because the animation there starts its frame wait only
    // on an active panel.
    gameObject()->SetActive(true);
    if (_strategy) _strategy->OnShow();
    auto* cover = _appearCover.Get();
    if (!cover) {
        // Without a cover there is nothing to fade, and the base class finishes the showing alone.
        AbstractWindowViewController::ShowLogic(std::move(onComplete));
        return;
    }
    // A quick reopening may find the last fade still running; two would pull at the same colour.
    if (appear_ && appear_->IsActive()) appear_->Kill(false);
    cover->gameObject()->SetActive(true);
    // Starts fully opaque, as an earlier fade may have left it transparent. It then goes to 0 in
    // 0.3 seconds and uncovers the screen.
    cover->SetColor(cover->color().WithAlpha(1));
    engine::Ref<engine::Image> ref(cover);
    appear_ = engine::DOFade(cover, 0.0f, 0.3f);
    appear_->SetEase(engine::Ease::InOutQuad).SetLink(gameObject()).OnComplete([this, ref] {
        // Forgotten at the end, so that the next showing does not deal with a finished tween.
        appear_.reset();
        if (auto* image = ref.Get()) image->gameObject()->SetActive(false);
    });
    // The base class is called right away, so completion does not wait for the cover to fade.
    AbstractWindowViewController::ShowLogic(std::move(onComplete));
}

void EventPreparationScreenController::HideLogic(ui::Action onComplete) {
    // The strategy stops its own animation before the view stops those of the levels panel.
    if (_strategy) _strategy->OnHide();
    if (auto* view = _view.Get()) view->StopAnimations();
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void EventPreparationScreenController::OnSubscribe() {
    if (_strategy) _strategy->OnSubscribe();
}

void EventPreparationScreenController::OnUnsubscribe() {
    if (_strategy) _strategy->OnUnsubscribe();
}

void EventPreparationScreenController::OnUnload() {
    AbstractWindowViewController::OnUnload();
    // The strategy refers to the settings, so it is destroyed before their unload callback is run.
    _strategy.reset();
    // Taken out of the settings before the call, so it runs at most once even if unloading happens
    // again.
    if (auto unload = std::exchange(_settings.OnUnload, nullptr)) unload();
}

void EventPreparationScreenController::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
    // Only tablets lay the view out again when turned; on other devices just the base class
    // reacts.
    if (auto* view = _view.Get(); view && core::ScreenUtils::IsTablet()) view->OnOrientationChanged();
}

}  // namespace event_preparation
