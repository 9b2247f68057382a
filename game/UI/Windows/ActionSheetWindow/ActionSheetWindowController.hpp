#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/CommandsProvider/CommandTypes.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetView.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"

namespace game {

class SoundManager;

struct ActionSheetSettings {
    engine::Ref<engine::RectTransform> TargetRect;
    explicit ActionSheetSettings(engine::Ref<engine::RectTransform> targetRect) : TargetRect(std::move(targetRect)) {}
};

// The difficulty popup with four fixed buttons; its one content rect both moves and gives the
// hiding distance.
class ActionSheetWindowView : public DifficultySheetView {
public:
    // Template settings.
    engine::Ref<ZellButton> _easyButton;
    engine::Ref<ZellButton> _mediumButton;
    engine::Ref<ZellButton> _hardButton;
    engine::Ref<ZellButton> _expertButton;
    engine::Ref<engine::RectTransform> _content;

    void Init() override;

protected:
    void OnUnsubscribe() override;
};

// The second form of "select_difficulty". Nothing in the app opens it: the action-sheet command
// opens the difficulty list. Its buttons only play the click; cancel closes it.
class ActionSheetWindowController : public ui::AbstractWindowController<ActionSheetWindowView>,
                                    public virtual ui::IOpen<ActionSheetSettings> {
public:
    // The sound manager is taken from the project context.
    ActionSheetWindowController();

    std::string ScreenId() const override { return "select_difficulty"; }
    void Open(ActionSheetSettings settings) override;

    void OnEasy() { PlayClick(); }
    void OnMedium() { PlayClick(); }
    void OnHard() { PlayClick(); }
    void OnExpert() { PlayClick(); }
    void StartGame() {}
    void OnCancel();

protected:
    void OnInit() override;
    void OnSubscribe() override;

private:
    void PlayClick();

    std::shared_ptr<SoundManager> _soundManager;
    CommandsProvider<ActionSheetCommandType> _commandsProvider;
    ButtonAction easy_, medium_, hard_, expert_, cancel_;
};

}  // namespace game
