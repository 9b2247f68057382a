#pragma once

// The features' section writers, one file each beside this one (for example QgasContent.cpp).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "game/Game/Levels/LevelDifficulty.hpp"

namespace servercontent {

// Each writes its feature's files below `root` (declared here, listed in Sections()).
// An event's own levels, one of each difficulty given, in order, as stored level records with ids
// from 1: made from `seed` (one of levelgen::seeds, never another set's), the same on every run.
std::vector<std::vector<std::uint8_t>> EventLevels(std::uint32_t seed,
                                                   const std::vector<game::LevelDifficulty>& difficulties);

// The preparation event: "liveops/preparation/" (its event templates) and "cdn/liveops/preparation/"
// (its packages); its levels are its own (EventLevels).
base::Status WritePreparation(const std::filesystem::path& root);

// "awards/" and "cdn/awards/".
base::Status WriteAwards(const std::filesystem::path& root);

// The daily challenge's month packs, "cdn/dailychallenge/<year * 100 + month>.qvr", for the years below.
inline constexpr int kDailyChallengeFirstYear = 2024;
inline constexpr int kDailyChallengeLastYear = 2030;
base::Status WriteDailyChallenge(const std::filesystem::path& root);
// What ships with the app, below a content root: one pack per calendar month at
// "streaming/Quorvanta/com.quorvanta.dailychallenge/android/v1/<month>" and the repeatable answer
// naming them, "settings/DailyChallengeLocalContentSettings.json".
base::Status WriteDailyChallengeShipped(const std::filesystem::path& contentRoot);
// The files that writer owns, relative to the content root.
inline constexpr std::string_view kDailyChallengeShippedFolder = "streaming/Quorvanta/com.quorvanta.dailychallenge";
inline constexpr std::string_view kDailyChallengeShippedSettings = "settings/DailyChallengeLocalContentSettings.json";
// The asset/config service's fixtures: the Latin font set under "cdn/qgas/" and a fresh resource
// manifest "qgas/resources.json" holding its entry. Listed first, so the sections after it add
// their own entries with AddQgasResource.
[[nodiscard]] base::Status WriteQgas(const std::filesystem::path& root);

// One resource the loopback asset/config service knows.
struct QgasResource {
    // The id the game asks for; a relative path of plain segments, not ending in ".qvm".
    std::string id;
    // The file, relative to "<root>/cdn/" (a feature keeps its files in its own folder there,
    // e.g. "liveops/map.bytes"); the service takes its CRC from it at each answer.
    std::string file;
    // Sent back by the game with its cached copy; the service lists the resource again only
    // when it differs.
    std::string etag;
    // Seconds the game may keep the file unused; 0: for good.
    std::int32_t expiration = 0;
};

// Adds the resource to "<root>/qgas/resources.json" (an entry of the same id is replaced): call it
// from a section's writer after writing the file under "<root>/cdn/".
[[nodiscard]] base::Status AddQgasResource(const std::filesystem::path& root, const QgasResource& resource);

// An ETag made from the bytes ("crc-" and eight hex digits), so it changes with the file.
std::string QgasEtagOf(const std::filesystem::path& file);
// The tournaments' bundles, "cdn/tournaments/<id>.qvr", listed in the asset/config manifest.
base::Status WriteTournaments(const std::filesystem::path& root);
// The rate-us language archive "rate_us_loc" (English, German, Arabic) and its font set
// "rateus/fonts/main", under "cdn/rateus/", with their manifest entries.
base::Status WriteRateUs(const std::filesystem::path& root);
// "liveops/" and "cdn/liveops/".
base::Status WriteLiveops(const std::filesystem::path& root);
// The live events' test event: "liveops/test_event.json" and its packages in "cdn/liveops/test/".
base::Status WriteLiveopsTestEvent(const std::filesystem::path& root);
// The map event: its templates "liveops/map_event/events.json" (and "events_bad_balance.json",
// the same event with a levels package that fails its check) and its packages in
// "cdn/liveops/map_event/"; its levels are its own (EventLevels).
base::Status WriteMap(const std::filesystem::path& root);
// The postcard event: its template "liveops/postcard/events.json" (also added to
// "liveops/events.json", so the service offers it) and its packages in "cdn/liveops/postcard/";
// its levels are its own (EventLevels).
base::Status WritePostcard(const std::filesystem::path& root);

}  // namespace servercontent
