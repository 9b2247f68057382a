#include "modules/core/Threading/RoutineManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/QLateUpdater.hpp"
#include "modules/core/Threading/QUpdater.hpp"
#include "modules/core/Threading/RoutineManagerException.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using RoutineManagerTest = testing::EngineFixture;

engine::Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

// The three kept hosts share one life: none without a frame loop, made on first use under their
// own name, kept across scene loads, and made again once the engine has destroyed them.
struct HostCase {
    const char* name;
    std::function<engine::Component*()> instance;
};

class KeptHostTest : public testing::EngineFixture, public ::testing::WithParamInterface<HostCase> {};

TEST_P(KeptHostTest, IsMadeOnFirstUseKeptAcrossLoadsAndRemadeAfterDestruction) {
    const HostCase& host = GetParam();

    engine::Engine::SetRunning(false);
    EXPECT_EQ(host.instance(), nullptr) << "no frame loop, no host";
    EXPECT_EQ(engine::GameObject::Find(host.name), nullptr);
    engine::Engine::SetRunning(true);

    engine::Component* first = host.instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.instance(), first);
    EXPECT_EQ(first->gameObject()->name(), host.name);

    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::Register("B", [] {});
    engine::SceneManager::LoadScene("A");
    Step();
    engine::SceneManager::LoadScene("B");
    Step();
    EXPECT_EQ(host.instance(), first) << "kept across scene loads";

    engine::Ref<engine::Component> old(first);
    engine::Destroy(first->gameObject());
    Step();
    ASSERT_FALSE(old);
    engine::Component* second = host.instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(engine::GameObject::Find(host.name), second->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, KeptHostTest,
    ::testing::Values(
        HostCase{"RoutineManager", [] { return static_cast<engine::Component*>(RoutineManager::Instance()); }},
        HostCase{"QUpdater", [] { return static_cast<engine::Component*>(QUpdater::Instance()); }},
        HostCase{"QLateUpdater", [] { return static_cast<engine::Component*>(QLateUpdater::Instance()); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RoutineManagerTest, RoutinesStartAtOnceSurviveSceneLoadsAndStopOnRequest) {
    int frames = 0;
    RoutineManager* host = RoutineManager::Instance();
    engine::RoutineHandle handle = host->StartCor(CountFrames(&frames));
    EXPECT_EQ(frames, 1) << "the first step runs inside StartCor";
    EXPECT_TRUE(handle.IsRunning());

    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::LoadScene("A");
    Step(3);
    EXPECT_EQ(frames, 4);

    host->StopCor(handle);
    EXPECT_FALSE(handle.IsRunning());
    Step(2);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineManagerTest, ARecreatedHostRunsNewRoutines) {
    engine::Destroy(RoutineManager::Instance()->gameObject());
    Step();
    int frames = 0;
    engine::RoutineHandle handle = RoutineManager::Instance()->StartCor(CountFrames(&frames));
    Step(2);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(frames, 3);
}

TEST(RoutineManagerExceptionTest, KeepsItsMessageAndInnerError) {
    EXPECT_EQ(RoutineManagerException().Message(), "");
    EXPECT_EQ(RoutineManagerException("lost").Message(), "lost");
    RoutineManagerException wrapped("outer", std::make_exception_ptr(base::InvalidOperationException("inner")));
    EXPECT_EQ(wrapped.Message(), "outer");
    EXPECT_THROW(std::rethrow_exception(wrapped.InnerException()), base::InvalidOperationException);
    EXPECT_THROW(throw wrapped, base::Exception);
}

}  // namespace
}  // namespace core
