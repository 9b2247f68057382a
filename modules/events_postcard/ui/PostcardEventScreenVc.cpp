/*
 * Drives the event screen from opening to destruction. Open stores the settings, snapshots the
 * event's state and initialises the child views; ShowLogic then lays them out, selects the current
 * card and decides whether a win celebration, a rewards popup or the tutorial comes first. Those
 * steps run as routines and hold back the controls through the _isWait flags, which OnSubscribe
 * checks before it binds anything. Popup and animation callbacks hold a weak copy of alive_, which
 * OnDestroy resets, so that they do not touch a destroyed screen. Card moves come back from the
 * viewer through OnMove, which keeps the paginator and play button in step.
 */
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Event/PostcardEventStateController.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenFader.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardParticleMaker.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/events_postcard/ui/PostcardScreenBackgroundGradient.hpp"
#include "modules/events_postcard/ui/PostcardScreenDynamicConfigurator.hpp"
#include "modules/events_postcard/ui/PostcardStageView.hpp"
#include "modules/events_postcard/ui/PostcardThemedColorList.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace events_postcard {

namespace {

using Action = events_core::EventsCoreAnalytics::ScreenActionType;
constexpr float kMoveDuration = PostcardViewer::_MoveDuration;

// The screen's create settings from the package's screen template: its values, over our own.
PostcardEventScreenCreateSettings CreateSettingsOf(const std::shared_ptr<events_core::PackageTemplate>& screen) {
    // No template, or one without values, gives the defaults, and so does one that cannot be read:
    // a single bad value in the package costs all its settings but does not stop the screen from
    // opening.
    if (!screen || screen->Values.empty()) return PostcardEventScreenCreateSettings::Default();
    // Wrapped in the shape of a settings asset so that FromAsset does the checking for both
    // sources.
    const qvr::SettingsAsset asset{screen->Name, PostcardEventScreenSettingsAsset::AssetType,
                                   nlohmann::json{{"EventScreenSettings", screen->Values}}};
    const auto read = PostcardEventScreenSettingsAsset::FromAsset(asset);
    return read ? read->EventScreenSettings : PostcardEventScreenCreateSettings::Default();
}

}  // namespace

void PostcardEventScreenVc::OnInit() { _controller = PostcardController::Instance(); }

PostcardEventProgressController* PostcardEventScreenVc::Progress() const {
    return _settings.Ev ? PostcardEventLookup::Progress(*_settings.Ev) : nullptr;
}

// Gives 0 while the event or its data provider is absent; ShowLogic then configures an empty
// paginator and clamps the playable index to 0.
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

// Must run before ShowLogic, which relies on the values stored here. Without an event it stops
// after storing the settings, so everything later has to check Ev for null.
void PostcardEventScreenVc::Open(PostcardEventScreenSettings settings) {
    if (!_controller) _controller = PostcardController::Instance();
    _settings = std::move(settings);
    PostcardEvent* ev = _settings.Ev;
    if (!ev) return;
    ev->StateController().SetOpenState(true);
    // The state and completion are snapshots taken on opening. If the event ends while the screen
    // is up, _state keeps its old value; code that needs the present state asks the progress
    // controller or the meta data instead.
    _state = ev->MetaData().GeneralStateEnum();
    auto* progress = Progress();
    _isComplete = progress && progress->IsComplete();
    // Read before the configurator and the viewer are set up, as both take their values from it.
    createSettings_ = CreateSettingsOf(_settings.EventScreenSettings);
    if (auto* configurator = _dynamicConfigurator.Get())
        configurator->Init(createSettings_.DynamicConfiguratorSettings);
    const std::uint32_t eventId = ev->EventId();
    if (auto* timer = _timer.Get()) timer->Initialize(ev, _controller);
    if (auto* list = _themedColors.Get()) list->Initialize(kPostcardEventType, eventId);
    if (auto* list = _themedSprites.Get()) list->Initialize(kPostcardEventType, eventId);
    if (auto* list = _themedStates.Get()) list->Initialize(kPostcardEventType, eventId);
    for (auto* label : {_titleLoc.Get(), _timerLoc.Get()})
        if (label) label->Initialize(kPostcardEventType, eventId);
    if (auto* gradient = _gradient.Get()) gradient->Initialize(eventId);
    // The play button and other pieces of the template recolour in this event's theme.
    for (auto* list : gameObject()->GetComponentsInChildren<PostcardThemedColorList>(true)) list->SetEventId(eventId);
    if (auto* viewer = _cardsViewer.Get()) {
        // The controller pointer is copied so that the click callback does not depend on this
        // screen.
        PostcardController* controller = _controller;
        viewer->Open(
            [controller] {
                if (controller) controller->SubControllers().Sounds()->SoundClick();
            },
            createSettings_);
    }
    // Raised already here so that a subscription arriving before the reward routine has run binds
    // no controls. DelayedRewardRoutine or CelebrationRoutine lowers it again.
    _isWaitReward = progress && (progress->IsUnwatchedReward || progress->IsUnwatchedAward);
    _isNeedToShowTutorial = _controller && !_controller->CommonData().HasFlag(PostcardCommonFlags::TutorialShown);
    _isNeedToShowAvatarPromo = !ev->MetaData().HasFlag(PostcardEventFlags::AvatarPromotionShown);
}

