#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"

namespace game {

// The game screen's host of emoji pop-ups: it makes the elements' emoji on first use, keeps it
// for the rest of the match and plays it over the grid.
class EmojiWrapper final : public engine::Component {
public:
    // The elements' templates are laid out in points of a 360-wide screen, the game window's
    // canvas in units of a 1080-wide one: the emoji is drawn this many times larger.
    static constexpr float ElementUnitsScale = 3;

    void Bind(engine::RectTransform* emojiContainerTransform) { _emojiContainerTransform = emojiContainerTransform; }
    // Taken from the project context at start-up when none is set.
    void SetUiElementsController(std::shared_ptr<uielements::UiElementsController> controller) {
        _uiElementsController = std::move(controller);
    }

    // False when no emoji can be made (no elements service or no template): nothing is shown.
    bool Initialize(std::shared_ptr<uielements::ZellEmojiData> emojiData);
    // An empty sequence when there is no emoji.
    engine::Sequence PlayAnimation(std::function<void()> onComplete);
    // The grid's rectangle of the game screen's layout: bottom-left origin, y its top edge.
    void SetRect(engine::Rect layoutDataGridRect);

    // A width in the window's canvas units as the emoji's own units.
    static float ToElementUnits(float canvasUnits) { return canvasUnits / ElementUnitsScale; }

    engine::RectTransform* ContainerTransform() const { return _emojiContainerTransform.Get(); }
    uielements::ZellEmojiElementBase* BaseEmoji() const { return _baseEmoji.Get(); }
    void SetBaseEmoji(uielements::ZellEmojiElementBase* emoji) { _baseEmoji = emoji; }

protected:
    void Awake() override;

private:
    bool TryCreateEmoji();

    engine::Ref<engine::RectTransform> _emojiContainerTransform;
    std::shared_ptr<uielements::UiElementsController> _uiElementsController;
    engine::Ref<uielements::ZellEmojiElementBase> _baseEmoji;
};

}  // namespace game
