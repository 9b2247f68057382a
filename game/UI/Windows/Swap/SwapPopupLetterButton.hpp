#pragma once

#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

// One hand tile of the swap popup. A tap or a vertical swipe picks it (it rises) or puts it back.
class SwapPopupLetterButton : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    static constexpr float _MoveOffset = 64;
    static constexpr float _MoveDuration = 0.2f;
    static constexpr float _ChangeDuration = 0.6f;
    // Pixels a swipe must go past before it picks or puts back.
    static constexpr float _SwipeThreshold = 15;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Button> _button;
    int _index = 0;
    // (index, isSelected) after a tap or a swipe.
    base::Event<int, bool> OnStateChanged;

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value);
    std::string Text() const;
    // A picked tile shows the new number with its change animation; another just shows it.
    void SetText(const std::string& value);
    int Index() const { return _index; }

    void SetDefaultPosition();
    // Puts the tile back (animated) and makes it interactable.
    void Reset();
    void ToggleSelected();
    void SetInteractable(bool interactable);
    void AnimateLetterChange(const std::string& letterText);
    void UpdateLetter(const std::string& letterText);

    engine::Vector3 DefaultPosition() const { return _defaultPosition; }
    bool IsChanging() const { return changeSequence_.IsActive(); }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Interactable() const;

    engine::Vector3 _defaultPosition{};
    engine::Vector2 _startDragPosition{};
    bool _isDragCompleted = false;
    bool _isSelected = false;
    engine::Tween moveTween_;
    engine::Sequence changeSequence_;
    base::EventToken clickToken_{};
};

}  // namespace game