// Scales the content so that the shorter side of the screen measures _layoutWidth in content
// units, then sizes it to fill the whole area. For example, with _layoutWidth at 1000 and an area
// of 500 by 900, the scale is 0.5 and the content becomes 1000 by 1800, which covers 500 by 900
// once scaled. Turning the device swaps the two sizes and keeps the scale.
void PostcardEventScreenVc::FitContent() {
    auto* content = _content.Get();
    auto* root = engine::RectTransform::Of(transform());
    if (!content || !root) return;
    const engine::Rect area = root->rect();
    const float shorter = std::min(area.width, area.height);
    // Both values are divisors below or lead to one, so an area not yet laid out leaves the
    // content as it was.
    if (shorter <= 0 || _layoutWidth <= 0) return;
    const float scale = shorter / _layoutWidth;
    content->SetLocalScale({scale, scale, 1});
    content->SetSizeDelta({area.width / scale, area.height / scale});
}

// The content is resized first, so the configurators run against its new size. CardSize() is read
// only after this, both on show and on an orientation change.
void PostcardEventScreenVc::ConfigureLayout() {
    FitContent();
    if (auto* configurator = _dynamicConfigurator.Get()) configurator->Configure();
    if (auto* configurator = _playButtonConfigurator.Get()) configurator->Configure();
}

