#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/VirtualizedScrollList.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeAdapters.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/UI/DailyChallengeAnimationInvertedMask.hpp"
#include "modules/dailychallenge/UI/DailyChallengeLayoutValues.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace dailychallenge {

class DailyChallengeController;
class DailyChallengeCalendarMonthBehaviour;
class DailyChallengeCupImage;
class DailyChallengeResourceManager;
struct DailyChallengeZellPopupData;

// The digit sprites of the day numbers: regular for future days, bold for available ones.
struct DailyChallengeNumberSprites {
    std::array<std::shared_ptr<engine::Sprite>, 10> NumbersDefaultSprites;
    std::array<std::shared_ptr<engine::Sprite>, 10> NumbersBoldSprites;
    // Drawn from the default font at `pixelSize`, once per size.
    static const DailyChallengeNumberSprites& Shared(int pixelSize);
};

// What the calendar opens with.
struct DailyChallengeCalendarWindowSettings {
    std::function<void(uielements::TabBarButtonType)> OnTabBarClick;
    std::function<void()> OnBackEscape;
    // Viewport corners (bottom-left, top-right) of the win screen's star: the window opens with
    // the star landing on the won day; none: it fades in.
    std::optional<std::array<engine::Vector2, 2>> StarCorners;
    bool AutoClickPlay = false;
};

// What every day cell of a month page shares: its number in digit sprites, its state (future and
// not tappable, available, in progress with a ring filled to at most 0.975, done) and its tap.
class DailyChallengeCalendarDayAbstractBehaviour : public engine::UIBehaviour {
public:
    static constexpr float MaxRingFill = 0.975f;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _digitsParent;
    engine::Ref<engine::Image> Num1;
    engine::Ref<engine::Image> Num2;
    int DigitPixels = 48;

    // Called with the cell and whether a click sound should play.
    std::function<void(DailyChallengeCalendarDayAbstractBehaviour*, bool)> OnClick;
    // The cell's look changed under its selection (its picture came): called with the cell and
    // whether the selection animates.
    std::function<void(DailyChallengeCalendarDayAbstractBehaviour*, bool)> OnUpdateSelection;
    std::function<bool()> IsSubscribe;

    virtual void SetData(const DailyChallengeCalendarDayData& data, const core::DateTime& today, bool isSelected) = 0;
    virtual void DisableSelection();
    // The month's cup wave over the cell, there and back within `duration`.
    virtual void ShowWinAnimation(float duration) = 0;
    // Whether the month page puts its plain selection under the cell's content; otherwise the
    // picture selection goes over it.
    virtual bool UseDefaultSelection() const { return true; }

    void MarkSelected() { _isSelected = true; }
    const DailyChallengeCalendarDayData& Data() const noexcept { return data_; }
    bool IsSelected() const noexcept { return _isSelected; }
    bool IsLocked() const noexcept { return _isLocked; }
    bool ShowsDone() const;
    bool InProgress() const;
    // The ring's fill for a progress.
    static float RingFill(float progress);
    // x of both digits for digit sprites `w1` and `w2` pixels wide at `pixelsPerUnit`.
    static float DigitsX(float w1, float w2, float pixelsPerUnit) {
        return (w1 - std::max(w1, w2)) / pixelsPerUnit * 100;
    }

    void Tap();

protected:
    void Start() override;
    virtual void UpdateState() = 0;
    // The day's number: bold digits when available, regular when in the future.
    void SetDate(int day, bool bold);
    // The number's colour by selection and lock.
    void TintDigits() const;
    // The ring's colours by selection and its fill by the day's progress.
    void DrawRing(engine::Image* back, engine::Image* bar) const;

    DailyChallengeCalendarDayData data_;
    bool _isSelected = false;
    bool _isLocked = false;

private:
    base::ScopedConnection click_;
};

// The ring of a day in progress, made by the image cell when a day first needs it.
class DailyChallengeCalendarDayProgressBar : public engine::UIBehaviour {
public:
    engine::Ref<engine::GameObject> ContentProgressBar;
    engine::Ref<engine::Image> ImageProgressBar;
    engine::Ref<engine::Image> ImageProgressBarBack;
};

