// The manager's queries for the awards screen and its texts.

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/Application.hpp"
#include "engine/ui/Label.hpp"
#include "modules/awards/Data/DateTimeExtensions.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Texts/HijriCalendar.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace awards {

// Gives the enumerator's own spelling, which serves as the lookup key in Text. Names ending in an
// underscore are prefixes: GetMonthLocalized and GetLocalizedTab append the rest. An enumerator
// without a case here falls through to an empty key.
std::string_view NameOf(AmLocalizationKeys key) {
    switch (key) {
        case AmLocalizationKeys::awards_tab_: return "awards_tab_";
        case AmLocalizationKeys::month_full_: return "month_full_";
        case AmLocalizationKeys::month_short_: return "month_short_";
        case AmLocalizationKeys::awards_challenges_progress: return "awards_challenges_progress";
        case AmLocalizationKeys::awards_date_mask: return "awards_date_mask";
        case AmLocalizationKeys::um_awards_dc_completed: return "um_awards_dc_completed";
        case AmLocalizationKeys::um_awards_toast_network_no_title: return "um_awards_toast_network_no_title";
        case AmLocalizationKeys::um_awards_toast_network_no_desc: return "um_awards_toast_network_no_desc";
        case AmLocalizationKeys::um_awards_toast_network_bad_title: return "um_awards_toast_network_bad_title";
        case AmLocalizationKeys::um_awards_toast_network_bad_desc: return "um_awards_toast_network_bad_desc";
        case AmLocalizationKeys::tournaments_award_key: return "tournaments_award_key";
    }
    return "";
}

// These spellings are compared with the Type() of an award's meta, so they must match the
// catalogue's text exactly.
std::string_view NameOf(AwardBackendType type) {
    switch (type) {
        case AwardBackendType::liveops: return "liveops";
        case AwardBackendType::tournaments: return "tournaments";
        case AwardBackendType::dc: return "dc";
    }
    return "";
}

namespace {

// Pads to the two-digit form used in month keys and date masks: 7 gives "07", 12 stays "12", and a
// negative value is left unpadded.
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

// Accepts the text only if all of it is one number that fits: "07" gives 7, while "7a", " 7", an
// empty text or an overflowing number gives -1.
std::int32_t WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
    return value;
}

}  // namespace

// ---- queries ----

bool AwardsManager::HasCollectedDailyChallengesAwards() const {
    // Without both managers nothing can be judged, so the answer is no. A Locked cup counts here
    // as well as an Accepted one, while HasCollectedEventAwards takes Accepted only. In both, an
    // award without meta does not count.
    if (!dataManager_ || !awardsMetaManager_) return false;
    return std::any_of(dataManager_->Data().ChallengeModels->begin(), dataManager_->Data().ChallengeModels->end(),
                       [this](const AwardChallengeModel& cup) {
                           return (cup.State() == AwardState::Accepted || cup.State() == AwardState::Locked) &&
                                  awardsMetaManager_->ProvideMeta(cup.AwardId()) != nullptr;
                       });
}

bool AwardsManager::HasCollectedEventAwards() const {
    if (!dataManager_ || !awardsMetaManager_) return false;
    return std::any_of(dataManager_->Data().EventModels->begin(), dataManager_->Data().EventModels->end(),
                       [this](const AwardEventModel& trophy) {
                           return trophy.State() == AwardState::Accepted &&
                                  awardsMetaManager_->ProvideMeta(trophy.AwardId()) != nullptr;
                       });
}

// Groups accepted trophies by the calendar year they were received, newest year first and newest
// trophy first within a year. The pointers are those GetEventsAwards returned, not copies of the
// models.
std::vector<std::pair<std::int32_t, std::vector<const AwardEventModel*>>>
AwardsManager::GetCollectedEventAwardsByYears() const {
    std::vector<std::pair<std::int32_t, std::vector<const AwardEventModel*>>> years;
    for (const auto* trophy : GetEventsAwards()) {
        if (trophy->State() != AwardState::Accepted) continue;
        // year_month_day needs a time point in whole days, so the time of day is floored away
        // first.
        const auto days =
            std::chrono::floor<std::chrono::days>(DateTimeExtensions::ToDateTimeFromUnix(trophy->ReceivedTimestamp()));
        const int year = static_cast<int>(std::chrono::year_month_day(days).year());
        auto group = std::find_if(years.begin(), years.end(), [year](const auto& g) { return g.first == year; });
        // Inserting may move the vector's storage, so the search iterator is replaced by the one
        // insert returns.
        if (group == years.end()) group = years.insert(years.end(), {year, {}});
        group->second.push_back(trophy);
    }
    // Each year occurs once in the list, so a plain sort is enough here. Trophies can share a
    // timestamp, and the stable sort below keeps those in the order GetEventsAwards gave.
    std::sort(years.begin(), years.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [year, list] : years)
        std::stable_sort(list.begin(), list.end(), [](const AwardEventModel* a, const AwardEventModel* b) {
            return a->ReceivedTimestamp() > b->ReceivedTimestamp();
        });
    return years;
}

