#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/Constants.hpp"
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

namespace tournaments {

class TournamentEvent;
class TournamentsController;
class WidgetLeaderboardView;

enum class TournamentsWidgetScrollState : std::int32_t { Animation = 0, NoInternet = 1, NoScroll = 2 };
// What the new widget's board area shows.
enum class WidgetState : std::int32_t { Show = 0, NoInternet = 1, Loading = 2 };

// The place change beside a position: the delta, an arrow and the colour of the way it went.
struct WidgetPositionIndicator {
    engine::Ref<engine::Image> container;
    engine::Ref<engine::Label> deltaLabel;
    engine::Ref<engine::GameObject> up;
    engine::Ref<engine::GameObject> down;
    bool waitingForResults = false;

    // Positive: the place improved. Zero, or results awaited, hides it.
    void SetDelta(std::int32_t delta);
    void SetWaitingForUpdate(bool waiting);
};

// One look of the card.
class ITournamentsWidgetState {
public:
    virtual ~ITournamentsWidgetState() = default;
    virtual float PreferredHeight() const = 0;
    virtual float MinHeight() const = 0;
    virtual void Init() = 0;
    virtual void SetWaitingForUpdate(bool isWaiting) = 0;
    virtual void UpdateState(const TournamentEvent& tournament) = 0;
    virtual void SetEnabled(bool isEnabled) = 0;
};

// Calibration games left, or the waiting text while the tournament waits for an update.
class WidgetCalibrationState : public engine::Component, public ITournamentsWidgetState {
public:
    float PreferredHeight() const override { return Height(true); }
    float MinHeight() const override { return Height(false); }
    void Init() override {}
    void SetWaitingForUpdate(bool isWaiting) override;
    void UpdateState(const TournamentEvent& tournament) override;
    void SetEnabled(bool isEnabled) override { gameObject()->SetActive(isEnabled); }

    // The text for `gamesLeft`: the singular key unfilled for one, else the plural filled.
    static std::string CalibrationText(std::int32_t gamesLeft);

    engine::Ref<engine::Label> _calibrationLabel;
    engine::Ref<engine::GameObject> _noInternetContainer;
    engine::Ref<engine::VerticalLayoutGroup> _layoutGroup;
    engine::Ref<engine::LayoutElement> _noInternetElement;
    engine::Ref<engine::LayoutElement> _descriptionElement;

private:
    float Height(bool preferred) const;
};

// The player's place on one or both boards, and the score row.
class WidgetActiveState : public engine::Component, public ITournamentsWidgetState {
public:
    struct Row {
        engine::Ref<engine::GameObject> container;
        engine::Ref<engine::Label> nameLabel;
        engine::Ref<engine::GameObject> noInternet;
        engine::Ref<engine::Label> positionLabel;
        WidgetPositionIndicator indicator;
    };

    float PreferredHeight() const override;
    float MinHeight() const override;
    void Init() override {}
    void SetWaitingForUpdate(bool isWaiting) override;
    void UpdateState(const TournamentEvent& tournament) override;
    void SetEnabled(bool isEnabled) override { gameObject()->SetActive(isEnabled); }

    engine::Ref<engine::LayoutElement> _layoutElement;
    Row _row1;
    Row _row2;
    engine::Ref<engine::RectTransform> _row2Rect;
    engine::Ref<engine::GameObject> _scoreContainer;
    engine::Ref<engine::Label> _scoreNameLabel;
    engine::Ref<engine::Label> _scoreLabel;
    engine::Ref<engine::GameObject> _starIconContainer;

private:
    static void Fill(Row& row, const std::string& nameKey, std::int32_t position, std::int32_t delta);
};

// The new widget's board area: loading, then the board or the no-internet look with a retry.
class WidgetAnimationState : public engine::Component, public ITournamentsWidgetState {
public:
    static constexpr float LoaderTime = 5.0f;
    static constexpr float RetryButtonWidthMin = 72.0f;
    static constexpr float RetryButtonWidthMax = 110.0f;
    static constexpr float TextOffset = 20.0f;

    float PreferredHeight() const override;
    float MinHeight() const override;
    void Init() override {}
    void SetWaitingForUpdate(bool) override {}
    void UpdateState(const TournamentEvent& tournament) override;
    void SetEnabled(bool isEnabled) override { gameObject()->SetActive(isEnabled); }

    void Configure(bool playAnimation, LeaderboardType type);
    // The new card's start: the board built for its type (when the tournament allows), then
    // loading.
    void Initialize();
    // Builds the small board of `type` around the player; needs a calibrated current tournament.
    void ConfigureLeaderboard(LeaderboardType type);
    // Plays the board's pending move, when there is one.
    void TryPlayAnimation();
    // Loading, then the no-internet look after the loader time without connection or data.
    void StartLoading();
    void ShowNoInternet();
    void TryConnect();
    void SizeRetryButton();
    void StopTryConnect();
    void Subscribe();
    void Unsubscribe();

