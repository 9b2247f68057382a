/*
 * Checks the device utilities by putting scripted answers in place of the native methods and
 * comparing the logged calls and returned values with what is expected. The fixture scripts the
 * answers, creates and initializes the facade, then empties the log, so a test starts with its own
 * calls. Two tests go around the facade: one gives a fake device to the older language helpers,
 * the other sends messages from a second thread straight to an Android implementation and steps a
 * frame to see the events.
 */
#include <gtest/gtest.h>

#include "engine/android/DesktopHost.hpp"
#include "engine/core/Screen.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/wrappers/ZellUtils/ZellUtils.hpp"
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using engine::android::JavaArgs;
using engine::android::JavaHosts;
using engine::android::JavaValue;

// Stands for the native classes the device utilities call: every call is noted as
// "Class.method(args)" and answered with the scripted value, in place of the desktop host's own
// member.
class CallLog {
    // Shared with the lambdas installed on the hosts, so the list stays alive for as long as a
    // host can still run one of them.
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();

public:
    // Bound to the list above, which must therefore be declared first: members are initialized in
    // declaration order.
    std::vector<std::string>& calls = *calls_;

    // The languages test scripts the same method once per case and relies on the latest answer
    // taking over. The value is captured by copy, so repeated calls get the same answer.
    void Answer(AndroidModule module, const std::string& method, JavaValue value) {
        auto host = Host(module);
        host->DefineMethod(method, [calls = calls_, module, method, value](JavaArgs args) {
            std::string call = std::string(ToString(module)) + "." + method + "(";
            // Arguments are joined by a comma without a space: 3 and true would be noted as
            // "Class.method(3,true)".
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i) call += ",";
                const JavaValue& arg = args[i];
                switch (arg.GetKind()) {
                    case JavaValue::Kind::Bool: call += arg.As<bool>() ? "true" : "false"; break;
                    case JavaValue::Kind::Int: call += std::to_string(arg.As<std::int32_t>()); break;
                    case JavaValue::Kind::String: call += arg.As<std::string>(); break;
                    // Another kind of argument is noted as a question mark, so it shows as a
                    // difference in the compared text.
                    default: call += "?"; break;
                }
            }
            // Noted in the order the calls arrive, which the tests compare. The list has no lock,
            // so scripted methods must not run on two threads at once.
            calls->push_back(call + ")");
            return value;
        });
    }

private:
    static std::shared_ptr<engine::android::DesktopHost> Host(AndroidModule module) {
        return engine::android::DesktopMessaging::Host(AndroidInvoker::GetNativeClassName(module));
    }
};

// Holds one initialized facade over scripted native classes; a test can script further methods
// itself, as the languages test does.
class UtilsTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        // Must come first: it resets the Java hosts, and answers scripted before that would be
        // lost with them.
        WrappersFixture::SetUp();
        for (const char* method : {"SetStatusBarStyle", "RequestNotificationPermission"})
            log.Answer(AndroidModule::ZellUtils, method, JavaValue());
        for (const char* method : {"ShowStatusBar", "HideStatusBar"})
            log.Answer(AndroidModule::EnginePlugin, method, JavaValue());
        log.Answer(AndroidModule::Rate, "RateInit", JavaValue());
        log.Answer(AndroidModule::Rate, "RateDialogShow", JavaValue(true));
        log.Answer(AndroidModule::Ads, "SetAppScreen", JavaValue());
        log.Answer(AndroidModule::Ads, "GetLastAnrTimeInterval", JavaValue(std::int64_t{42}));
        log.Answer(AndroidModule::Stability, "GetAvailableDiskMemoryBytes", JavaValue(std::int64_t{1234}));
        log.Answer(AndroidModule::EnginePlugin, "isStreamMute", JavaValue(true));
        log.Answer(AndroidModule::EnginePlugin, "getStreamVolume", JavaValue(std::int32_t{7}));
        utils = ZellUtils::Create();
        utils->Initialize();
        // Drops whatever creation and initialization logged, so the expected lists need not
        // mention it.
        log.calls.clear();
    }

    // The log and the facade go with the fixture object, which is after TearDown has reset the
    // context and the hosts.
    CallLog log;
    std::shared_ptr<ZellUtils> utils;
};

