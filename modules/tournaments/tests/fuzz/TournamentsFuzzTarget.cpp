// Fuzz entry point: what the tournaments module reads from its service, its save files, the older
// key-value records and a downloaded bundle. The first byte picks the reader, the rest is its
// input. No reader raises or crashes; what reads writes back to what reads the same, and an
// answer the module accepts gives boards numbered from the top in score order.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/core/Utils/QTime.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateTo21Command.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateToLocalStorageCommand.hpp"
#include "modules/tournaments/Backend/SingleResponseBuilder.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace tournaments;

// Offers the same bytes to the shared container reader and to the module's own facade, which have
// to agree on whether T can be read from them. Only acceptance is compared here, not the contents.
template <class T>
void ReadRecord(Bytes input) {
    const std::optional<T> plain = fuzz::ReadContainer<T>(input);
    if (TournamentsSerializerFacade::TryDeserialize<T>(input).has_value() != plain.has_value()) fuzz::Broken();
}

// Sorting may neither drop nor add rows, has to number them from 0 without gaps, and must leave no
// score above a smaller one. Scores 10, 30, 30 must come out as 30, 30, 10 with Pos 0, 1, 2; equal
// neighbours pass, since only a strict rise breaks the order.
void CheckBoard(LeaderboardType type, const std::vector<TournamentsResponseTournamentLeaderboardData>& rows) {
    LeaderboardData board = LeaderboardData::FromRows(type, rows);
    board.Sort();
    if (board.data.size() != rows.size()) fuzz::Broken();
    for (std::size_t i = 0; i < board.data.size(); ++i) {
        if (board.data[i].Pos != static_cast<std::int32_t>(i)) fuzz::Broken();
        if (i > 0 && board.data[i - 1].Score() < board.data[i].Score()) fuzz::Broken();
    }
}

// What the tournament model takes from one record of an answer.
void ReadTournament(const TournamentsResponseTournamentData* tournament) {
    // An answer may lack either of its two records, so null is ordinary input here and not a
    // failure.
    if (tournament == nullptr) return;
    const auto& rows = ItemsOf(tournament->Scores);
    // The same rows are ranked once for each board type, so the order has to hold for both
    // independently.
    CheckBoard(LeaderboardType::total_score, rows);
    CheckBoard(LeaderboardType::max_score, rows);
    for (const auto& achievement : ItemsOf(tournament->Achievements)) (void)AchievementInfo::Create(achievement);
    if (const auto* info = tournament->Info())
        for (const auto& trophy : ItemsOf(info->Trophies)) (void)TrophyInfo::Create(trophy);
}

// An answer as the service's client takes it: first with nothing saved, then against itself.
void ReadAnswer(Bytes input) {
    (void)fuzz::ReadContainer<TournamentsResponseData>(input);
    // A null previous answer stands for a first start. An empty result is a legitimate refusal,
    // after which there is nothing to inspect.
    const auto answer = SingleResponseBuilder::BuildResponseData(input, nullptr);
    if (!answer) return;
    ReadTournament(answer->Tournament());
    ReadTournament(answer->TournamentResult());
    (void)SingleResponseBuilder::BuildResponseData(input, &*answer);
}

// Runs one of three converters for old formats. The converted records are also serialized, so a
// value that converts but upsets the writer shows up too.
void ReadLegacy(std::uint8_t which, std::string_view text) {
    switch (which % 3) {
        case 0: {
            // With exceptions turned off, malformed text yields a discarded value. That is not an
            // object either, so the one test below stops both broken and merely unsuitable JSON.
            const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) return;
            const TournamentsResponseData converted =
                TournamentsMigrateToLocalStorageCommand::ConvertBackendSingleResponse(json);
            (void)TournamentsSerializerFacade::TrySerialize(converted);
            break;
        }
        case 1: {
            TournamentsSavedGameResultsData saved;
            // The text goes in as it is, malformed or not; the converter has to cope with it by
            // itself.
            saved.GameResults.emplace(TournamentsMigrateToLocalStorageCommand::ConvertSavedGames(std::string(text)));
            (void)TournamentsSerializerFacade::TrySerialize(saved);
            break;
        }
        default: {
            const auto version = TournamentsMigrateTo21Command::Parse(text);
            (void)TournamentsMigrateTo21Command::Applies(text, "2.1.0");
            // A version that was read is written out as three numbers, such as 2, 1 and 0 as
            // "2.1.0", and must parse to an equal value. Text that gives no version has nothing to
            // compare.
            if (version) {
                const std::string written = std::to_string(version->major) + "." + std::to_string(version->minor) +
                                            "." + std::to_string(version->build);
                if (TournamentsMigrateTo21Command::Parse(written) != version) fuzz::Broken();
            }
            break;
        }
    }
}

void ReadBundle(std::uint8_t which, Bytes input) {
    // Even values send raw bytes to the bundle reader, odd ones go straight to the JSON model, so
    // the latter is reached without a valid bundle around it.
    if (which % 2 == 0) {
        (void)TournamentsBundleReader::Read(input);
        return;
    }
    const nlohmann::json json = nlohmann::json::parse(fuzz::AsText(input), nullptr, false);
    // Only unparsable text stops here. Arrays, numbers and strings are passed on, so FromJson must
    // reject unsuitable kinds itself.
    if (json.is_discarded()) return;
    const auto data = TournamentsBundleData::FromJson(json);
    if (!data) return;
    (void)data->TemplateNames();
    (void)data->IsValid();
    (void)data->IsValid("round");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    // A fixed clock in a zone east of UTC, where a shifted instant can run past the clock's range.
    static const core::QTime::ScopedTestClock clock(std::chrono::sys_seconds(std::chrono::seconds(1'780'000'000)),
                                                    std::chrono::hours(9));
    // Without a first byte there is no reader to pick, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    // The remainder by 14 picks the reader and the quotient, 0 to 18, its variant. Byte 40 gives
    // reader 12 and variant 2, hence the version branch of ReadLegacy; byte 27 gives reader 13 and
    // variant 1, the JSON branch of ReadBundle.
    const auto more = static_cast<std::uint8_t>(data[0] / 14);
    // The divisor here and above must match the number of readers. Changing it gives stored inputs
    // another meaning.
    switch (data[0] % 14) {
        case 0: ReadAnswer(input); break;
        case 1: ReadRecord<CommonPersistentData>(input); break;
        case 2: ReadRecord<CachedResourcesData>(input); break;
        case 3: ReadRecord<LastRequestData>(input); break;
        case 4: ReadRecord<UserTokenData>(input); break;
        case 5: ReadRecord<TournamentsUiData>(input); break;
        case 6: ReadRecord<SavedGameInfoData>(input); break;
        case 7: ReadRecord<TournamentsSavedGameResultsData>(input); break;
        case 8: ReadRecord<TournamentInfoData>(input); break;
        case 9: ReadRecord<TournamentsMigrationData>(input); break;
        case 10: ReadRecord<TournamentsEventProgressData>(input); break;
        case 11: ReadRecord<TournamentsResponseTournamentData>(input); break;
        case 12: ReadLegacy(more, fuzz::AsText(input)); break;
        default: ReadBundle(more, input); break;
    }
    return 0;
}
