#include <gtest/gtest.h>

#include <filesystem>

#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/Utils/ZellUtils.hpp"

namespace wrappers {
namespace {

TEST(ZellConfigTest, IntegerReadsFallBackToTheDefault) {
    ZellConfig config;
    EXPECT_FALSE(config.IsConfigLoaded());
    EXPECT_THROW(config.GetConfigValue<int>("k", 1), ZellInitializationException);
    config.SetConfigJson(R"({"n":3,"t":"12","bad":"x","f":1.5,"big":99999999999,"o":{}})");
    EXPECT_TRUE(config.IsConfigLoaded());
    struct Case {
        const char* key;
        int expected;
    };
    for (const Case c : {Case{"n", 3}, Case{"t", 12}, Case{"bad", 7}, Case{"f", 7}, Case{"big", 7}, Case{"o", 7},
                         Case{"missing", 7}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetConfigValue<int>(c.key, 7), c.expected);
    }
    config.SetConfigJson("not json");
    EXPECT_TRUE(config.IsConfigLoaded());
    EXPECT_EQ(config.GetConfigValue<int>("n", 7), 7);
}

TEST(ZellUtilsTest, FreeSpaceOfAFolderThatDoesNotExistYetIsItsDisks) {
    const auto temp = std::filesystem::temp_directory_path();
    ZellUtils existing(temp);
    ZellUtils missing(temp / "no-such-folder-here" / "deeper");
    const auto a = existing.GetAvailableDiskMemoryBytes();
    EXPECT_GT(a, 0);
    EXPECT_GT(missing.GetAvailableDiskMemoryBytes(), 0);
}

}  // namespace
}  // namespace wrappers

#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

TEST(AndroidInvokerTest, ModulesWithoutAJavaClassAreRefused) {
    EXPECT_EQ(AndroidInvoker::GetNativeClassName(AndroidModule::Analytics),
              "com.quorvanta.analytics.engine.AnalyticsPlugin");
    try {
        AndroidInvoker::GetNativeClassName(AndroidModule::EngineUtils);
        ADD_FAILURE() << "no error";
    } catch (const base::ArgumentOutOfRangeException& e) { EXPECT_EQ(e.ParamName(), "androidModule"); }
    try {
        AndroidInvoker::GetNativeClass(static_cast<AndroidModule>(19));
        ADD_FAILURE() << "no error";
    } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), "Wrong android module type: 19"); }
}

}  // namespace
}  // namespace wrappers