    WidgetState DisplayState() const noexcept { return displayState_; }
    bool IsWidgetShown() const noexcept { return widgetShown_; }
    bool IsLeaderboardInitialized() const noexcept { return leaderboardInitialized_; }
    // The badges of the board's places from its trophies, one running place across them.
    static std::vector<RankData> CreateRanksData(const std::vector<TrophyInfo>& trophies,
                                                 const std::vector<RankInfo>& ranksInfo);

    base::Event<bool> OnAnimatingStateChanged;
    base::Event<bool> OnEndStateChanged;

    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::GameObject> _leaderboard;
    engine::Ref<WidgetLeaderboardView> _leaderboardView;
    std::vector<RankInfo> _ranksInfo;
    engine::Ref<engine::GameObject> _loader;
    engine::Ref<engine::GameObject> _noInternet;
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::Label> _retryLabel;
    engine::Ref<engine::LayoutElement> _retryLayout;

protected:
    void OnEnable() override;
    void OnDestroy() override { StopTryConnect(); }

private:
    bool IsLoading() const;
    void SwitchTo(WidgetState state);
    void ShowLeaderboard(const TournamentEvent& tournament);
    void OnLeaderboardAnimating(bool isAnimating);
    // The board of the configured type in the tournament's list (0 when it has none of it).
    int BoardIndex(const TournamentEvent& tournament) const;
    engine::Routine LoadingRoutine(bool thenShow);

    WidgetState displayState_ = WidgetState::Loading;
    bool widgetShown_ = false;
    bool playAnimation_ = false;
    bool insideRoutine_ = false;
    bool loadingPending_ = false;
    bool leaderboardInitialized_ = false;
    LeaderboardType type_ = LeaderboardType::total_score;
    std::shared_ptr<PlayerEntryConfig> config_;
    base::ScopedConnection boardAnimating_;
    engine::RoutineHandle tryConnect_;
    base::ScopedConnection retry_;
    base::ScopedConnection language_;
};

// The tournaments card on a result screen: calibration games left, or the places on the
// boards with their change, and a button into the boards.
class TournamentsWidgetController : public uielements::AbstractWidgetController {
public:
    engine::CanvasGroup* Group() const override { return _group.Get(); }
    engine::RectTransform* ContentParent() const override { return _content.Get(); }
    base::Event<>& OnShow() override { return onShow_; }
    base::Event<>& OnHide() override { return onHide_; }

    void Subscribe() override;
    void Unsubscribe() override;
    void Show() override;
    void Hide() override;
    void Init() override;
    bool GetWidgetStateOnShow() override;

    // The card's animation plays only when it is new and asked to play.
    virtual void SetWidgetConfiguration(bool isNewWidget, bool isPlayAnimation, LeaderboardType leaderboardType);
    void TryPlayAnimation();

    bool IsNewWidget() const noexcept { return isNewWidget_; }
    bool IsPlayAnimation() const noexcept { return isPlayAnimation_; }
    LeaderboardType GetLeaderboardType() const noexcept { return leaderboardType_; }
    bool IsLoadedDataTournament() const noexcept { return isLoadedDataTournament_; }
    TournamentsWidgetScrollState WidgetScrollState() const noexcept { return scrollState_; }
    bool IsManagerEnabled() const;
    // The look in use; null before the first update.
    ITournamentsWidgetState* CurrentState() const noexcept { return current_; }
    // Chooses the look for the tournament, fills it and sizes the card to it.
    void SetWidgetState(const TournamentEvent& tournament);

    base::Event<> OnWidgetStateChanged;
    base::Event<bool> OnAnimatingStateChanged;
    base::Event<TournamentsWidgetScrollState> OnTournamentDataLoaded;
    base::Event<bool> OnEndStateChanged;

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::Button> _seeAllButton;
    engine::Ref<engine::Label> _titleLabel;
    engine::Ref<engine::Label> _retryButtonLabel;
    std::vector<engine::Ref<engine::LayoutElement>> _baseElements;
    engine::Ref<WidgetCalibrationState> _calibrationState;
    engine::Ref<WidgetActiveState> _activeState;
    engine::Ref<WidgetAnimationState> _animationState;

protected:
    void OnDestroy() override;

private:
    void UpdateTournamentStats();
    void UpdateHeight();
    void UpdateSeeAllButton(const TournamentEvent* tournament);
    void LoadedDataStep();
    void OnSeeAllClicked();

    base::Event<> onShow_, onHide_;
    bool isNewWidget_ = false;
    bool isPlayAnimation_ = false;
    LeaderboardType leaderboardType_ = LeaderboardType::None;
    bool isLoadedDataTournament_ = false;
    TournamentsWidgetScrollState scrollState_ = TournamentsWidgetScrollState::NoScroll;
    ITournamentsWidgetState* current_ = nullptr;
    base::ScopedConnection updated_;
    base::ScopedConnection seeAll_;
    base::ScopedConnection animating_;
    base::ScopedConnection end_;
};

}  // namespace tournaments
