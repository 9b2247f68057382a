#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/ScrollList/ScrollSnap.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"

namespace tournaments {

class TournamentsLeaderboardsPrizesContainer;

// What the UI controller asks of an open leaderboards screen when the tournament ends.
class ILeaderboardsView : public virtual base::Object {
public:
    // Plays the board's end (a scroll to the player and a hold when needed), then `callback`.
    virtual void ProceedTournamentFinished(std::function<void()> callback) = 0;
};

enum class ActionAfterRequest : std::int32_t { None = 0, Close = 1, ShowFailPopUp = 2 };

struct LeaderboardsLayoutConfiguratorConfig {
    float controlsTopOffset = 12;
    float leaderboardsControlsOffset = 16;
    float leaderboardsControlsOffsetTab = 12;
    float leaderboardsTopOffset = 4;
    float leaderboardsTopOffsetTab = 24;
    float leaderboardsTopOffsetTabLandscape = 16;
    float buttonWidth = 295;
    float buttonWidthTab = 343;
    float spaceHeight = 16;
};

// Places the segmented control (made from its template the first time), the boards area and the
// play button.
class LeaderboardsLayoutConfigurator : public engine::Component {
public:
    LeaderboardsLayoutConfiguratorConfig _layout;
    // Layout units to canvas units.
    float _unit = 1;
    std::function<uielements::SegmentedControlsV2*(engine::GameObject* parent)> _segmentedControlsV2Template;
    engine::Ref<engine::RectTransform> _segmentedControlsParent;
    engine::Ref<engine::RectTransform> _leaderboards;
    engine::Ref<engine::RectTransform> _button;

