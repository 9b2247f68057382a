/*
 * Moves the module's data from the old key-value store into local storage records, one time.
 * Execute walks the legacy keys in turn: it reads a value through Text, Bool or Json, converts it,
 * hands the new record to a write and deletes the old key. Those readers turn exceptions and bad
 * values into an analytics report and an empty result, so one damaged key does not stop the rest.
 * The finished flag in the migration record, set last, keeps later runs from repeating the work.
 */
#include "modules/tournaments/ApiMigration/TournamentsMigrateToLocalStorageCommand.hpp"

#include <charconv>
#include <exception>

#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

namespace {

using nlohmann::json;
// Sent as the "source" of each report made here.
constexpr const char* kSource = "tournaments_migration";

// The legacy keys.
constexpr std::string_view TokenKey = "TournamentsUserToken";
constexpr std::string_view TournamentSaveKey = "TournamentsTournament";
constexpr std::string_view TutorialShownKey = "TournamentsTutorialShown";
constexpr std::string_view BannerShownKey = "TournamentsBannerShown";
constexpr std::string_view AppVersionKey = "TournamentsAppVersion";
constexpr std::string_view CachedResourcesKey = "TournamentsCachedResources";
constexpr std::string_view SingleRequestInfoKey = "TournamentsSingleRequestInfo";
constexpr std::string_view SingleRequestKey = "TournamentsSingleRequest";
constexpr std::string_view SavedGameResultsKey = "TournamentsSavedGameResults";
// Execute deletes this key without reading its value.
constexpr std::string_view GamesMigratedKey = "TournamentGamesMigratedKey";

// The key goes out as the report's "object".
void ReportInvalid(std::string_view key, std::string_view message) {
    TournamentsAnalytics::GameHandledException(kSource, TournamentsAnalytics::ExceptionReason::invalid_value, key,
                                               message);
}

// Typed members of a legacy object; a member of another type reads as absent.
std::string Str(const json& o, const char* key) {
    const auto f = o.find(key);
    return f != o.end() && f->is_string() ? f->get<std::string>() : std::string();
}
// A missing member and a stored false look the same to the caller; a number such as 1 counts as
// false too.
bool Flag(const json& o, const char* key) {
    const auto f = o.find(key);
    return f != o.end() && f->is_boolean() && f->get<bool>();
}
// Gives the fallback rather than a cut-off number when the value does not fit T: 3000000000 read
// as std::int32_t yields 0 unless another fallback is passed. A number with a decimal point, even
// 5.0, is no integer to the JSON library and gives the fallback as well.
template <class T>
T Num(const json& o, const char* key, T fallback = 0) {
    const auto f = o.find(key);
    if (f == o.end() || !f->is_number_integer()) return fallback;
    // The library keeps parsed non-negative integers as unsigned. Reading a very large one as
    // std::int64_t would turn it negative, so this case is compared on its own.
    if (f->is_number_unsigned()) {
        const auto v = f->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? fallback : static_cast<T>(v);
    }
    const auto v = f->get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return fallback;
    return static_cast<T>(v);
}
// The pointer leads into o itself, so it is valid as long as o lives unchanged. Null covers both a
// missing member and one of another type.
const json* Obj(const json& o, const char* key) {
    const auto f = o.find(key);
    return f != o.end() && f->is_object() ? &*f : nullptr;
}
// The lifetime rule of Obj holds here too.
const json* Arr(const json& o, const char* key) {
    const auto f = o.find(key);
    return f != o.end() && f->is_array() ? &*f : nullptr;
}
// Accepts the text when the number fills it entirely: "42" gives 42, while "42a", " 42", an empty
// text and a value too big for T give none. For an unsigned T a minus sign fails as well.
template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Serves both "tournament" and "tournament_result", which share a layout. hasMaxScore is passed in
// because the legacy object keeps it once, under "application". Missing plain members end up as
// empty text, 0 or false.
TournamentsResponseTournamentData ConvertTournament(const json& t, bool hasMaxScore) {
    TournamentsResponseTournamentData out;
    out.Uuid = Str(t, "uuid");
    out.Status = Str(t, "status");
    out.GamesLeft = Num<std::int32_t>(t, "games_left");
    out.TimeZone = Num<std::int32_t>(t, "timezone");
    out.ScoreGroup = Num<std::int32_t>(t, "score_group");
    if (const json* info = Obj(t, "info")) {
        TournamentsResponseTournamentInfoData i;
        i.Name = Str(*info, "name");
        i.Qgas = Str(*info, "qgas");
        i.IsSilent = Flag(*info, "is_silent");
        i.StartTime = Num<std::int64_t>(*info, "start_time");
        i.EndTime = Num<std::int64_t>(*info, "end_time");
        i.HasMaxScore = hasMaxScore;
        // Not read from the legacy object; TournamentsMigrateTo21Command can set it later on the
        // stored response.
        i.HasTotalScore = false;
        // Created before the list is looked up, so the info has an empty list and not an absent
        // one when "trophies" is missing.
        auto& trophies = i.Trophies.emplace();
        if (const json* list = Arr(*info, "trophies"))
            for (const json& tr : *list) {
                // A malformed entry is skipped alone; the rest of the list is still converted.
                if (!tr.is_object()) continue;
                TournamentsResponseTournamentTrophyData trophy;
                // The id is text in the legacy data: "1200" becomes 1200, while a missing or
                // unreadable one becomes 0 and the trophy is kept.
                trophy.AwardResourceId = ParseDecimal<std::uint32_t>(Str(tr, "award")).value_or(0);
                trophy.Type = Str(tr, "type");
                trophy.Medal = Str(tr, "medal");
                trophy.MaxPlace = Num<std::int32_t>(tr, "max_place");
                trophies.push_back(std::move(trophy));
            }
        // Without an "info" object this is not reached and no info is set, yet the scores and
        // achievements below are still converted.
        out.SetInfo(std::move(i));
    }
    // Like the trophies, present but empty when the source has no list.
    auto& scores = out.Scores.emplace();
    if (const json* list = Arr(t, "scores"))
        for (const json& s : *list) {
            if (!s.is_object()) continue;
            TournamentsResponseTournamentLeaderboardData row;
            row.U = Str(s, "u");
            row.P = Flag(s, "p");
            row.Ms = Num<std::int32_t>(s, "ms");
            row.Mt = Num<std::int64_t>(s, "mt");
            row.Ts = Num<std::int32_t>(s, "ts");
            row.Tt = Num<std::int64_t>(s, "tt");
            scores.push_back(std::move(row));
        }
    auto& achievements = out.Achievements.emplace();
    if (const json* list = Arr(t, "achievements"))
        for (const json& a : *list) {
            if (!a.is_object()) continue;
            TournamentsResponseTournamentAchievementData achievement;
            achievement.Trophy = Str(a, "trophy");
            achievement.Award = ParseDecimal<std::uint32_t>(Str(a, "award")).value_or(0);
            achievement.Type = Str(a, "type");
            achievement.Medal = Str(a, "medal");
            achievement.IsSilent = Flag(a, "is_silent");
            achievement.ClaimedAt = Num<std::int64_t>(a, "claimed_at");
            achievements.push_back(std::move(achievement));
        }
    return out;
}

}  // namespace

