// One frame in the middle of a turn, headless: the user's five tiles leaving their cells (four
// fading out, one flying home), three completed units framed with their counters, the cell points
// counting up on the score panel, and the routines waiting in tween time. The turn is rebuilt,
// out of the timing, whenever it leaves the busy window of 0.5 to 0.9 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Game/GridView/Animations/GameGridAnimations.hpp"
#include "game/Game/GridView/Animations/HighlightAnimation.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimation.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameInstanceSetupCommand.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/UI/Windows/GameWindow/Animations/GridCompletionAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/UserSeparatedLettersMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"

namespace {

// One simulated step. At 60 frames a second, about 30 steps lead up to kBusyFrom and about 24 more
// fit in the measured window before the turn is rebuilt.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBusyFrom = 0.5f;
constexpr float kBusyUntil = 0.9f;

// Has no behaviour of its own; it gives the animation routines a component in the scene to run on.
class Host final : public engine::Component {};

// Hands the match the tiles made in StartTurn. It holds plain pointers and does not own the tiles,
// and Numbers returns a fresh vector, so a caller may change the list it gets without touching the
// hand.
class Hand final : public game::IUserNumbersHand {
public:
    void Initialize(game::GameInstance&) override {}
    std::vector<game::IDraggableNumber*> Numbers() override { return {tiles.begin(), tiles.end()}; }
    void UpdateUserHand(bool) override {}
    std::vector<game::IDraggableNumber*> tiles;
};

// Answers the layout questions of the setup command without a real window. The 81 rectangles are
// default ones, one for each cell of the 9 by 9 board; the targets the slots use are set by
// StartTurn.
class Window final : public game::IGameWindowView {
public:
    void BuildLayout(game::GameInstance&) override {}
    engine::Rect GetGridScreenRect() const override { return {0.04f, 0.29f, 0.92f, 0.52f}; }
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
};

// A solved board with a row, its sector and a column left open around (4, 4), and a few more
// open cells, so that one tile completes three units.
game::LevelData Level() {
    game::LevelData level;
    // Each row is shifted by 3 against the one above it and each band of three rows by 1 more, so
    // no digit repeats in a row, column or sector. For x = 4, y = 4 the sum is 4 + 3 + 1 = 8,
    // which gives the digit 9.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            level.TargetValues.push_back(static_cast<std::uint8_t>((x + 3 * (y % 3) + y / 3) % 9 + 1));
    level.RevealedByDefaultValues = level.TargetValues;
    // A zero marks a cell as open. Indexes run row by row as x + 9 * y, so (4, 4) is 40. That cell
    // is the only open one in its row, column and sector; the other four are the corners of the
    // board. StartTurn plays the same five cells, so both lists must change together.
    for (int i : {4 + 9 * 4, 0 + 9 * 0, 8 + 9 * 0, 0 + 9 * 8, 8 + 9 * 8}) level.RevealedByDefaultValues[i] = 0;
    return level;
}

// What one turn needs between frames. The match and the hand are shared; host, view and panel are
// plain pointers to objects in the scene, so they must not be used after the next Engine::Reset.
struct Turn {
    std::shared_ptr<game::GameInstance> match;
    std::shared_ptr<Hand> hand = std::make_shared<Hand>();
    Host* host = nullptr;
    engine::RoutineHandle letters;
    engine::RoutineHandle completion;
    game::GameGridView* view = nullptr;
    game::ScorePanel* panel = nullptr;
    float elapsed = 0;

    // What is on the move at this frame: board frames, flying counters.
    int ActiveFrames() const {
        // Looks at every highlight under the controller's object and counts those whose tween is
        // active, so idle ones add nothing.
        int n = 0;
        for (auto* frame : view->Animations()
                               ->GridHighlightController()
                               ->gameObject()
                               ->GetComponentsInChildren<game::HighlightAnimation>())
            n += frame->AnimationTween().IsActive() ? 1 : 0;
        return n;
    }
    int ActiveCounters() const {
        int n = 0;
        for (auto* counter : view->Animations()
                                 ->ScoreCounterAnimationController()
                                 ->gameObject()
                                 ->GetComponentsInChildren<game::ScoreCounterAnimation>())
            n += counter->AnimationSequence().IsActive() ? 1 : 0;
        return n;
    }
};

// Builds the whole scene from nothing, plays the five tiles and runs frames until the turn is
// kBusyFrom seconds old. It resets the engine first, so any earlier Turn must be dropped before
// the call.
std::unique_ptr<Turn> StartTurn() {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1080, 1920);
    // The templates are registered after every reset and before the first Instantiate, which looks
    // them up.
    game::GridViewTemplates::Register();
    game::HandTileTemplate::Register();
    game::PanelTemplates::Register();
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    auto* canvas = engine::GameObject::Create("WindowCanvas")->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* view =
        engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<game::GameGridView>();
    view->SetReferencePixelSize(camera, 1920);
    // One frame runs before the canvas scale and the slot positions are read below.
    engine::Engine::Frame(kFrame);

    auto turn = std::make_unique<Turn>();
    turn->view = view;
    game::GameInstanceSetup setup;
    setup.LevelData = Level();
    turn->match =
        std::make_shared<game::GameInstance>(std::move(setup), view->ForMatch(), nullptr, game::MatchServices{});
    game::GameInstance& match = *turn->match;

