#pragma once

#include <memory>
#include <string>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

// The saved progress of the current tournament, over the single "events_progress" record.
class TournamentEventData {
public:
    // Opens the record for `tournamentId`; a record of another tournament is replaced by a fresh
    // one, made from the legacy progress for this id when there is one.
    TournamentEventData(localdatastorage::LocalStorage& storage, const std::string& tournamentId,
                        TournamentsEventProgressDataWrapper::GetEventProgressData legacyProgress = {});

    bool IsParticipant() const { return Flag(TournamentsCustomKeys::IsParticipant); }
    void SetIsParticipant(bool value) { SetFlag(TournamentsCustomKeys::IsParticipant, value); }
    bool AchievementsApplied() const { return Flag(TournamentsCustomKeys::RewardsApplied); }
    void SetAchievementsApplied(bool value) { SetFlag(TournamentsCustomKeys::RewardsApplied, value); }
    bool IsPromotionShownTotal() const { return Flag(TournamentsCustomKeys::IsPromotionShownTotal); }
    void SetIsPromotionShownTotal(bool value) { SetFlag(TournamentsCustomKeys::IsPromotionShownTotal, value); }
    bool IsPromotionShownMax() const { return Flag(TournamentsCustomKeys::IsPromotionShownMax); }
    void SetIsPromotionShownMax(bool value) { SetFlag(TournamentsCustomKeys::IsPromotionShownMax, value); }
    bool IsBannerShown() const { return Flag(TournamentsCustomKeys::BannerShowed); }
    void SetIsBannerShown(bool value) { SetFlag(TournamentsCustomKeys::BannerShowed, value); }
    // Stored as the tournament id for true and as "" for false.
    bool NeedShowCalibration() const;
    void SetNeedShowCalibration(bool value);

    TournamentsEventProgressData& Progress();
    const TournamentsEventProgressData& Progress() const;
    bool VisitedLeaderboards() const { return Progress().VisitedLeaderboards; }
    bool VisitedTournamentScreen() const { return Progress().VisitedTournamentScreen; }
    void SetVisitedTournamentScreen(bool value);

    // Writes the record in the background.
    void OnProgressChanged();
    void DeleteProgress();

private:
    bool Flag(const char* key) const;
    void SetFlag(const char* key, bool value);
    void SetCustom(const char* key, const std::string& value);

    std::shared_ptr<TournamentsEventProgressDataWrapper> progressDataWrapper_;
    std::string currentEvent_;
};

}  // namespace tournaments