// A day cell whose done day shows a coloured star on a round back.
class DailyChallengeCalendarDayStarBehaviour : public DailyChallengeCalendarDayAbstractBehaviour {
public:
    engine::Ref<engine::GameObject> _progressContent;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Image> _progressBack;
    engine::Ref<engine::GameObject> _completed;
    engine::Ref<engine::Image> _completedStar;
    engine::Color _colorCompletedStar = engine::Color::White();
    // The round back of a done day, which swells in the cup's wave.
    engine::Ref<engine::Image> _completedBackground;
    // The star that lights up over the cell in the wave.
    std::shared_ptr<engine::Sprite> _winAnimationStarSprite;
    engine::Vector2 _winAnimationStarSize{30, 30};
    engine::Vector2 _winAnimationDaySize{40, 40};

    void SetData(const DailyChallengeCalendarDayData& data, const core::DateTime& today, bool isSelected) override;
    // The done day's back swells and a star lights up over it and fades, each twice over
    // `duration` (there and back).
    void ShowWinAnimation(float duration) override;
    engine::Image* WinAnimationStar() const { return winStar_.Get(); }

protected:
    void UpdateState() override;

private:
    engine::Ref<engine::Image> winStar_;
    engine::Tween backgroundTween_, starTween_;
};

// A day cell whose done day shows the day's level picture from the app's preview provider, with a
// placeholder star until the picture comes (and for good when none does).
class DailyChallengeCalendarDayImageBehaviour : public DailyChallengeCalendarDayAbstractBehaviour {
public:
    static constexpr float BackColorSeconds = 0.2f;

    engine::Ref<engine::Image> _imageCompleted;
    engine::Ref<engine::RectTransform> _starPreviewRect;
    // What swells in the cup's wave.
    engine::Ref<engine::RectTransform> _completedImageRect;
    // The round back behind the number, in the selection colour when selected.
    engine::Ref<engine::Image> _imageSelectionBackCenter;
    // Makes the ring under the cell the first time a day is in progress.
    std::function<DailyChallengeCalendarDayProgressBar*(engine::RectTransform* cell)> _progressBarTemplate;
    engine::Vector2 _winAnimationDaySelectSize{38, 38};

    void SetData(const DailyChallengeCalendarDayData& data, const core::DateTime& today, bool isSelected) override;
    void ShowWinAnimation(float duration) override;
    // A done day showing its picture takes the picture selection, over the picture.
    bool UseDefaultSelection() const override;
    bool IsSpriteSet() const noexcept { return _isSpriteSeted; }
    DailyChallengeCalendarDayProgressBar* ProgressBar() const { return progressBar_.Get(); }

protected:
    void UpdateState() override;
    void OnDestroy() override;

private:
    void LoadDayPreviewTexture();
    void ReleasePreview();

    std::shared_ptr<IDailyChallengeLevelPreviewProvider> previews_;
    bool _isSpriteSeted = false;
    bool hasShownDate_ = false;
    engine::Ref<DailyChallengeCalendarDayProgressBar> progressBar_;
    engine::Tween backTween_, winTween_;
};

// The month page's title: the month's name, and its progress ("5/31") with a star beside it, or a
// picture when the days show level pictures.
class DailyChallengeCalendarMonthInfo : public engine::UIBehaviour {
public:
    engine::Ref<engine::Label> _monthText;
    engine::Ref<engine::Label> _progressText;
    // Holds the progress text and both icons; it is as wide as the text.
    engine::Ref<engine::RectTransform> _progressParent;
    engine::Ref<engine::Image> _starProgressIcon;
    engine::Ref<engine::Image> _imageProgressIcon;

    // The month's name, its progress with `completed` clamped to the month's length, and the icon
    // for how days are drawn.
    void UpdateProgress(const DailyChallengeCalendarMonthData& month, int completed, bool useCustomImageForDays);

private:
    // Where the template put the icons: Arabic mirrors them from it, so they are read once.
    std::optional<engine::Vector2> starIconPosition_, imageIconPosition_;
};

// One page of the calendar: the month's title and progress, the cup area (its placeholder for
// now), the short day names and the grid of day cells.
class DailyChallengeCalendarMonthBehaviour : public engine::UIBehaviour {
public:
    static constexpr int DaysInMonth = 31;
    static constexpr int DaysPerRow = 7;
    static constexpr int TemplateId = 1;
    // The height the cup takes at full size, in units.
    static constexpr float CupAreaHeight = 140;
    static constexpr float SelectionFadeSeconds = 0.2f;

