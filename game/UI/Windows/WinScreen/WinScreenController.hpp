#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "game/UI/Windows/WinScreen/EventWinScreenData.hpp"
#include "game/WidgetProvider/IWidgetWrappersProvider.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/uielements/UI/Gradients/MeshEffectBase.hpp"

namespace localization {
class LocalizedLabelTextField;
}
namespace uielements {
class UIGradient;
class ParticleSystemScaleSetter;
}  // namespace uielements

namespace game {

class SoundManager;
class ContentAdaptiveWidth;
class ShowInterstitialCommand;

// A three-stop vertical gradient over its graphic, its colours read from the graphic's material
// ("ColorTop", "ColorMiddle", "ColorBottom"): whoever repaints the material repaints the page.
class MaterialVerticalGradient : public uielements::MeshEffectBase {
public:
    static constexpr const char* ColorTop = "ColorTop";
    static constexpr const char* ColorMiddle = "ColorMiddle";
    static constexpr const char* ColorBottom = "ColorBottom";

    void ModifyMesh(engine::Mesh& mesh) override;

protected:
    // A changed material is noticed within the frame, however it was changed.
    void LateUpdate() override;

private:
    engine::Color drawn_[3]{};
};

// The celebration burst of a win or a tie: one instance of the portrait or the landscape effect,
// made on the first Initialize and kept stopped until StartParticles.
class WinScreenParticles : public engine::Component {
public:
    // Names of the registered effect templates.
    std::string _portraitTemplate;
    std::string _landscapeTemplate;
    engine::Ref<uielements::ParticleSystemScaleSetter> _particlesInstance;

    void Initialize();
    void StartParticles();
    void StopParticles();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The order the burst was last given, so that it is set again only when the page's changes.
    std::optional<int> burstOrder_;
};

// Turns the light rays behind the result endlessly, pausing while disabled.
class WinScreenRaysRotation : public engine::Component {
public:
    float _degreePerSecond = 10;

    bool IsRotating() const { return _tween.IsActive() && _tween.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Tween _tween;
};

class WinScreenView : public ui::AbstractWindowView {
public:
    static constexpr float _RayFadeDistance = 50.0f;
    static constexpr const char* LogTag = "[UI][WinScreenView]";

    engine::Ref<engine::Image> _backgroundGradient;
    engine::Ref<uielements::UIGradient> _buttonsBackgroundGradient;
    std::vector<engine::Ref<engine::Image>> _overlayTopImages;
    std::vector<engine::Ref<engine::Image>> _overlayBottomImages;
    std::vector<engine::Ref<engine::Image>> _shadowImages;
    std::vector<engine::Ref<engine::Image>> _buttonImages;
    // Titles over the button fills: repainted with the fill so they stay readable on it.
    std::vector<engine::Ref<engine::Label>> _buttonTitles;
    // Texts standing on the page's gradient: at its top (the title, on the top stop under the top
    // overlay) and at its bottom (the main-menu button, on the bottom stop under the bottom
    // overlay). Where the theme's colour does not read on what lies behind them, an event's
    // palette turns them dark.
    std::vector<engine::Ref<engine::Label>> _topTexts;
    std::vector<engine::Ref<engine::Label>> _bottomTexts;
    engine::Ref<WinScreenParticles> _particles;
    engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<engine::LayoutElement> _bottomContentSpaceElement;
    engine::Ref<engine::CanvasGroup> _scoresPanelCanvasGroup;
    engine::Ref<engine::RectTransform> _buttonsPanelRectTransform;
    engine::Ref<engine::CanvasGroup> _buttonsPanelCanvasGroup;
    engine::Ref<localization::LocalizedLabelTextField> _titleLocalizedText;
    engine::Ref<engine::Label> _userScoreText;
    engine::Ref<engine::Label> _opponentScoreText;
    engine::Ref<engine::CanvasGroup> _userWinnerLabel;
    engine::Ref<engine::CanvasGroup> _opponentWinnerLabel;
    engine::Ref<engine::Button> _button1;
    engine::Ref<engine::RectTransform> _button1Transform;
    engine::Ref<engine::Button> _button3;
    engine::Ref<engine::RectTransform> _button3Transform;
    engine::Ref<engine::CanvasGroup> _raysCanvasGroup;
    engine::Ref<ContentAdaptiveWidth> _adaptiveContentWidth;
    // Where the widgets of features would sit in the content; the page shows none.
    engine::Ref<engine::RectTransform> _widgetsContainer;
    // The content's spacing: roomy alone, compact with feature cards, so that a card fits between
    // the scores and the buttons.
    struct ContentSpacing {
        float topPadding = 0;
        float titleHeight = 0;
        float spacing = 0;
    };
    ContentSpacing _roomySpacing;
    ContentSpacing _compactSpacing;
    engine::Ref<engine::VerticalLayoutGroup> _contentLayout;
    engine::Ref<engine::LayoutElement> _titleLayoutElement;

