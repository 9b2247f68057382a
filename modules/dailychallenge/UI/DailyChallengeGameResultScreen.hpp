/*
 * Declares the screens that close a daily challenge and the settings objects that carry data into
 * them. A caller builds one of the settings types and hands it to `Open` as a shared pointer to
 * the base type, so one signature serves both the win and the lose screen. The shared base class
 * holds the cards, animation sequences, particles and connections, while the two derived screens
 * add their texts, buttons and ways out through virtual methods. Results travel back to the caller
 * through the callbacks stored in the settings, not through return values.
 */
#pragma once

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

namespace dailychallenge {

// Declared by name only, because the members below hold these types through pointers. A
// `shared_ptr` member accepts an incomplete type, but the code that creates the object needs the
// full header.
class DailyChallengeController;
class DailyChallengeSoundController;
class DailyChallengeWinScreenDynamicEmptySpace;
class DailyChallengeWinScreenWidgetsDependentLayoutElement;

// A feature's card on a result screen: its template and what its `Initialize` gets.
struct DailyChallengeWidgetPair {
    uielements::ElementTemplate<uielements::AbstractWidgetController> WidgetTemplate;
    // `std::any` gives its value back only as the exact type it was stored as: an int put in here
    // cannot be taken out as a float. Whoever fills the pair must therefore store precisely the
    // type the card expects.
    std::any Data;
};

using StarCornersCallback = std::function<void(std::array<engine::Vector2, 2>)>;

// What a result screen opens with: the played day, its progress, the cards and the way out.
class DailyChallengeGameResultScreenSettings {
public:
    // The last four parameters are all bools, so a call with two of them swapped still compiles;
    // check their order at each call. The callbacks and the card list are taken by value and moved
    // on, which spares a copy when the caller passes temporaries.
    DailyChallengeGameResultScreenSettings(core::DateTime month, StarCornersCallback onOpenDailyChallengeCalendar,
                                           float progress, std::vector<DailyChallengeWidgetPair> widgets,
                                           std::function<void()> onWidgetAnimationComplete, bool needParticles,
                                           bool needHideAnimation, bool needFadeOnStart, bool needShowRays)
        : Month(month),
          OnOpenDailyChallengeCalendar(std::move(onOpenDailyChallengeCalendar)),
          Progress(progress),
          Widgets(std::move(widgets)),
          OnWidgetAnimationComplete(std::move(onWidgetAnimationComplete)),
          NeedParticles(needParticles),
          NeedHideAnimation(needHideAnimation),
          NeedFadeOnStart(needFadeOnStart),
          NeedShowRays(needShowRays) {}
    // Screens receive these settings through a base pointer. The virtual destructor makes the type
    // polymorphic, which a dynamic cast back to a derived settings type requires.
    virtual ~DailyChallengeGameResultScreenSettings() = default;

    core::DateTime Month;
    // The constructor accepts an empty function here and for the other callbacks. Calling an empty
    // `std::function` throws `std::bad_function_call`, so code that runs one has to test it first.
    StarCornersCallback OnOpenDailyChallengeCalendar;
    // A fraction, with 1 for a complete bar: 0.25 stands for 25 percent. It is stored as passed,
    // without clamping.
    float Progress = 0;
    std::vector<DailyChallengeWidgetPair> Widgets;
    std::function<void()> OnWidgetAnimationComplete;
    bool NeedParticles = false;
    bool NeedHideAnimation = false;
    bool NeedFadeOnStart = false;
    bool NeedShowRays = false;
};

// Adds the restart callbacks to the common settings. Particles and the hide animation are fixed to
// false in the base call, so a lose screen cannot ask for them, while the fade and the rays stay
// the caller's choice.
class DailyChallengeLoseScreenSettings : public DailyChallengeGameResultScreenSettings {
public:
    // The order differs from the base constructor: `onRestart` comes before `progress`, and
    // `onCheckForRestart` sits between the cards and the completion callback.
    DailyChallengeLoseScreenSettings(core::DateTime month, StarCornersCallback onOpenDailyChallengeCalendar,
                                     std::function<void()> onRestart, float progress,
                                     std::vector<DailyChallengeWidgetPair> widgets,
                                     std::function<bool()> onCheckForRestart,
                                     std::function<void()> onWidgetAnimationComplete, bool needFadeOnStart,
                                     bool needShowRays)
        : DailyChallengeGameResultScreenSettings(month, std::move(onOpenDailyChallengeCalendar), progress,
                                                 std::move(widgets), std::move(onWidgetAnimationComplete), false, false,
                                                 needFadeOnStart, needShowRays),
          OnRestart(std::move(onRestart)),
          OnCheckForRestart(std::move(onCheckForRestart)) {}

