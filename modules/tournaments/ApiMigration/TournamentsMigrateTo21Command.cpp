/*
 * Decides from two version texts whether saved data must be adjusted, and then changes the stored
 * records. Execute asks Applies, which relies on Parse; unreadable text counts as no match, so
 * nothing is touched.
 */
#include "modules/tournaments/ApiMigration/TournamentsMigrateTo21Command.hpp"

#include <charconv>

namespace tournaments {

std::optional<TournamentsMigrateTo21Command::Version> TournamentsMigrateTo21Command::Parse(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        if (count == 3) return std::nullopt;
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part: "2.1.x", "2..1" and the trailing dot of "2.1." all
        // fail here.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return Version{parts[0], parts[1], parts[2]};
}

bool TournamentsMigrateTo21Command::Applies(std::string_view stored, std::string_view current) {
    if (stored.empty()) {
        const auto now = Parse(current);
        return now && *now >= Version{2, 1, 2};
    }
    const auto version = Parse(stored);
    // 2.1.0 and 2.1.7 match, 2.1.8 and 2.2.0 do not.
    return version && version->major == 2 && version->minor == 1 && *version < Version{2, 1, 8};
}

void TournamentsMigrateTo21Command::Execute() {
    if (!persistent_) return;
    if (!Applies(TextOf(persistent_->Data().ModuleVersion), currentVersion_)) return;
    auto last = LastRequestDataWrapper::Create(storage_);
    // The state is cleared and the upgrade asked for only if a last request is on disk; the
    // response below is handled independently of that.
    if (last->IsExistsOnDisk()) {
        last->Data().ServerState = std::string();
        (void)last->Write();
        persistent_->Data().ShouldUpgradeEvent = true;
        (void)persistent_->Write();
    }
    auto response = TournamentsResponseDataWrapper::Create(storage_);
    if (response->IsExistsOnDisk()) {
        if (auto* t = response->Data().Tournament(); t && t->Info()) t->Info()->HasTotalScore = true;
        if (auto* r = response->Data().TournamentResult(); r && r->Info()) r->Info()->HasTotalScore = true;
        (void)response->Write();
    }
}

}  // namespace tournaments
