// A small test event of the live events, whole: its four packages as the CDN serves them (three
// asset archives and one resource package) and its template, whose sizes and CRCs are those of
// the written files.
#include <zlib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct File {
    std::string relativePath;
    Bytes bytes;
};

// An asset archive as the packer makes it: entries named by their path without the last
// extension, and the "qvr_content" listing.
base::Result<Bytes> Archive(const std::string& name, const std::vector<File>& files) {
    qvr::QvrContentData listing;
    listing.package_name = name;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        const auto dot = file.relativePath.find_last_of('.');
        const std::string entry = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        listing.resources.push_back({entry, "/" + file.relativePath});
        resources.push_back({entry, file.bytes});
    }
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    return qvr::QvrPackageWriter::Write(resources, true);
}

std::string Json(const nlohmann::ordered_json& json) { return json.dump(2) + "\n"; }

}  // namespace

base::Status WriteLiveopsTestEvent(const std::filesystem::path& root) {
    // Banner: its data and the banner template, named after a builder registered in code.
    auto banner = Archive(
        "test_banner", {{"TestEventBannerData.asset.json",
                         Text(Json({{"type", "TestEventBannerData"}, {"TitleKey", "test_event_title"}}))},
                        {"TestEventBanner.prefab.json", Text(Json({{"type", "Template"},
                                                                   {"builder", "events_core.test_event_banner"},
                                                                   {"values", {{"TitleKey", "test_event_title"}}}}))}});
    // Resources: the event's theme in both global themes.
    const nlohmann::ordered_json light = {{"SettingName", "TestEvent"},
                                          {"Colors", {{"test_event_bg", "#F2E6C8"}, {"test_event_title", "#5A3A12"}}},
                                          {"States", {{"test_event_snow", false}}}};
    const nlohmann::ordered_json dark = {{"SettingName", "TestEvent"},
                                         {"Colors", {{"test_event_bg", "#2B2233"}, {"test_event_title", "#F4D58D"}}},
                                         {"States", {{"test_event_snow", true}}}};
    auto resources = Archive(
        "test_resources",
        {{"TestEventThemes.asset.json", Text(Json({{"type", "CommonEventThemesProviderSimpleAssetStrings"},
                                                   {"Themes",
                                                    {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", light}},
                                                     {{"Key", "Dark"}, {"IsDefault", false}, {"Theme", dark}}}}}))}});
    // Texts: one language file per language, the default first.
    auto localization =
        Archive("test_localization",
                {{"Localization/en.json",
                  Text(Json({{"test_event_title", "Loopback festival"}, {"test_event_goal", "Win {0} duels"}}))},
                 {"Localization/de.json",
                  Text(Json({{"test_event_title", "Loopback-Fest"}, {"test_event_goal", "Gewinne {0} Duelle"}}))}});
    // Levels: a plain resource package, read one resource at a time by name hash.
    std::vector<qvr::QvrPackageWriter::Resource> levelFiles;
    for (int i = 1; i <= 3; ++i)
        levelFiles.push_back(
            {"level_" + std::to_string(i), Text(Json({{"Level", i}, {"Target", 10 * i}, {"Seed", 1000 + i}}))});
    auto levels = qvr::QvrPackageWriter::Write(levelFiles, true);

    const std::pair<const char*, base::Result<Bytes>*> packages[] = {
        {"banner", &banner}, {"resources", &resources}, {"localization", &localization}, {"levels", &levels}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::uint32_t type = 1;
    for (const auto& [name, bytes] : packages) {
        if (!*bytes) return base::Fail(std::string("test event ") + name + ": " + bytes->error().message);
        const std::string url = std::string("liveops/test/") + name + ".qvr";
        if (auto written = WriteFile(root, "cdn/" + url, std::span<const std::uint8_t>(**bytes)); !written)
            return written;
        const auto crc = crc32(0L, (*bytes)->data(), static_cast<uInt>((*bytes)->size()));
        list.push_back({{"PackageType", type},
                        {"PackageId", type},
                        {"Url", url},
                        {"SizeBytes", (*bytes)->size()},
                        {"Crc", static_cast<std::uint32_t>(crc)}});
        ++type;
    }
    const nlohmann::ordered_json events = {{"events",
                                            {{{"EventType", 199},
                                              {"IdBase", 199000},
                                              {"AnalyticsId", "test_loopback"},
                                              {"DurationDays", 14},
                                              {"Packages", list}}}}};
    return WriteFile(root, "liveops/test_event.json", std::string_view(Json(events)));
}

}  // namespace servercontent
