/*
 * Creates a whole UI root from registered window templates and checks which copy of a window
 * opens. RegisterWindow files a phone builder and a tablet builder in the scene settings,
 * UiRoot::Create takes those settings with a device provider, and the name of the opened view
 * tells which builder ran. The other tests read the phone and tablet lists directly after a failed
 * or repeated registration. Settings are passed by pointer, so they are filled first and declared
 * before the root that uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

class GreetingView : public AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class Greeting : public AbstractWindowController<GreetingView> {
public:
    std::string ScreenId() const override { return "greeting"; }

protected:
    void OnSubscribe() override {}
};

// A builder that names its copy after the device class it was made for.
engine::Resources::TemplateBuilder Builds(std::string name) {
    // Captures the name by value, because the builder runs after Builds has returned.
    return [name] {
        auto* root = engine::GameObject::Create(name);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<GreetingView>();
        return root;
    };
}

class UiRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        engine::Engine::Reset();
        core::ScreenUtils::ResetForTests();
    }
};

TEST_F(UiRootTest, ANewWindowOpensOnPhoneAndTabletWithOneRegistrationAndTheRoot) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        // Clears the first pass's root, windows and event system, so the tablet pass cannot
        // succeed on what the phone pass left.
        engine::Engine::Reset();
        UiSceneSettings settings;
        RegisterWindow<GreetingView>(settings, {Builds("phone copy"), Builds("tablet copy")});
        auto device = std::make_shared<FixedDevice>();
        device->tablet = tablet;
        const UiRoot root = UiRoot::Create({.referenceResolution = {360, 640}, .device = device, .settings = {&settings}});

        IWindowController* window = root.Manager()->Open<Greeting>(false);
        engine::Engine::Frame(1.0f / 60.0f);

        // Stops the test here on null, since the checks below dereference the window.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(root.Manager()->GetTop(), window);
        EXPECT_EQ(window->GetView()->name(), tablet ? "tablet copy" : "phone copy");
        EXPECT_EQ(window->GetView()->parent(), root.Object());
        EXPECT_FLOAT_EQ(root.Scaler()->referenceResolution().x, 360);
        EXPECT_NE(engine::EventSystem::current(), nullptr);
        // The back key reaches the manager through the root's listener.
        EXPECT_TRUE(static_cast<bool>(root.BackListener()->BackClick()));
    }
}

TEST_F(UiRootTest, AWindowMissingATemplateForOneDeviceClassFailsAtRegistrationNamingIt) {
    UiSceneSettings settings;
    // Catches by hand instead of using EXPECT_THROW because the message matters: it has to name
    // both the view and the device class that lacks a builder.
    try {
        RegisterWindow<GreetingView>(settings, {Builds("phone copy"), nullptr});
        FAIL() << "registration went through";
    } catch (const base::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("GreetingView has no tablet template"), std::string::npos)
            << error.what();
    }
    // The same with the phone builder missing. Each failed call had one usable builder, so the
    // empty lists below show that a valid half is not kept either.
    EXPECT_THROW(RegisterWindow<GreetingView>(settings, {nullptr, Builds("tablet copy")}), base::ArgumentException);
    // Nothing half-registered is left behind.
    EXPECT_TRUE(settings.Phone().Windows.empty());
    EXPECT_TRUE(settings.Tablet().Windows.empty());
}

TEST_F(UiRootTest, RegisteringAgainReplacesTheEntriesInsteadOfAddingCopies) {
    UiSceneSettings settings;
    RegisterWindow<GreetingView>(settings, {Builds("first"), Builds("first tablet")});
    RegisterWindow<GreetingView>(settings, {Builds("second"), Builds("second tablet")});
    // The size is asserted before element 0 is read. Two registrations of one view type leave one
    // entry per list.
    ASSERT_EQ(settings.Phone().Windows.size(), 1u);
    ASSERT_EQ(settings.Tablet().Windows.size(), 1u);
    // The entry names come from the view type, with a suffix for the tablet, and do not depend on
    // what the builders call their objects.
    EXPECT_EQ(settings.Phone().Windows[0].name, "GreetingView");
    EXPECT_EQ(settings.Tablet().Windows[0].name, "GreetingView-tablet");

    const UiRoot root = UiRoot::Create({.device = std::make_shared<FixedDevice>(), .settings = {&settings}});
    // FixedDevice reports a phone unless told otherwise, so the phone builder of the second
    // registration has to be the one that runs.
    EXPECT_EQ(root.Manager()->Open<Greeting>(false)->GetView()->name(), "second");
}

}  // namespace
}  // namespace ui::testing