TEST_F(UtilsTest, TheFacadeStartsItsImplementationAndForwardsItsCalls) {
    EXPECT_TRUE(utils->IsInitialized());
    // The same object has to be found under the interface and under the concrete type.
    EXPECT_EQ(WrapperContext::GetInstance<IZellUtils>(), utils);
    EXPECT_EQ(WrapperContext::GetInstance<ZellUtils>(), utils);

    // The true is the scripted answer; the delay travels as a JSON text, as the first logged call
    // shows.
    EXPECT_TRUE(utils->ShowRateDialog(1500));
    // With true the name reaches the native side in lower case, "main_menu"; with false it is
    // passed on as written.
    utils->SetActiveScreenToModule("Main_Menu", true);
    utils->SetActiveScreenToModule("Main_Menu", false);
    EXPECT_EQ(utils->SecondsFromLastAnr(), 42);
    EXPECT_EQ(utils->GetAvailableDiskMemoryBytes(), 1234);
    // Capacity and available memory end in the same native call, so both give 1234 and the log
    // holds that call twice.
    EXPECT_EQ(utils->GetAvailableDiskCapacityBytes(), 1234);
    EXPECT_TRUE(utils->IsStreamMute(3));
    EXPECT_EQ(utils->GetStreamVolume(3), 7);
    // Compares the whole log, so an extra, missing or reordered call fails as well as a wrong
    // argument.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "Rate.RateDialogShow({\"show_delay_ms\":1500})",
                             "Ads.SetAppScreen(main_menu)",
                             "Ads.SetAppScreen(Main_Menu)",
                             "Ads.GetLastAnrTimeInterval()",
                             "Stability.GetAvailableDiskMemoryBytes()",
                             "Stability.GetAvailableDiskMemoryBytes()",
                             "EnginePlugin.isStreamMute(3)",
                             "EnginePlugin.getStreamVolume(3)",
                         }));

    // What this platform answers without asking the native side.
    EXPECT_FALSE(utils->IsHapticSupported());
    EXPECT_EQ(utils->SecondsFromLastFreezing(), -1);
    EXPECT_EQ(utils->GetAdjustId(), "");
    EXPECT_EQ(utils->GetScreenSizePoints(), std::make_pair(engine::Screen::width(), engine::Screen::height()));
    try {
        (void)utils->GetRemoteNotificationsToken();
        ADD_FAILURE() << "no error";
    } catch (const base::NotImplementedException& error) {
        // The message carries the method's name, so renaming the method changes this text too.
        EXPECT_EQ(error.Message(), "Method GetRemoteNotificationsToken is not implemented for current platform.");
    }
    // Still the eight calls compared above: the answers since then went through no scripted
    // method.
    EXPECT_EQ(log.calls.size(), 8u);
}

TEST_F(UtilsTest, TheStatusBarStyleIsKeptAndAppliedAgainWhenShown) {
    // One action with the native calls it must cause and the style the facade must report
    // afterwards.
    struct Step {
        std::function<void()> act;
        std::vector<std::string> calls;
        StatusBarStyle style;
    };
    // The steps share one facade, so their order matters. Default after Light makes no call and
    // leaves Light in place; showing the bar after Dark sends false again, because the kept style
    // is applied anew.
    const Step steps[] = {
        {[&] { utils->SetStatusBar(StatusBarStyle::Light); },
         {"ZellUtils.SetStatusBarStyle(true)"},
         StatusBarStyle::Light},
        {[&] { utils->SetStatusBar(StatusBarStyle::Default); }, {}, StatusBarStyle::Light},
        {[&] { utils->SetStatusBar(StatusBarStyle::Dark); },
         {"ZellUtils.SetStatusBarStyle(false)"},
         StatusBarStyle::Dark},
        {[&] { utils->ShowStatusBar(); },
         {"EnginePlugin.ShowStatusBar()", "ZellUtils.SetStatusBarStyle(false)"},
         StatusBarStyle::Dark},
        {[&] { utils->HideStatusBar(); }, {"EnginePlugin.HideStatusBar()"}, StatusBarStyle::Dark},
    };
    for (const Step& step : steps) {
        log.calls.clear();
        step.act();
        EXPECT_EQ(log.calls, step.calls);
        EXPECT_EQ(utils->StatusBar(), step.style);
    }
    // The last of the two visibility calls was the hide.
    EXPECT_FALSE(utils->IsStatusBarShowLastInvoke());
}

