/*
 * Turns the hand into a row of selectable tile buttons and the player's clicks into events that
 * carry the chosen indexes. Show fills and lays out the row, then starts the animation, and the
 * click handlers are attached when that animation ends. Hide detaches them before it animates out.
 * In between, a change of selection or of the swap-in-progress flag runs through UpdateButtons,
 * which derives the look of the buttons from CanSwap. Initialize has to come before Show if the
 * popup is to hold the match's back button lock.
 */
#include "game/UI/Windows/Swap/SwapPopupView.hpp"

#include <string>

#include "engine/ui/LayoutRebuilder.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace game {

void SwapPopupView::Start() { FetchServices(); }

// Called from both Start and Show, so Show also works before Start has run. A service already
// found is kept, and a missing localization controller is looked up again at the next call.
void SwapPopupView::FetchServices() {
    if (!_localizationController) _localizationController = localization::LocalizationControllerBase::Instance();
    if (!_soundManager) {
        std::shared_ptr<SoundManager> sound;
        if (core::ProjectContext::TryGetInstance(sound)) _soundManager = std::move(sound);
        // The manager keeps no state of its own: without the app's services it still plays
        // through the engine.
        else _soundManager = std::make_shared<SoundManager>();
    }
}

// The match may already be gone when the game screen goes, so its locker is left alone here.
void SwapPopupView::OnDestroy() { Unsubscribe(); }

void SwapPopupView::Initialize(GameInstance& gameInstance) { _gameInstance = &gameInstance; }

void SwapPopupView::Show(const std::vector<std::string>& letters) {
    FetchServices();
    _isAnimating = true;
    // backLocked_ records that this view holds the lock, so a repeated Show does not lock twice
    // and the Unlock in Hide matches one Lock.
    if (_gameInstance && !backLocked_) {
        _gameInstance->BackButtonLocker().Lock(this);
        backLocked_ = true;
    }
    if (auto* face = _swapButtonWithAds.Get()) face->SetActive(true);
    if (auto* face = _swapButtonWithoutAds.Get()) face->SetActive(false);

    const int count = static_cast<int>(letters.size());
    if (auto* label = _descriptionText.Get(); label && _localizationController)
        label->SetText(localization::FillMask(
            _localizationController->GetValueByKey("game_screen_swap_tiles_popup_body"), std::to_string(count)));

    // As many columns as letters keeps the tiles in one row. With the default values five tiles
    // get gaps of 32 and six get gaps of 16, so the sixth still finds room.
    if (auto* grid = _gridLayout.Get()) {
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(count);
        grid->SetSpacing({count < 6 ? _defaultHorizontalSpace : _horizontalSpaceFor6Letters, grid->spacing().y});
    }
    // With five letters, buttons 0 to 4 are shown and button 5 is hidden together with its empty
    // cell.
    for (std::size_t i = 0; i < _letterButtons.size(); ++i) {
        const bool used = static_cast<int>(i) < count;
        if (auto* button = _letterButtons[i].Get()) button->gameObject()->SetActive(used);
        if (i < _emptyCells.size())
            if (auto* cell = _emptyCells[i].Get()) cell->SetActive(used);
    }
    // The layout has to run now, not at a later pass: the loop below calls SetDefaultPosition on
    // buttons that must already stand at their places for the new count.
    if (auto* grid = _gridLayout.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(grid->transform()));

    for (std::size_t i = 0; i < letters.size() && i < _letterButtons.size(); ++i) {
        auto* button = _letterButtons[i].Get();
        if (!button) continue;
        button->SetDefaultPosition();
        button->SetText(letters[i]);
    }

    Reset();
    // The callback may fire after the view is destroyed. life_ dies with the view, so the expired
    // weak pointer is checked before any use of this.
    if (auto* animator = _animator.Get())
        animator->PlayShow([this, life = std::weak_ptr<const bool>(life_)] {
            if (life.expired()) return;
            if (auto* group = _canvasGroup.Get()) {
                group->SetBlocksRaycasts(true);
                group->SetInteractable(true);
            }
            // Handlers are attached before the animating flag drops, so a caller that sees
            // IsAnimating turn false here finds the popup ready for clicks.
            Subscribe();
            _isAnimating = false;
        });
}

void SwapPopupView::Hide() {
    _isAnimating = true;
    // Detached before the buttons are reset below, so state changes raised by the resets neither
    // play the tile sound nor run UpdateButtons.
    Unsubscribe();
    if (backLocked_ && _gameInstance) _gameInstance->BackButtonLocker().Unlock(this);
    backLocked_ = false;
    // Read before the buttons are reset, while the selection still stands: 0.2 with a tile
    // selected, 0 with none.
    const float delay = IsAnyLetterButtonsSelected() ? _HideSelectedDelay : 0;
    for (const auto& ref : _letterButtons)
        if (auto* button = ref.Get()) button->Reset();
    if (auto* animator = _animator.Get())
        animator->PlayHide(delay, [this, life = std::weak_ptr<const bool>(life_)] {
            if (life.expired()) return;
            if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
            _isAnimating = false;
        });
}

