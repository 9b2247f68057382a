/*
 * Gives the plain records their behaviour. Words are mapped to enum values, with None for anything
 * unknown, and the zero-or-one arrays are read and written through shared helpers, so a missing
 * value shows up as a null pointer. Validity runs downwards: a tournament checks its info and
 * rows, and the info checks its trophies and avatars through the same word parsers. The
 * seen-progress methods share two parallel lists, which need entries before ModifySeenData can
 * store anything in them.
 */
#include "modules/tournaments/Data/TournamentsRecords.hpp"

#include "base/Exceptions.hpp"

namespace tournaments {

// The match is exact and case-sensitive: "Max_Score" gives None, and so does the "" that TextOf
// returns for an absent field. The IsValid checks rely on this to reject both.
LeaderboardType ParseLeaderboardType(std::string_view word) {
    if (word == "total_score") return LeaderboardType::total_score;
    if (word == "max_score") return LeaderboardType::max_score;
    return LeaderboardType::None;
}

TrophyType ParseTrophyType(std::string_view word) {
    if (word == "gold") return TrophyType::Gold;
    if (word == "silver") return TrophyType::Silver;
    if (word == "bronze") return TrophyType::Bronze;
    if (word == "copper") return TrophyType::Copper;
    return TrophyType::None;
}

namespace {

// The optional-field convention: an array of at most one element.
template <class T>
const T* FirstOf(const OptionalArray<T>& field) {
    // Null covers both an absent array and a present empty one. The pointer goes stale once the
    // array is replaced or resized.
    return field && !field->empty() ? &field->front() : nullptr;
}
template <class T>
T* FirstOf(OptionalArray<T>& field) {
    return field && !field->empty() ? &field->front() : nullptr;
}
template <class T>
void SetOptional(OptionalArray<T>& field, std::optional<T> value) {
    // emplace drops any earlier element, so the array never ends up with two. With nullopt it
    // stays present but empty, which FirstOf also reads as null.
    field.emplace();
    if (value) field->push_back(std::move(*value));
}

}  // namespace

bool TournamentsResponseTournamentTrophyData::IsValid() const {
    return MaxPlace > 0 && ParseLeaderboardType(TextOf(Type)) != LeaderboardType::None &&
           ParseTrophyType(TextOf(Medal)) != TrophyType::None && AwardResourceId != 0;
}

// Unlike a trophy, an avatar prize may have MaxPlace 0. A GiveType outside 1 to 3 fails this
// record and, through it, the whole tournament info.
bool TournamentsResponseAvatarData::IsValid() const {
    return Id != 0 && ParseLeaderboardType(TextOf(BoardType)) != LeaderboardType::None && MaxPlace >= 0 &&
           MinScore >= 0 && GiveType >= 1 && GiveType <= 3;
}

bool TournamentsResponseTournamentInfoData::IsValid() const {
    // The end must be strictly later than the start: 100 to 101 passes, 100 to 100 does not.
    if (TextOf(Name).empty() || StartTime <= 0 || EndTime <= 0 || StartTime >= EndTime) return false;
    const auto& trophies = ItemsOf(Trophies);
    if (trophies.empty()) return false;
    for (const auto& trophy : trophies)
        if (!trophy.IsValid()) return false;
    // Avatars may be absent or empty, unlike trophies, but a single bad one still rejects the
    // info.
    for (const auto& avatar : ItemsOf(Avatars))
        if (!avatar.IsValid()) return false;
    return true;
}

bool TournamentsResponseTournamentLeaderboardData::IsValid() const {
    return !TextOf(U).empty() && Ms >= 0 && Mt >= 0 && Ts >= 0 && Tt >= 0;
}

const TournamentsResponseTournamentInfoData* TournamentsResponseTournamentData::Info() const {
    return FirstOf(InfoOptionalField);
}
TournamentsResponseTournamentInfoData* TournamentsResponseTournamentData::Info() { return FirstOf(InfoOptionalField); }
void TournamentsResponseTournamentData::SetInfo(std::optional<TournamentsResponseTournamentInfoData> info) {
    SetOptional(InfoOptionalField, std::move(info));
}

bool TournamentsResponseTournamentData::IsValid() const {
    if (TextOf(Uuid).empty() || TimeZone < -12 || TimeZone > 12) return false;
    // A missing info is accepted, since an answer may leave it out; one that is present has to
    // pass.
    if (const auto* info = Info(); info != nullptr && !info->IsValid()) return false;
    const auto& rows = ItemsOf(Scores);
    if (rows.empty()) return true;
    bool hasPlayer = false;
    for (const auto& row : rows) {
        if (!row.IsValid()) return false;
        // The loop goes on after the player's row is found, because the rows behind it must be
        // checked too.
        hasPlayer = hasPlayer || row.P;
    }
    return hasPlayer;
}

const TournamentsResponseTournamentData* TournamentsResponseData::Tournament() const {
    return FirstOf(TournamentOptionalField);
}
TournamentsResponseTournamentData* TournamentsResponseData::Tournament() { return FirstOf(TournamentOptionalField); }
void TournamentsResponseData::SetTournament(std::optional<TournamentsResponseTournamentData> tournament) {
    SetOptional(TournamentOptionalField, std::move(tournament));
}
const TournamentsResponseTournamentData* TournamentsResponseData::TournamentResult() const {
    return FirstOf(TournamentResultOptionalField);
}
TournamentsResponseTournamentData* TournamentsResponseData::TournamentResult() {
    return FirstOf(TournamentResultOptionalField);
}
void TournamentsResponseData::SetTournamentResult(std::optional<TournamentsResponseTournamentData> result) {
    SetOptional(TournamentResultOptionalField, std::move(result));
}

// Looks at the result record alone; the same status word on the running tournament has no effect
// here.
bool TournamentsResponseData::IsForceKill() const {
    const auto* result = TournamentResult();
    return result != nullptr && TextOf(result->Status) == "not.found";
}

// Null when the answer holds neither record, so callers have to test it.
const TournamentsResponseTournamentData* TournamentsResponseData::GetActualTournamentResponse() const {
    if (const auto* result = TournamentResult()) return result;
    return Tournament();
}

TournamentsResponseData TournamentsResponseData::Empty() {
    TournamentsResponseData data;
    data.TournamentOptionalField.emplace();
    data.TournamentResultOptionalField.emplace();
    return data;
}

// A score of 0 is valid, but a result saved before anyone logged in has an empty token and fails.
bool TournamentsSavedGameResultData::IsValid() const {
    return !TextOf(Token).empty() && ResultId >= 1 && Result.GameInfo.Time > 0 && Result.GameInfo.Score >= 0;
}

TournamentsEventProgressData TournamentsEventProgressData::Empty() {
    TournamentsEventProgressData data;
    data.SeenPlayerRanks.emplace();
    data.SeenPlayerScores.emplace();
    data.CustomValues.emplace();
    return data;
}

void TournamentsEventProgressData::TryPopulateSeen() {
    auto& ranks = SeenPlayerRanks ? *SeenPlayerRanks : SeenPlayerRanks.emplace();
    auto& scores = SeenPlayerScores ? *SeenPlayerScores : SeenPlayerScores.emplace();
    // Ranks {3, 7} without scores get scores {0, 0}. Scores that already hold anything are left
    // alone, even when their count differs.
    if (!ranks.empty() && scores.empty()) scores.assign(ranks.size(), 0);
}

void TournamentsEventProgressData::CreateSeenData(int count) {
    if (count <= 0) return;
    auto& ranks = SeenPlayerRanks ? *SeenPlayerRanks : SeenPlayerRanks.emplace();
    auto& scores = SeenPlayerScores ? *SeenPlayerScores : SeenPlayerScores.emplace();
    // This appends and never resets: two calls with 2 leave four entries in each list.
    ranks.insert(ranks.end(), static_cast<std::size_t>(count), -1);
    scores.insert(scores.end(), static_cast<std::size_t>(count), -1);
}

// A negative rank or score means "leave as it is": (1, 5, -1) stores rank 5 for the second board
// and keeps its score. Each list is checked by its own size, since the two lengths can differ.
void TournamentsEventProgressData::ModifySeenData(int index, int rank, int score) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (rank >= 0 && SeenPlayerRanks && i < SeenPlayerRanks->size()) (*SeenPlayerRanks)[i] = rank;
    if (score >= 0 && SeenPlayerScores && i < SeenPlayerScores->size()) (*SeenPlayerScores)[i] = score;
}

