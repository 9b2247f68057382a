/*
 * Drives the event's banner: theme colours, button text and width, countdown, clicks and show or
 * hide animations, plus the colours of the finish popup. Configure looks up the event and passes
 * it to the parts, Show subscribes to state changes and starts the timers, and Hide undoes both.
 * The banner holds the event weakly, so each step locks it again and copes with it being gone. Two
 * timers run side by side, the visible countdown and a host timer that calls back at the finish
 * date.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"

#include <algorithm>

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleUiControllers.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

// Both colours of the event's part 0, or nothing: a half-themed gradient would look broken.
bool ReadPair(events_core::CommonEventThemesController& themes, std::uint32_t eventId, std::uint32_t part,
              const std::string& top, const std::string& bottom, uielements::UIGradient* gradient) {
    // Both colours are read into locals first, so a missing second one leaves the gradient exactly
    // as it was. The part is chosen by the caller.
    themes::Color first;
    themes::Color second;
    if (!gradient || !themes.GetColor(eventId, part, top, first, false, false) ||
        !themes.GetColor(eventId, part, bottom, second, false, false))
        return false;
    gradient->m_color1 = first;
    gradient->m_color2 = second;
    gradient->SetEnabled(true);
    gradient->ManualUpdate();
    return true;
}

// Null without a controller or when the localization object is of another type; callers then keep
// the text already on the label.
SubControllerLocalization* Texts(MapSimpleController* controller) {
    return controller ? dynamic_cast<SubControllerLocalization*>(&controller->Localization()) : nullptr;
}

SubControllerUi* Ui(MapSimpleController* controller) {
    return controller ? dynamic_cast<SubControllerUi*>(&controller->Ui()) : nullptr;
}

}  // namespace

// ---- gradient ----

void MapSimpleEventBannerGradient::Configure(MapSimpleController* controller, std::uint32_t eventId) {
    _controller = controller;
    _eventId = eventId;
    // Connects once. The handler reads the controller and event id from the fields, so configuring
    // again for another event needs no new connection.
    if (_controller && !_isSubscribed.Connected())
        _isSubscribed = _controller->Themes().ThemeChanged.Connect([this] { SetColors(); });
    SetColors();
}

void MapSimpleEventBannerGradient::SetColors() {
    if (!_controller) return;
    ReadPair(_controller->Themes(), _eventId, 0, _colorKeyTop, _colorKeyBottom, _gradient.Get());
}

// The handler captures this, so it must be disconnected before the object goes away.
void MapSimpleEventBannerGradient::OnDestroy() { _isSubscribed.Disconnect(); }

// ---- button ----

void MapSimpleEventBannerButton::Initialize(MapSimpleController* controller, MapSimpleEvent* ev) {
    _controller = controller;
    _ev = ev;
    // Without an event the id is 0, and the theme and text lookups are made with that.
    _eventId = ev ? ev->EventId() : 0;
}

// A missing colour leaves the label's current one in place.
void MapSimpleEventBannerButton::SetTextColor(const char* key) {
    themes::Color color;
    if (auto* text = _text.Get();
        text && _controller && _controller->Themes().GetColor(_eventId, 0, key, color, false, false))
        text->SetColor(color);
}

// The size is set last because it is measured from the text that the chosen state has just put on
// the label.
void MapSimpleEventBannerButton::SetButtonState(bool isCompleted) {
    if (isCompleted) SetButtonCompleted();
    else SetButtonPlay();
    (void)ConfigureButtonSize(false, false);
}

void MapSimpleEventBannerButton::SetButtonCompleted() {
    if (auto* background = _background.Get()) background->SetEnabled(false);
    SetTextColor("um_ev_map_simple_banner_btn_text_completed");
    if (auto* texts = Texts(_controller); texts && _text)
        if (auto text = texts->GetTranslation(_eventId, "um_map_simple_banner_done", true, false))
            _text->SetText(*text);
}

void MapSimpleEventBannerButton::SetButtonPlay() {
    if (auto* background = _background.Get()) {
        // Turns the background back on, since the completed state switches it off and one button
        // can go through both states.
        background->SetEnabled(true);
        themes::Color color;
        if (_controller &&
            _controller->Themes().GetColor(_eventId, 0, "um_ev_map_simple_banner_btn_bg_play", color, false, false))
            background->SetColor(color);
    }
    SetTextColor("um_ev_map_simple_banner_btn_text_play");
    if (auto* texts = Texts(_controller); texts && _text)
        if (auto text = texts->GetTranslation(_eventId, "um_map_simple_banner_play", true, false))
            _text->SetText(*text);
}

bool MapSimpleEventBannerButton::ConfigureButtonSize(bool withIcon, bool canUseAnotherAttempt) {
    auto* parent = _parentRt.Get();
    auto* self = _selfRt.Get();
    auto* text = _text.Get();
    if (!parent || !self || !text) return false;
    // A parent not laid out yet gives no bound.
    const float parentWidth = parent->rect().width;
    // Example: text 120 wide, offsets 20 and 20, minimum 100, parent 200 with indent 30. Wanted is
    // 160, available is 200 - 60 = 140, so the button becomes 140 wide and the content is cut to
    // the same width.
    const float preferred = text->GetPreferredValues().x;
    const engine::Vector2 offsets = withIcon ? _sideOffsetsWithIcon : _sideOffsetsWithText;
    const float wanted = preferred + (withIcon ? offsets.x : offsets.x + offsets.y);
    const float button = std::max(_minButtonSize, wanted);
    const float available = parentWidth > 0 ? parentWidth - 2 * _minButtonIndent : button;
    // Leaves before anything is resized, so the caller can try again with other settings. In the
    // example above, 140 < 160 would return false here.
    if (canUseAnotherAttempt && available < button) return false;
    // The lower bound of 0 covers a parent narrower than its two indents.
    const float width = std::max(0.0f, std::min(available, button));
    self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    if (auto* content = _contentRt.Get()) content->SetSizeDelta({std::min(wanted, width), 0});
    // The button may be narrower than the text prefers, so the label has to be able to shrink.
    text->SetEnableAutoSizing(true);
    if (auto* textRt = engine::RectTransform::Of(text->transform())) {
        // Only the horizontal insets change; the vertical ones are read back and kept. The right
        // inset is negated because it points inwards from the right edge.
        textRt->SetOffsetMin({offsets.x, textRt->offsetMin().y});
        textRt->SetOffsetMax({-offsets.y, textRt->offsetMax().y});
    }
    return true;
}

// ---- banner ----

void MapEventBannerBase::Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId,
                                   std::uint32_t typeId) {
    // Anchors at both corners with zero size delta stretch the banner over its whole parent.
    if (auto* rt = _rt.Get()) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 0});
    }
    EventBannerBase::Configure(std::move(bannerHolder), eventId);
    if (auto* colors = _themedColors.Get()) colors->Initialize(typeId, eventId);
}

// Null once the event has been released elsewhere; callers lock it once and keep the result while
// they work.
std::shared_ptr<MapSimpleEvent> MapSimpleEventBanner::Event() const { return _event.lock(); }

void MapSimpleEventBanner::Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId) {
    _controller = MapSimpleController::Instance();
    auto ev = _controller ? _controller->Processor().GetEvent(eventId) : nullptr;
    _event = ev;
    if (ev) { ev->BannerAnalytics().SetBannerType(BannerType()); }
    MapEventBannerBase::Configure(std::move(bannerHolder), eventId, MapSimpleController::EventTypeIdConst);
    if (auto* gradient = _background.Get()) gradient->Configure(_controller, eventId);
    if (auto* timer = _timer.Get())
        timer->Initialize(MapSimpleController::EventTypeIdConst, eventId, "um_map_simple_timer_d",
                          "um_map_simple_timer_h", "um_map_simple_timer_m", "um_map_simple_timer_s");
    // The event may be null here, and the button then falls back to id 0.
    if (auto* button = _configuratorButton.Get()) button->Initialize(_controller, ev.get());
    if (auto* texts = Texts(_controller); texts && _title)
        if (auto title = texts->GetTitle(eventId)) _title->SetText(*title);
}

void MapSimpleEventBanner::OnFocusChanged(bool isFocus) {
    MapEventBannerBase::OnFocusChanged(isFocus);
    if (auto ev = Event()) ev->BannerAnalytics().OnFocusChanged(isFocus);
}

void MapSimpleEventBanner::Show(std::function<void()> onDone) {
    auto ev = Event();
    // Read at the top, ahead of the OnBannerShown call that ends this method, so the animation is
    // chosen from the state before this showing.
    const bool isFirstShow = ev && !ev->MetaData().HasFlag(MapSimpleEventFlags::BannerShown);
    // The animation and the callback are handled before the event check, so a caller waiting on
    // onDone is served even when the event is gone.
    if (const auto& holder = Holder()) holder->DoAnimationShow(isFirstShow, std::move(onDone));
    else if (onDone) onDone();
    if (!ev) return;
    shown_ = true;
    // The timers are configured directly below, so a start still pending from OnEnable is dropped
    // and Update won't repeat it.
    startOnUpdate_ = false;
    // Showing twice without hiding keeps the one existing subscription.
    if (!_isInternalSubscribed.Connected())
        _isInternalSubscribed = ev->EventStateChanged.Connect([this] { OnEventStateChanged(); });
    ConfigureTimers();
    if (auto* button = _button.Get()) button->SetInteractable(ev->GeneralState() == MapSimpleGeneralState::Active);
    if (auto* button = _configuratorButton.Get()) button->SetButtonState(ev->Progress().IsComplete());
    ev->OnBannerShown(BannerType());
}

void MapSimpleEventBanner::Hide(std::function<void()> onDone) {
    // Lowered first so that a later OnEnable or Update does not start the timers of a hidden
    // banner.
    shown_ = false;
    _isInternalSubscribed.Disconnect();
    ClearHostTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
    auto ev = Event();
    if (ev && ev->MetaData().HasFlag(MapSimpleEventFlags::Terminated)) {
        // The event is gone: nothing to animate and nothing to report.
        if (onDone) onDone();
        return;
    }
    // The hide animation may finish after the banner or event is gone, so the callback holds weak
    // pointers and not this. OnBannerHide is skipped if either has expired, but onDone still runs.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<MapSimpleEvent> weak = ev;
    auto done = [alive, weak, onDone = std::move(onDone)] {
        if (auto held = weak.lock(); held && !alive.expired()) held->OnBannerHide();
        if (onDone) onDone();
    };
    if (const auto& holder = Holder()) holder->DoAnimationHide(std::move(done));
    else done();
}

void MapSimpleEventBanner::OnSubscribe() {
    if (_isSubscribed) return;
    _isSubscribed = true;
    // The token is kept because OnUnsubscribe needs it to remove exactly this handler; the flag
    // above prevents adding a second one.
    if (auto* button = _button.Get()) _clickToken = button->onClick.Add([this] { OnClick(); });
}

void MapSimpleEventBanner::OnUnsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (auto* button = _button.Get()) button->onClick.Remove(_clickToken);
}

void MapSimpleEventBanner::OnEnable() {
    MapEventBannerBase::OnEnable();
    // Puts the timer start off until the next Update. A banner enabled before Show has shown_
    // false and waits for Show.
    startOnUpdate_ = shown_;
}

void MapSimpleEventBanner::Update() {
    if (!startOnUpdate_) return;
    startOnUpdate_ = false;
    if (shown_) ConfigureTimers();
}

void MapSimpleEventBanner::OnDestroy() {
    *alive_ = false;
    // The subscription and the host timer both call back into this object, so they are released
    // before the base class is torn down.
    _isInternalSubscribed.Disconnect();
    ClearHostTimer();
    MapEventBannerBase::OnDestroy();
}

void MapSimpleEventBanner::OnClick() {
    auto ev = Event();
    // Finding an event also means that Configure had a controller, so _controller can be used
    // below without a check.
    if (!ev || ev->GeneralState() != MapSimpleGeneralState::Active) return;
    if (auto* sounds = dynamic_cast<MapCommonSubControllerSounds*>(&_controller->Sounds())) sounds->SoundClick();
    // Recorded before the screen is opened: the onboarding's screen step moves to 2 only from step
    // 1, which this click sets.
    ev->Onboarding().BannerClick();
    if (auto* ui = Ui(_controller)) (void)ui->TryOpenEventScreenFromBanner(*ev);
    MapSimpleAnalytics::OnBannerClick(ev->MetaData(), BannerType());
}

bool MapSimpleEventBanner::IsTimerShown() const {
    const auto* timer = _timer.Get();
    return timer && timer->gameObject()->activeSelf() && timer->IsRunning();
}

void MapSimpleEventBanner::ClearHostTimer() {
    if (!_timerData) return;
    // The host may not exist, in which case there is nothing to stop; the handle is dropped either
    // way.
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

void MapSimpleEventBanner::ConfigureTimers() {
    auto ev = Event();
    auto* timer = _timer.Get();
    if (!ev) return;
    // The finish date is clamped before it is narrowed to 32 bits. Without that, 0x100000005 would
    // wrap to 5 and a far-off event would count as long over.
    const auto finish = events_core::DateTimeExt::FromUnixTimestamp(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(ev->FinishDate(), 0xFFFFFFFFu)));
    // Comes before the finished check so that an old host timer is gone on both paths and at most
    // one runs per banner.
    ClearHostTimer();
    if (ev->GeneralState() == MapSimpleGeneralState::Finished || core::QTime::Now() > finish) {
        if (timer) timer->StopTimer(true);
        return;
    }
    // An inactive slot cannot run the countdown's routine; the first update after its activation
    // starts it.
    if (timer && gameObject()->activeInHierarchy()) timer->StartTimer(finish, false);
    std::weak_ptr<bool> alive = alive_;
    // Set up even while the banner is inactive, unlike the visible countdown. ConfigureTimers runs
    // again on state changes, so a changed finish date replaces this timer then.
    _timerData = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        finish,
        [this, alive] {
            if (!alive.expired()) TimerElapsed();
        },
        this);
}

void MapSimpleEventBanner::TimerElapsed() {
    // The timer has already fired, so its handle is just released and not stopped.
    _timerData.reset();
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
}

void MapSimpleEventBanner::OnEventStateChanged() {
    auto ev = Event();
    if (!ev) return;
    // Only switches clicks off; they are switched on again by Show when the event is active.
    if (ev->GeneralState() == MapSimpleGeneralState::Finished)
        if (auto* button = _button.Get()) button->SetInteractable(false);
    if (auto* button = _configuratorButton.Get()) button->SetButtonState(ev->Progress().IsComplete());
    ConfigureTimers();
}

// ---- finish content ----

float MapFinishPopupContentBase::ShowAndGetHeight() {
    // Colours are applied on each showing, so a theme that arrived since the last one is picked
    // up.
    SetColors();
    return _height;
}

void MapFinishPopupContentBase::SetColors() {
    const auto [themes, part] = GetThemes();
    // The derived class supplies the themes and the part; null themes or a missing colour keep the
    // gradient as it is.
    if (themes) ReadPair(*themes, EventId, part, _colorKeyTop, _colorKeyBottom, _gradient.Get());
}

std::pair<events_core::CommonEventThemesController*, std::uint32_t> MapSimpleFinishContent::GetThemes() {
    auto* controller = MapSimpleController::Instance();
    return {controller ? &controller->Themes() : nullptr, 0};
}

}  // namespace events_map