    engine::Ref<DailyChallengeCalendarMonthInfo> _monthInfo;
    engine::Ref<engine::RectTransform> _cupArea;
    engine::Ref<DailyChallengeCupImage> _cupImage;
    engine::Ref<engine::RectTransform> _calendarArea;
    engine::Ref<engine::RectTransform> _shortDaysContent;
    engine::Ref<engine::RectTransform> _daysContent;
    engine::Ref<engine::Image> _selection;
    // The selection under a cell, and the one over a cell that shows its level picture.
    std::shared_ptr<engine::Sprite> _selectionSpriteDefault;
    std::shared_ptr<engine::Sprite> _selectionSpriteImage;
    std::vector<engine::Ref<engine::Label>> _shortDays;
    // Make one day cell under the grid: the star cell, and the picture cell for when days show
    // level pictures.
    std::function<DailyChallengeCalendarDayAbstractBehaviour*(engine::RectTransform* parent)> _dayFactory;
    std::function<DailyChallengeCalendarDayAbstractBehaviour*(engine::RectTransform* parent)> _imageDayFactory;
    DailyChallengeMonthContentLayoutSettings _layout;
    float _dayCellSize = 34;
    // The size the selection swells to in the cup's wave, in canvas units.
    engine::Vector2 _winAnimationDaySelectSize{44, 44};
    float _minRectHeight = 382;
    float _topContentSizeInPercents = 0.34f;
    float _paddings = 20;
    // Built for tablets: the areas are centred at their tablet widths.
    bool _tablet = false;
    float _widthTabletPortrait = 490, _widthTabletLandscape = 526;
    // Layout units to canvas units.
    float _unit = 3;

    // Top area height, bottom area height and the play button's distance from the page's top.
    base::Event<float, float, float> UpdateButtonPosition;

    void SetData(const DailyChallengeCalendarMonthData& month, const core::DateTime& completedLevelDate,
                 std::function<bool()> isSubscribe);
    const DailyChallengeCalendarMonthData* Data() const noexcept { return hasData_ ? &month_ : nullptr; }
    // The selected day view; when none is, the first, which then stays selected.
    DailyChallengeCalendarDayAbstractBehaviour* SelectedDay();
    const std::vector<engine::Ref<DailyChallengeCalendarDayAbstractBehaviour>>& Days() const noexcept { return days_; }
    void OnDayClick(DailyChallengeCalendarDayAbstractBehaviour* day, bool withSound);
    void OnUpdateSelection(DailyChallengeCalendarDayAbstractBehaviour* day, bool animated);
    void UpdateLayout();
    // The just-won day stops hiding its completion and the days are drawn again.
    void UpdateDayStateAfterStarAnimation(const core::DateTime& date);
    // The cell of that day, or null when the page does not show it.
    DailyChallengeCalendarDayAbstractBehaviour* DayAt(const core::DateTime& date) const;

    // The month has just become complete: a wave runs over its days, then `onComplete`, then
    // `openCupScreen` with the month and its cup's viewport corners (bottom-left, top-right).
    using OpenCupScreen = std::function<void(const DailyChallengeCalendarMonthData&, std::array<engine::Vector2, 2>)>;
    engine::Routine CupAnimation(std::function<void()> onComplete, OpenCupScreen openCupScreen);
    bool IsCupAnimationRunning() const noexcept { return _isCupAnimationRunning; }
    // The cup screen has closed: the cup shows again, coloured for the month's new state.
    void EnableCupAfterCupAnimation(bool awardReceived);
    void SetCupObjectActive(bool active);
    // The cup's viewport corners, (0, 0) each when the page has no cup.
    std::array<engine::Vector2, 2> CupCorners() const;

    // Which day of the month (0-based) is selected, or -1: the just-won day of this month; in a
    // complete month or one whose every available day is done, the latest done day up to today;
    // else the latest day up to today that is not done.
    static int ChooseSelectedDay(const DailyChallengeCalendarMonthData& month, const core::DateTime& completedLevelDate,
                                 const core::DateTime& today);
    // The localization keys of the short day row from the first day of the week (0 Sunday).
    static std::array<std::string, 7> ShortDayKeys(int firstDayOfWeek, bool arabic);

private:
    void UpdateShortDays();
    // A tap fades the selection in; a day handed over or redrawn takes it at once.
    void SelectDay(DailyChallengeCalendarDayAbstractBehaviour* day, bool animated);

    DailyChallengeCalendarMonthData month_;
    bool hasData_ = false;
    bool _isCupAnimationRunning = false;
    std::vector<engine::Tween> waveTweens_;
    engine::Tween selectionFade_;
    std::function<bool()> isSubscribe_;
    std::vector<engine::Ref<DailyChallengeCalendarDayAbstractBehaviour>> days_;
    engine::Ref<DailyChallengeCalendarDayAbstractBehaviour> selected_;
};

