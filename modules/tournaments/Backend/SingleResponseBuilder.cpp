/*
 * Decodes an answer within the size limit, then lets Accepts weigh it against the saved one.
 */
#include "modules/tournaments/Backend/SingleResponseBuilder.hpp"

#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"

namespace tournaments {

namespace {

bool Accepts(const TournamentsResponseData& answer, const TournamentsResponseData* saved) {
    const auto* tournament = answer.Tournament();
    const auto* result = answer.TournamentResult();
    // With nothing saved there is no uuid to match, and an answer with neither part passes.
    if (saved == nullptr) return (!tournament || tournament->IsValid()) && (!result || result->IsValid());
    const auto* savedTournament = saved->Tournament();
    // A result must close the saved tournament, unless the answer is a force kill, which skips the
    // result's checks.
    if (result != nullptr && !answer.IsForceKill()) {
        if (savedTournament == nullptr || TextOf(savedTournament->Uuid) != TextOf(result->Uuid) || !result->IsValid())
            return false;
    }
    if (tournament == nullptr) return true;
    // With "A" saved, tournament "B" alone is refused, but "B" together with a valid result for
    // "A" passes.
    if (result == nullptr && savedTournament != nullptr && TextOf(savedTournament->Uuid) != TextOf(tournament->Uuid))
        return false;
    return tournament->IsValid();
}

}  // namespace

std::optional<TournamentsResponseData> SingleResponseBuilder::BuildResponseData(std::span<const std::uint8_t> bytes,
                                                                                const TournamentsResponseData* saved) {
    if (bytes.empty() || bytes.size() > MaxBodyBytes) return std::nullopt;
    std::optional<TournamentsResponseData> answer =
        TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(bytes);
    if (!answer || !Accepts(*answer, saved)) return std::nullopt;
    return answer;
}

}  // namespace tournaments
