#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/Swap/SwapPopupAnimator.hpp"
#include "game/UI/Windows/Swap/SwapPopupLetterButton.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

class GameInstance;

// The popup in which the player picks hand tiles to exchange with tiles from the bag: it slides
// up over the hand with one button per tile and offers swap and swap-and-pass. The swap
// behaviour shows and hides it and performs the exchange; the view reports the player's choice.
class SwapPopupView : public engine::Component {
public:
    static constexpr float _HideSelectedDelay = 0.2f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<SwapPopupLetterButton>> _letterButtons;
    std::vector<engine::Ref<engine::GameObject>> _emptyCells;
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    float _defaultHorizontalSpace = 32;
    float _horizontalSpaceFor6Letters = 16;
    engine::Ref<engine::Button> _backgroundButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _swapAndPassButton;
    engine::Ref<engine::Button> _swapButton;
    engine::Ref<engine::RectTransform> _swapButtonRectTransform;
    engine::Ref<engine::GameObject> _swapButtonWithAds;
    engine::Ref<engine::GameObject> _swapButtonWithoutAds;
    engine::Ref<engine::Label> _descriptionText;
    engine::Ref<SwapPopupAnimator> _animator;

    base::Event<> OnCloseButtonClicked;
    base::Event<std::vector<int>> OnSwapButtonClicked;
    base::Event<std::vector<int>> OnSwapAndPassButtonClicked;

    void Initialize(GameInstance& gameInstance);
    // `letters`: the hand's numbers as decimal texts, one per hand place.
    void Show(const std::vector<std::string>& letters);
    void Hide();
    void SetLetters(const std::vector<std::string>& letters);
    void Reset();
    void UpdateButtons();
    // The back key: the close button's click while the popup takes taps, nothing before.
    void Back();

    bool IsAnimating() const { return _isAnimating; }
    void SetIsAnimating(bool value) { _isAnimating = value; }
    bool IsSwapInProgress() const { return _isSwapInProgress; }
    void SetIsSwapInProgress(bool value);
    bool IsAnyLetterButtonsSelected() const;
    bool CanSwap() const { return IsAnyLetterButtonsSelected() && !_isSwapInProgress; }
    std::vector<int> SelectedIndexes() const;
    bool IsSubscribed() const { return subscribed_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnLetterButtonStateChanged(int index, bool isSelected);
    void OnSwapButtonClick();
    void OnSwapAndPassButtonClick();
    void OnCloseButtonClick();
    void FetchServices();

    localization::LocalizationControllerBase* _localizationController = nullptr;
    std::shared_ptr<SoundManager> _soundManager;
    GameInstance* _gameInstance = nullptr;
    bool _isSwapInProgress = false;
    bool _isAnimating = false;
    bool subscribed_ = false;
    bool backLocked_ = false;
    std::vector<base::EventToken> letterTokens_;
    std::vector<std::pair<engine::Ref<engine::Button>, base::EventToken>> buttonTokens_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace game