// Builds the response in memory; Execute is what stores it. A part that is absent in the legacy
// object stays as Empty() leaves it.
TournamentsResponseData TournamentsMigrateToLocalStorageCommand::ConvertBackendSingleResponse(const json& legacy) {
    const json* application = Obj(legacy, "application");
    // False for both tournaments when the application object is missing.
    const bool hasMaxScore = application && Flag(*application, "has_max_score");
    TournamentsResponseData out = TournamentsResponseData::Empty();
    if (const json* t = Obj(legacy, "tournament")) out.SetTournament(ConvertTournament(*t, hasMaxScore));
    if (const json* r = Obj(legacy, "tournament_result")) out.SetTournamentResult(ConvertTournament(*r, hasMaxScore));
    return out;
}

// Reads both layouts of the saved games. An entry that lacks a positive id, a token, a positive
// time or a non-negative score is dropped without a report of its own.
std::vector<TournamentsSavedGameResultData> TournamentsMigrateToLocalStorageCommand::ConvertSavedGames(
    const std::string& text) {
    std::vector<TournamentsSavedGameResultData> out;
    // Parses without exceptions: broken text gives a discarded value, which is neither an object
    // nor an array and so ends in the report below with no games.
    const json value = json::parse(text, nullptr, false);
    // Model V1: {"Results": [{"ResultId", "Token", "Result": {"RequestInfo": {"time", "score"}, ...}}]}.
    if (const json* results = value.is_object() ? Arr(value, "Results") : nullptr) {
        for (const json& r : *results) {
            if (!r.is_object()) continue;
            const std::int64_t id = Num<std::int64_t>(r, "ResultId");
            const std::string token = Str(r, "Token");
            const json* result = Obj(r, "Result");
            const json* info = result ? Obj(*result, "RequestInfo") : nullptr;
            if (id < 1 || token.empty() || !info) continue;
            // This layout stores both numbers as text, so "15" is read as 15, while a bare 15
            // counts as absent and drops the entry.
            const auto score = ParseDecimal<std::int32_t>(Str(*info, "score"));
            const auto time = ParseDecimal<std::int64_t>(Str(*info, "time"));
            if (!score || *score < 0 || !time || *time <= 0) continue;
            TournamentsSavedGameResultData game;
            game.ResultId = id;
            game.Token = token;
            game.Result.GameInfo = {*time, *score};
            game.Result.HasServerTimeStamp = Flag(*result, "hasServerTimeStamp");
            out.push_back(std::move(game));
        }
    }
    // Model V2: [{"ResultId", "Token", "Result": {"GameInfo": {"time", "score"}, "hasServerTimeStamp"}}].
    if (!value.is_array()) {
        ReportInvalid("TournamentsSavedGameResult",
                      "Could not restore saved games from model v1. Exception the value is not a list");
        return out;
    }
    for (const json& r : value) {
        if (!r.is_object()) continue;
        const std::int64_t id = Num<std::int64_t>(r, "ResultId");
        const std::string token = Str(r, "Token");
        const json* result = Obj(r, "Result");
        const json* info = result ? Obj(*result, "GameInfo") : nullptr;
        if (id < 1 || token.empty() || !info) continue;
        // Here both are real numbers. A missing time reads as 0 and fails the check below.
        const std::int64_t time = Num<std::int64_t>(*info, "time");
        // The fallback is -1 because 0 is a valid score: a missing one must fail the check and not
        // pass as 0.
        const std::int32_t score = Num<std::int32_t>(*info, "score", -1);
        if (time < 1 || score < 0) continue;
        TournamentsSavedGameResultData game;
        game.ResultId = id;
        game.Token = token;
        game.Result.GameInfo = {time, score};
        game.Result.HasServerTimeStamp = Flag(*result, "hasServerTimeStamp");
        out.push_back(std::move(game));
    }
    return out;
}

