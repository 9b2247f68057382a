/*
 * Shows one postcard event as a window and routes the player's input to it. Open takes the
 * settings and the lifecycle overrides drive the window from there, while back, info, play, paging
 * and cell clicks arrive through their own handlers. The selected cell, the tutorial and reward
 * flags and the routine handles are fields because delayed work and later clicks need them after
 * the call that set them has returned. Paging has an animated and an immediate form, and OnMove is
 * told by its flag whether animation applies.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenCreateSettings.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenTimer.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace engine {
class RawImage;
}

namespace events_postcard {

// Forward declarations are enough here because the class holds these types by pointer or Ref. Code
// that calls into one of them has to include its header.
class PostcardController;
class PostcardEventProgressController;
class PostcardEventScreenElementWidthConfigurator;
class PostcardEventScreenFader;
class PostcardLevelView;
class PostcardParticleMaker;
class PostcardPlayButton;
class PostcardScreenBackgroundGradient;
class PostcardScreenDynamicConfigurator;
class PostcardViewer;

// The full-screen window of one postcard event: its postcards paged by drag, button or dots,
// the time left, Play for the selected level, and the replay of what the player has not yet
// watched (a finished postcard's celebration, the rewards popup, the first-time tutorial).
class PostcardEventScreenVc : public ui::AbstractWindowViewController,
                              public virtual ui::IOpen<PostcardEventScreenSettings> {
public:
    static constexpr const char* kScreenId = "ge_screen";
    // Real seconds from the end of a postcard's pop to the rewards popup.
    static constexpr float kRewardsPopupDelay = 2.0f;
    // Game seconds before the first-time tutorial opens.
    static constexpr float kTutorialDelay = 0.3f;

    // These references get no initial value here, so each starts at Ref's default; test one before
    // using it.
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<events_core::CommonEventsLocalizedLabelText> _titleLoc;
    engine::Ref<events_core::CommonEventsLocalizedLabelText> _timerLoc;
    engine::Ref<PostcardEventScreenTimer> _timer;
    engine::Ref<events_core::CommonEventsThemedColorList> _themedColors;
    engine::Ref<events_core::CommonEventsThemedSpriteList> _themedSprites;
    engine::Ref<events_core::CommonEventsThemedStateList> _themedStates;
    engine::Ref<events_core::CommonPaginator> _paginator;
    engine::Ref<PostcardPlayButton> _playButton;
    engine::Ref<PostcardScreenBackgroundGradient> _gradient;
    engine::Ref<PostcardEventScreenFader> _fader;
    engine::Ref<PostcardScreenDynamicConfigurator> _dynamicConfigurator;
    engine::Ref<PostcardEventScreenElementWidthConfigurator> _playButtonConfigurator;
    engine::Ref<PostcardViewer> _cardsViewer;
    engine::Ref<engine::RawImage> _rawImage;
    // The content in layout units, scaled to fill the window: `_layoutWidth` points across the
    // shorter side.
    engine::Ref<engine::RectTransform> _content;
    // At 360, a 1080 by 1920 window is scaled by 1080 / 360 = 3 and the content is 360 by 640
    // units; turned on its side it is 640 by 360 at the same scale.
    float _layoutWidth = 360;

    std::string ScreenId() const override { return kScreenId; }
    void Open(PostcardEventScreenSettings settings) override;

    // What the screen read when it opened.
    const PostcardEventScreenSettings& Settings() const { return _settings; }
    PostcardGeneralState State() const { return _state; }
    bool IsComplete() const { return _isComplete; }
    bool IsWaitTutorial() const { return _isWaitTutorial; }
    bool IsWaitReward() const { return _isWaitReward; }
    bool AreControlsBound() const { return controlsBound_; }
    // Due and waiting are separate flags: this one reads _isNeedToShowTutorial, while
    // IsWaitTutorial reads _isWaitTutorial, so neither can stand in for the other.
    bool IsTutorialDue() const { return _isNeedToShowTutorial; }

    // Can be null, so check the result before using the cell.
    PostcardLevelView* SelectedLevelView() const { return selected_.Get(); }
    void SetSelectedLevelView(PostcardLevelView* view);
    // Matches the callback that PostcardLevelView::Initialize takes; the cell passes itself as the
    // argument when its button is clicked.
    void OnLevelClick(PostcardLevelView* levelView);
    PostcardParticleMaker* ParticleMaker() const { return _particleMakerInstance.Get(); }

protected:
    void OnInit() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnDestroy() override;

    void OnBack();
    void OnInfo();
    void OnPlayButtonClick();
    void OnPaginatorClick(bool forward);
    void TryRun();
    void OnSelectCurrent();
    void OnDeselectCurrent();
    void OnSelectNothing() {}
    void OnMove(std::int32_t targetSlideIndex, bool withAnimation);

private:
    PostcardEventProgressController* Progress() const;
    // Stage numbers are unsigned while the card indexes below are signed. Convert before
    // subtracting: 0 - 1 on the unsigned type gives 4294967295, not -1.
    std::uint32_t StagesCount() const;
    std::uint32_t CurrentStage() const;
    void Click() const;
    void OpenStartScreen();
    // Moves the card row to `index`, wrapping from the last card to the first.
    void MoveAnimated(int index);
    void MoveAtOnce(int index);
    void FitContent();
    void ConfigureLayout();
    void StartOnboarding();
    void ShowRewardAnimation(int cardIndex);
    // A routine can pause and resume later, so state checked before a wait may have changed after
    // it and has to be read again.
    engine::Routine CelebrationRoutine();
    void ShowRewardsPopupThenMove();
    engine::Routine TutorialDelayedCo();
    engine::Routine DelayedRewardRoutine();
    void SubscribeWindow();

    // A borrowed pointer, null until it is set; destroying the window does not delete the
    // controller.
    PostcardController* _controller = nullptr;
    // Settings() hands this out by reference, so a caller that needs the values beyond the
    // window's life has to copy them.
    PostcardEventScreenSettings _settings;
    PostcardGeneralState _state = PostcardGeneralState::Idle;
    bool _isComplete = false;
    bool _isWaitTutorial = false;
    bool _isWaitReward = false;
    bool _isWaitAvatarPromotion = false;
    bool _wasVisible = false;
    bool _isNeedToShowTutorial = false;
    bool _isNeedToShowAvatarPromo = false;
    // Three separate handles, so that the tutorial, the rewards delay and the celebration can each
    // be tracked without losing hold of the others.
    engine::RoutineHandle tutorialRoutine_;
    engine::RoutineHandle rewardRoutine_;
    engine::RoutineHandle celebrationRoutine_;
    bool controlsBound_ = false;
    engine::Ref<PostcardLevelView> selected_;
    engine::Ref<PostcardParticleMaker> _particleMakerInstance;
    PostcardEventScreenCreateSettings createSettings_;
    // One connection per control or event source, kept as members so that they outlast the call
    // that makes them.
    base::ScopedConnection play_;
    base::ScopedConnection move_;
    base::ScopedConnection back_;
    base::ScopedConnection info_;
    base::ScopedConnection paginator_;
    // Lives on the heap apart from the window, so a callback that holds its own copy of the
    // pointer can still read the flag after the window is destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_postcard