// Expects Open to have run. The order matters: the cover goes up first, the layout is settled
// before the card size is read, the cards exist before one is moved to, and the cover fades only
// when the content is in place.
void PostcardEventScreenVc::ShowLogic(ui::Action onComplete) {
    _wasVisible = false;
    PostcardEvent* ev = _settings.Ev;
    if (auto* fader = _fader.Get()) fader->PrepareToHide(_settings.WithFade);
    auto* progress = Progress();
    if (progress)
        if (auto* onboarding = progress->Onboarding()) onboarding->OpenEventScreen();
    if (ev)
        PostcardAnalytics::OnScreenShow(ev->MetaData(), PostcardAnalytics::ScreenType::ge_screen, _settings.Placement);
    // The base gets no callback because onComplete is called at the end of this method, once the
    // cards and the waiting flags are set.
    AbstractWindowViewController::ShowLogic(nullptr);
    if (auto* timer = _timer.Get()) {
        if (_isComplete) timer->ManualHide();
        else timer->OnShow();
    }
    ConfigureLayout();
    const std::uint32_t stagesCount = StagesCount();
    if (auto* paginator = _paginator.Get()) paginator->Configure(static_cast<int>(stagesCount));
    auto* viewer = _cardsViewer.Get();
    if (viewer && ev && _controller) {
        const float cardSize = _dynamicConfigurator ? _dynamicConfigurator->CardSize() : viewer->CardSize();
        // Show returns the level view to start with. Selecting it here gives TryRun a level even
        // if the player never taps a card.
        SetSelectedLevelView(viewer->Show(
            static_cast<std::int32_t>(stagesCount), *_controller, *ev,
            [this](PostcardLevelView* cell) { OnLevelClick(cell); }, [] {}, cardSize));
    }
    const std::uint32_t currentStage = CurrentStage();
    if (auto* paginator = _paginator.Get()) paginator->Select(static_cast<int>(currentStage));
    // Limits the index to the stage count: with 5 stages, a current stage of 2 stays 2 and one of
    // 6 becomes 5. The play button gets the unclamped stage as its play index and this one as its
    // current index.
    const auto playable = static_cast<std::int32_t>(std::min(currentStage, stagesCount));
    if (viewer) viewer->SetPlayableCardIndex(playable);
    if (auto* play = _playButton.Get()) {
        play->SetPlayIndex(static_cast<std::int32_t>(currentStage));
        play->SetCurrentIndex(playable);
        if (_isComplete) play->SetWon();
    }

    const bool hasUnwatchedStep = progress && progress->ProgressHasUnwatchedStep();
    const bool awardFlag = progress && progress->IsUnwatchedAward;
    const bool rewardFlag = progress && (progress->IsUnwatchedReward || progress->IsUnwatchedAvatar);
    const bool anyUnwatched = awardFlag || rewardFlag || (progress && progress->IsUnwatchedStageChange);
    // Nothing is left to present for this step, so it is marked as watched right away. The pointer
    // needs no check: hasUnwatchedStep is true only when progress exists.
    if (!anyUnwatched && hasUnwatchedStep) progress->ApplyWatchedStep();
    if (awardFlag) {
        // The stage just finished: the one before the current, or the current when all are done.
        const int target = _isComplete ? static_cast<int>(currentStage) : static_cast<int>(currentStage) - 1;
        // With stage 3 current and the event still running, the target is 2, the card that was
        // just won. ShowRewardsPopupThenMove later slides on to 3.
        MoveAtOnce(target);
        // The index is read back from the viewer, so the animation plays on the card really shown.
        // Without a viewer, a target of -1 at stage 0 is raised to 0.
        const int shown = viewer ? viewer->SelectedSlideIndex() : std::max(target, 0);
        ShowRewardAnimation(shown);
        if (auto* paginator = _paginator.Get()) paginator->Select(shown);
    } else {
        MoveAtOnce(static_cast<int>(currentStage));
        if (rewardFlag) {
            StopRoutine(rewardRoutine_);
            // The popup waits a frame in the routine instead of opening in the middle of
            // ShowLogic.
            rewardRoutine_ = StartRoutine(DelayedRewardRoutine());
        }
    }
    // Set once per event, on its first showing, and saved at once; the tutorial flag lives in the
    // data common to all events instead.
    if (ev && !ev->MetaData().HasFlag(PostcardEventFlags::ScreenShown)) {
        ev->MetaData().SetFlag(PostcardEventFlags::ScreenShown);
        if (_controller) _controller->CommonData().SaveCommon();
    }
    if (_settings.WithFade)
        if (auto* fader = _fader.Get()) fader->LaunchHide(nullptr);
    // Comes before onComplete, so a subscription made from that callback already finds
    // _isWaitTutorial set and leaves the controls unbound.
    StartOnboarding();
    if (onComplete) onComplete();
}

void PostcardEventScreenVc::MoveAtOnce(int index) {
    if (auto* viewer = _cardsViewer.Get()) viewer->MoveContentToSlideIndex(index, false, 0, true, true);
}

void PostcardEventScreenVc::MoveAnimated(int index) {
    if (auto* viewer = _cardsViewer.Get()) viewer->MoveContentToSlideIndex(index, true, kMoveDuration, true, false);
}

// Keeps at most one level view selected. Choosing the same view again does nothing, and the old
// one is deselected before selected_ changes because OnDeselectCurrent works on that field. Null
// clears the selection.
void PostcardEventScreenVc::SetSelectedLevelView(PostcardLevelView* view) {
    if (selected_.Get() == view) return;
    OnDeselectCurrent();
    selected_ = view;
    if (view) OnSelectCurrent();
    else OnSelectNothing();
}

void PostcardEventScreenVc::OnSelectCurrent() {
    if (auto* cell = selected_.Get()) cell->Select(true);
}

void PostcardEventScreenVc::OnDeselectCurrent() {
    if (auto* cell = selected_.Get()) cell->Select(false);
}

