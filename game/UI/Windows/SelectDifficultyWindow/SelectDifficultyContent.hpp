#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Levels/LevelDifficulty.hpp"
#include "game/UI/Elements/ZellButton.hpp"

namespace game {

// One difficulty of the list: its label is the difficulty's name in capitals.
class SelectDifficultyButton : public engine::Component {
public:
    // Template settings.
    engine::Ref<ZellButton> _button;
    engine::Ref<engine::Label> _label;

    void Init(LevelDifficulty difficulty);
    LevelDifficulty Difficulty() const noexcept { return _difficulty; }
    void Subscribe(std::function<void(LevelDifficulty)> onSelect) { _onSelect = std::move(onSelect); }
    void Unsubscribe() { _onSelect = nullptr; }

protected:
    void Awake() override;

private:
    void SubscribeToButton();
    void OnClick();

    LevelDifficulty _difficulty = LevelDifficulty::Undefined;
    std::function<void(LevelDifficulty)> _onSelect;
    ButtonAction clickAction_;
};

// The list of difficulty buttons, made from a button template.
class SelectDifficultyContent : public engine::Component {
public:
    // Template settings: the name of the button's template and where the buttons go.
    std::string _buttonTemplate;
    engine::Ref<engine::RectTransform> _buttonsRoot;

    // Replaces the buttons with one per difficulty, in list order. A missing template, or one
    // that does not make a `SelectDifficultyButton`, adds no button.
    void CreateButtons(const std::vector<LevelDifficulty>& difficulties);
    void Subscribe(const std::function<void(LevelDifficulty)>& onSelect);
    void Unsubscribe();
    const std::vector<engine::Ref<SelectDifficultyButton>>& Buttons() const noexcept { return _buttons; }

private:
    std::vector<engine::Ref<SelectDifficultyButton>> _buttons;
};

}  // namespace game
