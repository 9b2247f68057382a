/*
 * Makes the difficulty buttons and leads their taps to one handler. Each button attaches its own
 * click action once and forwards to a handler that can be set and cleared. Subscribe reaches the
 * buttons that exist at that moment, so CreateButtons has to come first, and again before a new
 * Subscribe when the list is rebuilt.
 */
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyContent.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"

namespace game {

void SelectDifficultyButton::Awake() { SubscribeToButton(); }

void SelectDifficultyButton::SubscribeToButton() {
    // A template may set the button after the component was added; the first chance counts.
    if (clickAction_ || !_button) return;
    clickAction_ = MakeButtonAction([this] { OnClick(); });
    _button->Subscribe(clickAction_);
}

void SelectDifficultyButton::Init(LevelDifficulty difficulty) {
    SubscribeToButton();
    _difficulty = difficulty;
    std::string name(ToString(difficulty));
    // `toupper` is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto* label = _label.Get()) label->SetText(name);
}

void SelectDifficultyButton::OnClick() {
    if (_onSelect) _onSelect(_difficulty);
}

void SelectDifficultyContent::CreateButtons(const std::vector<LevelDifficulty>& difficulties) {
    for (auto& button : _buttons)
        if (button) engine::Destroy(button->gameObject());
    _buttons.clear();
    if (!engine::Resources::HasTemplate(_buttonTemplate)) return;
    _buttons.reserve(difficulties.size());
    // Without a set root the buttons go under the list's own object.
    engine::GameObject* root = _buttonsRoot ? _buttonsRoot->gameObject() : gameObject();
    for (LevelDifficulty difficulty : difficulties) {
        engine::GameObject* object = engine::Resources::Instantiate(_buttonTemplate, root);
        if (!object) continue;
        auto* button = object->GetComponent<SelectDifficultyButton>();
        if (!button) {
            // An instance without the component would otherwise stay in the list as a child that
            // nothing tracks.
            engine::Destroy(object);
            continue;
        }
        button->Init(difficulty);
        _buttons.emplace_back(button);
    }
}

void SelectDifficultyContent::Subscribe(const std::function<void(LevelDifficulty)>& onSelect) {
    for (auto& button : _buttons)
        if (button) button->Subscribe(onSelect);
}

void SelectDifficultyContent::Unsubscribe() {
    for (auto& button : _buttons)
        if (button) button->Unsubscribe();
}

}  // namespace game
