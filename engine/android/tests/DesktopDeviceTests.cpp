#include "engine/android/DesktopDevice.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine::android {
namespace {

TEST(DesktopDeviceTest, LocaleListsGiveTheirLanguagesInOrder) {
    const auto parsed = DesktopDevice::ParseLanguageList("pt_BR.UTF-8:C:sr_RS@latin:de:POSIX::");
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].code, "pt");
    EXPECT_EQ(parsed[0].country, "BR");
    EXPECT_EQ(parsed[1].code, "sr");
    EXPECT_EQ(parsed[1].country, "RS");
    EXPECT_EQ(parsed[2].code, "de");
    EXPECT_TRUE(parsed[2].country.empty());

    const auto json = nlohmann::json::parse(DesktopDevice::LanguagesJson(parsed));
    ASSERT_EQ(json.at("Languages").size(), 3u);
    EXPECT_EQ(json["Languages"][0],
              (nlohmann::json{{"Code", "pt"}, {"Country", "BR"}, {"Variant", ""}, {"Script", ""}}));
}

TEST(DesktopDeviceTest, FreeSpaceOfAFolderThatDoesNotExistYetIsItsDisks) {
    const auto temp = std::filesystem::temp_directory_path();
    EXPECT_GT(DesktopDevice::FreeSpace(temp), 0);
    EXPECT_GT(DesktopDevice::FreeSpace(temp / "no-such-folder-here" / "deeper"), 0);
}

}  // namespace
}  // namespace engine::android