// A store that throws counts as not holding the key, so Execute passes over that step.
bool TournamentsMigrateToLocalStorageCommand::Has(std::string_view key) {
    try {
        return dataProvider_->HasKey(key);
    } catch (const std::exception& error) {
        ReportInvalid(key, error.what());
        return false;
    }
}

// A failed delete is reported and the run goes on.
void TournamentsMigrateToLocalStorageCommand::Delete(std::string_view key) {
    try {
        dataProvider_->Delete(key);
    } catch (const std::exception& error) { ReportInvalid(key, error.what()); }
}

// A failed read is reported, deletes the key and returns none, so that a later run need not meet
// the bad value.
std::optional<std::string> TournamentsMigrateToLocalStorageCommand::Text(std::string_view key) {
    try {
        return dataProvider_->GetValue<std::string>(key);
    } catch (const std::exception& error) {
        ReportInvalid(key, error.what());
        Delete(key);
        return std::nullopt;
    }
}

// Handles failures in the same way as Text.
std::optional<bool> TournamentsMigrateToLocalStorageCommand::Bool(std::string_view key) {
    try {
        return dataProvider_->GetValue<bool>(key);
    } catch (const std::exception& error) {
        ReportInvalid(key, error.what());
        Delete(key);
        return std::nullopt;
    }
}

// Gives an object, a null value for an empty text, or none after a failure. Callers therefore test
// is_object() besides the optional itself.
std::optional<json> TournamentsMigrateToLocalStorageCommand::Json(std::string_view key) {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    // Empty text is not treated as damage: there is no report, and the caller deletes the key.
    if (text->empty()) return json();
    json value = json::parse(*text, nullptr, false);
    // Valid JSON of another kind, such as [1], is refused too, since the callers look up members
    // by name.
    if (value.is_discarded() || !value.is_object()) {
        ReportInvalid(key, "the value is not a JSON object");
        Delete(key);
        return std::nullopt;
    }
    return value;
}

