#include <gtest/gtest.h>

#include <string>

#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

namespace localization_test {
namespace {

using namespace localization;

// A language list names its binary files relative to its own folder; a path that climbs out of it
// or starts at the root would read whatever file it names.
TEST(LanguageListSettingsTest, ABinaryFileOutsideTheFolderFailsTheWholeList) {
    struct Case {
        const char* path;
        bool accepted;
    };
    const Case cases[] = {
        {"Binary/en.bytes", true},
        {"en.bytes", true},
        {"/etc/hostname", false},
        {"../settings/LevelsStorage.json", false},
        {"Binary/../../outside.bytes", false},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"FilesList":[{"Languages":[{"Code":"en"}],"LanguageCode":"en",)") +
                                 R"("BinaryFile":")" + c.path + R"(","IsDefault":true}]})";
        auto files = LocalizationLabelFiles::FromJson(json, "/content/localization");
        EXPECT_EQ(files.has_value(), c.accepted) << c.path;
        if (!files) { EXPECT_NE(files.error().message.find(c.path), std::string::npos) << files.error().message; }
    }
}

// 4294967297 is 2^32 + 1: read into 32 bits it would pass as the decimal separator's type.
TEST(CultureSettingsTest, ASeparatorTypeThatIsNotAnIntFailsTheSettings) {
    for (const char* type : {"4294967297", "-4294967295", "1.5", "\"1\""}) {
        const std::string json = std::string(R"({"CulturesInfo":[{"languageCodes":["fr"],"separators":[{"type":)") +
                                 type + R"(,"separator":","}]}]})";
        auto config = CultureInfoConfig::FromJson(json);
        EXPECT_FALSE(config) << type;
        if (!config) { EXPECT_NE(config.error().message.find("type"), std::string::npos) << config.error().message; }
    }
    auto config = CultureInfoConfig::FromJson(
        R"({"CulturesInfo":[{"languageCodes":["fr"],"separators":[{"type":1,"separator":","}]}]})");
    ASSERT_TRUE(config) << config.error().message;
    EXPECT_EQ(config->GetSeparator(SeparatorType::NumberDecimalSeparator, "fr"), ",");
}

}  // namespace
}  // namespace localization_test
