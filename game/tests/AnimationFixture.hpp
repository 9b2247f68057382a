/*
 * Builds a board with its window animations and lets a test drive them frame by frame. SetUp loads
 * the elements settings, then the test calls BuildAnimatedBoard, which creates the components and
 * connects them to the match; the component pointers are null until then. A stage is started with
 * Begin or Play, and time passes only as frames are stepped. Results are read from the recorded
 * sounds and from the helpers that list active highlights, active counters and filled cells.
 */
#pragma once

// The game window's turn animations over a real board: the conductor and its five stages on a
// window object, the emoji host with the shipped elements settings, and a sound manager that
// records what is played and when.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "game/Game/GridView/Animations/HighlightAnimation.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimation.hpp"
#include "game/Game/GridView/FilledCellState.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/GameWindow/Animations/DeckBonusAnimationController.hpp"
#include "game/UI/Windows/GameWindow/Animations/EmojiWrapper.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameWindowAnimations.hpp"
#include "game/UI/Windows/GameWindow/Animations/GridCompletionAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/OpponentMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/UserSeparatedLettersMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/tests/BoardFixture.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"

namespace gametest {

// One request to play a sound, stamped with the engine time at which it was made.
struct PlayedSound {
    game::SoundType type;
    float at;
};

class RecordingSoundManager final : public game::SoundManager {
public:
    // The base implementation is not called, so a request is only recorded here.
    void PlaySound(game::SoundType soundId) override { played.push_back({soundId, engine::Time::time()}); }
    // Keeps the order of playing and any repeats, so a test can compare the whole sequence.
    std::vector<game::SoundType> Types() const {
        std::vector<game::SoundType> types;
        for (const PlayedSound& sound : played) types.push_back(sound.type);
        return types;
    }
    std::vector<PlayedSound> played;
};

// Runs the stages under test, apart from the window so that a test may destroy it.
class RoutineHost final : public engine::Component {};

class AnimationTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        uielements::UiElementsCompositeTemplates::Register();
        auto shipped = uielements::UiElementsControllerAssetSettings::LoadShipped();
        // A failed load leaves SetUp here, before the empty result would be dereferenced.
        ASSERT_TRUE(shipped.has_value()) << "the shipped elements settings load";
        elements = std::make_shared<uielements::UiElementsController>(*shipped);
    }

    // The board, then the window's animation components wired to the match as its setup does.
    void BuildAnimatedBoard(BoardOptions options = {}) {
        // Has to come first, because the canvas, the view and the match used below belong to the
        // board.
        BuildBoard(std::move(options));
        window = engine::GameObject::Create("GameWindow", canvas->gameObject());
        GameUiRect(window);
        letters = window->AddComponent<game::UserSeparatedLettersMoveAnimation>();
        bonus = window->AddComponent<game::DeckBonusAnimationController>();
        opponent = window->AddComponent<game::OpponentMoveAnimation>();
        completion = window->AddComponent<game::GridCompletionAnimation>();
        ending = window->AddComponent<game::GameEndAnimation>();
        conductor = window->AddComponent<game::GameWindowAnimations>();
        // The conductor receives all five stages at once, so each must have been added to the
        // window before this call.
        conductor->Bind({letters, bonus, opponent, completion, ending});
        letters->SetSoundManager(sound);
        bonus->SetSoundManager(sound);
        conductor->SetSoundManager(sound);

        engine::GameObject* emojiObject = engine::GameObject::Create("EmojiWrapper", canvas->gameObject());
        emojiContainer = GameUiRect(emojiObject);
        emojiContainer->SetSizeDelta({900, 900});
        emoji = emojiObject->AddComponent<game::EmojiWrapper>();
        emoji->SetUiElementsController(elements);
        emoji->Bind(emojiContainer);
        // The bonus stage is bound only now because it shares the emoji container, which did not
        // exist when the stage was added.
        bonus->Bind(emojiContainer);

        // The match gets its animations and emoji host before the conductor is initialized with
        // that match.
        match->UiDependencies().Animations = conductor->ForMatch();
        match->UiDependencies().EmojiWrapper = emoji;
        conductor->Initialize(*match);
        Step();
    }

    // A landing target over every cell that has none (the grid's slots exist only once the match
    // is set up).
    void MakeCellTargets() {
        // Slot sizes are in world units, so they are divided by the canvas scale to get canvas
        // units: a slot 2 wide on a canvas scaled by 0.01 needs a target 200 wide.
        const float canvasScale = canvas->transform()->lossyScale().x;
        for (game::NumberSlot* slot : view->NumberSlots()) {
            // Targets already set are kept, so a second call adds nothing for those cells.
            if (slot->UiCellTarget() != nullptr) continue;
            const engine::Vector2 size{slot->Size().x / canvasScale, slot->Size().y / canvasScale};
            auto* target =
                game::CellUiTarget::Create(canvas->gameObject(), "Target_" + slot->gameObject()->name(), size);
            const engine::Vector3 at = slot->transform()->position();
            // Takes x and y from the slot but z from the canvas, so the target lies over the cell
            // in the canvas's own plane.
            target->transform()->SetPosition({at.x, at.y, canvas->transform()->position().z});
            slot->SetUiCellTarget(target);
        }
    }

    // Returns the rect the object already has and adds one only when there is none, so it can be
    // called on any object.
    static engine::RectTransform* GameUiRect(engine::GameObject* object) {
        auto* rect = object->GetComponent<engine::RectTransform>();
        return rect ? rect : object->AddComponent<engine::RectTransform>();
    }

    // Starts a stage on the window; its first step runs at once.
    engine::RoutineHandle Begin(engine::Routine routine) {
        // The host is created on first use and again if it has been destroyed, and later stages of
        // the same test share it.
        if (!host) host = engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>();
        return host->StartRoutine(std::move(routine));
    }

    // Steps frames until the stage ends; the seconds it took (frames of 1/60 s).
    static float RunToEnd(const engine::RoutineHandle& handle, float limit = 20) {
        int frames = 0;
        // The limit is turned into frames, 20 s being 1200, so a stage that never ends fails the
        // test instead of hanging it.
        while (handle.IsRunning() && frames < static_cast<int>(limit * 60)) {
            Step();
            ++frames;
        }
        // A stage that overruns is recorded as a failure, yet the function still returns its time,
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_FALSE(handle.IsRunning()) << "the stage did not end within " << limit << " s";
        // A stage that needed 90 frames gives 1.5, and one that finished within its first step
        // gives 0.
        return static_cast<float>(frames) / 60.0f;
    }
    float Play(engine::Routine routine, float limit = 20) { return RunToEnd(Begin(std::move(routine)), limit); }

    // One scored tile; a positive score lays the tile on the cell first, as the user did.
    game::MoveResult Laid(int slot, int x, int y, int cellScore, game::ComboResult combo = {}) {
        tiles.at(static_cast<std::size_t>(slot))->PlaceInSlot(Slot(x, y), true);
        return game::MoveResult({tiles[static_cast<std::size_t>(slot)]->letter, slot, At(x, y)}, cellScore, combo);
    }

    std::vector<game::HighlightAnimation*> ActiveFrames() const {
        std::vector<game::HighlightAnimation*> frames;
        for (auto* frame : view->Animations()
                               ->GridHighlightController()
                               ->gameObject()
                               ->GetComponentsInChildren<game::HighlightAnimation>())
            if (frame->AnimationTween().IsActive()) frames.push_back(frame);
        return frames;
    }
    // Returns the texts of counters whose sequence is still running; the order is that of the
    // component search, not of the moves.
    std::vector<std::string> ActiveCounters() const {
        std::vector<std::string> texts;
        for (auto* counter : view->Animations()
                                 ->ScoreCounterAnimationController()
                                 ->gameObject()
                                 ->GetComponentsInChildren<game::ScoreCounterAnimation>())
            if (counter->AnimationSequence().IsActive()) texts.push_back(counter->CounterText()->text());
        return texts;
    }
    // A cell without content, or whose content has no filled state, counts as not filled, so
    // callers may ask about any existing slot.
    bool ShowsFilled(int x, int y) const {
        game::CellViewContent* content = Slot(x, y).Content();
        game::FilledCellState* state = content ? content->FilledState() : nullptr;
        return state != nullptr && state->gameObject()->activeSelf();
    }

    // Bound while the fixture is constructed, which is before SetUp runs.
    const game::BoardPalette& palette = game::GridViewTemplates::Palette();
    std::shared_ptr<uielements::UiElementsController> elements;
    // One recorder is shared by the letters, the bonus stage and the conductor, so their sounds
    // end up in a single list in the order played.
    std::shared_ptr<RecordingSoundManager> sound = std::make_shared<RecordingSoundManager>();
    engine::Ref<RoutineHost> host;
    // These plain pointers are not cleared when a test destroys the window, so they must not be
    // used after that; the routine host is a Ref and can be checked.
    engine::GameObject* window = nullptr;
    game::UserSeparatedLettersMoveAnimation* letters = nullptr;
    game::DeckBonusAnimationController* bonus = nullptr;
    game::OpponentMoveAnimation* opponent = nullptr;
    game::GridCompletionAnimation* completion = nullptr;
    game::GameEndAnimation* ending = nullptr;
    game::GameWindowAnimations* conductor = nullptr;
    game::EmojiWrapper* emoji = nullptr;
    engine::RectTransform* emojiContainer = nullptr;
};

}  // namespace gametest
