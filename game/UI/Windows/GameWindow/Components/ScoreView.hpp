#pragma once

#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// One side of the score panel: the score over a highlight that marks the player to move, and the
// player's name. Its colours are theme keys, so both states follow the light and the dark theme.
class ScoreView : public engine::Component {
public:
    static constexpr float HighlightDuration = 0.3f;

    engine::Ref<engine::Image> _highlightImage;
    engine::Ref<engine::Label> _scoreLabel;
    engine::Ref<engine::Label> _playerNameLabel;
    std::string _activeScoreTextColor;
    std::string _inactiveScoreTextColor;
    std::string _activeHighlightColor;
    std::string _inactiveHighlightColor;
    std::string _activeNameColor;
    std::string _inactiveNameColor;

    engine::Label* ScoreLabel() const { return _scoreLabel.Get(); }
    engine::RectTransform* TextRectTransform() const;
    // The score text colour of the current state.
    engine::Color TextColor() const { return _textColor; }
    void SetTextColor(engine::Color color) { _textColor = color; }
    bool IsVisuallyActive() const noexcept { return _isVisuallyActive; }
    void SetIsVisuallyActive(bool value);
    void SetScore(int score);

    // The colour of a theme key in the current theme (white when the theme lacks it).
    static engine::Color ThemeColor(const std::string& key);

protected:
    void Awake() override;

private:
    void ApplyColorsAtOnce();

    bool _isVisuallyActive = false;
    engine::Color _textColor = engine::Color::White();
    base::ScopedConnection themeChanged_;
};

}  // namespace game
