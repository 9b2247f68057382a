// The tournaments' resource bundles: the settings' default bundle and the weekly one the
// loopback tournaments service names, each an asset archive of data only (the bundle settings,
// tutorial images and packed English texts), listed in the asset/config manifest.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::ordered_json;

// Appends the value's four bytes, highest first, as PNG wants its integers: 32 becomes 00 00 00
// 20. The cast keeps only the low byte of each shifted value.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one PNG chunk: length, type, data, checksum. `type` must point to at least four
// characters, as exactly four are read.
void PngChunk(Bytes& out, const char* type, const Bytes& data) {
    // The length counts the data alone, without the type, so the empty IEND chunk has length 0.
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Type and data are joined in one buffer because the checksum covers both but not the length
    // before them.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A square page image in one colour with a lighter band, so pages tell apart.
Bytes PagePng(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Bytes raw;
    for (int y = 0; y < side; ++y) {
        // Each row starts with a filter byte; 0 means the pixels are stored as they are. A 32
        // pixel page therefore has 32 * (1 + 32 * 4) = 4128 raw bytes.
        raw.push_back(0);
        // The band is the middle third, with both limits left out: for side 32 the limits are 10
        // and 21, so rows 11 to 20 are lighter.
        const bool band = y > side / 3 && y < 2 * side / 3;
        // In the band each channel moves halfway to white: 0x3A is 58, and 255 - (255 - 58) / 2
        // gives 157. The fourth byte is alpha, fully opaque.
        for (int x = 0; x < side; ++x) {
            raw.insert(raw.end(), {static_cast<std::uint8_t>(band ? 255 - (255 - r) / 2 : r),
                                   static_cast<std::uint8_t>(band ? 255 - (255 - g) / 2 : g),
                                   static_cast<std::uint8_t>(band ? 255 - (255 - b) / 2 : b), 255});
        }
    }
    // compressBound gives the largest size the result can need; compress2 then overwrites `size`
    // with the length it used. The level affects the packed bytes, so changing it can change the
    // committed archives.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    // Cuts the unused tail, which would otherwise end up in the IDAT chunk as stray zero bytes.
    packed.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(side));
    PutBigEndian(header, static_cast<std::uint32_t>(side));
    // Eight bits per channel and colour type 6 (RGBA) have to match the four bytes per pixel
    // written above; the zeros are the standard compression and filter methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    // The order matters to PNG readers: IHDR comes first and IEND closes the file.
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    return png;
}