// Reads the month from the award's UI parameters. A missing manager, meta or parameter and a text
// that is not a whole number all give -1, so callers have one value to test for. GetYearParam
// works the same way.
std::int32_t AwardsManager::GetMonthParam(std::uint32_t awardId) const {
    const auto* meta = awardsMetaManager_ ? awardsMetaManager_->ProvideMeta(awardId) : nullptr;
    if (meta == nullptr) return -1;
    const auto it = meta->UiParams().find("dc_month");
    return it == meta->UiParams().end() ? -1 : WholeNumber(it->second);
}

std::int32_t AwardsManager::GetYearParam(std::uint32_t awardId) const {
    const auto* meta = awardsMetaManager_ ? awardsMetaManager_->ProvideMeta(awardId) : nullptr;
    if (meta == nullptr) return -1;
    const auto it = meta->UiParams().find("dc_year");
    return it == meta->UiParams().end() ? -1 : WholeNumber(it->second);
}

int AwardsManager::GetAwardsCountByType(AwardBackendType type) const { return GetAwardsCountByType(NameOf(type)); }

// Goes through cups and trophies alike and matches on the meta's type, not on the list an award
// came from. With two accepted "dc" cups and one accepted "liveops" trophy, "dc" gives 2. Locked
// cups are left out, unlike in HasCollectedDailyChallengesAwards.
int AwardsManager::GetAwardsCountByType(std::string_view type) const {
    if (!dataManager_ || !awardsMetaManager_) return 0;
    int count = 0;
    const auto counts = [&](const AbstractAwardModel& award) {
        if (award.State() != AwardState::Accepted) return;
        const auto* meta = awardsMetaManager_->ProvideMeta(award.AwardId());
        if (meta != nullptr && meta->Type() == type) ++count;
    };
    for (const auto& cup : *dataManager_->Data().ChallengeModels) counts(cup);
    for (const auto& trophy : *dataManager_->Data().EventModels) counts(trophy);
    return count;
}

// Judged by the cached awards alone, so a catalogue with no awards also reads as not downloaded.
bool AwardsManager::IsCatalogDownloaded() const {
    return awardsMetaManager_ && !awardsMetaManager_->CachedAwards().empty();
}

void AwardsManager::ShowChallengesAwardsRetry() { OnShowChallengesAwardsRetry.Raise(); }

// True only when a localization controller exists. ArabicFix and GetCollectedDateTextLocalized
// rely on this and use the controller without a check of their own once it has returned true.
bool AwardsManager::IsArabic() const {
    return _setup.LocalizationController && _setup.LocalizationController->IsArabic();
}

// ---- texts ----

std::string AwardsManager::Text(const std::string& key) const {
    // The text comes back raw, without ArabicFix, so that masks can be filled before the fixer
    // runs.
    if (!_setup.LocalizationController) return {};
    return _setup.LocalizationController->GetValueByKey(key);
}

// Meant as the last step on a finished text: the mask methods fill in their values first, so the
// inserted numbers pass through the fixer too. Outside Arabic the text comes back unchanged.
std::string AwardsManager::ArabicFix(const std::string& text) const {
    if (text.empty() || !IsArabic()) return text;
    return localization::ArabicFixer::Fix(text, false, _setup.LocalizationController->UseHindu());
}

std::string AwardsManager::GetLocalization(AmLocalizationKeys key) const {
    return ArabicFix(Text(std::string(NameOf(key))));
}

// Picks by the same flag as GetLocalizedRetryDescription; pass both the same value so that title
// and description tell of the same problem.
std::string AwardsManager::GetLocalizedRetryTitle(bool isOffline) const {
    return GetLocalization(isOffline ? AmLocalizationKeys::um_awards_toast_network_no_title
                                     : AmLocalizationKeys::um_awards_toast_network_bad_title);
}

std::string AwardsManager::GetLocalizedRetryDescription(bool isOffline) const {
    return GetLocalization(isOffline ? AmLocalizationKeys::um_awards_toast_network_no_desc
                                     : AmLocalizationKeys::um_awards_toast_network_bad_desc);
}

std::string AwardsManager::GetDcCompleted() const {
    return GetLocalization(AmLocalizationKeys::um_awards_dc_completed);
}

std::string AwardsManager::GetProgressTextLocalized(std::int32_t current, std::int32_t required) const {
    // Language files may be downloaded: the mask is data, filled only at its exact placeholders.
    const std::string mask = Text(std::string(NameOf(AmLocalizationKeys::awards_challenges_progress)));
    // The numbers go into the raw mask, and only the complete line is fixed.
    return ArabicFix(localization::FillMask(mask, std::to_string(current), std::to_string(required)));
}

