/*
 * Brings stored award data forward in two steps that work on the data manager's legacy and live
 * records. ActualizeFor160 gives legacy cups their month ids; ActualizeFor200 sends unmapped
 * legacy ids to the backend, so it relies on the first step having run. The answer comes back
 * through a callback to OnAnswer, which writes award ids into the legacy awards, has the data
 * manager migrate them and raises OnMigrationCompleted. Mismatches between the ids sent and the
 * answer go to analytics and do not stop the mapping.
 */
#include "modules/awards/Migration/AwardsMigrator.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Constants.hpp"

namespace awards {

AwardsDataVersion AwardsDataVersion::Parse(const std::optional<std::string>& text) {
    AwardsDataVersion version;
    if (!text || text->empty()) return version;
    std::string_view rest = *text;
    for (std::size_t i = 0; i < 3; ++i) {
        int part = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), part);
        if (ec != std::errc() || part < 0) return {};
        version.Parts[i] = part;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (rest.empty()) return version;
        if (rest.front() != '.' || i == 2) return {};
        rest.remove_prefix(1);
    }
    return {};
}

std::string AwardsDataVersion::ToString() const {
    return std::to_string(Parts[0]) + "." + std::to_string(Parts[1]) + "." + std::to_string(Parts[2]);
}

AwardsMigrator::AwardsMigrator(std::shared_ptr<AwardsDataManager> dataManager,
                               std::shared_ptr<AwardsBackendController> awardsBackendController)
    : _dataManager(std::move(dataManager)), _awardsBackendController(std::move(awardsBackendController)) {}

// The backend callbacks hold a raw this; clearing the flag makes an answer that comes later do
// nothing.
AwardsMigrator::~AwardsMigrator() { *alive_ = false; }

// Two digits of month, then two of year: March 2021 gives "0321", and years a century apart share
// an id. The second remainder keeps a negative year within 0 to 99, so -1 gives 99.
std::string AwardsMigrator::GetChallengeId(int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d", month, ((year % 100) + 100) % 100);
    return text;
}

AwardsDataVersion AwardsMigrator::GetDataVersion() { return AwardsDataVersion::Parse(_dataManager->Data().VersionStr); }

// Changes the records in memory without saving them; true tells the caller there is something to
// save.
bool AwardsMigrator::ActualizeFor160(ActiveOptions settingsOptions) {
    bool changed = false;
    // A missing version reads as 0.0.0 and enters here too. The 1.6.0 stamp stops a later call
    // from rebuilding the ids, yet is below 2.0.0, so ActualizeFor200 still does its part.
    if (GetDataVersion() < Version160) {
        if (auto& legacy = _dataManager->LegacyData())
            for (auto& cup : legacy->MedalsChallenges) cup.id = GetChallengeId(cup.Month, cup.Year);
        _dataManager->Data().VersionStr = Version160.ToString();
        changed = true;
    }
    // Zero counts as not yet set; a stored choice of tabs wins over the settings asset.
    if (_dataManager->Data().OptionsField == 0) {
        _dataManager->Data().SetOptions(settingsOptions);
        changed = true;
    }
    return changed;
}

// Searches cups before trophies, the order in which ids are collected. The pointer leads into the
// legacy record, so a write through it changes that record; null means no legacy data or no match.
Award* AwardsMigrator::FindLegacy(const std::string& id) {
    auto& legacy = _dataManager->LegacyData();
    if (!legacy) return nullptr;
    for (auto& cup : legacy->MedalsChallenges)
        if (cup.id == id) return &cup;
    for (auto& trophy : legacy->MedalsEvents)
        if (trophy.id == id) return &trophy;
    return nullptr;
}

void AwardsMigrator::ActualizeFor200() {
    const AwardsDataVersion version = GetDataVersion();
    auto& data = _dataManager->Data();
    // Both are needed: data at 2.0.0 without the flag still goes through the steps below.
    if (version >= Version200 && data.IsDataMigratedToAwardsApi) {
        migrationCompleted_ = true;
        return;
    }
    // Legacy ids to map, in collection order; an id met twice keeps its first award.
    std::vector<std::string> ids;
    auto collect = [&ids](const Award& award) {
        // Skips awards without an id, those already mapped (a nonzero award_id) and those not
        // accepted.
        if (award.id.empty() || award.award_id != 0 || award.state != AwardState::Accepted) return;
        if (std::find(ids.begin(), ids.end(), award.id) == ids.end()) ids.push_back(award.id);
    };
    auto& legacy = _dataManager->LegacyData();
    if (legacy) {
        for (const auto& cup : legacy->MedalsChallenges) collect(cup);
        for (const auto& trophy : legacy->MedalsEvents) collect(trophy);
    }
    // Nothing to ask the server, so the migration ends at once. The event is not raised on this
    // path; MigrationCompleted() tells the caller.
    if (ids.empty()) {
        if (legacy) legacy->VersionStr = std::string(Constants::VersionStr);
        data.VersionStr = std::string(Constants::VersionStr);
        data.IsDataMigratedToAwardsApi = true;
        _dataManager->SaveLegacy();
        _dataManager->Save();
        migrationCompleted_ = true;
        return;
    }
    // The callbacks may run after this method has returned, so they copy ids and test the flag
    // before touching this.
    std::weak_ptr<bool> alive = alive_;
    _awardsBackendController->Migrate(
        ids,
        [this, alive, ids](std::vector<AwardsMigrationResponseAwardModel> entries) {
            if (auto a = alive.lock(); a && *a) OnAnswer(ids, std::move(entries));
        },
        [this, alive, version] {
            // Without an answer, data that was at 2.0.0 or later counts as done; older data, such
            // as 1.6.0, stays open for another call.
            if (auto a = alive.lock(); a && *a) migrationCompleted_ = version >= Version200;
        });
}

