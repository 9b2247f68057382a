/*
 * Declares a progress ring and the avatar badge around it. Their parts are held as refs that the
 * methods test before use, so a badge may lack a locker, a shine or the ring itself. Call Init
 * before Show, since the ring takes its angles from the bar image at that point.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"

namespace events_core {

// A circular progress bar with a dot at its start and one at its end.
class BadgeProgressBar : public engine::Component {
public:
    // The highest fill shown short of completion: 0.98 is drawn as 0.975.
    static constexpr float _VisualProgressLimit = 0.975f;
    // Serves twice: as the distance from 1 that still counts as full, and as the fill at or below
    // which the dots are hidden.
    static constexpr float _VisualProgressDownLimit = 0.0001f;

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _loadingBar;
    engine::Ref<engine::Image> _dotStatic;
    engine::Ref<engine::Image> _dotDynamic;

    void SetActive(bool isActive);
    void Initialize();
    void SetProgress(float value);
    float GetAngle(float amount) const;
    void SetColor(engine::Color color, bool isFront);
    float StartAngle() const noexcept { return _startAngle; }

private:
    bool _isClockwise = true;
    int _origin = 0;
    // Degrees on Z; 180 matches the default origin 0, since the start is origin * 90 + 180.
    float _startAngle = 180;
};

// An avatar with its progress ring, a click bounce and an arrival animation.
class CommonAvatarBadge : public engine::Component {
public:
    engine::Ref<BadgeProgressBar> _progressBar;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _animationRootRt;
    engine::Ref<engine::RectTransform> _avatarRootRt;
    engine::Ref<engine::CanvasGroup> _avatarCg;
    engine::Ref<engine::CanvasGroup> _noInternetCg;
    engine::Ref<engine::RectTransform> _lockerRt;
    engine::Ref<engine::RectTransform> _shineRt;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _avatarShadow;

    void Init();
    void Show(std::uint32_t avatarId, float avatarProgress);
    void TryLoadAvatar(std::uint32_t avatarId) { (void)avatarId; }
    void Subscribe(std::function<void()> onClick);
    void Unsubscribe();
    bool Interactable() const;
    void SetInteractable(bool value);
    engine::RectTransform* AvatarRootRt() const { return _avatarRootRt.Get(); }
    void DoAnimateClick(std::function<void()> onComplete);
    void DoPromoAnimation(int sortingIndex);
    void DoFinalize();

private:
    // One sequence for both animations, so starting either replaces the other.
    engine::Sequence _sequence;
    std::vector<base::EventToken> clicks_;
};

}  // namespace events_core
