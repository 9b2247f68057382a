#pragma once

#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "game/Game/GridView/AbstractCellState.hpp"

namespace game {

class GameInstance;

// The look of a filled cell: its back and its number, in the opponent's colour while the number
// belongs to the opponent's last move.
class FilledCellState final : public AbstractCellState<std::uint8_t> {
public:
    void Bind(engine::SpriteRenderer* back, engine::WorldLabel* letterText, engine::Color lastBotMoveColor) {
        _back = back;
        _letterText = letterText;
        _lastBotMoveColor = lastBotMoveColor;
    }

    void Init(engine::Vector2 size, const GameInstance* gameInstance);
    void SetIsLastMove(bool value);

    engine::SpriteRenderer* Back() const { return _back.Get(); }
    engine::WorldLabel* LetterText() const { return _letterText.Get(); }
    engine::Color DefaultColor() const noexcept { return _defaultColor; }
    engine::Color LastBotMoveColor() const noexcept { return _lastBotMoveColor; }

protected:
    void Awake() override;
    void ApplyInternal(const std::uint8_t& number, bool animated) override;
    void DisableInternal() override;

private:
    engine::Ref<engine::SpriteRenderer> _back;
    engine::Ref<engine::WorldLabel> _letterText;
    engine::Color _lastBotMoveColor;
    engine::Color _defaultColor;
};

}  // namespace game
