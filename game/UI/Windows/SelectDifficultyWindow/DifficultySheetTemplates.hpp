#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetView.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The difficulty popups in the game's theme colours: on a phone a bottom sheet (a card with the
// title and the difficulty buttons, and a cancel card below it) over a dimmed overlay that also
// cancels; on a tablet a card whose bottom centre meets the top centre of its button, over a
// clear layer that cancels a tap beside it. Sizes are canvas units of the 1080-wide reference.
struct DifficultySheetTemplates {
    static constexpr const char* ButtonTemplate = "SelectDifficultyButton";
    static constexpr float kButtonHeight = 132;

    // The parts a form's builder fills.
    struct Parts {
        engine::GameObject* root = nullptr;
        // Receives the difficulty buttons.
        engine::GameObject* buttons = nullptr;
    };

    // Builds the shared frame, adds the form's own view type to its root and wires the fields
    // both forms share.
    template <class TView>
    static Parts Build(const std::string& name, bool tablet, TView*& view) {
        Parts parts = BuildFrame(name, tablet);
        view = parts.root->AddComponent<TView>();
        Wire(parts, tablet, *view);
        return parts;
    }

    // One difficulty button with its caption; `button` gets the toolkit button's wrapper.
    static engine::GameObject* DifficultyButton(engine::GameObject* parent, const std::string& caption,
                                                ZellButton*& button);

    static void RegisterButtonTemplate();

private:
    static Parts BuildFrame(const std::string& name, bool tablet);
    static void Wire(const Parts& parts, bool tablet, DifficultySheetView& view);
};

// Registers the phone and tablet templates of the difficulty list and its button template.
struct SelectDifficultyWindowTemplates {
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