void PostcardEventScreenVc::OnLevelClick(PostcardLevelView* levelView) {
    Click();
    SetSelectedLevelView(levelView);
}

// Called by the viewer while the controls are bound. Completion is asked of the progress
// controller here, not taken from _isComplete, and a completed event keeps the button in its won
// state on every card.
void PostcardEventScreenVc::OnMove(std::int32_t targetSlideIndex, bool withAnimation) {
    (void)withAnimation;
    if (auto* paginator = _paginator.Get()) paginator->Select(targetSlideIndex);
    if (auto* play = _playButton.Get()) {
        if (auto* progress = Progress(); progress && progress->IsComplete()) play->SetWon();
        else play->SetCurrentIndex(targetSlideIndex);
    }
}

// Plays the win on one card, then leads on to CelebrationRoutine, which lowers _isWaitReward and
// opens the popup. Each path has to end there, or the controls would stay unbound.
void PostcardEventScreenVc::ShowRewardAnimation(int cardIndex) {
    PostcardEvent* ev = _settings.Ev;
    auto* content = _content.Get();
    // The particle maker is made on first use and kept for later wins. A missing template only
    // costs the particles; the sound, the card and the popup go on.
    if (!_particleMakerInstance && !createSettings_.ParticleMakerTemplate.empty()) {
        engine::GameObject* made = engine::Resources::Instantiate(createSettings_.ParticleMakerTemplate);
        auto* maker = made ? made->GetComponent<PostcardParticleMaker>() : nullptr;
        // An instance without the expected component is of no use and would otherwise stay behind,
        // since only the maker's own object is destroyed in OnDestroy.
        if (made && !maker) engine::Destroy(made);
        if (maker) {
            made->SetName("Postcard.ParticlesMaker");
            made->transform()->SetPosition({0, 10000, 0});
            if (auto* raw = _rawImage.Get()) {
                auto* parent = raw->transform()->parent();
                maker->SetupRawImageAndReferenceRect(raw, parent ? engine::RectTransform::Of(parent) : content);
            }
            _particleMakerInstance = maker;
        }
    }
    if (auto* raw = _rawImage.Get()) raw->gameObject()->SetActive(true);
    if (auto* maker = _particleMakerInstance.Get()) maker->RenderForSecondsFromParticles(true);
    if (_controller && ev)
        _controller->SubControllers().Sounds()->PlaySound(ev->EventId(),
                                                          PostcardCommonSoundPlacement::event_postcard_win);
    PostcardStageView* card = nullptr;
    if (auto* viewer = _cardsViewer.Get()) {
        const auto cards = viewer->StageViews();
        // The sign is tested before the cast, as a negative index would turn into a huge unsigned
        // one.
        if (cardIndex >= 0 && static_cast<std::size_t>(cardIndex) < cards.size())
            card = cards[static_cast<std::size_t>(cardIndex)];
    }
    // Without a card there is no animation to wait for, so the celebration starts directly.
    if (!card) {
        StopRoutine(celebrationRoutine_);
        celebrationRoutine_ = StartRoutine(CelebrationRoutine());
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The callback is handed over before StartAnimation, so even an animation that ends at once is
    // not missed.
    card->StartWinAnimation([this, alive] {
        if (alive.expired()) return;
        StopRoutine(celebrationRoutine_);
        celebrationRoutine_ = StartRoutine(CelebrationRoutine());
    });
    card->StartAnimation();
}

engine::Routine PostcardEventScreenVc::CelebrationRoutine() {
    co_await engine::WaitSecondsRealtime(kRewardsPopupDelay);
    // Has to be lowered before SubscribeWindow, since OnSubscribe returns early while it is set.
    _isWaitReward = false;
    SubscribeWindow();
    ShowRewardsPopupThenMove();
}

// Shows the rewards and, from the popup's callback, picks what follows. A completed event stays on
// its card, a timed-out one or a last chance goes to the start screen, and otherwise the cards
// slide to the stage now current.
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
        MoveAnimated(static_cast<int>(CurrentStage()));
        // Selected directly because OnMove reaches the paginator only while the controls are
        // bound.
        if (auto* paginator = _paginator.Get()) paginator->Select(static_cast<int>(CurrentStage()));
    });
}

