/*
 * Checks how the opponent's move is animated: letter tiles leave the pool one after another, fly
 * to their board cells, sound on the way, and fade out together before returning. The fixture
 * builds a canvas with the view and four cells, plus a sound context whose single sound can be
 * counted. A separate Runner object hosts each move routine, and tests step engine frames until it
 * ends, reading tile parents, text, opacity and scale in between. A move should finish before the
 * next one is started, since the Runner keeps one handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/tests/KitFixture.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace gametest {
namespace {

using game::GameUiKit;
using game::OpponentMoveAnimationData;

// The app's project context with nothing of its own, so the sound manager can be looked up.
class EmptyProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

// Runs one routine to its end on its own object, as the move animation runs the view's.
class Runner final : public engine::Component {
public:
    // Starting another routine overwrites the handle, so IsRunning then speaks for the latest one
    // alone.
    void Run(engine::Routine routine) { handle = StartRoutine(std::move(routine)); }
    engine::RoutineHandle handle;
};

class OpponentViewTest : public KitTest {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        KitTest::SetUp();
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<EmptyProjectContext>();
            return object;
        });
        // The bot's placement sound, long enough that every play of a move is still listed.
        soundengine::SoundModel placement;
        placement.Id = "BotPlacement";
        soundengine::AudioClipModel clip;
        clip.AudioClip = engine::AudioClip::CreateSilent("placement", 30.0f);
        placement.AudioClipModels.push_back(clip);
        sound = core::AssetContext::Create<game::SoundEngineContext>(
            std::make_shared<soundengine::SoundEngineSettingsDynamic>(std::vector<soundengine::SoundModel>{placement},
                                                                      std::vector<soundengine::MusicPlaylist>{}, 127));
        sound->Initialize();
        sound->Manager()->RemoveSoundMuteReason(game::MuteReasonType::NotAvailable);

        game::OpponentTemplates::Register();
        canvas = MakeCanvas();
        view = Make<game::OpponentView>(game::OpponentTemplates::OpponentView, canvas);
        // The cells are 100 wide and stand 200 apart, at x of -300, -100, 100 and 300, so every
        // flight has a different target.
        for (int i = 0; i < 4; ++i) {
            auto* cell = GameUiKit::Child("Cell" + std::to_string(i), canvas);
            GameUiKit::Rect(cell)->SetSizeDelta({100, 100});
            GameUiKit::Rect(cell)->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), -400});
            cells.push_back(GameUiKit::Rect(cell));
        }
        runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
        Step();
    }

    void TearDown() override {
        // The clip lasts 30 seconds and would still be playing after a test, which would upset the
        // counts of the next one. Sounds are stopped while the sound context still exists.
        soundengine::PlaybackController::StopAllSounds();
        sound.reset();
        KitTest::TearDown();
    }

    // Pairs letter i with cell i, so a test can pass at most four letters, one for each cell the
    // fixture made.
    std::vector<OpponentMoveAnimationData> Moves(std::vector<std::string> letters) {
        std::vector<OpponentMoveAnimationData> moves;
        for (std::size_t i = 0; i < letters.size(); ++i) moves.push_back({cells[i], letters[i]});
        return moves;
    }

    // Counts the plays still running. Within a test the number just grows, so a test with several
    // moves compares it with the count taken before each.
    static int Sounds() { return soundengine::PlaybackController::GetPlayingSounds("BotPlacement"); }

    std::vector<game::OpponentLetterView*> Tiles() const {
        // The true argument includes inactive objects, so tiles resting in the pool are found too.
        return canvas->GetComponentsInChildren<game::OpponentLetterView>(true);
    }

    engine::GameObject* canvas = nullptr;
    game::OpponentView* view = nullptr;
    Runner* runner = nullptr;
    std::vector<engine::RectTransform*> cells;
    std::shared_ptr<game::SoundEngineContext> sound;
};

TEST_F(OpponentViewTest, TilesLeaveApartSoundOnTheWayAndFadeTogether) {
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        // The start time of the last tile, with 0.4 seconds between starts: 0 for one tile and 0.8
        // for three. For three tiles the flights then end at 1.4, the hide starts at 1.5 and the
        // routine is over at about 1.8.
        const float last = 0.4f * static_cast<float>(n - 1);
        std::vector<std::string> letters = {"4", "7", "9"};
        letters.resize(static_cast<std::size_t>(n));
        float hideStart = -1;
        float elapsed = 0;
        const int soundsBefore = Sounds();
        // The callback runs inside a frame, before elapsed is advanced, so hideStart holds the
        // time at which that frame began. The tolerance further down has room for this.
        runner->Run(view->ProcessMoveRoutine(Moves(letters), [&] { hideStart = elapsed; }));

        // A value of -1 means the tile has not been seen in its cell yet, so each start is
        // recorded once. The sounds list grows by one entry for each new play.
        std::vector<float> left(static_cast<std::size_t>(n), -1), sounded;
        while (runner->handle.IsRunning() && elapsed < 5) {
            for (std::size_t i = 0; i < left.size(); ++i) {
                // A tile counts as having left when it appears under its target cell, because it
                // changes parent at the start of its flight. Its letter must be set by then.
                auto* tile = cells[i]->gameObject()->GetComponentInChildren<game::OpponentLetterView>();
                if (left[i] < 0 && tile) {
                    left[i] = elapsed;
                    EXPECT_EQ(tile->_letterText->text(), letters[i]);
                }
            }
            while (static_cast<int>(sounded.size()) < Sounds() - soundsBefore) sounded.push_back(elapsed);
            // Every flight lands on its cell's centre and shows fully before the hide.
            if (std::abs(elapsed - (last + 0.6f)) < kFrame / 2)
                for (std::size_t i = 0; i < left.size(); ++i) {
                    auto* tile = cells[i]->gameObject()->GetComponentInChildren<game::OpponentLetterView>();
                    ASSERT_NE(tile, nullptr);
                    EXPECT_NEAR(tile->_rectTransform->anchoredPosition().x, 0, 0.01f);
                    EXPECT_NEAR(tile->_rectTransform->anchoredPosition().y, 0, 0.01f);
                    EXPECT_NEAR(tile->_canvasGroup->alpha(), 1, 0.001f);
                    EXPECT_NEAR(tile->transform()->localScale().x, 1, 0.001f);
                }
            engine::Engine::Frame(kFrame);
            elapsed += kFrame;
        }
        // Has to hold before the loop below reads sounded[i] for every tile, so it stops the test
        // instead of just noting a failure.
        ASSERT_EQ(sounded.size(), left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            EXPECT_NEAR(left[i], 0.4f * static_cast<float>(i), 0.015f) << "tile " << i;
            EXPECT_NEAR(sounded[i], 0.4f * static_cast<float>(i) + 0.25f, 0.025f) << "tile " << i;
        }
        EXPECT_NEAR(hideStart, last + 0.7f, 0.035f);
        // Each join of the started flights and fades resolves in the frame after they end.
        EXPECT_NEAR(elapsed, last + 1.0f, 0.07f);
        for (game::OpponentLetterView* tile : Tiles()) {
            EXPECT_FALSE(tile->gameObject()->activeSelf()) << "every tile went back to the pool";
            EXPECT_EQ(tile->gameObject()->parent(), view->_opponentLettersPool->gameObject());
        }
    }
    // Pooled and active tiles together still number five after moves of one and three letters, so
    // neither move had to create another.
    EXPECT_EQ(Tiles().size(), 5u) << "the pool's own tiles served both moves";
}

TEST_F(OpponentViewTest, AnEmptyMoveWaitsAndStartsTheHide) {
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback);
        int hides = 0;
        float elapsed = 0;
        // The callback is wrapped in std::function explicitly so that both branches of the
        // conditional share a type. With no tiles to fly, the routine still takes about 0.3
        // seconds, and a null callback is allowed.
        runner->Run(view->ProcessMoveRoutine({}, withCallback ? std::function<void()>([&] { ++hides; }) : nullptr));
        while (runner->handle.IsRunning() && elapsed < 2) {
            engine::Engine::Frame(kFrame);
            elapsed += kFrame;
        }
        EXPECT_EQ(hides, withCallback ? 1 : 0);
        EXPECT_NEAR(elapsed, 0.3f, 0.025f);
    }
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(OpponentViewTest, APooledTileStartsTheNextMoveClearedAtItsDefaultPlace) {
    runner->Run(view->ProcessMoveRoutine(Moves({"1", "2"}), nullptr));
    // Two tiles need about 1.4 seconds, 0.4 for the second start and 1.0 after it, so 2 seconds
    // finish the move and bring its tiles back to the pool.
    Advance(2);
    ASSERT_FALSE(runner->handle.IsRunning());
    runner->Run(view->ProcessMoveRoutine(Moves({"5", "6", "8"}), nullptr));
    Step();
    // The tiles still waiting for their turn.
    int waiting = 0;
    for (game::OpponentLetterView* tile : Tiles()) {
        // Skips tiles resting in the pool and the first tile, which has already moved to its cell.
        // Of three letters that leaves two, still invisible and without text, since a tile gets
        // its letter when its turn comes.
        if (!tile->gameObject()->activeSelf() || tile->gameObject()->parent() != view->_lettersContainer->gameObject())
            continue;
        ++waiting;
        EXPECT_EQ(tile->_canvasGroup->alpha(), 0);
        EXPECT_EQ(tile->transform()->localScale().x, 0);
        EXPECT_EQ(tile->_letterText->text(), "");
        EXPECT_EQ(tile->DefaultParent(), view->_opponentLettersPool->gameObject());
    }
    EXPECT_EQ(waiting, 2);
}

TEST_F(OpponentViewTest, LettersAreUpperCasedAndNumbersShownUnchanged) {
    struct Case {
        std::string given, shown;
    };
    for (const Case& c : {Case{"7", "7"}, Case{"12", "12"}, Case{"a", "A"}, Case{"x9", "X9"}}) {
        runner->Run(view->ProcessMoveRoutine(Moves({c.given}), nullptr));
        Advance(0.2f);
        auto* tile = cells[0]->gameObject()->GetComponentInChildren<game::OpponentLetterView>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->_letterText->text(), c.shown);
        // With the 0.2 seconds above this makes 1.2, longer than the roughly 1.0 a single tile
        // needs, so the next case starts with an empty cell.
        Advance(1);
    }
}

// A window torn down in mid-move takes its cells and the view with it; the move just ends.
TEST_F(OpponentViewTest, CellsOrTheViewDestroyedInMidMoveEndTheMoveQuietly) {
    runner->Run(view->ProcessMoveRoutine(Moves({"3", "4", "5"}), nullptr));
    Advance(0.2f);
    // The third tile would start at 0.8 seconds, so at 0.2 its cell disappears before it leaves.
    // The first two sound at about 0.25 and 0.65, which gives the two plays expected below. Later
    // moves in this test use at most two letters and so stay off this cell.
    engine::Destroy(cells[2]->gameObject());
    Advance(1.5f);
    EXPECT_FALSE(runner->handle.IsRunning());
    EXPECT_EQ(Sounds(), 2) << "the tile with no cell left stayed home";

    // The handle is taken while the view exists and is used again after the view is gone. The
    // routine runs on the Runner's object, so it has to notice the loss and end by itself.
    auto handle = view->ForMatch();
    runner->Run(handle->ProcessMoveRoutine(Moves({"3", "4"}), nullptr));
    Advance(0.5f);
    engine::Destroy(view->gameObject());
    Advance(1.5f);
    EXPECT_FALSE(runner->handle.IsRunning());
    // No frame is stepped between this start and the check, so the routine must finish within its
    // very first run.
    runner->Run(handle->ProcessMoveRoutine(Moves({"3"}), nullptr));
    EXPECT_FALSE(runner->handle.IsRunning()) << "a gone view shows nothing";
}

}  // namespace
}  // namespace gametest