// Sends one report for an answer whose length differs from the question: a randomly picked award
// that no entry names, or a plain "missing_awards" if each one is named, as when an entry is
// repeated. Exceptions become a report of their own, so OnAnswer can go on mapping.
void AwardsMigrator::ReportMissing(const std::vector<std::string>& sent,
                                   std::vector<AwardsMigrationResponseAwardModel>& entries) {
    try {
        std::vector<std::string> missing;
        for (const auto& id : sent) {
            const bool named =
                std::any_of(entries.begin(), entries.end(), [&id](auto& entry) { return entry.LegacyAwardId() == id; });
            if (named) continue;
            const auto& legacy = _dataManager->LegacyData();
            if (!legacy) continue;
            // The JSON codec escapes quotes and control characters of a hostile legacy id; a
            // legacy id met twice is the first award's.
            nlohmann::json text;
            const auto cup = std::find_if(legacy->MedalsChallenges.begin(), legacy->MedalsChallenges.end(),
                                          [&id](const auto& a) { return a.id == id; });
            if (cup != legacy->MedalsChallenges.end()) {
                text = *cup;
            } else {
                const auto trophy = std::find_if(legacy->MedalsEvents.begin(), legacy->MedalsEvents.end(),
                                                 [&id](const auto& a) { return a.id == id; });
                if (trophy == legacy->MedalsEvents.end()) continue;
                text = *trophy;
            }
            // The replace handler swaps invalid UTF-8 for a substitute character, where the
            // default handler would throw.
            missing.push_back(text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
        if (missing.empty()) {
            Analytics::SendGameHandledException(Constants::MigrationGameHandledException,
                                                GameHandledException::invalid_value, std::nullopt,
                                                std::string("missing_awards"));
        } else {
            const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missing.size())));
            // The min keeps the index valid even if the draw returns its upper bound.
            Analytics::SendGameHandledException(Constants::MigrationGameHandledException,
                                                GameHandledException::invalid_value, std::nullopt,
                                                "missing award: " + missing[std::min(pick, missing.size() - 1)]);
        }
    } catch (const std::exception& error) {
        Analytics::SendGameHandledException(Constants::MigrationGameHandledException, GameHandledException::parse_error,
                                            std::nullopt,
                                            std::string("exception on sending game handled: ") + error.what());
    }
}

void AwardsMigrator::OnAnswer(const std::vector<std::string>& sent,
                              std::vector<AwardsMigrationResponseAwardModel> entries) {
    if (entries.size() != sent.size()) ReportMissing(sent, entries);
    int mapped = 0;
    for (auto& entry : entries) {
        const std::string& legacyId = entry.LegacyAwardId();
        // Entries are matched by legacy id, not by position, and an id that was not sent is
        // reported even if a legacy award has it.
        Award* award = std::find(sent.begin(), sent.end(), legacyId) != sent.end() ? FindLegacy(legacyId) : nullptr;
        if (award != nullptr) {
            award->award_id = entry.AwardId();
            ++mapped;
        } else {
            Analytics::SendGameHandledException(Constants::MigrationGameHandledException,
                                                GameHandledException::invalid_value, legacyId,
                                                std::string("unknown_award"));
        }
    }
    // The mapping is saved before the copy into the new models is tried, so it is kept even if
    // that returns false.
    if (mapped > 0) _dataManager->SaveLegacy();
    if (mapped > 0 && _dataManager->MigrateAwardsToNewModelsFor200()) {
        _dataManager->Save();
        migrationCompleted_ = true;
        // Reaches the store with the next save.
        if (auto& legacy = _dataManager->LegacyData()) legacy->VersionStr = std::string(Constants::VersionStr);
        _dataManager->Data().VersionStr = std::string(Constants::VersionStr);
        OnMigrationCompleted.Raise(true);
        return;
    }
    // An answer came but nothing was migrated: the attempt is over, listeners get false, and the
    // version texts stay as they were.
    migrationCompleted_ = true;
    OnMigrationCompleted.Raise(false);
}

}  // namespace awards
