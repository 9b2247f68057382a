#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/ValueTween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Banners/MainMenuBannersController.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/ZellUI/SafeAreaBase.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"

namespace game {

class SaveDataManager;

// The main menu's page: the start buttons in one of two layouts (a new match, or continue and
// restart of the saved one), settings and awards with their badges, the bottom tab bar and the
// features' banner carousel. It fades its content in on show and out on hide.
class MainMenuWindowView : public ui::AbstractWindowView, public ui::IShowAnimation, public ui::IHideAnimation {
public:
    static constexpr float _ShowFadeDuration = 0.3f;
    static constexpr float _HideFadeDuration = 0.1f;

    MainMenuWindowView();

    std::vector<engine::Ref<ui::SafeAreaBase>> _safeAreas;
    engine::Ref<MainMenuBannersController> _bannersController;
    engine::Ref<ZellButton> _newGameButton;
    engine::Ref<ZellButton> _restartGameButton;
    engine::Ref<ZellButton> _continueGameButtons;
    engine::Ref<ZellButton> _settingsButton;
    engine::Ref<ZellButton> _awardsButton;
    engine::Ref<engine::RectTransform> _startButtonRect;
    engine::Ref<CounterBadge> _awardsCounterBadge;
    engine::Ref<CounterBadge> _zendeskCounterBadge;
    engine::Ref<engine::Image> _contentFade;
    engine::Ref<uielements::TabBarController> _tabBarController;
    engine::Ref<engine::RectTransform> _tabBarContainer;
    engine::Ref<engine::LayoutElement> _tabBarSpacing;
    engine::Ref<engine::GameObject> _tabBarSafeArea;
    engine::Ref<engine::GameObject> _singleButtonLayout;
    engine::Ref<engine::GameObject> _twoButtonsLayout;
    // The tab bar is laid out in the elements' points; the menu's canvas units are this many
    // times larger, so the space kept for it in the menu's column is scaled by it.
    float _tabBarUnitsScale = 1;

    // Whether the menu's show logic has run once in this process.
    static bool WasShownBefore() noexcept { return _WasShownBefore; }
    // For tests that start over as a fresh process would.
    static void ResetWasShownBefore() noexcept { _WasShownBefore = false; }

    void Init() override;
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void UpdateTabBarHeight();

    MainMenuBannersController* BannersController() const { return _bannersController.Get(); }
    uielements::TabBarController* TabBar() const { return _tabBarController.Get(); }

protected:
    void ShowLogic(ui::Action onComplete) override;
    void OnUnsubscribe() override;
    void OnUnload() override;

private:
    void Fade(float from, float to, float duration, ui::Action onComplete);

    static inline bool _WasShownBefore = false;
    engine::AnimationCurve _FadeCurve;
    std::shared_ptr<SaveDataManager> _saveDataManager;
    engine::ValueTween<float> fadeTween_;
};

}  // namespace game
