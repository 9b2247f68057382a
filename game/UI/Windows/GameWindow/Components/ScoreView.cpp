/*
 * Colours one player's score view from theme keys and writes the score into its label. The active
 * flag picks one of two key sets for the score text, the highlight and the name. Awake and a theme
 * switch paint the chosen set at once, while SetIsVisuallyActive fades to it. The fades carry the
 * game object as their id, which is how a later repaint finds and stops them.
 */
#include "game/UI/Windows/GameWindow/Components/ScoreView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/DesignConstants.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

engine::Color ScoreView::ThemeColor(const std::string& key) {
    engine::Color color = engine::Color::White();
    // White is returned afresh here, whatever a failed lookup may have left in color.
    if (!themes::ThemeManager::GetColorStatic(key, color)) return engine::Color::White();
    return color;
}

void ScoreView::Awake() {
    _textColor = ThemeColor(_isVisuallyActive ? _activeScoreTextColor : _inactiveScoreTextColor);
    ApplyColorsAtOnce();
    // A theme switch recolours the view at once, in its current state.
    themeChanged_ = themes::ThemeManager::OnThemeChanged().Connect([this] {
        // A fade still under way would carry on to the old theme's colours and paint over the new
        // ones, so it is stopped first.
        engine::Tweens::Kill(gameObject());
        _textColor = ThemeColor(_isVisuallyActive ? _activeScoreTextColor : _inactiveScoreTextColor);
        ApplyColorsAtOnce();
    });
}

void ScoreView::ApplyColorsAtOnce() {
    if (auto* label = _scoreLabel.Get()) label->SetColor(_textColor);
    if (auto* image = _highlightImage.Get())
        image->SetColor(ThemeColor(_isVisuallyActive ? _activeHighlightColor : _inactiveHighlightColor));
    if (auto* name = _playerNameLabel.Get())
        name->SetColor(ThemeColor(_isVisuallyActive ? _activeNameColor : _inactiveNameColor));
}

engine::RectTransform* ScoreView::TextRectTransform() const {
    auto* label = _scoreLabel.Get();
    return label ? label->rectTransform() : nullptr;
}

void ScoreView::SetIsVisuallyActive(bool value) {
    _isVisuallyActive = value;
    // TextColor gives the target colour from here on, although the label takes 0.3 seconds to
    // reach it.
    _textColor = ThemeColor(value ? _activeScoreTextColor : _inactiveScoreTextColor);
    engine::Tweens::Kill(gameObject());
    const auto& curve = DesignConstants::MainCurve_25_01_25_1();
    const engine::GameObject* link = gameObject();
    if (auto* label = _scoreLabel.Get())
        engine::DOColor(label, _textColor, HighlightDuration).SetEase(curve).SetId(gameObject()).SetLink(link);
    if (auto* image = _highlightImage.Get())
        engine::DOColor(image, ThemeColor(value ? _activeHighlightColor : _inactiveHighlightColor), HighlightDuration)
            .SetEase(curve)
            .SetId(gameObject())
            .SetLink(link);
    if (auto* name = _playerNameLabel.Get())
        engine::DOColor(name, ThemeColor(value ? _activeNameColor : _inactiveNameColor), HighlightDuration)
            .SetEase(curve)
            .SetId(gameObject())
            .SetLink(link);
}

void ScoreView::SetScore(int score) {
    if (auto* label = _scoreLabel.Get()) label->SetText(std::to_string(score));
}

}  // namespace game