// Packs the texts by way of the localization module: the table becomes a JSON list, the module's
// own parser reads it, and its serializer makes the bytes. `title` is the one text that differs
// between bundles.
base::Result<Bytes> EnglishTexts(const std::string& title) {
    ordered_json list = ordered_json::array();
    // Keys used by BundleSettings for the tutorial pages must be present here. The calibration
    // texts come in two forms: the plain key has {0} for the number of levels, while the one
    // ending in "_1" spells out a single level and has no placeholder.
    const std::pair<const char*, std::string> texts[] = {
        {"tournaments_active_timer_d", "d"},
        {"tournaments_active_timer_h", "h"},
        {"tournaments_active_timer_m", "m"},
        {"tournaments_active_timer_s", "s"},
        {"tournaments_title", title},
        {"tournaments_tutorial_title_1", "Play any level"},
        {"tournaments_tutorial_title_2", "Climb the boards"},
        {"tournaments_tutorial_title_3", "Win medals"},
        {"tournaments_ends_in", "Ends in {0}"},
        {"tournaments_play", "Play"},
        {"tournaments_ok", "OK"},
        {"tournaments_leaderboards_tab_0", "Total score"},
        {"tournaments_leaderboards_tab_1", "Best score"},
        {"tournaments_leaderboards_you_pointer", "You"},
        {"tournaments_calibration_description", "Play <c_desc_h>{0} levels</c_desc_h> more to join the tournament"},
        {"tournaments_calibration_description_1", "Play <c_desc_h>one level</c_desc_h> more to join the tournament"},
        {"tournaments_calibration_finish_title", "You are in!"},
        {"tournaments_calibration_finish_description_points",
         "Your games brought {0} points. Keep playing to climb the boards."},
        {"tournaments_tutorial_title", "Tournaments"},
        {"tournaments_tutorial_description_1", "Every level you win scores points in the tournament."},
        {"tournaments_tutorial_description_2_wordsearch",
         "One board adds up all your points, the other keeps your best game."},
        {"tournaments_tutorial_description_3", "Finish in the top places to win a medal."},
        {"tournaments_no_internet_title", "No internet connection"},
        {"tournaments_no_internet_description", "Connect to the internet to see the tournament."},
        {"tournaments_no_internet_description_leaderboards",
         "The boards could not be updated. Check your connection and try again."},
        {"tournaments_smth_wrong_popup_title", "Something went wrong"},
        {"tournaments_smth_wrong_popup_text", "The tournament results could not be loaded. Please try again later."},
        {"tournaments_smth_wrong_popup_button", "Help centre"},
        {"tournaments_finished_title", "Tournament finished"},
        {"tournaments_finished_description", "Well played! Here is what you won."},
        {"tournaments_finished_btn_next", "Next"},
        {"tournaments_finished_btn_ok", "Collect"},
        {"tournaments_next_time_title", "See you next time"},
        {"tournaments_next_time_description", "No medal this time. A new tournament starts soon."},
        {"tournaments_banner_score", "Your score: {0}"},
        {"tournaments_widget_title", "Tournament"},
        {"tournaments_widget_title_1", "Tournament standings"},
        {"tournaments_widget_calibration", "Play <c_desc_h>{0} levels</c_desc_h> to join the tournament"},
        {"tournaments_widget_calibration_1", "Play <c_desc_h>one more level</c_desc_h> to join the tournament"},
        {"tournaments_widget_calibration_no_internet", "Your games will count once you are back online"},
        {"tournaments_widget_position", "Your place"},
        // The card's two rows hold the player's places on the two boards.
        {"tournaments_widget_total_score", "Place, total score"},
        {"tournaments_widget_total_stars", "Total stars"},
        {"tournaments_widget_best_score", "Place, best score"},
        {"tournaments_widget_see_all", "Leaderboards"},
        {"tournaments_widget_no_internet", "No connection"},
        {"tournaments_widget_no_internet_description", "Connect to the internet to see your place"},
        {"tournaments_win_screen_retry_button", "Retry"},
        {"tournaments_promo_title", "A new avatar to win"},
        {"tournaments_promo_description_prize", "Finish in the top {0} of this board to win this avatar"},
        {"tournaments_promo_description_first", "Finish first on this board to win this avatar"},
    };
    // Each pair becomes an object with "Key" and "Value". The ordered JSON type keeps table order,
    // which helps the output stay the same from run to run.
    for (const auto& [key, value] : texts) list.push_back({{"Key", key}, {"Value", value}});
    const std::string source = ordered_json{{"LocalizationList", list}}.dump();
    std::optional<localization::LocalizationData> data;
    std::string error;
    // `data` may be dereferenced only after this check has passed; on failure the parser's message
    // goes into the returned error.
    if (!localization::LocalizationTextFileUtils::TryParse(source, false, false, data, error))
        return base::Fail("tournament texts: " + error);
    return localization::LocalizationDataSerializerFacade::Serialize(*data);
}

// The bundle settings: window types to the builders the tournaments module registers.
ordered_json BundleSettings() {
    // One table serves both the phone and the tablet settings below, so a window added here
    // appears in both.
    const ordered_json windows = {
        {"TournamentsLeaderboardsScreenController", "tournaments_leaderboards_screen"},
        {"TournamentsLeaderboardsModalScreenController", "tournaments_leaderboards_modal_screen"},
        {"TournamentsCalibrationScreenController", "tournaments_calibration_screen"},
        {"TournamentsTutorialPopUpVc", "tournaments_tutorial_popup"},
        {"TournamentsCalibrationFinishedPopUpVc", "tournaments_calibration_finished_pop_up"},
        {"TournamentsNextTimePopUpVc", "tournaments_next_time_pop_up"},
        {"TournamentsFinishedWithMedals", "tournaments_finish_awards"},
        {"TournamentsAvatarsPromotionPopup", "tournaments_avatars_promotion_pop_up"},
        {"TournamentsBannerView", "tournaments_banner_view"},
        {"TournamentsRoundBannerView", "tournaments_round_banner_view"},
    };
    ordered_json pages = ordered_json::array();
    // Page i takes its title, description and image by number; page 2 is the exception, with the
    // description key ending in "_wordsearch". Page 1, for example, gets
    // "tournaments_tutorial_title_1", "tournaments_tutorial_description_1" and "tutorial/page1".
    for (int i = 1; i <= 3; ++i)
        pages.push_back({{"Title", "tournaments_tutorial_title_" + std::to_string(i)},
                         {"Description", i == 2 ? std::string("tournaments_tutorial_description_2_wordsearch")
                                                : "tournaments_tutorial_description_" + std::to_string(i)},
                         {"Sprite", "tutorial/page" + std::to_string(i)}});
    // "texts/en" and the "tutorial/page" sprites are resource names without an extension. They
    // have to equal the names BundleArchive derives from its entry paths, or the settings would
    // point at nothing in the archive.
    return {
        {"type", "TournamentsBundleData"},
        {"UiScreenSettings", {{"Phone", windows}, {"Tablet", windows}}},
        {"TutorialPages", pages},
        {"AwardPageTemplate", "tournaments_award_page"},
        {"AwardPageTemplateAvatar", "tournaments_award_page_avatar"},
        {"Localization",
         {{"UseHindu", false}, {"Files", ordered_json::array({{{"Language", "en"}, {"Asset", "texts/en"}}})}}},
        {"Banners", ordered_json::array({{{"BannerType", "Default"}, {"BannerPath", "tournaments_banner_view"}},
                                         {{"BannerType", "Round"}, {"BannerPath", "tournaments_round_banner_view"}}})}};
}

