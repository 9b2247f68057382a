/*
 * Feeds configuration texts to LocalStorageConfig::Parse and checks that a kept count comes back
 * through both BackupsToKeep and ExtractAndValidateSaveFilesCount, while a refused text gives an
 * error naming the asset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "modules/localdatastorage/LocalStorage.hpp"

namespace localdatastorage {
namespace {

// The shipped asset and what a damaged or hand-edited one may hold instead.
TEST(StorageConfig, TheAssetGivesACountFromZeroToNineOrANamedFailure) {
    struct Case {
        const char* text;
        std::optional<int> kept;
    };
    // 4294967298 is 2^32 + 2, so a reader that narrowed the number to 32 bits before its range
    // check would take it for an acceptable 2.
    const Case cases[] = {
        {R"({"BackupsToKeep": 2})", 2},
        {R"({"BackupsToKeep": 0})", 0},
        {R"({"BackupsToKeep": 9, "Other": true})", 9},
        {R"({"BackupsToKeep": 10})", std::nullopt},
        {R"({"BackupsToKeep": -1})", std::nullopt},
        {R"({"BackupsToKeep": 2.5})", std::nullopt},
        {R"({"BackupsToKeep": "2"})", std::nullopt},
        {R"({"BackupsToKeep": 18446744073709551615})", std::nullopt},
        {R"({"BackupsToKeep": 4294967298})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([2])", std::nullopt},
        {R"({"BackupsToKeep": 2)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto config = LocalStorageConfig::Parse(c.text, "LocalStorageConfig.json");
        if (c.kept) {
            ASSERT_TRUE(config) << c.text;
            EXPECT_EQ(config->BackupsToKeep(), *c.kept) << c.text;
            // The file count is the older copies plus one: keeping 2 gives 3 files, and keeping 0
            // still gives 1.
            EXPECT_EQ(LocalStorage::ExtractAndValidateSaveFilesCount(*config), *c.kept + 1) << c.text;
        } else {
            ASSERT_FALSE(config) << c.text;
            EXPECT_NE(config.error().message.find("LocalStorageConfig.json"), std::string::npos) << c.text;
        }
    }
}

}  // namespace
}  // namespace localdatastorage
