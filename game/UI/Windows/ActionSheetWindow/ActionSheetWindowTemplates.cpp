/*
 * Builds the popup for phone and tablet on top of the shared difficulty sheet, adding four buttons
 * with fixed captions and storing each in its view field.
 */
#include "game/UI/Windows/ActionSheetWindow/ActionSheetWindowTemplates.hpp"

#include "game/UI/Windows/ActionSheetWindow/ActionSheetWindowController.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetTemplates.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"

namespace game {

namespace {

engine::GameObject* BuildActionSheet(const char* name, bool tablet) {
    // Build sets this pointer through its reference parameter. The table below takes addresses of
    // the view's fields, so it can only be made after that call.
    ActionSheetWindowView* view = nullptr;
    auto parts = DifficultySheetTemplates::Build(name, tablet, view);
    const std::pair<const char*, engine::Ref<ZellButton>*> buttons[] = {{"EASY", &view->_easyButton},
                                                                        {"MEDIUM", &view->_mediumButton},
                                                                        {"HARD", &view->_hardButton},
                                                                        {"EXPERT", &view->_expertButton}};
    for (const auto& [caption, field] : buttons) {
        ZellButton* button = nullptr;
        DifficultySheetTemplates::DifficultyButton(parts.buttons, caption, button);
        *field = button;
    }
    // Hands the sheet's moving rect to _content. ActionSheetWindowView::Init later copies it back
    // and also uses it as the size provider, so one rect serves for both.
    view->_content = view->_animatedContentTransform;
    return parts.root;
}

}  // namespace

void ActionSheetWindowTemplates::Register(ui::UiSceneSettings& settings) {
    ui::RegisterWindow<ActionSheetWindowView>(
        settings, {.phone = [] { return BuildActionSheet("ActionSheetWindowView", false); },
                   .tablet = [] { return BuildActionSheet("ActionSheetWindowView-tablet", true); }});
}

}  // namespace game
