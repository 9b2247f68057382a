/*
 * Shows and hides a cell's hint with two views from a shared pool: a back that stays while the
 * hint lasts and a pulse that grows and fades once. A show or hide first completes the running
 * tweens, whose handlers return views that were on their way out, and then starts new ones, so old
 * and new animations do not overlap. Init must come before the first hint, because without a pool
 * no view can be taken.
 */
#include "game/Game/GridView/CellHintAnimations.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {
constexpr float kFadeInDuration = 0.6f;
constexpr float kEffectScale = 1.8f;
constexpr float kEffectScaleDuration = 0.65f;
constexpr float kEffectStartAlpha = 0.75f;
constexpr float kEffectFadeDuration = 0.8f;
constexpr float kHideDuration = 0.2f;
}  // namespace

void CellHintAnimations::Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size) {
    _cellHighlightPool = poolsContainer.CellHighlightPool();
    _size = size;
}

void CellHintAnimations::Resize(engine::Vector2 size) {
    _size = size;
    for (const engine::Ref<CellHighlightView>& view : {_hintBack, _hintBackEffect})
        if (CellHighlightView* shown = view.Get())
            if (engine::SpriteRenderer* renderer = shown->Renderer()) renderer->SetSize(size);
}

void CellHintAnimations::SetIsHint(bool value) {
    if (_isHint == value) return;
    _isHint = value;
    if (value) AppearAsHint(false);
    else HideHintVisual();
}

// Just the visuals change here; the hint flag is left as it is.
void CellHintAnimations::AppearAsHint(bool silent) {
    StopTweens();
    FadeInHintBack();
    if (!silent) PlayEffect();
}

void CellHintAnimations::ShowHintBackSilent() {
    // Setting the flag directly skips the pulse, and a later SetIsHint(true) then does nothing.
    _isHint = true;
    StopTweens();
    FadeInHintBack();
}

void CellHintAnimations::HideHintVisual() {
    // A fade-in cut short jumps to full alpha, so the fade-out starts from 1.
    StopTweens();
    CellHighlightView* back = _hintBack.Get();
    if (back == nullptr || back->Renderer() == nullptr) return;
    engine::Tween fade = engine::DOFade(back->Renderer(), 0.0f, kHideDuration)
                             .SetEase(DesignConstants::MainCurve_25_01_25_1())
                             .SetLink(gameObject())
                             .OnComplete([this] { ReleaseView(_hintBack); });
    Track(fade);
}

void CellHintAnimations::Clear() {
    // Completing the running tweens returns what they were fading; what is left goes at once.
    StopTweens();
    ReleaseView(_hintBack);
    ReleaseView(_hintBackEffect);
}

std::size_t CellHintAnimations::RunningTweens() const {
    std::size_t running = 0;
    // Finished tweens stay in the list until the next StopTweens, so the list size would count too
    // many.
    for (const auto& tween : _animationTweens) running += tween.IsActive() ? 1 : 0;
    return running;
}

void CellHintAnimations::StopTweens() {
    // Completion handlers run inside Kill, so the list is moved out first: a handler that tracked
    // a new tween could not disturb this loop.
    std::vector<engine::Tween> running = std::move(_animationTweens);
    _animationTweens.clear();
    // Completing matters: a hide cut short must still return its view to the pool.
    for (auto& tween : running)
        if (tween.IsActive()) tween.Kill(true);
}

CellHighlightView* CellHintAnimations::TakeView() {
    auto* pool = _cellHighlightPool.Get();
    if (pool == nullptr) return nullptr;
    CellHighlightView* view = pool->Get(transform());
    view->Init(_size, _hintBackColor, SortingElement::HintHighlight);
    return view;
}

void CellHintAnimations::ReleaseView(engine::Ref<CellHighlightView>& view) {
    CellHighlightView* instance = view.Get();
    // The slot is emptied before the release, so a second call finds nothing and cannot return the
    // view twice.
    view.Reset();
    if (instance == nullptr) return;
    if (auto* pool = _cellHighlightPool.Get()) pool->Release(instance);
}

void CellHintAnimations::FadeInHintBack() {
    // A back already shown is faded in again rather than doubled.
    CellHighlightView* back = _hintBack ? _hintBack.Get() : TakeView();
    if (back == nullptr) return;
    _hintBack = back;
    // Size or colour may have changed since the back was taken. Init also sets the colour again,
    // so alpha 0 has to be applied after it.
    back->Init(_size, _hintBackColor, SortingElement::HintHighlight);
    engine::SpriteRenderer* renderer = back->Renderer();
    if (renderer == nullptr) return;
    renderer->SetColor(renderer->color().WithAlpha(0));
    Track(engine::DOFade(renderer, 1.0f, kFadeInDuration)
              .SetEase(DesignConstants::MainCurve_42_0_58_1())
              .SetLink(gameObject()));
}

void CellHintAnimations::PlayEffect() {
    ReleaseView(_hintBackEffect);
    CellHighlightView* effect = TakeView();
    if (effect == nullptr || effect->Renderer() == nullptr) return;
    _hintBackEffect = effect;
    effect->transform()->SetLocalScale({0, 0, 1});
    Track(engine::DOScale(effect->transform(), kEffectScale, kEffectScaleDuration)
              .SetEase(DesignConstants::MainCurve_25_01_25_1())
              .SetLink(gameObject()));
    engine::SpriteRenderer* renderer = effect->Renderer();
    renderer->SetColor(renderer->color().WithAlpha(kEffectStartAlpha));
    // The fade (0.8 s) outlasts the scaling (0.65 s), so the view goes back when both are done.
    // Keep it the longer one, and tracked second, since StopTweens completes tweens in that order.
    Track(engine::DOFade(renderer, 0.0f, kEffectFadeDuration)
              .SetEase(DesignConstants::MainCurve_25_01_25_1())
              .SetLink(gameObject())
              .OnComplete([this] { ReleaseView(_hintBackEffect); }));
}

}  // namespace game