engine::Routine PostcardEventScreenVc::DelayedRewardRoutine() {
    co_await engine::NextFrame();
    _isWaitReward = false;
    PostcardEvent* ev = _settings.Ev;
    if (!ev) co_return;
    std::weak_ptr<bool> alive = alive_;
    // Unlike after a celebration, the cards do not move: ShowLogic has already put the current
    // stage in view. The liveness test is repeated after the call in case the popup's callback has
    // already closed the screen.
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

// The need is cleared as soon as the routine is started, so showing the same screen again does not
// start a second tutorial.
void PostcardEventScreenVc::StartOnboarding() {
    if (!_isNeedToShowTutorial) return;
    _isWaitTutorial = true;
    _isNeedToShowTutorial = false;
    StopRoutine(tutorialRoutine_);
    tutorialRoutine_ = StartRoutine(TutorialDelayedCo());
}

engine::Routine PostcardEventScreenVc::TutorialDelayedCo() {
    co_await engine::WaitSeconds(kTutorialDelay);
    _isWaitTutorial = false;
    // Saved before the popup opens, so a crash inside it does not bring the tutorial back.
    if (_controller) {
        _controller->CommonData().SetFlagsEnum(_controller->CommonData().FlagsEnum() |
                                               PostcardCommonFlags::TutorialShown);
        _controller->CommonData().SaveCommon();
    }
    PostcardEvent* ev = _settings.Ev;
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the scope. The same form is used wherever the UI controller is fetched.
    const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr;
    const bool opened = ev && ui &&
                        ui->OpenTutorialPopup(
                            *ev, 0, [] {}, true);
    // No event reports avatars, so no promotion can follow: the controls are bound at once.
    if (!opened) SubscribeWindow();
}

void PostcardEventScreenVc::SubscribeWindow() {
    // Still subscribed means no popup lies above: bind now. Otherwise the framework subscribes
    // the screen again when what covers it closes, and the controls are bound then.
    if (IsSubscribed()) OnSubscribe();
}

void PostcardEventScreenVc::OnSubscribe() {
    // Every pending step blocks binding, and whichever ends last gets through by way of
    // SubscribeWindow. controlsBound_ makes further calls harmless: without it the play button and
    // the viewer would be subscribed twice.
    if (_isWaitTutorial || _isWaitReward || _isWaitAvatarPromotion || controlsBound_) return;
    controlsBound_ = true;
    if (auto* button = _backButton.Get()) back_ = button->onClick.Connect([this] { OnBack(); });
    if (auto* button = _infoButton.Get()) info_ = button->onClick.Connect([this] { OnInfo(); });
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBack(); });
    if (auto* play = _playButton.Get()) {
        play_ = play->OnClick.Connect([this] { OnPlayButtonClick(); });
        play->Subscribe();
    }
    if (auto* viewer = _cardsViewer.Get()) {
        move_ = viewer->OnMove.Connect([this](std::int32_t index, bool animated) { OnMove(index, animated); });
        viewer->Subscribe();
    }
    if (auto* paginator = _paginator.Get())
        paginator_ = paginator->OnPaginatorClick.Connect([this](bool forward) { OnPaginatorClick(forward); });
}

// Undoes OnSubscribe and also runs when nothing was bound. Lowering controlsBound_ is what lets
// the controls be bound again after a popup closes.
void PostcardEventScreenVc::OnUnsubscribe() {
    _wasVisible = true;
    controlsBound_ = false;
    back_.Disconnect();
    info_.Disconnect();
    paginator_.Disconnect();
    play_.Disconnect();
    move_.Disconnect();
    if (auto* play = _playButton.Get()) play->Unsubscribe();
    if (auto* viewer = _cardsViewer.Get()) viewer->Unsubscribe();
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
    // The way back depends on where the player came from: the win screen if the event was opened
    // there, else the start screen.
    if (_settings.IsFromWinScreen) framework->ReturnToWinScreen();
    else framework->OpenStartScreen();
}

// The silent way out, used by the popup callbacks: unlike OnBack it plays no click, reports no
// action and ignores IsFromWinScreen.
void PostcardEventScreenVc::OpenStartScreen() {
    const auto& ui = _controller ? _controller->SubControllers().Ui() : nullptr;
    if (const auto& framework = ui ? ui->Framework() : nullptr) framework->OpenStartScreen();
}