// The steps depend on their own keys, so a missing key skips just its own part. After an
// interrupted run the finished flag is still unset, and the next run goes through the keys that
// are left.
void TournamentsMigrateToLocalStorageCommand::Execute() {
    auto migration = TournamentsMigrationDataWrapper::Create(storage_);
    if (migration->Data().IsDataMigratedToLocalStorage) return;
    if (!dataProvider_) {
        // No store: the defaults are written once and the move is done.
        (void)TournamentsUiDataWrapper::Create(storage_)->WriteAsync();
        auto cached = CachedResourcesDataWrapper::Create(storage_);
        if (!cached->Data().CachedResources) cached->Data().CachedResources.emplace();
        (void)cached->WriteAsync();
        // Games count as moved too, since there is no store to bring them from.
        migration->Data().AreGamesMigrated = true;
        migration->Data().IsDataMigratedToLocalStorage = true;
        (void)migration->WriteAsync();
        return;
    }

    if (Has(TokenKey)) {
        // An empty token is not written, so it cannot replace one already stored.
        if (auto token = Text(TokenKey); token && !token->empty()) {
            auto wrapper = UserTokenDataWrapper::Create(storage_);
            wrapper->Data().Value = *token;
            (void)wrapper->WriteAsync();
        }
        Delete(TokenKey);
    }
    if (Has(TournamentSaveKey)) {
        // Writes the record from which TournamentsApiMigration later offers the id; without an id
        // there is nothing to record.
        if (auto info = Json(TournamentSaveKey); info && info->is_object() && !Str(*info, "id").empty()) {
            auto wrapper = TournamentInfoDataWrapper::Create(storage_);
            wrapper->Data().Id = Str(*info, "id");
            (void)wrapper->WriteAsync();
        }
        Delete(TournamentSaveKey);
    }
    {
        // One record collects two keys and is written once, even when neither key exists. A flag
        // changes only if its key could be read.
        auto ui = TournamentsUiDataWrapper::Create(storage_);
        if (Has(TutorialShownKey)) {
            if (auto shown = Bool(TutorialShownKey)) ui->Data().IsTutorialShown = *shown;
            Delete(TutorialShownKey);
        }
        if (Has(BannerShownKey)) {
            if (auto shown = Bool(BannerShownKey)) ui->Data().IsBannerShown = *shown;
            Delete(BannerShownKey);
        }
        (void)ui->WriteAsync();
    }
    {
        auto cached = CachedResourcesDataWrapper::Create(storage_);
        if (Has(AppVersionKey)) {
            if (auto version = Text(AppVersionKey)) cached->Data().CachedAppVersion = *version;
            Delete(AppVersionKey);
        }
        if (Has(CachedResourcesKey)) {
            if (auto list = Json(CachedResourcesKey); list && list->is_object()) {
                if (const json* resources = Arr(*list, "Resources")) {
                    // Once a "Resources" array is found, it replaces the stored list as a whole.
                    auto& ids = cached->Data().CachedResources.emplace();
                    // Order and repeats are kept, empty and non-text items are dropped: ["a", "",
                    // 5, "a"] gives a, a.
                    for (const json& id : *resources)
                        if (id.is_string() && !id.get<std::string>().empty()) ids.push_back(id.get<std::string>());
                }
            }
            Delete(CachedResourcesKey);
        }
        // The record leaves here with a list, even if an empty one, as in the branch without a
        // store.
        if (!cached->Data().CachedResources) cached->Data().CachedResources.emplace();
        (void)cached->WriteAsync();
    }
    if (Has(SingleRequestInfoKey)) {
        if (auto old = Json(SingleRequestInfoKey); old && old->is_object()) {
            auto last = LastRequestDataWrapper::Create(storage_);
            last->Data().TimeZone = Num<std::int32_t>(*old, "timezone");
            // An unreadable group becomes -1, which keeps it apart from group 0; the time zone
            // falls back to 0.
            last->Data().ScoreGroup = Num<std::int32_t>(*old, "score_group", -1);
            last->Data().ServerState = Str(*old, "serverState");
            (void)last->WriteAsync();
        }
        Delete(SingleRequestInfoKey);
    }
    if (Has(SingleRequestKey)) {
        if (auto legacy = Json(SingleRequestKey); legacy && legacy->is_object()) {
            TournamentsResponseData converted = ConvertBackendSingleResponse(*legacy);
            auto response = TournamentsResponseDataWrapper::Create(storage_);
            // Copies three fields into the record and leaves anything else it holds as it was.
            response->Data().TournamentOptionalField = converted.TournamentOptionalField;
            response->Data().TournamentResultOptionalField = converted.TournamentResultOptionalField;
            response->Data().IsUpdatedFromServer = converted.IsUpdatedFromServer;
            (void)response->WriteAsync();
        }
        Delete(SingleRequestKey);
    }
    // MigrateToTournamentModuleCommand sets this flag when it has imported games. The legacy list
    // is then neither read nor deleted, so it cannot replace the imported games.
    if (!migration->Data().AreGamesMigrated) {
        if (Has(SavedGameResultsKey)) {
            if (auto text = Text(SavedGameResultsKey); text && !text->empty()) {
                std::vector<TournamentsSavedGameResultData> games = ConvertSavedGames(*text);
                // With no usable entry the saved-games record is left untouched, yet the flag
                // below is still set.
                if (!games.empty()) {
                    auto saved = TournamentsSavedGameResultsDataWrapper::Create(storage_);
                    saved->Data().GameResults.emplace(games.begin(), games.end());
                    (void)saved->WriteAsync();
                }
            }
            Delete(SavedGameResultsKey);
        }
        migration->Data().AreGamesMigrated = true;
        (void)migration->WriteAsync();
    }
    if (Has(GamesMigratedKey)) Delete(GamesMigratedKey);
    // Must stay the last step: if it were set earlier, an interruption would make the next run
    // return at once with keys still unmoved.
    migration->Data().IsDataMigratedToLocalStorage = true;
    (void)migration->WriteAsync();
}

}  // namespace tournaments
