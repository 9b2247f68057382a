#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace tournaments {

// The one-button popups: the button and the back key close them, "ok" is reported, and the
// settings' close action runs one frame after the popup has hidden.
class FinishPopUpBase : public ui::AbstractWindowViewController, public virtual ui::IOpen<TournamentUISettings> {
public:
    engine::Ref<engine::Button> _actionButton;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::Label> _buttonText;

    void Open(TournamentUISettings value) override;
    virtual TournamentsAnalytics::PopupType AnalyticsPopUpType() const = 0;
    bool IsSettingsValid() const { return Settings && Settings->Tournament != nullptr; }
    void OnButtonPressed();
    void AfterHide() override;

    std::optional<TournamentUISettings> Settings;

protected:
    void ShowLogic(ui::Action onComplete) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    // The texts of the popup's keys.
    void SetTexts(const std::string& title, const std::string& description, const std::string& button);

private:
    base::ScopedConnection click_;
};

// "tournaments_calibration_finished_pop_up": the tournament now ranks the player.
class TournamentsCalibrationFinishedPopUpVc : public FinishPopUpBase {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_calibration_finished_pop_up";
    std::string ScreenId() const override { return std::string(ScreenIdName); }
    TournamentsAnalytics::PopupType AnalyticsPopUpType() const override {
        return TournamentsAnalytics::PopupType::tr_event_calibration;
    }

protected:
    void ShowLogic(ui::Action onComplete) override;
};

// "tournaments_tournament_next_time_pop_up": nothing won this time.
class TournamentsNextTimePopUpVc : public FinishPopUpBase {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_tournament_next_time_pop_up";
    std::string ScreenId() const override { return std::string(ScreenIdName); }
    TournamentsAnalytics::PopupType AnalyticsPopUpType() const override {
        return TournamentsAnalytics::PopupType::tr_event_next_time;
    }

protected:
    void ShowLogic(ui::Action onComplete) override;
};

// A medal's page: the loader until the medal's image arrives, then the stars and the image.
class TournamentsAwardPageBaseView : public engine::Component {
public:
    engine::Ref<engine::Image> _awardImage;
    engine::Ref<engine::GameObject> _loader;
    engine::Ref<engine::GameObject> _starsContainer;
    std::uint32_t AwardId = 0;

    virtual bool IsAvatar() const { return false; }
    virtual void OnAvatarSet(const std::shared_ptr<engine::Sprite>&) {}
    virtual void SetAwardState(bool isEnabled);
    void SetLoaderState(bool isEnabled);
    std::shared_ptr<engine::Sprite> ImageSprite() const;
    void SetImageSprite(std::shared_ptr<engine::Sprite> sprite);
};

class TournamentsAwardPageMedalView : public TournamentsAwardPageBaseView {};

// The avatar page: its frame shows only with an avatar.
class TournamentsAwardPageAvatarView : public TournamentsAwardPageBaseView {
public:
    engine::Ref<engine::GameObject> _avatarContent;
    engine::Ref<engine::Image> _frame;
    bool IsAvatar() const override { return true; }
    void OnAvatarSet(const std::shared_ptr<engine::Sprite>& sprite) override;
    void SetAwardState(bool isEnabled) override;
};

// "tournaments_finish_awards" with medals: one page per medal, paged by swipes and the main
// button ("next", then "ok" on the last page, which collects and closes).
class TournamentsFinishedWithMedals : public ui::AbstractWindowViewController,
                                      public virtual ui::IOpen<TournamentMedalsPopUpSettings> {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_finish_awards";
    static constexpr float SlideSeconds = 0.33f;

    engine::Ref<engine::Button> _mainButton;
    engine::Ref<engine::Label> _mainButtonText;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::RectTransform> _slideContent;
    engine::Ref<engine::ScrollRect> _scrollArea;
    engine::Ref<uielements::DragListener> _dragListener;
    engine::Ref<engine::GameObject> _activeDot;
    std::vector<engine::Ref<engine::GameObject>> _inactiveDots;
    std::function<engine::GameObject*(engine::GameObject* parent)> _dotFactory;
    // Loads a medal's image for a page; the page keeps its loader until the image comes. The
    // settings' loader, when they bring one, takes its place at each opening.
    std::function<void(std::uint32_t medalId, std::function<void(std::shared_ptr<engine::Sprite>)> done)> _loadMedal;
    // Takes back an image no page shows any more.
    std::function<void(const std::shared_ptr<engine::Sprite>& sprite)> _unloadMedal;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(TournamentMedalsPopUpSettings value) override;
    void AfterHide() override;

    int CurrentSlideIndex() const noexcept { return _currentSlideIndex; }
    int SlidesCount() const noexcept { return _slidesCount; }
    const std::map<int, TournamentsAwardPageBaseView*>& PageViews() const noexcept { return _pageViews; }
    void OnMainButtonPressed();
    void MoveToNextSlide();
    void MoveToPreviousSlide();
    void OnDragStarted();
    void OnDragEnded();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void OnDestroy() override;

private:
    bool IsValid() const { return _settings && _settings->IsValid(); }
    void SpawnPages();
    void ConfigureSlides();
    void FillPages();
    void ConfigureTexts();
    void MoveContentToSlideIndex(int target, int from);

    std::optional<TournamentMedalsPopUpSettings> _settings;
    std::map<int, engine::Ref<engine::RectTransform>> _activePages;
    std::vector<engine::RectTransform*> _slides;
    std::map<int, TournamentsAwardPageBaseView*> _pageViews;
    int _currentSlideIndex = 0;
    int _slidesCount = 0;
    bool _isAborted = false;
    engine::Tween _scrollTween;
    engine::Vector2 _dragStart{};
    std::vector<base::ScopedConnection> connections_;
};

}  // namespace tournaments