    // Slot sizes are in world units and target sizes in canvas units, hence the division. With a
    // scale of 0.005, a slot 1 unit wide gets a target 200 wide.
    const float canvasScale = canvas->transform()->lossyScale().x;
    for (game::NumberSlot* slot : view->NumberSlots()) {
        auto* target = game::CellUiTarget::Create(canvas->gameObject(), "Target",
                                                  {slot->Size().x / canvasScale, slot->Size().y / canvasScale});
        const engine::Vector3 at = slot->transform()->position();
        // The target takes x and y from its slot but z from the canvas, so it covers the cell
        // while staying in the canvas plane.
        target->transform()->SetPosition({at.x, at.y, canvas->transform()->position().z});
        slot->SetUiCellTarget(target);
    }
    std::vector<game::DraggableNumber*> tiles;
    for (int i = 0; i < 5; ++i) {
        game::DraggableNumber* tile = game::HandTileTemplate::Create(canvas->gameObject());
        // The homes are at x = 140, 340, 540, 740 and 940 pixels, centred on a screen 1080 wide.
        // Only x and y of the converted point are used; the container keeps its own z.
        const engine::Vector3 home = camera->ScreenToWorldPoint({140.0f + 200.0f * static_cast<float>(i), 260, 0});
        tile->HandContainer()->SetPosition({home.x, home.y, tile->HandContainer()->position().z});
        tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
        tile->Init(i, view->NumberSlotProviderPtr(), camera, &match);
        tiles.push_back(tile);
        // The hand and the local list hold the same tiles in the same order. The local one keeps
        // the concrete type, which is used below for SetLetter and PlaceInSlot.
        turn->hand->tiles.push_back(tile);
    }
    auto* panel = engine::Resources::Instantiate(game::PanelTemplates::ScorePanel, canvas->gameObject())
                      ->GetComponent<game::ScorePanel>();
    turn->panel = panel;
    game::GameInstanceUiDependencies ui;
    ui.UserHand = turn->hand;
    ui.ScorePanel = panel->ForMatch();
    // The match gets its hand and score panel before the setup command runs on it.
    match.SetUiDependencies(std::move(ui));
    Window window;
    game::GameInstanceSetupCommand(match, &window).Execute();
    engine::Engine::Frame(kFrame);

    // Four right tiles (the first completes its row, sector and column) and one wrong.
    const int cells[] = {4 + 9 * 4, 0 + 9 * 0, 8 + 9 * 0, 0 + 9 * 8, 8 + 9 * 8};
    std::vector<game::MoveResult> results;
    for (int i = 0; i < 5; ++i) {
        // Turns the index back into column and row: 72 becomes x = 0, y = 8.
        const game::GridPosition at(static_cast<std::uint8_t>(cells[i] % 9), static_cast<std::uint8_t>(cells[i] / 9));
        const std::uint8_t right = match.Grid().Item(at).CorrectNumber();
        // The last tile gets the next digit, with 9 wrapping to 1, so it is wrong but still within
        // 1 to 9. At (8, 8) the right digit is 8 and the tile carries 9.
        const std::uint8_t number = i == 4 ? static_cast<std::uint8_t>(right % 9 + 1) : right;
        tiles[static_cast<std::size_t>(i)]->SetLetter(number, true);
        tiles[static_cast<std::size_t>(i)]->PlaceInSlot(view->GetSlot(at), false);
        // The results are written by hand, not worked out by the match: the first move carries the
        // three completed units, and the last one scores -1 where the others score 1.
        const game::ComboResult combo = i == 0 ? game::ComboResult(true, true, true, 9) : game::ComboResult();
        results.emplace_back(game::LetterMove{number, i, at}, i == 4 ? -1 : 1, combo);
    }

    auto* windowObject = engine::GameObject::Create("GameWindow", canvas->gameObject());
    auto* letters = windowObject->AddComponent<game::UserSeparatedLettersMoveAnimation>();
    auto* completion = windowObject->AddComponent<game::GridCompletionAnimation>();
    // Both animations are bound to the match before their routines start.
    letters->Init(match);
    completion->Init(match);
    turn->host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // Both stages at once, so that the frames measured carry every kind of animation together.
    turn->letters = turn->host->StartRoutine(letters->Execute(results));
    turn->completion = turn->host->StartRoutine(completion->Execute(results));
    // Brings the turn to the busy window. These frames stay out of the measurement, as StartTurn
    // is called before the timed loop or while timing is paused.
    while (turn->elapsed < kBusyFrom) {
        engine::Engine::Frame(kFrame);
        turn->elapsed += kFrame;
    }
    // A score counting up through the measured frames (its count starts 0.1 s later).
    panel->AddScore(game::PlayerType::User, 7, false);
    return turn;
}

void OneFrameInTheMiddleOfATurn(benchmark::State& state) {
    std::unique_ptr<Turn> turn = StartTurn();
    // Both counters are read once, on the first turn at about 0.5 s. They show how many animations
    // were really running; a zero would mean the benchmark times an idle scene.
    state.counters["frames"] = turn->ActiveFrames();
    state.counters["counters"] = turn->ActiveCounters();
    for (auto _ : state) {
        engine::Engine::Frame(kFrame);
        turn->elapsed += kFrame;
        if (turn->elapsed >= kBusyUntil) {
            state.PauseTiming();
            // The old turn is dropped first. With the assignment alone, StartTurn would reset the
            // engine while the old match and hand were still held, and they would be released only
            // afterwards.
            turn.reset();
            turn = StartTurn();
            state.ResumeTiming();
        }
    }
    turn.reset();
    engine::Engine::Reset();
}
BENCHMARK(OneFrameInTheMiddleOfATurn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        // Time gives nothing when the benchmark did not run, for example when it was filtered out,
        // and then no line is printed. The value is in microseconds, the unit set at registration.
        if (const auto time = r.Time("OneFrameInTheMiddleOfATurn"))
            std::printf("One frame in the middle of a turn: %.1f us (bound 500 us)\n", *time);
    });
}
