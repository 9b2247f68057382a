/*
 * Orders content entries by month and builds the response's lookup maps from its arrays.
 */
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"

#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

int DailyChallengeBackendContentModel::CompareTo(const DailyChallengeBackendContentModel& other) const {
    const core::DateTime mine = DateTimeExtensions::FromUnixTimestamp(Date);
    const core::DateTime theirs = DateTimeExtensions::FromUnixTimestamp(other.Date);
    // Counting in months makes years comparable: January 2025 gives 24301 and December 2024 gives
    // 24300, so January returns -1 and sorts first.
    const int a = mine.Year() * 12 + mine.Month();
    const int b = theirs.Year() * 12 + theirs.Month();
    return a > b ? -1 : (a < b ? 1 : 0);
}

void DailyChallengeBackendResponseModel::PrepareDictionary() {
    // Clearing first keeps entries of an earlier answer from surviving when an array is missing.
    FilesDictionary.clear();
    ContentDictionary.clear();
    if (!Content || !Files) return;
    for (const auto& file : *Files) FilesDictionary.try_emplace(file.FileId, file);
    for (const auto& entry : *Content) ContentDictionary.try_emplace(entry.Date, entry);
}

}  // namespace dailychallenge
