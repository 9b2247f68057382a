/*
 * Starts four platform services through a real project context and checks the order in which they
 * finish, the number of frames they need and that an analytics event then reaches the profile's
 * file. The context is built from a registered template, so it reports back through a static
 * pointer to the fixture's list. Each frame is stepped only after the plugins' threads have gone
 * idle.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/ZellAppController.hpp"
#include "modules/wrappers/ZellUtils/ZellUtils.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

// The platform services as the app's project context binds them, noting the order in which
// they finish starting.
class PlatformProjectContext : public core::ProjectContext {
public:
    // Static because the context is created inside the template and the test has no instance to
    // hand a list to. While it is null the handlers record nothing.
    static inline std::vector<std::string>* started = nullptr;

protected:
    // The services are created and bound as app, ab, config, utils, but the test expects utils,
    // app controller, config, ab. The start order therefore can't be a copy of the binding order.
    // The handlers are attached before binding so that no Initialized event is missed.
    void InitContainer() override {
        auto app = ZellAppController::Create();
        auto ab = ZellAbController::Create();
        auto config = ZellConfig::Create();
        auto utils = ZellUtils::Create();
        Note(*app, "app controller");
        Note(*ab, "ab");
        Note(*config, "config");
        Note(*utils, "utils");
        BindWithImplementation<IZellAppController>(app);
        BindWithImplementation<IZellAbController>(ab);
        BindWithImplementation<IConfigController>(config);
        BindWithImplementation<IZellUtils>(utils);
    }

private:
    static void Note(core::IQInitialize& service, std::string name) {
        // The name is captured by value since the handler runs long after Note has returned.
        service.Initialized.Add([name](core::IQInitialize&) {
            if (started) started->push_back(name);
        });
    }
};

class StartupTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        QuorvantaAnalytics::SetImplementation(nullptr);  // the platform's: the analytics plugin
        engine::android::DesktopJsonLines::Install(profile_);
        PlatformProjectContext::started = &started;
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<PlatformProjectContext>();
            return object;
        });
    }
    // The static pointer is cleared because the list it points at is a member of this fixture and
    // dies with it.
    void TearDown() override {
        engine::android::DesktopJsonLines::Install({});
        core::ProjectContext::ResetForTests();
        PlatformProjectContext::started = nullptr;
        WrappersFixture::TearDown();
    }

    // Frames until `done`, letting the plugins' threads answer in between; how many it took.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            // Waiting first means the answers are already queued when the frame runs, so the frame
            // count does not depend on thread timing.
            EXPECT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
            Step();
            if (done()) return frame;
        }
        // One more than the limit stands for never: with a limit of 10 the caller gets 11, which
        // also fails its check for at most 5 frames.
        return limit + 1;
    }

    std::vector<std::string> started;
};

TEST_F(StartupTest, ThePlatformServicesStartInTheirDependencyOrderWithinAFewFrames) {
    core::ProjectContext::InitializeStatic();
    const auto config = core::ProjectContext::GetInstance<IConfigController>();
    const auto ab = core::ProjectContext::GetInstance<IZellAbController>();
    ASSERT_TRUE(config && ab);
    const int frames = StepUntil([&] { return started.size() == 4; }, 10);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(started, (std::vector<std::string>{"utils", "app controller", "config", "ab"}));

    // The shipped configuration names this version: no wait for the time-out.
    EXPECT_TRUE(config->IsConfigLoaded());
    EXPECT_EQ(config->GetConfigValue<std::string>("config_app_version", ""), engine::Application::Version());
    EXPECT_TRUE(ab->ActualGroups().empty());
    EXPECT_GE(core::ProjectContext::GetInstance<IZellAppController>()->SessionNumber(), 1);

    QuorvantaAnalytics::Create("startup_test").AddParam("frames", frames).Send(false, "StartupTest");
    std::ifstream in(profile_ / "analytics.jsonl");
    std::string line, last;
    // Starting the services may write lines of its own, so only the last non-empty line is taken
    // as the event just sent.
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    // With exceptions off, broken text gives a discarded value, and the assertion below can then
    // print the line that failed.
    const auto event = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(event.is_object()) << last;
    EXPECT_NE(last.find("startup_test"), std::string::npos) << "a sent event is a line of the profile's analytics";
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace wrappers
