#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace engine {
class Canvas;
}

namespace dailychallenge {

class DailyChallengeCupImage;
class DailyChallengeSoundController;

// What the cup screen opens with: the month, where the calendar's cup stands (viewport corners,
// bottom-left and top-right) and the calendar's two hooks.
class DailyChallengeCupWindowSettings {
public:
    static constexpr float DefaultCupMovingDuration = 0.6f;
    static constexpr float DefaultBackFadeDuration = 0.4f;
    static constexpr float DefaultElementsMovingDelay = 0.4f;
    static constexpr float DefaultElementsMovingDuration = 0.6f;

    DailyChallengeCupWindowSettings(core::DateTime month, std::array<engine::Vector2, 2> cupRectCorners,
                                    std::function<void()> onHideCup, std::function<void()> onCloseWindow)
        : Month(month),
          CupRectCorners(cupRectCorners),
          OnHideCup(std::move(onHideCup)),
          OnCloseWindow(std::move(onCloseWindow)) {}

    core::DateTime Month;
    std::array<engine::Vector2, 2> CupRectCorners;
    // The calendar hides its own cup: this screen's has taken its place.
    std::function<void()> OnHideCup;
    std::function<void()> OnCloseWindow;
    float CupShowCupMovingDuration = DefaultCupMovingDuration;
    float CupShowBackFadeDuration = DefaultBackFadeDuration;
    float CupShowScreenElementsMovingDelay = DefaultElementsMovingDelay;
    float CupShowScreenElementsMovingDuration = DefaultElementsMovingDuration;
};

// "dc_get_award": the completed month's cup flies from the calendar to the middle while it turns
// from locked to unlocked, the back darkens, rays and flares come up, the month is named and the
// collect button closes the popup, but only once the animation has unlocked closing.
class DailyChallengeCupWindow : public ui::AbstractWindowViewController,
                                public virtual ui::IOpen<DailyChallengeCupWindowSettings>,
                                public virtual ui::IShowAnimation {
public:
    static constexpr std::string_view ScreenIdName = "dc_get_award";
    static constexpr float ToastTopOffset = -10;
    static constexpr float ToastShowingDuration = 5.0f;

    // Template parts.
    engine::Ref<engine::RectTransform> _rootRect;
    engine::Ref<engine::RectTransform> _contentRect;
    engine::Ref<engine::Button> _collectButton;
    engine::Ref<engine::RectTransform> _textGroupRect;
    engine::Ref<DailyChallengeCupImage> _cupImage;
    engine::Ref<engine::Image> _cupGraphic;
    engine::Ref<engine::RectTransform> _cupTarget;
    engine::Ref<engine::RectTransform> _cupTargetParent;
    engine::Ref<engine::CanvasGroup> _background;
    std::vector<engine::Ref<engine::Canvas>> _canvases;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::CanvasGroup> _buttonGroup;
    engine::Ref<engine::RectTransform> _raysParent;
    std::vector<engine::Ref<engine::CanvasGroup>> _flares;
    std::string _toastTemplate;
    // Canvas units per point of the toast, which is laid out in points.
    float _toastScale = 1;
    // The template's units per size unit of the font controller's fonts.
    float _fontScale = 1;
    static constexpr localization::ProjectFontStyle _DescriptionFontStyle = localization::ProjectFontStyle::BodyBold;
    // Makes the particles under the root; none for a template without them.
    std::function<engine::GameObject*(engine::GameObject* root, bool landscape)> _particlesFactory;
    // Labels and the keys of their fixed texts.
    std::vector<std::pair<engine::Ref<engine::Label>, std::string>> _staticTexts;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(DailyChallengeCupWindowSettings settings) override;
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;

    // The collect button: a click, then `OnBack`.
    void NextLevel();
    // Closes the popup once the show animation has unlocked closing.
    void OnBack();

    bool CanBeClosed() const noexcept { return _canBeClosed; }
    const DailyChallengeCupWindowSettings* Settings() const noexcept { return settings_.get(); }
    uielements::ToastController* Toast() const { return toast_.Get(); }
    engine::GameObject* Particles() const { return particles_.Get(); }
    // "dc_complete_reward" naming the month and year, shaped for right-to-left languages.
    static std::string Description(const core::DateTime& month);

protected:
    void InitShowHideAnimations() override;
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void ApplyLocalization(const std::string& languageCode) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void OnDestroy() override;

private:
    engine::Routine WinAnimation(ui::Action onComplete);
    engine::Routine AfterSubscribe();
    void CreateParticles();
    void UnlockClosing();
    void OnCupImageStateChanged(bool shown);
    void OnToastRequest(DailyChallengeToastType type);
    void ShowToast(DailyChallengeToastType type);
    void CloseToast();
    void ApplyToastTexts();
    void EnableCanvases(bool enabled);
    engine::Vector2 RootSize() const;

    std::unique_ptr<DailyChallengeCupWindowSettings> settings_;
    std::shared_ptr<DailyChallengeSoundController> sound_;
    bool _canBeClosed = false;
    bool _isToastOfflineAvailable = false;
    bool _isToastErrorAvailable = false;
    bool _toastHideAnimationInProgress = false;
    bool _needToShowToastAfterSubscribe = false;
    engine::Sequence cupSequence_, flareSequence_;
    engine::Tween _hideToastTween;
    engine::Ref<engine::GameObject> particles_;
    engine::Ref<uielements::ToastController> toast_;
    std::vector<engine::Ref<engine::Image>> rays_;
    std::vector<base::ScopedConnection> cupConnections_;
    base::ScopedConnection collect_;
    engine::RoutineHandle animation_, afterSubscribe_;
};

// The window's template: phone or tablet, `unit` canvas units per layout unit.
engine::GameObject* BuildDailyChallengeCupWindow(const std::string& name, float unit, bool tablet);

}  // namespace dailychallenge