// Opens the tutorial on request and leaves the TutorialShown flag alone, so it does not count as
// the automatic showing.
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
    auto* viewer = _cardsViewer.Get();
    if (!viewer) return;
    // Steps from the card now selected and passes the index on unclamped: back from card 0 asks
    // the viewer for -1.
    MoveAnimated(viewer->SelectedSlideIndex() + (forward ? 1 : -1));
}

// Starts the level only when the playable card is selected; otherwise the button navigates. With
// card 2 playable, a click on card 0 moves to 1, one on card 4 returns to 2, and one on card 2
// runs the level.
void PostcardEventScreenVc::OnPlayButtonClick() {
    Click();
    auto* viewer = _cardsViewer.Get();
    if (!viewer) return;
    const std::int32_t selected = viewer->SelectedSlideIndex();
    const std::int32_t playable = viewer->PlayableCardIndex();
    if (selected == playable && !_isComplete) return TryRun();
    // After the last postcard the button steps through every card, from the last to the first.
    MoveAnimated(selected < playable || _isComplete ? selected + 1 : playable);
}

// Needs a selected level view and an event that was active on opening or has a last chance. The
// last chance is read at the click, so one granted while the screen is open counts.
void PostcardEventScreenVc::TryRun() {
    auto* cell = selected_.Get();
    PostcardEvent* ev = _settings.Ev;
    if (!cell || !ev) return;
    auto* progress = Progress();
    const bool lastChance = progress && progress->IsLastChance;
    if (_state != PostcardGeneralState::Active && !lastChance) return;
    PostcardAnalytics::OnScreenAction(ev->MetaData(), PostcardAnalytics::ScreenType::ge_screen, Action::play);
    const auto& level = cell->Level();
    auto* play = _playButton.Get();
    (void)ev->RequestStartLevel(level.GlobalLevelIndex, level.StageIndex, level.LocalLevelIndex,
                                play ? engine::RectTransform::Of(play->transform()) : nullptr);
}

void PostcardEventScreenVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
    ConfigureLayout();
    // Runs after ConfigureLayout so that the cards are resized to the new card size and not the
    // previous one.
    if (auto* viewer = _cardsViewer.Get(); viewer && _dynamicConfigurator)
        viewer->OnOrientationChanged(_dynamicConfigurator->CardSize());
}

// Stops the timer, cards and particles at once, but with a fade leaves the base hide until the
// cover is opaque, so the screen does not vanish in view of the player.
void PostcardEventScreenVc::HideLogic(ui::Action onComplete) {
    if (auto* timer = _timer.Get()) timer->OnHide();
    if (auto* viewer = _cardsViewer.Get()) viewer->Hide();
    if (auto* maker = _particleMakerInstance.Get()) maker->StopRender();
    if (_settings.Ev) _settings.Ev->StateController().SetOpenState(false);
    auto* fader = _fader.Get();
    if (_settings.WithFade && fader) {
        std::weak_ptr<bool> alive = alive_;
        fader->LaunchShow([this, alive, onComplete = std::move(onComplete)] {
            // If the screen is destroyed during the fade, the base is not touched, yet onComplete
            // still runs so that its caller is not left waiting.
            if (!alive.expired()) AbstractWindowViewController::HideLogic(onComplete);
            else if (onComplete) onComplete();
        });
        return;
    }
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void PostcardEventScreenVc::OnDestroy() {
    // Repeated from HideLogic, since the screen can be destroyed without having been hidden and
    // the event would go on counting as open.
    if (_settings.Ev) _settings.Ev->StateController().SetOpenState(false);
    _settings = {};
    // Dropped before the routines and particles are torn down, so a callback fired by that work
    // finds the screen gone.
    alive_.reset();
    StopRoutine(tutorialRoutine_);
    StopRoutine(rewardRoutine_);
    StopRoutine(celebrationRoutine_);
    if (auto* maker = _particleMakerInstance.Get()) engine::Destroy(maker->gameObject());
    AbstractWindowViewController::OnDestroy();
}

}  // namespace events_postcard
