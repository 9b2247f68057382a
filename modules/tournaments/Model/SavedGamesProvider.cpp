/*
 * Keeps finished game results in a stored list until a request carrying them succeeds. A result
 * enters through SavePassedLevel, receives server-based time later if it had none, and is handed
 * out by GetGameResultsToSendPerUser. The sender marks what it takes with AppToPending, so the
 * same results are not handed out twice, and closes the request with RemoveFromPending, which
 * deletes the stored copies on success. Pending marks live in memory alone, so results unconfirmed
 * at a restart are offered again.
 */
#include "modules/tournaments/Model/SavedGamesProvider.hpp"

#include <algorithm>
#include <chrono>

#include "base/Exceptions.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"

namespace tournaments {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
}  // namespace

std::int64_t SavedGamesProvider::UtcTicksNow() {
    // The sum holds only while QTime's clock counts in 100 ns units from 1970; another period
    // would need a cast before the addition.
    return kUnixEpochTicks + core::QTime::UtcNow().time_since_epoch().count();
}

SavedGamesProvider::SavedGamesProvider(std::shared_ptr<TournamentsSavedGameResultsDataWrapper> results,
                                       std::shared_ptr<TimeStampController> timeStamps)
    : results_(std::move(results)), timeStamps_(std::move(timeStamps)) {
    if (!results_) throw base::ArgumentNullException("results");
    if (!timeStamps_) throw base::ArgumentNullException("timeStamps");
}

serializer::List<TournamentsSavedGameResultData>& SavedGamesProvider::Stored() {
    // Hands out the stored list itself, not a copy, so callers' edits go straight into the record
    // and must be followed by WriteAsync to reach the file.
    auto& field = results_->Data().GameResults;
    return field ? *field : field.emplace();
}

void SavedGamesProvider::WriteAsync() { results_->WriteAsync(); }

bool SavedGamesProvider::HasSavedGameResults() { return !Stored().empty(); }

void SavedGamesProvider::SavePassedLevel(std::int32_t score, const std::string& token) {
    if (score < 0) return;
    TournamentsSavedGameResultData result;
    result.ResultId = UtcTicksNow();
    // An empty token is left unset, which lets OverrideEmptyTokensForSavedGameResults assign the
    // result to a user later.
    if (!token.empty()) result.Token = token;
    result.Result.GameInfo.Score = score;
    result.Result.GameInfo.Time = timeStamps_->ServerTimeStamp();
    // The flag describes the time taken just above: while it is false that time is provisional,
    // and the result is held back from sending.
    result.Result.HasServerTimeStamp = timeStamps_->HasServerTimeStamp();

    auto& stored = Stored();
    const auto same = std::find_if(stored.begin(), stored.end(),
                                   [&](const auto& saved) { return saved.ResultId == result.ResultId; });
    // Pending marks and removal find a result by its id alone, so ids must stay unique; a second
    // save within the same tick replaces the first.
    if (same != stored.end()) {
        *same = std::move(result);
    } else {
        stored.push_back(std::move(result));
    }
    // New results go to the back, so the front holds the oldest: with 1001 stored, one is erased
    // from the front.
    if (stored.size() > MaxStoredResults) {
        stored.erase(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(stored.size() - MaxStoredResults));
        // Once the queue is full each further save lands here, so the report is sent once per
        // provider object.
        if (!reportedOverflow_) {
            reportedOverflow_ = true;
            TournamentsAnalytics::GameHandledException(
                "SavedGamesProvider", TournamentsAnalytics::ExceptionReason::invalid_value, "saved_game_results",
                "more than " + std::to_string(MaxStoredResults) + " unsent results: the oldest were dropped");
        }
    }
    WriteAsync();
}

void SavedGamesProvider::TryApplyServerTimestamp() {
    if (!HasSavedGameResults() || !timeStamps_->HasServerTimeStamp()) return;
    const std::int64_t deviceNow = TimeStampController::DeviceUtcSeconds();
    bool changed = false;
    for (TournamentsSavedGameResultData& saved : Stored()) {
        // The flag makes the conversion run once per result; a second pass would shift a time that
        // is already on the server's clock.
        if (saved.Result.HasServerTimeStamp) continue;
        std::int64_t time = timeStamps_->ApplyServerTimeStamp(saved.Result.GameInfo.Time);
        if (time > deviceNow) time = timeStamps_->ServerTimeStamp();
        saved.Result.GameInfo.Time = time;
        saved.Result.HasServerTimeStamp = true;
        changed = true;
    }
    if (changed) WriteAsync();
}

std::optional<SavedGamesProvider::Groups> SavedGamesProvider::GetGameResultsToSendPerUser() {
    // No value means nothing is stored, while an empty group list means results exist but none can
    // go now.
    if (!HasSavedGameResults()) return std::nullopt;
    // Comes before the filter below so that results stamped just now can join this same batch.
    TryApplyServerTimestamp();
    Groups groups;
    for (const TournamentsSavedGameResultData& saved : Stored()) {
        if (!saved.IsValid() || IsPending(saved.ResultId) || !saved.Result.HasServerTimeStamp) continue;
        const std::string& token = TextOf(saved.Token);
        // A linear search keeps the order of first appearance: tokens A, B, A give group A with
        // two results, then B with one.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == token; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {token, TournamentsSavedGameResultsData::Empty()});
        group->second.GameResults->push_back(saved);
    }
    return groups;
}

void SavedGamesProvider::AppToPending(const TournamentsSavedGameResultsData& results) {
    // Marks are not checked for duplicates: a result marked twice needs two RemoveFromPending
    // calls before it counts as free.
    for (const auto& result : ItemsOf(results.GameResults)) pendingForResponse_.push_back(result.ResultId);
}

void SavedGamesProvider::RemoveFromPending(bool success, const TournamentsSavedGameResultsData& results) {
    for (const auto& result : ItemsOf(results.GameResults)) {
        const auto found = std::find(pendingForResponse_.begin(), pendingForResponse_.end(), result.ResultId);
        if (found != pendingForResponse_.end()) pendingForResponse_.erase(found);
    }
    // After a failure the results stay stored and, with their marks gone, the next grouping picks
    // them up again.
    if (success) RemoveFromCache(results);
}

bool SavedGamesProvider::IsPending(std::int64_t resultId) const {
    return std::find(pendingForResponse_.begin(), pendingForResponse_.end(), resultId) != pendingForResponse_.end();
}

void SavedGamesProvider::RemoveFromCache(const TournamentsSavedGameResultsData& results) {
    auto& stored = Stored();
    bool removed = false;
    for (const auto& result : ItemsOf(results.GameResults)) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const auto& saved) { return saved.ResultId == result.ResultId; });
        // A result may already be gone, for instance dropped by the size cap while its request was
        // under way.
        if (found == stored.end()) continue;
        stored.erase(found);
        removed = true;
    }
    if (removed) WriteAsync();
}

void SavedGamesProvider::OverrideEmptyTokensForSavedGameResults(const std::string& token) {
    if (token.empty() || !HasSavedGameResults()) return;
    bool changed = false;
    for (TournamentsSavedGameResultData& saved : Stored()) {
        // Results that already carry a token keep their owner, even when another user logs in.
        if (!TextOf(saved.Token).empty()) continue;
        saved.Token = token;
        changed = true;
    }
    if (changed) WriteAsync();
}

}  // namespace tournaments