int TournamentsEventProgressData::GetSeenPlayerRanks(LeaderboardType type) const {
    std::size_t index = 0;
    if (type == LeaderboardType::total_score) index = 0;
    else if (type == LeaderboardType::max_score) index = 1;
    else return -1;
    const auto& ranks = ItemsOf(SeenPlayerRanks);
    return index < ranks.size() ? ranks[index] : -1;
}

namespace {
void RequireKey(const std::string& key) {
    if (key.empty()) throw base::ArgumentException("a custom value needs a key", "key");
}
}  // namespace

bool TournamentsEventProgressData::TrySetCustomValue(const std::string& key, const std::string& value) {
    RequireKey(key);
    auto& values = CustomValues ? *CustomValues : CustomValues.emplace();
    const auto found = values.find(key);
    // Only an existing key with the same text counts as unchanged; a new key gives true even for
    // an empty value.
    if (found != values.end() && found->second == value) return false;
    values[key] = value;
    return true;
}

bool TournamentsEventProgressData::IsCustomValue(const std::string& key) const {
    RequireKey(key);
    return CustomValues && CustomValues->contains(key);
}

std::optional<std::string> TournamentsEventProgressData::TryGetCustomValue(const std::string& key) const {
    RequireKey(key);
    if (!CustomValues) return std::nullopt;
    const auto found = CustomValues->find(key);
    if (found == CustomValues->end()) return std::nullopt;
    // Returns a copy, so the result stays usable after the map changes.
    return found->second;
}

}  // namespace tournaments
