/*
 * Checks the static device queries against the desktop's settings and against answers planted in
 * the Java hosts. Settings changes and planted answers take effect on the next query, so each test
 * walks through several states in one run. Bad launch parameters must end in an empty result plus
 * one report, and a debug flag that can't be read must end in false.
 */
#include <gtest/gtest.h>

#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/StaticUtils/ZellStaticUtils.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using engine::android::DesktopDevice;
using engine::android::JavaHost;
using engine::android::JavaHosts;
using engine::android::JavaValue;

class StaticUtilsTest : public testing::WrappersFixture {
protected:
    void TearDown() override {
        engine::Application::SetIdentifier(savedIdentifier);
        WrappersFixture::TearDown();
    }
    // Read when the fixture is constructed, which is before the test body changes the identifier.
    // TearDown puts it back because the application's identifier is shared by later tests.
    std::string savedIdentifier = engine::Application::Identifier();
};

TEST_F(StaticUtilsTest, TheDesktopAnswersAsAPhoneInItsDefaultState) {
    EXPECT_FALSE(ZellStaticUtils::IsDarkMode());
    EXPECT_EQ(ZellStaticUtils::GetLaunchParametersJson(), "{}");
    EXPECT_TRUE(ZellStaticUtils::GetLaunchParametersDictionary().empty());
    EXPECT_EQ(ZellStaticUtils::GetDeeplink(), "");
    EXPECT_FLOAT_EQ(ZellStaticUtils::GetDeviceScale(), 1.0f);

    // Starts from a copy of the current settings so that the fields not named here keep their
    // values.
    auto settings = DesktopDevice::CurrentSettings();
    settings.darkMode = true;
    settings.deeplink = "game://daily";
    settings.launchParameters = R"({"source":"push","n":2})";
    DesktopDevice::SetSettings(settings);
    EXPECT_TRUE(ZellStaticUtils::IsDarkMode());
    EXPECT_EQ(ZellStaticUtils::GetDeeplink(), "game://daily");
    ZellStaticUtils::ResetDeeplink();
    EXPECT_EQ(ZellStaticUtils::GetDeeplink(), "") << "the pending link is cleared";
    const auto parameters = ZellStaticUtils::GetLaunchParametersDictionary();
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.at("source"), "push");
    // The number stays a number in the dictionary and is not turned into text.
    EXPECT_EQ(parameters.at("n"), 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StaticUtilsTest, UnreadableLaunchParametersGiveNoneWithAReport) {
    const auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::ZellUtils);
    // The first answer is valid JSON but an array, the second is malformed. The third is a
    // well-formed object whose text is 8 characters over the limit, so only its length can be the
    // reason to refuse it.
    for (const std::string& answer :
         {std::string("[1]"), std::string("{broken"),
          "{\"k\":\"" + std::string(ZellStaticUtils::MaxLaunchParametersText, 'x') + "\"}"}) {
        host->SetAnswer("GetLaunchParameters", answer);
        // Counting anew in each round proves one report per bad answer, not just three in total.
        const auto before = Reports().size();
        EXPECT_TRUE(ZellStaticUtils::GetLaunchParametersDictionary().empty());
        ASSERT_EQ(Reports().size(), before + 1);
        EXPECT_EQ(Reports().back().reason, "parse_error");
    }
}

TEST_F(StaticUtilsTest, TheDebugFlagComesFromTheBuildConfigurationAndNeverFails) {
    engine::Application::SetIdentifier("com.example.duel");
    EXPECT_FALSE(ZellStaticUtils::IsDebugBuild()) << "no such class";
    // The class is looked up as the application identifier followed by ".BuildConfig". Registering
    // the host without a field first separates a missing class from a missing field.
    auto buildConfig = std::make_shared<JavaHost>("com.example.duel.BuildConfig");
    JavaHosts::Register("com.example.duel.BuildConfig", buildConfig);
    EXPECT_FALSE(ZellStaticUtils::IsDebugBuild()) << "no such field";
    buildConfig->DefineField("DEBUG", [] { return JavaValue(true); });
    EXPECT_TRUE(ZellStaticUtils::IsDebugBuild());
    EXPECT_TRUE(ZellStaticUtils::IsDebugModuleApi());
    // Defining the field again replaces the earlier getter. A text is not converted to a boolean,
    // so the flag reads false.
    buildConfig->DefineField("DEBUG", [] { return JavaValue("yes"); });
    EXPECT_FALSE(ZellStaticUtils::IsDebugBuild()) << "a field of another type";
    engine::Application::SetIdentifier("");
    EXPECT_FALSE(ZellStaticUtils::IsDebugBuild());
}

}  // namespace
}  // namespace wrappers