    void Setup(int userScore, int opponentScore, std::function<void(WinScreenButton)> onButtonClicked,
               std::function<void()> onShowAnimationCompleted, bool isInterstitial,
               std::shared_ptr<const EventWinScreenData> eventData,
               const std::map<WinScreenButton, std::string>& buttonsSettings, GameMode gameMode);
    void AddButtonListeners();
    void RemoveButtonListeners();

    bool IsWin() const { return _isWin; }
    bool IsTie() const { return _isTie; }
    bool IsLose() const { return _isLose; }
    bool IsFirstShowing() const { return _isFirstShowing; }
    float InitialScrollPosition() const { return _initialScrollPosition; }
    // The entrance is waiting for the interstitial to close.
    bool IsWaitingForInterstitial() const { return waitingForInterstitial_; }
    // A view that takes over from another shows the result without its entrance.
    void SkipEntrance() { _isFirstShowing = false; }
    // Runs the scroll listener as a move of the content would.
    void OnScroll(engine::Vector2 position);

protected:
    void Awake() override;
    // A card that changed size since the last frame lays the content out again.
    void LateUpdate() override;
    void OnUnsubscribe() override {}
    void OnDestroy() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;

private:
    engine::Routine Entrance(ui::Action onComplete);
    engine::Routine InterstitialStep();
    // Decides whether the content scrolls; run again when the content changes height, it keeps
    // the player's place while the page still scrolls.
    void SetupContentScroll();
    // The cards' heights differ from those last laid out.
    bool WidgetsResized();
    void Paint(const EventWinScreenData& data);
    // The features' cards for this game mode, from the app's registry, made once under the
    // widgets container, hidden until the page shows.
    void CreateWidgets(GameMode gameMode);
    // The cards that have something to show, shown (their timers and updates run only while the
    // page is up); the first time they fade in.
    void ShowWidgets();
    void HideWidgets();
    void ApplySpacing(const ContentSpacing& spacing);

    std::shared_ptr<IRateUsController> _rateUsController;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<IAdsManager> adsManager_;
    engine::Tween _showHideTween;
    engine::Vector2 _defaultButtonsPanelPosition{};
    std::function<void(WinScreenButton)> _onButtonAction;
    std::function<void()> _onShowAnimationCompleted;
    bool _isWin = false;
    bool _isTie = false;
    bool _isLose = false;
    bool _isInterstitial = true;
    bool _isFirstShowing = true;
    float _initialScrollPosition = 0;
    float _scrollPosition = 0;
    bool waitingForInterstitial_ = false;
    bool listening_ = false;
    bool scrollSetUp_ = false;
    base::ScopedConnection scrollConnection_;
    std::shared_ptr<ShowInterstitialCommand> interstitial_;
    WinScreenWidgetWrappers widgets_;
    bool widgetsCreated_ = false;
    // Each card's preferred and drawn height when the content was last laid out (-1: hidden).
    std::vector<engine::Vector2> widgetHeights_;
};

// The page that ends a match: both scores, the result, the winner's mark and the next-game and
// main-menu buttons, whose effects belong to the game mode.
class WinScreenController : public ui::AbstractWindowController<WinScreenView>,
                            public virtual ui::IOpen<WinScreenSettings>,
                            public virtual IWinScreenWindow {
public:
    static constexpr const char* WinId = "win_screen";
    static constexpr const char* LoseId = "lose_screen";
    static constexpr const char* TieId = "tie_screen";

    WinScreenController();

    // Opens the page (not a popup) with its settings.
    static ui::IWindowController* OpenWindow(ui::IWindowsManager& manager, WinScreenSettings settings);
    // The page's kinds join the screens the analytics report; once is enough.
    static void RegisterReportedScreens();

    std::string ScreenId() const override;
    void Open(WinScreenSettings value) override;
    const WinScreenSettings& Settings() const { return _settings; }
    engine::RectTransform* GetButtonTransform(WinScreenButton button) const;
    void OnButtonClick(WinScreenButton button);

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnViewChange(WinScreenView* oldView, WinScreenView* newView) override;

private:
    void SetupView(WinScreenView& view, bool isInterstitial);
    void OnShowAnimationCompleted() {}

    WinScreenSettings _settings;
    std::shared_ptr<SoundManager> _soundManager;
};

}  // namespace game