    std::function<void()> OnRestart;
    std::function<bool()> OnCheckForRestart;
};

// The rays are fixed to true in the base call, which is why this constructor has one flag fewer
// than the base one.
class DailyChallengeImageGameResultScreenSettings : public DailyChallengeGameResultScreenSettings {
public:
    DailyChallengeImageGameResultScreenSettings(core::DateTime month, StarCornersCallback onOpenDailyChallengeCalendar,
                                                float progress, std::vector<DailyChallengeWidgetPair> widgets,
                                                std::shared_ptr<engine::Sprite> imageSprite,
                                                std::function<void()> onWidgetAnimationComplete, bool needParticles,
                                                bool needHideAnimation, bool needFadeOnStart)
        : DailyChallengeGameResultScreenSettings(month, std::move(onOpenDailyChallengeCalendar), progress,
                                                 std::move(widgets), std::move(onWidgetAnimationComplete),
                                                 needParticles, needHideAnimation, needFadeOnStart, true),
          ImageSprite(std::move(imageSprite)) {}

    // Carried, not shown.
    std::shared_ptr<engine::Sprite> ImageSprite;
};

// What both result screens share: the cards' list, the progress bar with its star, the rays,
// the show, card and hide animations, and the way out to the calendar, which gets the star's
// viewport corners so that it can fly the star from there. The screen is its own show and
// hide animation.
class DailyChallengeGameResultScreen
    : public ui::AbstractWindowViewController,
      public virtual ui::IOpen<std::shared_ptr<DailyChallengeGameResultScreenSettings>>,
      public virtual ui::IShowAnimation,
      public virtual ui::IHideAnimation {
public:
    static constexpr float AlphaStep = 100;
    // Equal to `WinScreenWidgetsShowOffset` but independent of it: changing the gap between cards
    // leaves their show offset at 24.
    static constexpr float SpaceBetweenWidgets = 24;
    // Despite the `WinScreen` prefix, this constant and those below belong to the shared base
    // class, so the lose screen inherits them and is open to any change made here.
    static constexpr float WinScreenTabletWidgetWidth = 375;
    static constexpr float WinScreenShowFadeDuration = 0.6f;
    static constexpr float WinScreenWidgetsShowDelay = 0.6f;
    static constexpr float WinScreenWidgetsShowPause = 0.2f;
    static constexpr float WinScreenWidgetsShowDuration = 0.3f;
    static constexpr float WinScreenWidgetsShowOffset = 24;
    static constexpr float WinScreenHideDuration = 0.4f;
    static constexpr float WinScreenHidePauseDuration = 0.8f;

    // Template parts.
    engine::Ref<engine::Button> _mainButton;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::RectTransform> _starRect;
    std::vector<engine::Ref<engine::Graphic>> _hiddenGraphics;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::VerticalLayoutGroup> _contentLayout;
    engine::Ref<engine::Image> _topGradient;
    engine::Ref<engine::Image> _bottomGradient;
    engine::Ref<engine::RectTransform> _levelPreview;
    std::vector<engine::Ref<engine::Image>> _rays;
    engine::Ref<engine::CanvasGroup> _raysGroup;
    engine::Ref<engine::RectTransform> _raysParent;
    engine::Ref<engine::Image> _foregroundFade;
    // Makes the particles for the root; none for a template without them.
    std::function<engine::GameObject*(engine::GameObject* root, bool landscape)> _particlesFactory;
    std::vector<engine::Ref<DailyChallengeWinScreenDynamicEmptySpace>> _dynamicSpaces;
    std::vector<engine::Ref<DailyChallengeWinScreenWidgetsDependentLayoutElement>> _widgetsDependentElements;
    // A part placed by the device's shape and by whether the screen shows cards: a turned tablet
    // stands the page in two columns beside the cards' list, or in one without cards.
    struct ShapeRect {
        engine::Ref<engine::RectTransform> rect;
        // Two alternative placements of the same part. `ApplyShapeRects` gets `hasWidgets` to
        // choose between them, so a new part needs both filled in, even if they are equal.
        uielements::DeviceSpecificRectTransform withWidgets, withoutWidgets;
    };
    std::vector<ShapeRect> _shapeRects;
    // Labels and the keys of their fixed texts.
    std::vector<std::pair<engine::Ref<engine::Label>, std::string>> _staticTexts;
    bool _isTablet = false;
    float _unit = 3;

    // The pointer is shared, not copied from: the caller and the screen see the same settings
    // object, and a later change by one is visible to the other.
    void Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) override;
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;

    // Returns a reference to the member, so it follows a later assignment to `_settings`. Copy the
    // pointer to keep the present settings alive.
    const std::shared_ptr<DailyChallengeGameResultScreenSettings>& Settings() const noexcept { return _settings; }
    bool IsOkButtonClicked() const noexcept { return IsOkButtonClicked_; }
    // This and `EmptySpaces` expose the live lists. Do not hold iterators or element references
    // across a call that changes them, such as `ClearWidgets`.
    const std::vector<engine::Ref<uielements::AbstractWidgetController>>& WidgetsList() const { return WidgetsList_; }
    const std::vector<engine::Ref<engine::GameObject>>& EmptySpaces() const { return EmptySpaces_; }
    bool HasWidgets() const noexcept { return hasWidgets_; }
    engine::GameObject* Particles() const { return particles_.Get(); }

