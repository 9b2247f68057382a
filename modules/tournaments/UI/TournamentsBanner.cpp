/*
 * Keeps the tournaments card in step with the current tournament. Tournament updates, the allowed
 * flag and regained focus lead to UpdateBannerState, which picks a hidden, active or stub state.
 * OnStateUpdated then applies that state: it has ValidateView build or replace the view and starts
 * or stops the countdown. Nothing is subscribed unless OnInitialize found the controller.
 */
#include "modules/tournaments/UI/TournamentsBanner.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {

// An empty reference is skipped, so a template may leave out optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Falls back to the device clock when there is no controller or it has no time stamp controller.
std::int64_t ServerNow(TournamentsController* controller) {
    if (controller && controller->TimeStampController()) return controller->TimeStampController()->ServerTimeStamp();
    return TimeStampController::DeviceUtcSeconds();
}

}  // namespace

// ---- view ---------------------------------------------------------------------------------------

void TournamentsBannerView::Initialize(TournamentsController* controller,
                                       std::shared_ptr<TournamentsLocalizationController> texts) {
    // Later calls are ignored, so the first controller and texts stay for the view's life.
    if (initialized_) return;
    initialized_ = true;
    controller_ = controller;
    texts_ = std::move(texts);
}

void TournamentsBannerView::EnableActiveState(bool isActive) {
    SetActive(_activeState, isActive);
    SetActive(_finishedState, !isActive);
    SetActive(_timerTextContainer, isActive);
    if (auto* label = _timerLabel.Get()) label->gameObject()->SetActive(isActive);
}

void TournamentsBannerView::UpdateDescription() {
    auto* label = _descriptionLabel.Get();
    auto current = controller_ ? controller_->CurrentTournament() : nullptr;
    if (!label || !current) return;
    const std::string& key = controller_->Settings().BannerDescKey();
    // Without a description key the whole block is hidden and the old text cleared.
    if (key.empty()) {
        SetActive(_additionalDescription, false);
        label->SetText("");
        return;
    }
    auto* texts = TournamentsUiKit::Localization();
    std::string score = std::to_string(current->Score());
    if (texts && texts->NumberFormatter()) score = texts->NumberFormatter()->FormatNumber(current->Score(), "N0");
    std::string text = localization::FillMask(TournamentsUiKit::Text(key, false), score);
    // The Arabic pass runs on the finished text, after the score has been filled into the mask.
    if (texts && texts->IsArabic()) text = localization::ArabicFixer::Fix(text, false, texts->UseHindu());
    SetActive(_additionalDescription, true);
    label->SetText(text);
}

void TournamentsBannerView::UpdateBadge() {
    auto current = controller_ ? controller_->CurrentTournament() : nullptr;
    SetActive(_badgeContainer, current && current->NeedShowBannerBadge());
}

void TournamentsBannerView::StartTimer() {
    // Ends any earlier countdown first, so that two never write to one label. The routine runs on
    // the shared RoutineManager rather than on the view, which is why StopTimer must go to the
    // same host and the view's OnDestroy calls it.
    StopTimer();
    auto current = controller_ ? controller_->CurrentTournament() : nullptr;
    if (current)
        if (auto* host = core::RoutineManager::Instance())
            timer_ = host->StartCor(Countdown(current->FinishDate(), engine::Ref<engine::Label>(_timerLabel)));
    SetTimerSize();
}

void TournamentsBannerView::StopTimer() {
    if (!timer_.IsRunning()) {
        timer_ = {};
        return;
    }
    if (auto* host = core::RoutineManager::Instance()) host->StopCor(timer_);
    timer_ = {};
}

void TournamentsBannerView::SetZeroTimer() {
    if (auto* label = _timerLabel.Get()) label->SetText(texts_ ? texts_->FormatTime(0) : "0");
}

// The controller and texts are copied to locals before the first wait, and the label is a checked
// reference. After a wait the loop therefore reads no member of the view, and it ends once the
// label is gone.
engine::Routine TournamentsBannerView::Countdown(std::int64_t finishDate, engine::Ref<engine::Label> label) {
    if (auto* l = label.Get()) l->gameObject()->SetActive(true);
    auto* controller = controller_;
    auto texts = texts_;
    while (auto* l = label.Get()) {
        const std::int64_t left =
            std::clamp<std::int64_t>(finishDate - ServerNow(controller), 0, std::numeric_limits<std::int32_t>::max());
        l->SetText(texts ? texts->FormatTime(left) : std::to_string(left));
        // Tested after the text is set, so the zero is shown before the loop ends.
        if (left < 1) break;
        co_await engine::WaitSecondsRealtime(1.0f);
    }
}