// Builds a whole bundle in memory and touches no file. The two bundles differ only in the package
// name, which goes into the listing, and in the title text.
base::Result<Bytes> BundleArchive(const std::string& packageName, const std::string& title) {
    auto texts = EnglishTexts(title);
    if (!texts) return std::unexpected(texts.error());
    const std::string settings = BundleSettings().dump(1);
    // Paths carry their extension here; the loop below derives the resource names from them. The
    // page size and colours are fixed, so the images do not vary between runs.
    std::vector<std::pair<std::string, Bytes>> entries = {
        {"TournamentsBundleData.json", Bytes(settings.begin(), settings.end())},
        {"tutorial/page1.png", PagePng(32, 0x3A, 0x7B, 0xD5)},
        {"tutorial/page2.png", PagePng(32, 0x2E, 0xA0, 0x5A)},
        {"tutorial/page3.png", PagePng(32, 0xE0, 0xA0, 0x20)},
        {"texts/en.bytes", std::move(*texts)},
    };
    qvr::QvrContentData listing;
    listing.package_name = packageName;
    listing.compress = false;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (auto& [path, bytes] : entries) {
        // Cuts from the last dot: "tutorial/page1.png" gives "tutorial/page1" and "texts/en.bytes"
        // gives "texts/en". Two entries that differ only in extension would get the same name.
        const std::string name = path.substr(0, path.rfind('.'));
        // The listing and the packed resource must use the same name; the listing also keeps the
        // full path with a leading slash, such as "/texts/en.bytes".
        listing.resources.push_back({name, "/" + path});
        resources.push_back({name, std::move(bytes)});
    }
    // The listing can be turned into JSON only once the loop has added each entry. It then goes
    // into the archive as a resource of its own, under the module's fixed name, and does not list
    // itself.
    const std::string json = listing.ToJson();
    resources.push_back({std::string(qvr::Constants::QvrContentName), Bytes(json.begin(), json.end())});
    return qvr::QvrPackageWriter::Write(resources, false);
}

}  // namespace

// Needs the manifest that the qgas section starts, so it has to run after WriteQgas. An error in
// the second bundle leaves the first one written and listed.
base::Status WriteTournaments(const std::filesystem::path& root) {
    // The id is used three times: as package name, as file name and as manifest id. Changing it
    // therefore moves the archive and renames its manifest entry together.
    const std::pair<const char*, const char*> bundles[] = {{"tournaments_default", "Tournament"},
                                                           {"tournament_weekly", "Weekly tournament"}};
    for (const auto& [id, title] : bundles) {
        auto archive = BundleArchive(id, title);
        if (!archive) return std::unexpected(archive.error());
        // The manifest holds this path without "cdn/", while the file itself lies below that
        // folder: "tournaments/tournament_weekly.qvr" is written to
        // "cdn/tournaments/tournament_weekly.qvr".
        const std::string file = std::string("tournaments/") + id + ".qvr";
        if (auto written = WriteFile(root, "cdn/" + file, std::span<const std::uint8_t>(*archive)); !written)
            return written;
        // The etag is taken from the file on disk, so the archive has to be written before it is
        // listed.
        if (auto added = AddQgasResource(root, {id, file, QgasEtagOf(root / "cdn" / file), 0}); !added) return added;
    }
    return {};
}

}  // namespace servercontent