    // The main button.
    virtual void NextLevel();
    // The back key.
    virtual void OnBack();
    // Returns the same array type that `OnOpenDailyChallengeCalendar` takes, so the corners can be
    // passed straight on. They are a snapshot and do not follow the star if it moves afterwards.
    std::array<engine::Vector2, 2> GetStarRectTransformCorners() const;
    std::vector<std::string> GetWidgetsForAnalytics() const;
    void ClearWidgets();

protected:
    void InitShowHideAnimations() override;
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void Update() override;
    void OnDestroy() override;
    virtual void OnHidden();
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    // Empty here, so shared code can call it on either screen; both derived screens override it
    // with their own texts.
    virtual void ApplyTexts() {}
    // A hook for buttons beyond the main one. The win screen leaves it empty, while the lose
    // screen overrides it for its restart button.
    virtual void OnSubscribeButtons() {}

    void KillAllSequences();
    void UpdateWidgets();
    void UpdateWidgetLayout(bool hasWidgets);
    void ApplyShapeRects(bool hasWidgets);
    void UpdateDynamicEmptySpace();
    // The dynamic spacers once the layout has settled, two frames on.
    void ScheduleDynamicEmptySpaceUpdate();
    engine::Routine DynamicEmptySpaceAfterFrames();
    engine::Routine ScrollToTopNextFrame();
    void OnWidgetStateChanged();
    void ShowWidgetsAnimation();
    void PlayWidgetsIsolatedAnimations();
    void Click();
    static int DayDifference(const core::DateTime& date);

    // Null until it is first assigned, so code that may run before `Open` must not dereference it.
    std::shared_ptr<DailyChallengeGameResultScreenSettings> _settings;
    bool NeedPlayShowAnimation = true;
    bool IsOkButtonClicked_ = false;
    // A real alpha lies between 0 and 1, so -1 cannot be mistaken for a cached value.
    float CachedRaysAlpha = -1;
    float TopScrollPosition = 0;
    float RaysParentStartPositionY = 0;
    // Kept as members so that a later call can still reach a running animation. A sequence added
    // here also has to be covered by `KillAllSequences`.
    engine::Sequence ShowSequence, WidgetShowSequence, HideSequence;
    std::vector<engine::Ref<uielements::AbstractWidgetController>> WidgetsList_;
    std::vector<engine::Ref<engine::GameObject>> EmptySpaces_;
    // A deque gives up its front element without shifting the rest, which fits handling cards one
    // after another. It holds further references to cards, separate from those in `WidgetsList_`.
    std::deque<engine::Ref<uielements::AbstractWidgetController>> isolated_;
    engine::Ref<engine::GameObject> particles_;
    // The side the particles were laid out for.
    bool particlesLandscape_ = false;
    engine::RoutineHandle dynamicSpaceRoutine_, scrollRoutine_;
    std::shared_ptr<DailyChallengeController> controller_;
    std::shared_ptr<DailyChallengeSoundController> sound_;
    std::vector<base::ScopedConnection> buttonConnections_;
    // Members are destroyed in reverse order of declaration, so both connection lists go before
    // the card list and the particles. Keep them below the objects whose signals they listen to.
    std::vector<base::ScopedConnection> widgetConnections_;
    bool hasWidgets_ = false;
};

// "dc_win_screen": the played day with its description; the way out flies the star to the day.
class DailyChallengeWinScreen : public DailyChallengeGameResultScreen {
public:
    static constexpr std::string_view ScreenIdName = "dc_win_screen";
    engine::Ref<engine::Label> _description;

    // `std::string` has no implicit conversion from `string_view`, hence the explicit
    // construction. The static name can be used without a screen instance.
    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) override;

protected:
    void ApplyTexts() override;
};

// "dc_lose_screen": the day's completion in its title and a restart button.
class DailyChallengeLoseScreen : public DailyChallengeGameResultScreen {
public:
    static constexpr std::string_view ScreenIdName = "dc_lose_screen";
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::RectTransform> _flares;
    float _flaresScale = 1;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) override;
    void NextLevel() override;
    void OnBack() override;
    // Not to be confused with the `OnRestart` field of the lose settings: this is the screen's own
    // method, that is the caller's callback.
    void OnRestart();
    // floor(progress x 100), 0 to 100.
    static int CompletedPercent(float progress);
    int Percent() const noexcept { return percent_; }

protected:
    void OnInit() override;
    void OnHidden() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void ApplyTexts() override;
    void OnSubscribeButtons() override;

private:
    // A typed pointer beside `_settings`, whose base type gives no access to `OnRestart` or
    // `OnCheckForRestart`. `_settings` and this one must refer to the same object.
    std::shared_ptr<DailyChallengeLoseScreenSettings> loseSettings_;
    // `OnHidden` takes no argument, so whatever it needs to know about how the screen was left has
    // to be held in members such as these two flags.
    bool _backing = false;
    bool _navigatingToCalendar = false;
    // Starts at 0, so a read through `Percent` before it is set looks the same as a day with no
    // progress.
    int percent_ = 0;
};

}  // namespace dailychallenge