// Replaces texts only. The number of visible buttons and the spacing stay as Show set them, and
// letters beyond the last button are ignored.
void SwapPopupView::SetLetters(const std::vector<std::string>& letters) {
    for (std::size_t i = 0; i < letters.size() && i < _letterButtons.size(); ++i)
        if (auto* button = _letterButtons[i].Get()) button->SetText(letters[i]);
    UpdateButtons();
}

// The flag is cleared first so the tile buttons are interactable again when they are reset; the
// last UpdateButtons then reflects the selection after the reset.
void SwapPopupView::Reset() {
    if (_isSwapInProgress) {
        _isSwapInProgress = false;
        UpdateButtons();
    }
    for (const auto& ref : _letterButtons)
        if (auto* button = ref.Get()) button->Reset();
    UpdateButtons();
}

// The two action buttons are not disabled here. When no swap is possible they lose their press
// tint, and their click handlers return early. The tile buttons are locked while a swap is in
// progress.
void SwapPopupView::UpdateButtons() {
    const bool canSwap = CanSwap();
    const auto feedback = canSwap ? engine::Selectable::Transition::ColorTint : engine::Selectable::Transition::None;
    if (auto* button = _swapButton.Get()) button->SetTransition(feedback);
    if (auto* button = _swapAndPassButton.Get()) button->SetTransition(feedback);
    for (const auto& ref : _letterButtons)
        if (auto* button = ref.Get()) button->SetInteractable(!_isSwapInProgress);
    if (auto* animator = _animator.Get()) animator->AnimateButtons(canSwap);
}

void SwapPopupView::SetIsSwapInProgress(bool value) {
    if (_isSwapInProgress == value) return;
    _isSwapInProgress = value;
    UpdateButtons();
}

bool SwapPopupView::IsAnyLetterButtonsSelected() const {
    for (const auto& ref : _letterButtons)
        if (const auto* button = ref.Get(); button && button->IsSelected()) return true;
    return false;
}

// The result follows the order of the buttons, not the order in which the player picked them, and
// is empty when nothing is selected.
std::vector<int> SwapPopupView::SelectedIndexes() const {
    std::vector<int> indexes;
    for (const auto& ref : _letterButtons)
        if (const auto* button = ref.Get(); button && button->IsSelected()) indexes.push_back(button->Index());
    return indexes;
}

void SwapPopupView::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    // A missing button still gets an empty token, so token i stays paired with button i when
    // Unsubscribe walks both lists.
    for (const auto& ref : _letterButtons) {
        auto* button = ref.Get();
        letterTokens_.push_back(button ? button->OnStateChanged.Add([this](int index, bool selected) {
            OnLetterButtonStateChanged(index, selected);
        })
                                       : base::EventToken{});
    }
    auto add = [this](const engine::Ref<engine::Button>& ref, std::function<void()> handler) {
        if (auto* button = ref.Get()) buttonTokens_.emplace_back(ref, button->onClick.Add(std::move(handler)));
    };
    add(_swapButton, [this] { OnSwapButtonClick(); });
    add(_swapAndPassButton, [this] { OnSwapAndPassButtonClick(); });
    add(_backgroundButton, [this] { OnCloseButtonClick(); });
    add(_closeButton, [this] { OnCloseButtonClick(); });
}

// Does nothing when not subscribed, so OnDestroy may follow Hide. Clearing the flag also turns
// Back off.
void SwapPopupView::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    for (std::size_t i = 0; i < letterTokens_.size() && i < _letterButtons.size(); ++i)
        if (auto* button = _letterButtons[i].Get()) button->OnStateChanged.Remove(letterTokens_[i]);
    letterTokens_.clear();
    for (auto& [ref, token] : buttonTokens_)
        if (auto* button = ref.Get()) button->onClick.Remove(token);
    buttonTokens_.clear();
}

// The arguments are not needed: UpdateButtons reads the selection from the buttons, and the first
// pick or the last unpick is what flips CanSwap.
void SwapPopupView::OnLetterButtonStateChanged(int, bool) {
    if (_soundManager) _soundManager->PlayLetterPlacement();
    UpdateButtons();
}

void SwapPopupView::OnSwapButtonClick() {
    if (!CanSwap()) return;
    if (_soundManager) _soundManager->PlayButtonClick();
    OnSwapButtonClicked(SelectedIndexes());
}

void SwapPopupView::OnSwapAndPassButtonClick() {
    if (!CanSwap()) return;
    if (_soundManager) _soundManager->PlayButtonClick();
    OnSwapAndPassButtonClicked(SelectedIndexes());
}

void SwapPopupView::Back() {
    if (subscribed_) OnCloseButtonClick();
}

void SwapPopupView::OnCloseButtonClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
    OnCloseButtonClicked();
}

}  // namespace game
