#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Levels/LevelDifficulty.hpp"
#include "game/UI/CommandsProvider/CommandTypes.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetView.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyContent.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"

namespace game {

class ILevelsProvider;
class SoundManager;

// The difficulty popup's open data: the button it is anchored to on a tablet.
struct SelectDifficultySettings {
    engine::Ref<engine::RectTransform> TargetRect;
    explicit SelectDifficultySettings(engine::Ref<engine::RectTransform> targetRect)
        : TargetRect(std::move(targetRect)) {}
};

// The difficulty popup with one button per difficulty the levels offer.
class SelectDifficultyWindowView : public DifficultySheetView {
public:
    // Template settings; the list of the difficulty buttons.
    engine::Ref<SelectDifficultyContent> content;

protected:
    void OnUnsubscribe() override;
};

// "select_difficulty": lists the difficulties as buttons. Choosing one only plays the click;
// a cancel button closes the popup. Opened by the action-sheet command alone.
class SelectDifficultyWindowController : public ui::AbstractWindowController<SelectDifficultyWindowView>,
                                         public virtual ui::IOpen<SelectDifficultySettings> {
public:
    // The levels provider and the sound manager are taken from the project context; without a
    // levels provider the list is empty, without the sound manager nothing plays.
    SelectDifficultyWindowController();

    std::string ScreenId() const override { return "select_difficulty"; }
    void Open(SelectDifficultySettings settings) override;

    void OnDifficultySelected(LevelDifficulty difficulty);
    // What a chosen difficulty starts is not decided yet.
    void StartGame(LevelDifficulty) {}
    void OnCancel();

protected:
    void OnInit() override;
    void OnSubscribe() override;

private:
    void PlayClick();

    std::shared_ptr<ILevelsProvider> _levelsProvider;
    std::shared_ptr<SoundManager> _soundManager;
    CommandsProvider<SelectDifficultyCommandType> _commandsProvider;
    ButtonAction cancelAction_;
};

}  // namespace game