std::string AwardsManager::GetProgressTextLocalized(const AwardChallengeModel& award) const {
    return GetProgressTextLocalized(award.CurrentValue, award.RequiredValue);
}

// The key is the prefix plus the padded month, so the full name of month 7 is looked up as
// "month_full_07". Pass withFix as false when the name goes into a larger text that is fixed as a
// whole.
std::string AwardsManager::GetMonthLocalized(int month, bool fullname, bool withFix) const {
    const AmLocalizationKeys key = fullname ? AmLocalizationKeys::month_full_ : AmLocalizationKeys::month_short_;
    const std::string text = Text(std::string(NameOf(key)) + TwoDigits(month));
    return withFix ? ArabicFix(text) : text;
}

std::string AwardsManager::GetYearLocalized(const std::string& year) const { return ArabicFix(year); }

std::string AwardsManager::GetNewDateLocalized(const std::string& day, const std::string& month,
                                               const std::string& year) const {
    // Returns the filled mask unfixed; GetCollectedDateTextLocalized applies ArabicFix to the
    // result.
    return localization::FillMask(Text(std::string(NameOf(AmLocalizationKeys::awards_date_mask))), day, month, year);
}

std::string AwardsManager::GetCollectedDateTextLocalized(std::uint64_t unixSeconds) const {
    const auto days = std::chrono::floor<std::chrono::days>(DateTimeExtensions::ToDateTimeFromUnix(unixSeconds));
    const std::chrono::year_month_day date{std::chrono::sys_days(days.time_since_epoch())};
    int day = static_cast<int>(static_cast<unsigned>(date.day()));
    int month = static_cast<int>(static_cast<unsigned>(date.month()));
    int year = static_cast<int>(date.year());
    // The Hijri date needs both the Arabic language and the controller's setting. IsArabic must
    // come first, as it guards the controller pointer. For example, 1 January 1970 becomes day 22,
    // month 10, year 1389.
    if (IsArabic() && _setup.LocalizationController->UseHijriCalendar()) {
        const HijriDate hijri = HijriCalendar::FromGregorian(year, month, day);
        day = hijri.Day;
        month = hijri.Month;
        year = hijri.Year;
    }
    return ArabicFix(GetNewDateLocalized(TwoDigits(day), TwoDigits(month), std::to_string(year)));
}

// Unlike GetLocalization, this leaves out ArabicFix, so the caller gets the raw text.
std::string AwardsManager::LocalizeSectionHeader(const std::string& key) const { return Text(key); }

std::string AwardsManager::GetLocalizedTab(AwardsTabType tab) const {
    std::string name;
    switch (tab) {
        case AwardsTabType::None: name = "none"; break;
        case AwardsTabType::Challenges: name = "challenges"; break;
        case AwardsTabType::Events: name = "events"; break;
    }
    const std::string key = std::string(NameOf(AmLocalizationKeys::awards_tab_)) + name;
    std::string text = Text(key);
    // A tab with no text shows its key, such as "awards_tab_events", rather than a blank caption.
    if (text.empty()) text = key;
    return ArabicFix(text);
}

std::string AwardsManager::GetAwardLocalized(const AbstractAwardModel& award) const {
    const auto* meta = awardsMetaManager_ ? awardsMetaManager_->ProvideMeta(award.AwardId()) : nullptr;
    if (meta == nullptr) return {};
    // Tournament awards share one common text from the language files, and their own title is not
    // looked at. Other awards carry a title in their meta; without one, or without meta, the
    // result is empty.
    if (meta->Type() == NameOf(AwardBackendType::tournaments))
        return GetLocalization(AmLocalizationKeys::tournaments_award_key);
    const auto title = meta->Localization().find("title");
    return title == meta->Localization().end() ? std::string() : ArabicFix(title->second);
}

void AwardsManager::ConfigureToastTexts(uielements::ToastControllerSettings& toastSettings,
                                        ToastType& toastType) const {
    // Reachability is read once, so the title, the description and the toast type agree even if
    // the connection changes meanwhile. The text methods take an offline flag, hence the negation.
    const bool reachable = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
    toastSettings.TitleText = GetLocalizedRetryTitle(!reachable);
    toastSettings.DescriptionText = GetLocalizedRetryDescription(!reachable);
    toastType = reachable ? ToastType::error : ToastType::offline;
}

float AwardsManager::FixMultilineTextExtended(engine::Label& label, float width) const {
    // The lines must be fixed before measuring, because the returned height is that of the text
    // the label then holds.
    if (IsArabic()) localization::LabelTextExt::FixArabicLines(label, true, {});
    return label.GetPreferredValues(width, 0).y;
}

}  // namespace awards