    // The avatars variant splits the screen for the podium; here `areAvatarsEnabled` changes nothing.
    virtual void ConfigureView(bool hasSegmentedControls, bool areAvatarsEnabled, bool isTablet, bool isLandscape);
    void ConfigureButton(bool isTablet);
    uielements::SegmentedControlsV2* SegmentedControls() const { return _segmented.Get(); }

private:
    engine::Ref<uielements::SegmentedControlsV2> _segmented;
};

// The leaderboards screen's shared part: the boards under a segmented control (two boards) or
// alone, paged by swipes when the app allows it, the countdown, the refresh and its failure,
// and the tutorial on the first visit.
class TournamentsLeaderboardsScreenControllerBase : public ui::AbstractWindowViewController,
                                                    public virtual ui::IOpen<TournamentUISettings>,
                                                    public virtual ILeaderboardsView {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_leaderboards";

    engine::Ref<engine::Button> _backBtn;
    engine::Ref<engine::Button> _helpBtn;
    engine::Ref<engine::Button> _actionBtn;
    engine::Ref<engine::RectTransform> _actionBtnRect;
    engine::Ref<engine::Button> _modalBackgroundBackButton;
    engine::Ref<engine::Label> _timerText;
    std::function<LeaderboardView*(engine::GameObject* parent)> _leaderboardViewTemplate;
    engine::Ref<engine::RectTransform> _leaderboardsContainer;
    engine::Ref<engine::ScrollRect> _parentScroll;
    engine::Ref<ScrollSnap> _parentScrollSnap;
    engine::Ref<engine::ParticleSystem> _particles;
    std::vector<RankInfo> _ranksInfo;
    engine::Ref<LeaderboardsLayoutConfigurator> _layout;
    // Carries the won avatars from the promotion popup's picture to the rows.
    engine::Ref<TournamentsFlyGiftAnimation> _flyGiftAnimation;
    // The top three over the boards, when the screen has them.
    engine::Ref<TournamentsLeaderboardsPrizesContainer> _prizesContainer;

    base::Event<int> TabClicked;
    base::Event<int> TabOpened;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(TournamentUISettings value) override;
    void ProceedTournamentFinished(std::function<void()> callback) override;
    virtual bool IsModal() const { return false; }
    TournamentsLeaderboardsPrizesContainer* GetPrizesContainer() const { return _prizesContainer.Get(); }
    // A climb ends in particles only where no podium re-fills.
    bool NeedPlayParticlesAnimation() const { return !_prizesContainer; }

    // The badges of each place of a board from its trophies, in order of their last place.
    std::vector<RankData> CreateRanksData(const std::vector<TrophyInfo>& trophies) const;
    bool HasSegmentedControls() const noexcept { return hasSegmentedControls_; }
    uielements::SegmentedControlsV2* SegmentedControls() const;
    int LastTab() const noexcept { return _lastTab; }
    LeaderboardView* BoardView(int index) const;
    std::size_t BoardViewsCount() const noexcept { return _leaderboardsView.size(); }
    TournamentsAnalytics::PopupType LeaderboardsType() const noexcept { return _leaderboardsType; }
    ActionAfterRequest PendingAction() const noexcept { return _action; }
    const std::optional<TournamentUISettings>& Settings() const noexcept { return _settings; }
    // The refresh's answer (also called by tests).
    void OnRefreshAnswered(bool success);
    bool TryOpenTab(int index, bool isAlreadyOpened);
    void OnTabClicked(int index);
    void OnPageSwiped(int page);
    // Particles: uniform scale, and gravity, by the ratio of their world scale to the reference.
    void SetParticleScale(float particlesReferenceLossyScale);
    void SetParticleGravityModifierMultiplier(float particlesReferenceLossyScale);
    // The open board's type and the avatar it offers, while the promotion for that board may
    // still show.
    bool CanShowPromotionPopup(LeaderboardType& type, TournamentsAvatarInfo& avatarInfo) const;
    // The promotion popup's close: the open board's gift flight, once its gifts have their sprites.
    void PlayFlyGiftAnimation();
    // Whether the rotation is held while a board animates.
    bool AutorotationLocked() const noexcept { return autorotationLocked_; }
    void OnBackButton();
    void OnInfoButton();
    virtual void OnPlayButton(engine::RectTransform* rect) = 0;

protected:
    virtual void OnBackButtonLogic() = 0;
    virtual bool TryShowTutorial();
    bool TryShowTutorialOrPromotion();
    bool TryShowPromotionPopup();
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void Update() override;
    void OnDestroy() override;
    void ClickAnalytics(TournamentsAnalytics::CloseAction action) const;

private:
    bool IsSettingsValid() const;
    void OpenAnalytics() const;
    void ConfigureView();
    void ConfigureSegmentedControlsView();
    // The segments, the podium and the boards area for the device, its turn and the board count.
    void UpdateContentLayout(bool isLandscape);
    bool AreAvatarsEnabled() const;
    bool OpenTab(int index, bool isAlreadyOpened, bool animateOpen);
    void InitLeaderboard(int index);
    LeaderboardView* GetViewForLeaderboard(int index);
    void UpdateBadgesForTabs();
    void UpdateLeaderboards();
    void UpdateLeaderboard(int tab);
    void OnTournamentUpdated();
    void OnAnimatingStateChanged();
    void SetAutorotationLocked(bool locked);
    bool AnyBoardAnimating() const;
    void UpdateTimer();
    void ShowFinish(int tab, std::function<void()> callback);
    void WaitThen(std::function<bool()> ready, std::function<void()> then);

    std::optional<TournamentUISettings> _settings;
    TournamentsAnalytics::PopupType _leaderboardsType = TournamentsAnalytics::PopupType::tr_screen;
    ActionAfterRequest _action = ActionAfterRequest::None;
    std::vector<engine::Ref<LeaderboardView>> _leaderboardsView;
    std::vector<std::shared_ptr<PlayerEntryConfig>> configs_;
    int _lastTab = -1;
    bool hasSegmentedControls_ = false;
    bool autorotationLocked_ = false;
    bool prizesInitialized_ = false;
    float timerLeft_ = 0;
    // A check run every frame until it holds, then its step (the animation waits).
    std::function<bool()> waitReady_;
    std::function<void()> waitThen_;
    std::vector<base::ScopedConnection> connections_;
    std::vector<base::ScopedConnection> boardConnections_;
    base::ScopedConnection updated_;
    base::ScopedConnection paged_;
    base::ScopedConnection finishWatch_;
};

// The full-screen page, with the play button.
class TournamentsLeaderboardsScreenController : public TournamentsLeaderboardsScreenControllerBase {
public:
    using WindowBases = base::TypeList<TournamentsLeaderboardsScreenControllerBase>;
    void OnPlayButton(engine::RectTransform* rect) override;

protected:
    void OnBackButtonLogic() override;
};

// The modal board over the win screen: the score counts up during the rank change, no play
// button, no tutorial of its own, and back reads "done".
class TournamentsLeaderboardsModalScreenController : public TournamentsLeaderboardsScreenControllerBase {
public:
    using WindowBases = base::TypeList<TournamentsLeaderboardsScreenControllerBase>;
    bool IsModal() const override { return true; }
    void OnPlayButton(engine::RectTransform*) override {}

protected:
    void OnBackButtonLogic() override;
    bool TryShowTutorial() override { return false; }
};

}  // namespace tournaments
