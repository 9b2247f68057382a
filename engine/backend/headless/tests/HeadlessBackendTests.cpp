/*
 * Checks how queued input looks to game code frame by frame, and how a backend's lifetime and a
 * quit request govern the loop. A probe component writes one journal line per Update, and the
 * tests compare these lines whole. The fixture spends frame 1 on starting the probe, so expected
 * lines begin at frame 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Writes what the input reads in each Update, as game code would see it.
class InputProbe : public Component {
public:
    explicit InputProbe(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    // Joins frame number, button and key states, pointer and touch count, as in "2: down held
    // @100,200 touches 1". Coordinates are cut to whole pixels.
    void Update() override {
        std::string line = std::to_string(Time::frameCount()) + ":";
        if (Input::GetMouseButtonDown(0)) line += " down";
        if (Input::GetMouseButton(0)) line += " held";
        if (Input::GetMouseButtonUp(0)) line += " up";
        if (Input::GetKeyDown(Key::Escape)) line += " escape";
        if (Input::GetKeyDown(Key::Space)) line += " space";
        const Vector2 p = Input::mousePosition();
        line += " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        line += " touches " + std::to_string(Input::touchCount());
        journal_.push_back(line);
    }

private:
    std::vector<std::string>& journal_;
};

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameObject::Create("probe")->AddComponent<InputProbe>(journal);
        backend.Step();  // the probe starts
        journal.clear();
    }
    void TearDown() override {
        Engine::Reset();
        // Run takes no step while a quit request stands, so a leftover one would leave later tests
        // without frames.
        Application::ResetQuitRequest();
    }

    std::vector<std::string> journal;
    HeadlessBackend backend;
};

TEST_F(HeadlessBackendTest, ClickPressesThisFrameAndReleasesTheNext) {
    backend.Click(100, 200);
    // One click spans two frames: pressed in 2, released in 3, with 4 showing that nothing
    // lingers.
    backend.Run(3);
    EXPECT_THAT(journal,
                ElementsAre("2: down held @100,200 touches 1", "3: up @100,200 touches 0", "4: @100,200 touches 0"));
}

TEST_F(HeadlessBackendTest, DragReportsPositionsAndTheHeldState) {
    backend.PointerDown(10, 10);
    backend.Step();
    backend.PointerMove(50, 60);
    backend.Step();
    backend.PointerUp(70, 80);
    backend.Step();
    EXPECT_THAT(journal,
                ElementsAre("2: down held @10,10 touches 1", "3: held @50,60 touches 1", "4: up @70,80 touches 0"));
}

TEST_F(HeadlessBackendTest, KeysAreDownForOneFrame) {
    backend.KeyDown(Key::Escape);
    backend.KeyDown(Key::Space);
    backend.Step();
    backend.Step();
    EXPECT_THAT(journal, ElementsAre("2: escape space @0,0 touches 0", "3: @0,0 touches 0"));
}

TEST_F(HeadlessBackendTest, LoopRunsWhileTheBackendLivesAndStopsOnQuit) {
    EXPECT_TRUE(Engine::IsRunning());
    Engine::AddPhaseHook(Phase::Update, [] {
        if (Time::frameCount() == 4) Application::Quit();
    });
    // Frame 1 ran in SetUp, so frames 2, 3 and 4 run here. The frame that asks to quit is finished
    // and counted.
    EXPECT_EQ(backend.Run(10), 3);
    EXPECT_EQ(Time::frameCount(), 4);
    { HeadlessBackend second; }
    // The second backend's destructor called SetRunning(false), yet the fixture's backend still
    // lives, so the running state has to survive nested backends.
    EXPECT_TRUE(Engine::IsRunning());
}

// Uses no fixture, since the fixture's own backend would keep the loop running after the inner one
// is gone.
TEST(HeadlessBackendLifetimeTest, LoopStopsRunningWithTheBackend) {
    {
        HeadlessBackend backend;
        EXPECT_TRUE(Engine::IsRunning());
    }
    EXPECT_FALSE(Engine::IsRunning());
}

}  // namespace
}  // namespace engine