// ---- round view timer ---------------------------------------------------------------------------

void TournamentBannerTimerSizeFitter::Apply() {
    if (auto* label = _timerLabel.Get()) label->SetEnableAutoSizing(false);
    if (auto* element = _rootLayoutElement.Get()) element->SetPreferredWidth(-1);
}

void TournamentBannerTimerSizeFitter::OnSizeChanged() {
    auto* rect = _rootRect.Get();
    if (!rect) return;
    const float width = rect->rect().width;
    // LateUpdate calls this, so changes of up to one unit are ignored. With maxSize 100 and a
    // cached 90, a width of 90.5 does nothing, while 104 is cached and turns on auto-sizing with a
    // preferred width of 100. When the width then settles at 100 it is cached too, but the limit
    // stays until Apply lifts it.
    if (std::abs(width - cachedWidth_) <= _DeltaForApplying) return;
    cachedWidth_ = width;
    if (width <= maxSize) return;
    if (auto* label = _timerLabel.Get()) label->SetEnableAutoSizing(true);
    if (auto* element = _rootLayoutElement.Get()) element->SetPreferredWidth(maxSize);
}

// ---- banner -------------------------------------------------------------------------------------

void TournamentsBanner::OnInitialize() {
    controller_ = TournamentsController::Instance();
    // Without a controller initialized_ stays false, and OnSubscribe and OnUnsubscribe then do
    // nothing.
    if (!controller_ || initialized_) return;
    initialized_ = true;
    // Unlike the update and click connections, this one lasts through unsubscribing, so a user
    // change drops the view even then.
    userChanged_ = controller_->UserChanged.Connect([this] { DestroyView(); });
}

void TournamentsBanner::OnSubscribe() {
    if (!initialized_) return;
    updated_ = controller_->TournamentUpdated.Connect([this] { Refresh(); });
    HookButton();
    Refresh();
}

void TournamentsBanner::OnUnsubscribe() {
    if (!initialized_) return;
    UnhookButton();
    updated_.Disconnect();
}

void TournamentsBanner::OnDestroy() {
    userChanged_.Disconnect();
    updated_.Disconnect();
    UnhookButton();
    _bannerView.reset();
}

void TournamentsBanner::SetIsBannerAllowed(bool value) {
    isBannerAllowed_ = value;
    Refresh();
}

void TournamentsBanner::Refresh() {
    // Runs first because it can create or destroy the view that the next lines fetch.
    UpdateBannerState();
    if (auto* view = View()) {
        view->UpdateBadge();
        view->UpdateDescription();
    }
}

void TournamentsBanner::UpdateBannerState() {
    // isBannerAllowed_ starts false, so the card stays hidden until SetIsBannerAllowed(true).
    if (initialized_ && controller_->IsEnabled() && isBannerAllowed_) {
        auto current = controller_->CurrentTournament();
        if (!current) {
            const bool hadView = View() != nullptr;
            std::weak_ptr<bool> alive = alive_;
            // With no tournament left, the view and the event's resources are released in the
            // callback, not here; the return below keeps the DestroyView at the end from removing
            // the view early. The weak pointer expires with the banner and is tested before any
            // member is used.
            SetBannerState(uielements::BannerState::Hidden, hadView, [this, alive, hadView] {
                if (alive.expired() || !hadView) return;
                DestroyView();
                if (controller_ && controller_->EventController()) controller_->EventController()->UnloadResources();
            });
            return;
        }
        // A finished tournament whose card was not shown matches neither case and ends up hidden.
        if (current->State() == TournamentState::Finished && current->Data().IsBannerShown()) {
            SetBannerState(uielements::BannerState::ActiveStub, false, nullptr);
            return;
        }
        if (current->State() == TournamentState::Active && !current->Silent()) {
            SetBannerState(uielements::BannerState::Active, !current->Data().IsBannerShown(), nullptr);
            return;
        }
    }
    SetBannerState(uielements::BannerState::Hidden, false, nullptr);
    DestroyView();
}

