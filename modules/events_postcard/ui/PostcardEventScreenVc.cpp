#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Event/PostcardEventStateController.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

namespace {

using Action = events_core::EventsCoreAnalytics::ScreenActionType;

}  // namespace

void PostcardEventScreenVc::OnInit() { _controller = PostcardController::Instance(); }

PostcardEventProgressController* PostcardEventScreenVc::Progress() const {
    return _settings.Ev ? PostcardEventLookup::Progress(*_settings.Ev) : nullptr;
}

std::uint32_t PostcardEventScreenVc::StagesCount() const {
    if (!_settings.Ev || !_settings.Ev->DataProvider()) return 0;
    return _settings.Ev->DataProvider()->Data().StagesCount;
}

std::uint32_t PostcardEventScreenVc::CurrentStage() const {
    auto* progress = Progress();
    return progress ? progress->CurrentStageIndex() : 0;
}

void PostcardEventScreenVc::Click() const {
    if (_controller) _controller->SubControllers().Sounds()->SoundClick();
}

void PostcardEventScreenVc::Open(PostcardEventScreenSettings settings) {
    if (!_controller) _controller = PostcardController::Instance();
    _settings = std::move(settings);
    PostcardEvent* ev = _settings.Ev;
    if (!ev) return;
    ev->StateController().SetOpenState(true);
    _state = ev->MetaData().GeneralStateEnum();
    auto* progress = Progress();
    _isComplete = progress && progress->IsComplete();
    const std::uint32_t eventId = ev->EventId();
    if (auto* timer = _timer.Get()) timer->Initialize(ev, _controller);
    if (auto* list = _themedColors.Get()) list->Initialize(kPostcardEventType, eventId);
    if (auto* list = _themedSprites.Get()) list->Initialize(kPostcardEventType, eventId);
    if (auto* list = _themedStates.Get()) list->Initialize(kPostcardEventType, eventId);
    for (auto* label : {_titleLoc.Get(), _timerLoc.Get()})
        if (label) label->Initialize(kPostcardEventType, eventId);
    _isWaitReward = progress && (progress->IsUnwatchedReward || progress->IsUnwatchedAward);
    _isNeedToShowTutorial = _controller && !_controller->CommonData().HasFlag(PostcardCommonFlags::TutorialShown);
    _isNeedToShowAvatarPromo = !ev->MetaData().HasFlag(PostcardEventFlags::AvatarPromotionShown);
}

void PostcardEventScreenVc::ShowLogic(ui::Action onComplete) {
    _wasVisible = false;
    PostcardEvent* ev = _settings.Ev;
    auto* progress = Progress();
    if (progress)
        if (auto* onboarding = progress->Onboarding()) onboarding->OpenEventScreen();
    if (ev) PostcardAnalytics::OnScreenShow(ev->MetaData(), PostcardAnalytics::ScreenType::ge_screen, _settings.Placement);
    AbstractWindowViewController::ShowLogic(nullptr);
    if (auto* timer = _timer.Get()) {
        if (_isComplete) timer->ManualHide();
        else timer->OnShow();
    }
    const std::uint32_t stagesCount = StagesCount();
    if (auto* paginator = _paginator.Get()) paginator->Configure(static_cast<int>(stagesCount));
    const std::uint32_t currentStage = CurrentStage();
    currentPage_ = static_cast<int>(std::min(currentStage, stagesCount == 0 ? 0u : stagesCount - 1));
    if (auto* paginator = _paginator.Get()) paginator->Select(currentPage_);

    const bool hasUnwatchedStep = progress && progress->ProgressHasUnwatchedStep();
    const bool awardFlag = progress && progress->IsUnwatchedAward;
    const bool rewardFlag = progress && (progress->IsUnwatchedReward || progress->IsUnwatchedAvatar);
    const bool anyUnwatched = awardFlag || rewardFlag || (progress && progress->IsUnwatchedStageChange);
    if (!anyUnwatched && hasUnwatchedStep) progress->ApplyWatchedStep();
    if (awardFlag) {
        // The stage just finished: the one before the current, or the last when all are done.
        const int target = _isComplete ? static_cast<int>(currentStage) : static_cast<int>(currentStage) - 1;
        MoveTo(std::clamp(target, 0, std::max(0, static_cast<int>(stagesCount) - 1)));
        ShowRewardAnimation(currentPage_);
    } else {
        MoveTo(currentPage_);
        if (rewardFlag) {
            rewardRoutine_.Stop();
            rewardRoutine_ = StartRoutine(DelayedRewardRoutine());
        }
    }
    if (ev && !ev->MetaData().HasFlag(PostcardEventFlags::ScreenShown)) {
        ev->MetaData().SetFlag(PostcardEventFlags::ScreenShown);
        if (_controller) _controller->CommonData().SaveCommon();
    }
    StartOnboarding();
    if (onComplete) onComplete();
}

void PostcardEventScreenVc::MoveTo(int index) {
    const int count = static_cast<int>(StagesCount());
    if (count <= 0) return;
    // -1 is the last card: the modulo never goes negative.
    currentPage_ = ((index % count) + count) % count;
    if (auto* paginator = _paginator.Get()) paginator->Select(currentPage_);
}

void PostcardEventScreenVc::ShowRewardAnimation(int cardIndex) {
    (void)cardIndex;
    if (_controller && _settings.Ev)
        _controller->SubControllers().Sounds()->PlaySound(_settings.Ev->EventId(),
                                                          PostcardCommonSoundPlacement::event_postcard_win);
    celebrationRoutine_.Stop();
    celebrationRoutine_ = StartRoutine(CelebrationRoutine());
}