TEST_F(UtilsTest, PreferredLanguagesAreReadAndBadAnswersGiveNone) {
    // A native answer, the languages it must give and whether it must add a handled-exception
    // report.
    struct Case {
        const char* name;
        std::string answer;
        std::vector<Language> expected;
        bool reported;
    };
    // A key left out gives no value, while an empty text stays an empty text: "zh" has no country,
    // "en" has an empty variant. A missing list is a valid answer without languages and goes
    // unreported. The oversized text is well-formed JSON with an empty list, and its padding alone
    // fills the limit, so its size is what gets it refused.
    const Case cases[] = {
        {"two languages",
         R"({"Languages":[{"Code":"en","Country":"US","Variant":"","Script":""},{"Code":"zh","Script":"Hant"}]})",
         {Language{"en", "US", "", ""}, Language{"zh", std::nullopt, std::nullopt, "Hant"}},
         false},
        {"no list", "{}", {}, false},
        {"not json", "en_US", {}, true},
        {"list of another kind", R"({"Languages":"en"})", {}, true},
        {"too large",
         R"({"Languages":[],"pad":")" + std::string(ZellUtilsAndroid::MaxNativeText, ' ') + "\"}",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Answer(AndroidModule::ZellUtils, "GetPreferredLanguages", JavaValue(c.answer));
        // Reports pile up over the cases of this test, so each case is measured against the count
        // before it.
        const auto before = Reports().size();
        EXPECT_EQ(utils->GetDevicePreferredLanguages(), c.expected);
        // An assertion that ends the test, since the next line reads the last report and needs one
        // to exist.
        ASSERT_EQ(Reports().size(), before + (c.reported ? 1 : 0));
        if (c.reported) { EXPECT_EQ(Reports().back().reason, "parse_error"); }
    }
}

TEST_F(UtilsTest, TheOlderLanguageFormsAlwaysWriteBothSeparators) {
    testing::FakeZellUtils device({Language{"en", "US", std::nullopt, ""}, Language{"zh", "TW", "", "Hant"}});
    EXPECT_EQ(device.GetDevicePreferredLanguages()[0].ToString(), "en_US");
    EXPECT_EQ(device.GetDevicePreferredLanguages()[1].ToString(), "zh_TW_Hant");
    // ToString leaves out absent or empty parts, giving "en_US"; the older form keeps the
    // separator before an empty script, giving "en_US_".
    EXPECT_EQ(ZellUtilsObsoleteExtensions::GetPreferredLanguages(device),
              (std::vector<std::string>{"en_US_", "zh_TW_Hant"}));
    // The code is taken from the first language in the list.
    EXPECT_EQ(ZellUtilsObsoleteExtensions::GetLocalizationCode(device), "en_US_");
    device.SetLanguages({});
    EXPECT_EQ(ZellUtilsObsoleteExtensions::GetLocalizationCode(device), "") << "no language, no code";
}

TEST_F(UtilsTest, RateAndPermissionAnswersReachTheirEventsOnTheMainThreadOnly) {
    // A separate object that is never initialized here: handling messages must work without that.
    auto impl = std::make_shared<ZellUtilsAndroid>();
    std::vector<RateDialogState> states;
    std::vector<bool> permissions;
    impl->RateDialogStateChanged.Add([&](RateDialogState state) { states.push_back(state); });
    impl->RequestForNotificationsResult.Add([&](bool granted) { permissions.push_back(granted); });

    // Of the state messages, "shown" and "closed" get through; "Shown" fails on its case, 3 on its
    // kind and "not json" on parsing. The camera permission is ignored, and for notifications a
    // result that is not a boolean, "yes", counts as refused. An unknown message name raises
    // nothing, even with a readable state.
    const std::pair<const char*, const char*> messages[] = {
        {"QRDialogStateChanged", R"({"state":"shown"})"},
        {"QRDialogStateChanged", R"({"state":"Shown"})"},
        {"QRDialogStateChanged", R"({"state":3})"},
        {"QRDialogStateChanged", "not json"},
        {"QRDialogStateChanged", R"({"state":"closed"})"},
        {"QPermissionRequestResult", R"({"permission":"android.permission.CAMERA","result":true})"},
        {"QPermissionRequestResult", R"({"permission":"android.permission.POST_NOTIFICATIONS","result":true})"},
        {"QPermissionRequestResult", R"({"permission":"android.permission.POST_NOTIFICATIONS","result":"yes"})"},
        {"QSomethingElse", R"({"state":"rated"})"},
    };
    std::thread native([&] {
        for (const auto& [name, data] : messages) impl->OnMessage(name, data);
    });
    // Joined before the checks, so all messages have been handed over and the lists are not read
    // while that thread runs.
    native.join();
    EXPECT_TRUE(states.empty()) << "nothing before the main thread drains its queue";
    EXPECT_TRUE(permissions.empty());
    // One frame drains the main-thread queue and raises the events in the order the messages came.
    Step();
    EXPECT_EQ(states, (std::vector<RateDialogState>{RateDialogState::shown, RateDialogState::closed}));
    EXPECT_EQ(permissions, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace wrappers