void TournamentsBanner::OnStateUpdated() {
    const auto state = State();
    if (state == uielements::BannerState::Hidden) {
        if (controller_) controller_->IsBannerActive(false);
        if (auto* view = View()) view->StopTimer();
        return;
    }
    // States other than hidden, active and stub change nothing here.
    if (state != uielements::BannerState::Active && state != uielements::BannerState::ActiveStub) return;
    // Can itself set the hidden state, when no view can be built.
    if (!ValidateView()) return;
    auto* view = View();
    controller_->IsBannerActive(true);
    view->gameObject()->SetActive(true);
    view->UpdateBadge();
    view->UpdateDescription();
    if (state == uielements::BannerState::Active) {
        view->StartTimer();
        view->EnableActiveState(true);
        // Reported for the running look only, not for the stub.
        if (auto current = controller_->CurrentTournament()) current->OnBannerShown();
    } else {
        // The countdown stops before the zero is written, or its next pass could overwrite it.
        view->StopTimer();
        view->SetZeroTimer();
        view->EnableActiveState(false);
    }
}

bool TournamentsBanner::ValidateView() {
    auto current = controller_ ? controller_->CurrentTournament() : nullptr;
    if (!current) return false;
    // A view belongs to one tournament, so one with another id is destroyed and built afresh
    // below.
    if (auto* view = View(); view && view->EventId != current->Id()) DestroyView();
    if (View()) return true;
    std::optional<std::string> name =
        controller_->UiController() ? controller_->UiController()->GetBannerTemplate() : std::nullopt;
    engine::GameObject* object =
        name && engine::Resources::HasTemplate(*name) ? engine::Resources::Instantiate(*name, GetRoot()) : nullptr;
    auto* view = object ? object->GetComponent<TournamentsBannerView>() : nullptr;
    if (!view) {
        // The template was created but carries no banner view, so the stray object is removed
        // before the banner hides.
        if (object) engine::DestroyImmediate(object);
        SetBannerState(uielements::BannerState::Hidden, false, nullptr);
        return false;
    }
    // Anchors at opposite corners with no size delta stretch the card over its whole parent.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    view->EventId = current->Id();
    view->Initialize(controller_, controller_->LocalizationController());
    // Stays inactive until OnStateUpdated has a state to show and switches it on.
    object->SetActive(false);
    AdoptView(view);
    // A view built before subscribing gets its click handler from OnSubscribe instead.
    if (IsSubscribed()) HookButton();
    return true;
}

// Uses the aliasing constructor with an empty owner: the pointer is set but nothing is counted, so
// a reset never deletes the view.
void TournamentsBanner::AdoptView(TournamentsBannerView* view) {
    // The scene object owns the view; the base only names it.
    _bannerView = std::shared_ptr<TournamentsBannerView>(std::shared_ptr<void>(), view);
}

void TournamentsBanner::DestroyView() {
    auto* view = View();
    if (!view) return;
    UnhookButton();
    view->StopTimer();
    // Fetched before the reset, after which View() returns null and a repeated call returns early.
    engine::GameObject* object = view->gameObject();
    _bannerView.reset();
    object->SetActive(false);
    engine::Destroy(object);
}

void TournamentsBanner::HookButton() {
    // Dropping the old connection first keeps one click from being handled twice when the button
    // is hooked again.
    click_.Disconnect();
    if (auto* view = View())
        if (auto* button = view->_button.Get()) click_ = button->onClick.Connect([this] { OnBannerClicked(); });
}

void TournamentsBanner::UnhookButton() { click_.Disconnect(); }

void TournamentsBanner::OnBannerClicked() {
    TournamentsUiKit::Click();
    if (controller_ && controller_->UiController()) controller_->UiController()->OnBannerClicked();
}

void TournamentsBanner::OnBecomeVisible() {
    auto* view = View();
    if (State() == uielements::BannerState::Active && view && view->gameObject()->activeInHierarchy())
        view->StartTimer();
}

void TournamentsBanner::OnFocused() {
    std::weak_ptr<bool> alive = alive_;
    // The banner may be destroyed before the next frame, so the callback checks alive_ before
    // touching it.
    TournamentsUiKit::RunNextFrame([this, alive] {
        if (!alive.expired()) UpdateBannerState();
    });
}

}  // namespace tournaments