// The daily challenge's main screen, "dc_calendar": the months as pages, Play for the selected
// day, the loading popover while its pack downloads, and the first-time tutorial.
class DailyChallengeCalendarWindow : public ui::AbstractWindowViewController,
                                     public virtual ui::IOpen<DailyChallengeCalendarWindowSettings>,
                                     public virtual ui::IShowAnimation,
                                     public virtual ui::IHideAnimation {
public:
    static constexpr std::string_view ScreenIdName = "dc_calendar";
    static constexpr float PageChangeSeconds = 0.2f;
    static constexpr float PopoverDelaySeconds = 1.0f;
    static constexpr float StarMaskSeconds = 0.6f;
    static constexpr float StarLiftSeconds = 0.2f;
    static constexpr float StarFlightSeconds = 0.6f;
    static constexpr float StarResizeSeconds = 0.8f;
    static constexpr float ToastSeconds = 5.0f;

    engine::Ref<engine::VirtualizedScrollList> _scrollList;
    engine::Ref<uielements::DragListener> _dragListener;
    engine::Ref<engine::RectTransform> _calendarRect;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Label> _playText;
    engine::Ref<engine::CanvasGroup> _playProgressGroup;
    engine::Ref<engine::RectTransform> _playButtonParent;
    engine::Ref<engine::CanvasGroup> _popover;
    engine::Ref<engine::RectTransform> _popoverRect;
    engine::Ref<engine::Button> _previousArrow;
    engine::Ref<engine::Button> _nextArrow;
    engine::Ref<engine::CanvasGroup> _previousArrowGroup;
    engine::Ref<engine::CanvasGroup> _nextArrowGroup;
    engine::Ref<engine::Image> _fadeImage;
    engine::Ref<engine::RectTransform> _tabBarRoot;
    // Canvas units per point of the tab bar, which is laid out in points.
    float _tabBarScale = 1;
    // Makes one month page under the list's content.
    std::function<DailyChallengeCalendarMonthBehaviour*(engine::RectTransform* parent)> _pageFactory;
    engine::Ref<engine::Label> _popoverText;
    std::string _popoverTextKey;
    // The star-fly layer over the calendar, and its two templates.
    engine::Ref<engine::RectTransform> _animationLayer;
    std::function<DailyChallengeAnimationBehaviour*(engine::RectTransform* parent)> _starFactory;
    // The flying level picture, in place of the star when the days show level pictures.
    std::function<DailyChallengeAnimationBehaviour*(engine::RectTransform* parent)> _levelImageFactory;
    std::function<DailyChallengeAnimationInvertedMask*(engine::RectTransform* parent)> _maskFactory;
    // Where the toast goes, made on first use.
    engine::Ref<engine::RectTransform> _toastParent;
    std::string _toastTemplate;
    // Canvas units per point of the toast, which is laid out in points.
    float _toastScale = 1;
    float _widthButtonPhone = -40, _widthButtonTabletPortrait = 490, _widthButtonTabletLandscape = 526;
    // The themed glow behind the cup, as wide as this many times the page's top area is high.
    engine::Ref<engine::RectTransform> _gradientRect;
    float _gradientRectMultiplier = 1.6f;
    bool _tablet = false;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(DailyChallengeCalendarWindowSettings value) override { settings_ = std::move(value); }
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;

    void OnPlayButtonClick();
    void MoveToNextSlide(CalendarMoving by);
    void MoveToPreviousSlide(CalendarMoving by);
    void MoveToCurrentSlide(int index);
    DailyChallengeCalendarMonthBehaviour* GetCurrentMonth() const;
    DailyChallengeCalendarMonthBehaviour* PageAt(int index) const;
    bool IsLoadingActive() const noexcept { return _isLoadingActive; }
    bool IsJumpActive() const noexcept { return _isJumpActive; }
    int PageCount() const;
    // A page's cup image could not load (`month`: that page's month).
    void OnToastRequest(const core::DateTime& month, DailyChallengeToastType type);
    bool IsStarFlyPlaying() const noexcept { return _isStarFlyAnimationPlaying; }
    DailyChallengeAnimationBehaviour* FlyingObject() const { return flying_.Get(); }
    // The win screen's star while it flies to the won day; null before and once it has landed.
    engine::GameObject* FlyingStar() const;
    DailyChallengeAnimationInvertedMask* Mask() const { return mask_.Get(); }
    uielements::ToastController* Toast() const { return toast_.Get(); }
    bool IsToastShown() const noexcept { return _isToastShown; }

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    // Also gives an open toast its texts in the new language.
    void ApplyLocalization(const std::string& languageCode) override;
    void OnUnload() override;
    void OnDestroy() override;

private:
    void UpdateScrollData();
    void SetDataToScroll(bool clear);
    void BindPage(engine::GameObject* cell, std::size_t index);
    void SetArrows(int index, bool animated);
    void MoveTo(int target, CalendarMoving by, bool hideLoading);
    void JumpCompleted();
    void ShowLoading(bool animated);
    void HideLoading();
    void OnUpdateButtonPosition(float top, float bottom, float y);
    void OnQvrDownloaded(const DailyChallengeBackendFileModel& file, bool success);
    void OnContentUpdated();
    void OnDownloadError(const DailyChallengeZellPopupData& popup, const std::shared_ptr<core::IFallbackData>& data);
    void RequestError(const DailyChallengeZellPopupData& popup, std::shared_ptr<core::IFallbackData> data);
    void OpenTutorial();
    void OnCalendarDataChanged();
    float PageWidth() const;
    bool OpeningPageShown() const;
    engine::Routine AfterSubscribe();
    engine::Routine UpdateDataAndShowAnimations(core::DateTime date, bool completed, ui::Action onComplete);
    engine::Routine StarFly(core::DateTime date, bool completed, int monthIndex);
    engine::Routine AfterOrientation();
    void CompletedStarFlyAnimation();
    engine::Routine CupAnimation(int monthIndex, std::shared_ptr<ui::Action> onComplete);
    void OpenCupWindow(const DailyChallengeCalendarMonthData& month, std::array<engine::Vector2, 2> corners);
    void UpdateOrientation();
    void ShowToast(DailyChallengeToastType type);
    // The toast's title and description by the internet's reachability now.
    std::pair<std::string, std::string> ToastTexts() const;
    void CloseToast();
    engine::Vector2 RootSize() const;
    // The day cell's rect in the animation layer's space: centre and size.
    std::pair<engine::Vector2, engine::Vector2> DayPlace(DailyChallengeCalendarMonthBehaviour* page,
                                                         const core::DateTime& date) const;

    std::optional<DailyChallengeCalendarWindowSettings> settings_;
    std::shared_ptr<DailyChallengeController> controller_;
    std::shared_ptr<DailyChallengeCalendarDataController> calendar_;
    std::shared_ptr<DailyChallengeResourceManager> resources_;
    engine::Ref<uielements::TabBarController> tabBar_;
    bool _isJumpActive = false;
    bool _isLoadingActive = false;
    bool _isLevelCompleted = false;
    core::DateTime _currentDateForAnimation;
    float _scrollPositionOnDragStarted = 0;
    int _scrollMoveDirectionDataIndex = 0;
    std::vector<const DailyChallengeCalendarMonthData*> _scrollData;
    std::vector<base::ScopedConnection> subscriptions_;
    base::ScopedConnection calendarChanged_;
    std::vector<base::ScopedConnection> pageConnections_;
    engine::RoutineHandle afterSubscribe_;
    engine::Tween popoverTween_, popoverMove_, progressTween_, fadeTween_, previousArrowTween_, nextArrowTween_;
    std::optional<float> popoverRestY_;

    bool _isStarFlyAnimationPlaying = false;
    bool _isStarFlyAnimationPlayed = false;
    int _currentMonthIndex = -1;
    engine::Sequence flySequence_, maskSequence_;
    engine::Ref<DailyChallengeAnimationBehaviour> flying_;
    engine::Ref<DailyChallengeAnimationInvertedMask> mask_;
    engine::RoutineHandle showAnimations_, afterOrientation_;

    bool _isOpenCupScreenAndLoadCup = false;
    bool _isCloseCupScreen = false;

    bool _isToastOfflineAvailable = true;
    bool _isToastErrorAvailable = true;
    bool _isToastShown = false;
    bool _toastHideAnimationInProgress = false;
    bool _needToShowToastAfterSubscribe = false;
    core::DateTime _toastRequestActualMonth;
    engine::Ref<uielements::ToastController> toast_;
    engine::Tween toastClose_;
};

}  // namespace dailychallenge
