/*
 * Fades a canvas group and keeps its touch handling in step with its alpha. SetAlpha and Fade both
 * kill the fader's running tween before they change the group, so two of its fades never compete.
 */
#include "game/UI/Windows/GameWindow/CanvasGroupFader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"

namespace game {

namespace {

// Holds the fader by Ref, so a call that comes after the fader is destroyed does nothing.
class FaderHandle final : public ICanvasGroupFader {
public:
    explicit FaderHandle(CanvasGroupFader* fader) : _fader(fader) {}
    void SetAlpha(float alpha) override {
        if (auto* fader = _fader.Get()) fader->SetAlpha(alpha);
    }
    void Fade(float alpha, float duration) override {
        if (auto* fader = _fader.Get()) fader->Fade(alpha, duration);
    }

private:
    engine::Ref<CanvasGroupFader> _fader;
};

}  // namespace

std::shared_ptr<ICanvasGroupFader> CanvasGroupFader::ForMatch() { return std::make_shared<FaderHandle>(this); }

void CanvasGroupFader::ApplyRaycasts(float alpha) {
    if (auto* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(alpha > 0);
        group->SetInteractable(alpha > 0);
    }
}

void CanvasGroupFader::SetAlpha(float alpha) {
    // A fade left running would overwrite the alpha set here.
    if (fade_.IsActive()) fade_.Kill();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
    ApplyRaycasts(alpha);
}

void CanvasGroupFader::Fade(float alpha, float duration) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    if (fade_.IsActive()) fade_.Kill();
    // It keeps covering (and taking touches) until the fade ends.
    group->SetBlocksRaycasts(true);
    // Fade(0, 0.3) blocks touches for the full 0.3 s and lets them through on completion. The link
    // ties the tween, whose callback uses this, to the object's life.
    fade_ = engine::Tween(engine::DOFade(group, alpha, duration).SetLink(gameObject()).OnComplete([this, alpha] {
        ApplyRaycasts(alpha);
    }));
}

}  // namespace game
