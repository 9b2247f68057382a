/*
 * Keeps one tournament's progress in a single saved record and offers it as simple flags. The
 * constructor makes sure the record belongs to the requested tournament before anything reads it.
 * Changes are made in memory first and then handed to a background write, so code that edits
 * Progress() directly has to call OnProgressChanged itself.
 */
#include "modules/tournaments/TournamentEvent/TournamentEventData.hpp"

namespace tournaments {

TournamentEventData::TournamentEventData(localdatastorage::LocalStorage& storage, const std::string& tournamentId,
                                         TournamentsEventProgressDataWrapper::GetEventProgressData legacyProgress)
    : progressDataWrapper_(
          TournamentsEventProgressDataWrapper::Create(storage, tournamentId, std::move(legacyProgress))),
      currentEvent_(tournamentId) {
    TournamentsEventProgressData* data = &progressDataWrapper_->Data();
    if (TextOf(data->TournamentId) != tournamentId) {
        // With "a" saved and "b" requested, the progress of "a" is dropped here. The pointer taken
        // above refers to the old record, hence the second Data() call.
        progressDataWrapper_->Delete();
        // The fresh record comes from the legacy progress of this id, else empty.
        data = &progressDataWrapper_->Data();
    }
    // Without this stamp an empty new record would fail the id check at the next opening.
    data->TournamentId = tournamentId;
    data->TryPopulateSeen();
}

TournamentsEventProgressData& TournamentEventData::Progress() { return progressDataWrapper_->Data(); }
const TournamentsEventProgressData& TournamentEventData::Progress() const { return progressDataWrapper_->Data(); }

bool TournamentEventData::Flag(const char* key) const { return Progress().IsCustomValue(key); }

void TournamentEventData::SetCustom(const char* key, const std::string& value) {
    if (progressDataWrapper_->Data().TrySetCustomValue(key, value)) OnProgressChanged();
}

// Passing false leaves a flag that is already stored as it was.
void TournamentEventData::SetFlag(const char* key, bool value) {
    // Only true is ever stored: the key's presence is the flag.
    if (value) SetCustom(key, "True");
}

bool TournamentEventData::NeedShowCalibration() const {
    // A missing key and an empty value both mean false, so a presence test like Flag is not enough
    // here.
    const std::optional<std::string> value = Progress().TryGetCustomValue(TournamentsCustomKeys::NeedShowCalibration);
    return value && !value->empty();
}

void TournamentEventData::SetNeedShowCalibration(bool value) {
    SetCustom(TournamentsCustomKeys::NeedShowCalibration, value ? currentEvent_ : std::string());
}

void TournamentEventData::SetVisitedTournamentScreen(bool value) {
    if (Progress().VisitedTournamentScreen == value) return;
    Progress().VisitedTournamentScreen = value;
    OnProgressChanged();
}

// The write's result is dropped, so callers never learn whether it succeeded.
void TournamentEventData::OnProgressChanged() { (void)progressDataWrapper_->WriteAsync(); }

void TournamentEventData::DeleteProgress() { progressDataWrapper_->Delete(); }

}  // namespace tournaments