engine::Routine PostcardEventScreenVc::CelebrationRoutine() {
    co_await engine::WaitSecondsRealtime(kRewardsPopupDelay);
    _isWaitReward = false;
    SubscribeWindow();
    ShowRewardsPopupThenMove();
}

void PostcardEventScreenVc::ShowRewardsPopupThenMove() {
    PostcardEvent* ev = _settings.Ev;
    if (!ev) return;
    std::weak_ptr<bool> alive = alive_;
    ev->ShowRewardsPopup([this, alive] {
        if (alive.expired() || _isComplete) return;
        auto* progress = Progress();
        if ((progress && progress->IsLastChance) ||
            (_settings.Ev && _settings.Ev->MetaData().FinishReasonEnum() == PostcardFinishReason::Timeout)) {
            OpenStartScreen();
            return;
        }
        MoveTo(static_cast<int>(CurrentStage()));
    });
}

engine::Routine PostcardEventScreenVc::DelayedRewardRoutine() {
    co_await engine::NextFrame();
    _isWaitReward = false;
    PostcardEvent* ev = _settings.Ev;
    if (!ev) co_return;
    std::weak_ptr<bool> alive = alive_;
    ev->ShowRewardsPopup([this, alive] {
        if (alive.expired()) return;
        auto* progress = Progress();
        if ((progress && progress->IsLastChance) ||
            (_settings.Ev && _settings.Ev->MetaData().FinishReasonEnum() == PostcardFinishReason::Timeout))
            OpenStartScreen();
    });
    // A popup that did not open leaves the screen on top: its controls are bound now.
    if (!alive.expired()) SubscribeWindow();
}

void PostcardEventScreenVc::StartOnboarding() {
    if (!_isNeedToShowTutorial) return;
    _isWaitTutorial = true;
    _isNeedToShowTutorial = false;
    tutorialRoutine_.Stop();
    tutorialRoutine_ = StartRoutine(TutorialDelayedCo());
}

engine::Routine PostcardEventScreenVc::TutorialDelayedCo() {
    co_await engine::WaitSeconds(kTutorialDelay);
    _isWaitTutorial = false;
    if (_controller) {
        _controller->CommonData().SetFlagsEnum(_controller->CommonData().FlagsEnum() |
                                               PostcardCommonFlags::TutorialShown);
        _controller->CommonData().SaveCommon();
    }
    PostcardEvent* ev = _settings.Ev;
    const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr;
    const bool opened = ev && ui && ui->OpenTutorialPopup(*ev, 0, [] {}, true);
    // No event reports avatars, so no promotion can follow: the controls are bound at once.
    if (!opened) SubscribeWindow();
}

void PostcardEventScreenVc::SubscribeWindow() {
    // Still subscribed means no popup lies above: bind now. Otherwise the framework subscribes
    // the screen again when what covers it closes, and the controls are bound then.
    if (IsSubscribed()) OnSubscribe();
}

void PostcardEventScreenVc::OnSubscribe() {
    if (_isWaitTutorial || _isWaitReward || _isWaitAvatarPromotion || controlsBound_) return;
    controlsBound_ = true;
    if (auto* button = _backButton.Get()) back_ = button->onClick.Connect([this] { OnBack(); });
    if (auto* button = _infoButton.Get()) info_ = button->onClick.Connect([this] { OnInfo(); });
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBack(); });
    if (auto* paginator = _paginator.Get())
        paginator_ = paginator->OnPaginatorClick.Connect([this](bool forward) { OnPaginatorClick(forward); });
}

void PostcardEventScreenVc::OnUnsubscribe() {
    _wasVisible = true;
    controlsBound_ = false;
    back_.Disconnect();
    info_.Disconnect();
    paginator_.Disconnect();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void PostcardEventScreenVc::OnBack() {
    Click();
    if (_settings.Ev)
        PostcardAnalytics::OnScreenAction(_settings.Ev->MetaData(), PostcardAnalytics::ScreenType::ge_screen,
                                          Action::back);
    const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr;
    const auto& framework = ui ? ui->Framework() : nullptr;
    if (!framework) return;
    if (_settings.IsFromWinScreen) framework->ReturnToWinScreen();
    else framework->OpenStartScreen();
}

void PostcardEventScreenVc::OpenStartScreen() {
    const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr;
    if (const auto& framework = ui ? ui->Framework() : nullptr) framework->OpenStartScreen();
}

void PostcardEventScreenVc::OnInfo() {
    Click();
    PostcardEvent* ev = _settings.Ev;
    if (!ev) return;
    PostcardAnalytics::OnScreenAction(ev->MetaData(), PostcardAnalytics::ScreenType::ge_screen, Action::tutorial);
    if (const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr)
        (void)ui->OpenTutorialPopup(*ev, 0, nullptr, true);
}

void PostcardEventScreenVc::OnPaginatorClick(bool forward) {
    Click();
    MoveTo(currentPage_ + (forward ? 1 : -1));
}

void PostcardEventScreenVc::OnPlayButtonClick() { Click(); }

void PostcardEventScreenVc::TryRun() {}

void PostcardEventScreenVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
}

void PostcardEventScreenVc::HideLogic(ui::Action onComplete) {
    if (auto* timer = _timer.Get()) timer->OnHide();
    if (_settings.Ev) _settings.Ev->StateController().SetOpenState(false);
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void PostcardEventScreenVc::OnDestroy() {
    if (_settings.Ev) _settings.Ev->StateController().SetOpenState(false);
    _settings = {};
    alive_.reset();
    tutorialRoutine_.Stop();
    rewardRoutine_.Stop();
    celebrationRoutine_.Stop();
    AbstractWindowViewController::OnDestroy();
}

}  // namespace events_postcard
