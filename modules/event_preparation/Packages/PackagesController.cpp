/*
 * Takes an event's packages from download to use. Banner, Resources and Levels load in that order,
 * each success handler starting the next step, and the Levels package then supplies the balance
 * that is set on the event or merged into its progress. Other methods read assets from the
 * downloaded packages and attach texts, themes and sounds to the event. The lists of current and
 * pending packages and the progress flags live in Data_, which all steps share. A package whose
 * balance proves missing or invalid is reported and removed.
 */
#include "modules/event_preparation/Packages/PackagesController.hpp"

#include <algorithm>

#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesGroupsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace event_preparation {

namespace {

using Why = events_core::EventsCoreAnalytics::ExceptionReason;
using Package = events_core::MasterConfigEventPackage;

std::string Id(std::uint32_t eventId) { return "event_id:" + std::to_string(eventId); }

// Two absent packages count as the same. The comparison covers the whole description, so a package
// with an unchanged id but a new Crc is a different one.
bool SamePackage(const std::optional<Package>& a, const Package* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return a->PackageType == b->PackageType && a->PackageId == b->PackageId && a->UpdatedAtUnix == b->UpdatedAtUnix &&
           a->SizeBytes == b->SizeBytes && a->Url == b->Url && a->Crc == b->Crc;
}

constexpr const char* LocalizationFilesName = "EventPreparation_LocalizationFiles";
constexpr const char* ThemesProviderName = "EventPreparation_ThemesProvider";
constexpr const char* SoundSettingsName = "EventPreparation_SoundEngineSettingsAsset";

// The package's themes provider, read with the pictures of its archive.
struct ThemesAsset {
    static constexpr std::string_view AssetType = events_core::CommonEventThemesProviderSimpleAssetStrings::AssetType;
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> Provider;
    // Wraps the provider so that it can be requested through GetBundleResource by type; a provider
    // that cannot be read gives null.
    static std::shared_ptr<ThemesAsset> FromArchive(qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
        auto read = events_core::CommonEventThemesProviderSimpleAssetStrings::FromArchive(archive, asset);
        if (!read) return nullptr;
        auto result = std::make_shared<ThemesAsset>();
        result->Provider = std::move(*read);
        return result;
    }
};

}  // namespace

PackagesController::PackagesController(PreparationEvent& event,
                                       std::shared_ptr<events_core::SubControllerPackages> packages,
                                       SubControllerBanner* bannerController,
                                       localdatastorage::LocalStorage& localStorage)
    : _event(event),
      _packagesController(std::move(packages)),
      _bannerController(bannerController),
      Data_(EventPackagesDataController::GetOrCreateController(localStorage, event.EventId())) {}

// Returns a copy, which stays valid when the list in Data_ is replaced later. If a type were
// listed twice, the first entry would be used.
std::optional<Package> PackagesController::Current(PackageType type) const {
    for (const auto& package : Data_->PackagesCurrent())
        if (package.PackageType == static_cast<std::uint32_t>(type)) return package;
    return std::nullopt;
}

// False as well when there is no packages controller. A package returned by GetDownloadedPackage
// therefore proves that _packagesController is set, and the readers below rely on this when they
// dereference it.
bool PackagesController::IsPackageDownloaded(PackageType type) const {
    if (!_packagesController) return false;
    const auto package = Current(type);
    return package && _packagesController->IsPackageDownloaded(&*package, true);
}

std::optional<Package> PackagesController::GetDownloadedPackage(PackageType type) const {
    if (!IsPackageDownloaded(type)) return std::nullopt;
    return Current(type);
}

bool PackagesController::InWaitOrActive() const {
    const auto state = _event.State();
    return state == PreparationEventState::Wait || state == PreparationEventState::Active;
}

// Shared by the Banner and Resources steps; next is the handler that continues the chain. The
// caller must have checked _packagesController.
void PackagesController::Request(const Package& package, void (PackagesController::*next)(Reason)) {
    _packagesController->AbortDownloadPackage(&package);
    const bool cold = _packagesController->IsPackageDownloaded(&package, false);
    // The callback captures a bare this, so it first checks through the weak pointer that the
    // controller still exists. An answer that arrives after its destruction is dropped.
    std::weak_ptr<bool> alive = alive_;
    _packagesController->RequestDownloadPackage(
        &package,
        [this, alive, next](Reason reason) {
            if (alive.lock()) (this->*next)(reason);
        },
        _event.AnalyticsMeta(), cold, false);
}

void PackagesController::DownloadBanner() {
    if (!_packagesController) return;
    const auto package = Current(PackageType::Banner);
    if (!package) return;
    // A package already on the device goes through the same handler as a fresh download, so the
    // rest of the chain runs either way.
    if (IsPackageDownloaded(PackageType::Banner)) OnBannerResult(Reason::Success);
    else Request(*package, &PackagesController::OnBannerResult);
}

void PackagesController::OnBannerResult(Reason reason) {
    // A failed banner ends the chain here, before Resources and Levels are requested.
    if (reason != Reason::Success || _event.IsRemoved()) return;
    // The stored flag lets the state report go out once, not on each later pass through this step.
    if (InWaitOrActive() && !Data_->BannerLoaded()) {
        Data_->SetBannerLoaded(true);
        _event.SendStateReport();
    }
    // The texts are added before the banner is requested, so that they are in place when it is
    // shown.
    TryAddLocalizationSettings(PackageType::Banner);
    if (_bannerController) _bannerController->RequestShowBanner(&_event);
    DownloadResources();
}

void PackagesController::DownloadResources() {
    if (!_packagesController) return;
    const auto package = Current(PackageType::Resources);
    if (!package) return;
    if (IsPackageDownloaded(PackageType::Resources)) OnResourcesResult(Reason::Success);
    else Request(*package, &PackagesController::OnResourcesResult);
}

void PackagesController::OnResourcesResult(Reason reason) {
    if (_event.IsRemoved()) return;
    // Unlike a banner failure, this one is passed on to the listeners of ResourcesLoaded, with its
    // reason.
    if (reason != Reason::Success) {
        ResourcesLoaded.Raise(reason);
        return;
    }
    if (InWaitOrActive() && !Data_->ResourcesLoaded()) {
        Data_->SetResourcesLoaded(true);
        _event.SendStateReport();
    }
    if (_bannerController) _bannerController->RequestShowBanner(&_event);
    DownloadLevels();
}

// Works from the event's config, where the Banner and Resources steps use the stored current list.
// A changed Levels package therefore replaces the current one here, without passing through the
// update list.
void PackagesController::DownloadLevels() {
    if (!_packagesController) return;
    const Package* config = MasterConfigEventExt::FindPackage(_event.Config(), PackageType::Levels);
    const auto current = Current(PackageType::Levels);
    // Only a different id makes the old package obsolete. One with the same id and, say, a new Crc
    // is not removed here, but its stored description is still replaced below.
    if (config && current && config->PackageId != current->PackageId) {
        _packagesController->AbortDownloadPackage(&*current);
        _packagesController->RemovePackage(&*current);
    }
    if (!config) return;
    const Package wanted = *config;
    if (!SamePackage(current, config)) {
        // The list is changed as a copy and stored as a whole: an existing Levels entry is
        // overwritten in place, otherwise one is appended. The pending updates are handed back
        // unchanged.
        auto packages = Data_->PackagesCurrent();
        bool found = false;
        for (auto& package : packages)
            if (package.PackageType == static_cast<std::uint32_t>(PackageType::Levels)) package = wanted, found = true;
        if (!found) packages.push_back(wanted);
        Data_->SetPackages(std::move(packages), Data_->PackagesUpdate());
    }
    if (!_packagesController->IsPackageDownloaded(&wanted, true)) {
        _packagesController->AbortDownloadPackage(&wanted);
        std::weak_ptr<bool> alive = alive_;
        _packagesController->RequestDownloadPackage(
            &wanted,
            [this, alive](Reason reason) {
                if (alive.lock()) OnLevelsResult(reason);
            },
            _event.AnalyticsMeta(), false, false);
        return;
    }
    // The package is already here. Without a listener nothing more happens, and the balance is not
    // set on this path.
    if (ResourcesLoaded.Empty()) return;
    // An active event counts as loaded only once its balance is set; in other states the presence
    // of the files is enough.
    if (_event.State() == PreparationEventState::Active)
        ResourcesLoaded.Raise(TrySetBalance() ? Reason::Success : Reason::Error);
    else ResourcesLoaded.Raise(Reason::Success);
}

void PackagesController::OnLevelsResult(Reason reason) {
    if (_event.IsRemoved()) return;
    if (reason == Reason::Success) {
        // A balance already in use is not replaced at once. The flag leaves that to
        // TryUpdateBalance with the field's item ids, which can check the new balance against the
        // field.
        if (Data_->BalanceSet()) Data_->SetNeedUpdateBalance(true);
        else if (_event.State() == PreparationEventState::Active)
            reason = TrySetBalance() ? Reason::Success : Reason::Error;
    }
    // Raised after the balance attempt, so that listeners get the final result: a successful
    // download whose balance could not be set arrives as Error.
    ResourcesLoaded.Raise(reason);
    if (_bannerController) _bannerController->RequestShowBanner(&_event);
}

void PackagesController::SetValidated() {
    // The flag is set before the event is raised, so that handlers already see the levels as
    // validated.
    _isLevelsValidated = true;
    LevelsValidated.Raise();
}

// Can be called repeatedly: once the balance is set it returns true at once. Before that it needs
// a chosen segment and a downloaded Levels package, and returns false without changing the event
// if either is missing.
bool PackagesController::TrySetBalance() {
    if (Data_->BalanceSet()) return true;
    if (!_event.EventData().IsSegmentSet()) return false;
    const auto package = GetDownloadedPackage(PackageType::Levels);
    if (!package) return false;
    auto pair = GetBalance(package, _event.EventData().ContentSegment());
    if (!pair) return false;
    // A balance prepared earlier may already have progress on it, so the new one is merged.
    // Without one, the balance is simply stored and the finish and levels strategies are set after
    // it.
    if (_event.IsBalancePrepared()) {
        bool completed = false;
        if (TryUpdateBalance(std::move(*pair.Balance), std::move(*pair.Segment), *package, completed) && completed)
            _event.LevelsStrategy().LevelCompleted();
    } else {
        Data_->SetBalance(std::move(*pair.Balance), std::move(*pair.Segment));
        _event.SetFinishEventStrategy();
        _event.SetLevelsStrategy();
        if (_bannerController) _bannerController->RequestShowBanner(&_event);
    }
    SetValidated();
    // The flag that ends further attempts is stored only in the Wait and Active states; in other
    // states a later call goes through the whole process again.
    if (InWaitOrActive()) {
        Data_->SetBalanceSet(true);
        _event.SendStateReport();
    }
    return true;
}

// Reads the common balance and one segment from the Levels package. The segment comes either from
// the list inside the balance or from an entry of its own. An empty pair means failure, and also
// the absence of a package, so callers may dereference the package once they have a full pair.
PreparationBalancePair PackagesController::GetBalance(const std::optional<Package>& package, std::uint32_t segment) {
    PreparationBalancePair result;
    if (!package || !_packagesController) return result;
    const std::uint32_t eventId = _event.EventId();
    // Reports the problem, removes the package and returns the empty pair, so that each failing
    // check can leave in a single statement.
    const auto fail = [&](Why reason, const std::string& subject, const std::string& message) {
        EventPreparationAnalytics::GameHandledException(*package, reason, subject, message);
        RemovePackage(*package);
        return PreparationBalancePair{};
    };
    const auto bytes = _packagesController->GetQvrResourceBytes(PackageType::Levels, package->PackageId, "balance");
    if (!bytes) return fail(Why::no_data, "balance", Id(eventId));
    std::optional<EventBalance> balance;
    std::optional<base::Error> error;
    if (!serializer::GeneratedContainerV2<EventBalance>::DeserializeContainerSafe(*bytes, balance, error))
        return fail(Why::parse_error, "balance", Id(eventId) + " error: " + (error ? error->message : ""));
    // Deserializing can succeed and still yield null, which is reported separately from a parse
    // error.
    if (!balance) return fail(Why::no_data, "balance", Id(eventId) + " error: null after success deserialize");
    // The validator has already sent its own report, so only the removal is left to do here.
    if (!PackagesValidator::IsDataValid(*balance, &_event.Config(),
                                        _event.SpecificConfig() ? &*_event.SpecificConfig() : nullptr, eventId,
                                        *package)) {
        RemovePackage(*package);
        return {};
    }
    // A missing segment is reported but is not fatal by itself: the package stays and segment 0
    // takes its place.
    const auto missingSegment = [&] {
        EventPreparationAnalytics::GameHandledException(
            *package, Why::invalid_value, std::string("balance"),
            Id(eventId) + " error:missing_segment_" + std::to_string(segment));
    };
    if (balance->segmentsBalance && !balance->segmentsBalance->empty()) {
        auto& segments = *balance->segmentsBalance;
        // Example: with three segments in the list and segment 5 wanted, the report names segment
        // 5 and index 0 is used.
        std::size_t index = segment;
        if (index >= segments.size()) {
            missingSegment();
            index = 0;
        }
        // The segment is copied before the balance is moved, because segments refers to data
        // inside that balance.
        result.Segment = segments[index];
        result.Balance = std::move(balance);
        return result;
    }
    // Without an inline list the segment has its own entry: segment 2 is read from "segment2".
    std::string entry = "segment" + std::to_string(segment);
    auto segmentBytes = _packagesController->GetQvrResourceBytes(PackageType::Levels, package->PackageId, entry);
    if (!segmentBytes) {
        // The name is changed along with the fallback, so that later error reports name the entry
        // that was really read. The missing-segment report still carries the wanted number.
        entry = "segment0";
        segmentBytes = _packagesController->GetQvrResourceBytes(PackageType::Levels, package->PackageId, entry);
        missingSegment();
        if (!segmentBytes) return fail(Why::no_data, entry, Id(eventId));
    }
    std::optional<SegmentBalance> segmentBalance;
    if (!serializer::GeneratedContainerV2<SegmentBalance>::DeserializeContainerSafe(*segmentBytes, segmentBalance,
                                                                                    error))
        return fail(Why::parse_error, entry, Id(eventId) + " error: " + (error ? error->message : ""));
    if (!segmentBalance) return fail(Why::no_data, entry, Id(eventId) + " error: null after success deserialize");
    std::optional<std::string> check;
    // The segment is checked against the levels mode of the common balance, which is why that has
    // to be read first.
    if (!segmentBalance->IsDataValid(balance->LevelsMode() == LevelsMode::AnyLevel, check))
        return fail(Why::invalid_value, "balance", Id(eventId) + " error:" + check.value_or(""));
    result.Balance = std::move(balance);
    result.Segment = std::move(segmentBalance);
    return result;
}

// Replaces the balance of an event in progress and carries over the current level, its progress
// and the last awarded level. On false nothing has been changed. isEventCompleted tells the caller
// that the old position lies beyond the new last level; ending the level is then the caller's
// task.
bool PackagesController::TryUpdateBalance(EventBalance newBalance, SegmentBalance newSegmentBalance,
                                          const Package& package, bool& isEventCompleted) {
    isEventCompleted = false;
    if (!PackagesValidator::IsDataValid(newBalance, Data_->Balance(), _event.EventId(), package)) return false;
    // The old levels are copied before anything is changed, since the comparison of level ids
    // below needs them.
    const auto oldLevels = _event.Levels();
    const std::int32_t oldIndex = _event.CurrentLevelIndex();
    const std::vector<LevelBalance> empty;
    const auto& newLevels = newSegmentBalance.balance ? *newSegmentBalance.balance : empty;
    const std::int32_t count = static_cast<std::int32_t>(newLevels.size());
    std::int32_t index = oldIndex;
    // Example: at index 7 with five new levels, the index becomes 4 and the event counts as
    // completed. With no new levels it becomes -1, the level id stays empty and the event also
    // counts as completed.
    if (index >= count) {
        index = count - 1;
        isEventCompleted = true;
    }
    std::string id;
    if (index >= 0 && index < count) id = newLevels[static_cast<std::size_t>(index)].levelId.value_or("");
    float progress = 0;
    // Progress survives only if the index is unchanged and both balances have the same level id
    // there. If index 2 was level "a" and is now level "b", progress starts again at 0.
    if (oldIndex >= 0 && static_cast<std::size_t>(oldIndex) < oldLevels.size() && index == oldIndex &&
        oldLevels[static_cast<std::size_t>(oldIndex)].levelId.value_or("") == id)
        progress = _event.EventData().CurrentLevelProgress();
    _event.SetCurrentLevel(index, id, progress);
    // The last awarded level is limited to the new range as well: 6 becomes 4 with five levels. A
    // negative result, from no award yet or no levels, is not written.
    const std::int32_t awarded = std::min(_event.LastAwardedLevelIndex(), count - 1);
    if (awarded >= 0)
        _event.SetLastAwardedLevel(awarded, newLevels[static_cast<std::size_t>(awarded)].levelId.value_or(""));
    // This comes last because newLevels refers into the segment balance, which is moved away here.
    Data_->SetBalance(std::move(newBalance), std::move(newSegmentBalance));
    return true;
}

// Applies the update that OnLevelsResult put off, now that the item ids of the field are known.
// Returns true only if a new balance was stored.
bool PackagesController::TryUpdateBalance(const FieldItemIds& fieldIds) {
    if (!Data_->NeedUpdateBalance()) return false;
    // Cleared before the attempt, so that a failed update is not tried again until another Levels
    // download sets the flag.
    Data_->SetNeedUpdateBalance(false);
    const auto package = GetDownloadedPackage(PackageType::Levels);
    auto pair = GetBalance(package, _event.EventData().ContentSegment());
    if (!pair) return false;
    // The new levels are checked against the items of the field before anything is replaced; a
    // package that does not fit is removed and the old balance stays.
    if (!PackagesValidator::IsDataValid(*pair.Segment, fieldIds, _event.EventId(), *package)) {
        RemovePackage(*package);
        return false;
    }
    auto& data = _event.EventData();
    // If the player has already seen the event's screen or banner, progress is carried over to the
    // new balance. Otherwise there is nothing to keep, and the balance and both strategies are set
    // afresh.
    if (data.IsEventScreenShown() || data.IsBannerShown()) {
        bool completed = false;
        if (!TryUpdateBalance(std::move(*pair.Balance), std::move(*pair.Segment), *package, completed)) return false;
        if (completed) _event.LevelsStrategy().LevelCompleted();
        SetValidated();
        return true;
    }
    Data_->SetBalance(std::move(*pair.Balance), std::move(*pair.Segment));
    _event.SetFinishEventStrategy();
    _event.SetLevelsStrategy();
    if (_bannerController) _bannerController->RequestShowBanner(&_event);
    return true;
}

// Returns the untyped asset and, through package, the description of the package it came from,
// which callers need for reports or a further read. package is empty if nothing is downloaded.
std::shared_ptr<const qvr::SettingsAsset> PackagesController::GetAsset(PackageType type, const std::string& name,
                                                                       std::optional<Package>& package) {
    package = GetDownloadedPackage(type);
    if (!package) return nullptr;
    auto asset = _packagesController->GetBundleResource<const qvr::SettingsAsset>(type, package->PackageId,
                                                                                  _event.EventId(), name);
    if (asset) return asset;
    // A downloaded package that lacks an expected asset is treated as broken: it is reported and
    // removed, so the asset is not looked for in it again.
    EventPreparationAnalytics::GameHandledException(*package, Why::no_data, name, Id(_event.EventId()));
    RemovePackage(*package);
    return nullptr;
}

// Like GetAsset, but reads the asset as T and also runs its own IsDataValid. Missing and invalid
// settings both cost the package, under different reasons.
template <class T>
std::shared_ptr<T> PackagesController::GetSettings(PackageType type, const std::string& name,
                                                   std::optional<Package>& package) {
    package = GetDownloadedPackage(type);
    if (!package) return nullptr;
    auto settings = _packagesController->GetBundleResource<T>(type, package->PackageId, _event.EventId(), name);
    if (!settings) {
        EventPreparationAnalytics::GameHandledException(*package, Why::no_data, name, Id(_event.EventId()));
        RemovePackage(*package);
        return nullptr;
    }
    std::optional<std::string> error;
    if (settings->IsDataValid(error)) return settings;
    EventPreparationAnalytics::GameHandledException(*package, Why::invalid_value, name,
                                                    Id(_event.EventId()) + ". error: " + error.value_or(""));
    RemovePackage(*package);
    return nullptr;
}

// Gives null until the balance is prepared, even if the banner package is already downloaded.
// Besides returning the data, a successful call attaches the package's themes, texts and sounds to
// the event.
std::shared_ptr<EventPreparationBannerData> PackagesController::GetBannerData() {
    if (!_event.IsBalancePrepared()) return nullptr;
    std::optional<Package> package;
    auto data = GetSettings<EventPreparationBannerData>(PackageType::Banner, "EventPreparationBannerData", package);
    if (!data) return nullptr;
    // The banner data carries the Banner part's own themes.
    _event.AddThemeSettings(data->_themesProvider, PackageType::Banner);
    // The results are not checked: the banner data is returned even if the texts or sounds could
    // not be added.
    TryAddLocalizationSettings(PackageType::Banner);
    TryAddSoundSettings(PackageType::Banner);
    return data;
}

std::shared_ptr<EventPreparationData> PackagesController::GetResourcesData() {
    if (!_event.IsBalancePrepared()) return nullptr;
    std::optional<Package> package;
    auto data = GetSettings<EventPreparationData>(PackageType::Resources, "EventPreparationData", package);
    if (!data) return nullptr;
    // Each successful read refreshes the flag in Data_, where it stays available without reading
    // the asset again.
    Data_->SetNeedCustomActionSheet(data->_needCustomActionSheet);
    return data;
}

// A missing entry gives null without a report, and the package stays. A package may hold only one
// of the two widgets, and the result screen tries the promo entry after the progress one.
std::shared_ptr<const qvr::SettingsAsset> PackagesController::GetWidget(bool promo) {
    const auto package = GetDownloadedPackage(PackageType::Resources);
    if (!package) return nullptr;
    return _packagesController->GetBundleResource<const qvr::SettingsAsset>(
        PackageType::Resources, package->PackageId, _event.EventId(),
        promo ? "PreparationEventPromoWidget" : "PreparationEventWidget");
}

// The texts list names one entry per language ("Localization/en"), each a flat key → text
// object; an entry that is missing or not such an object is left out.
std::shared_ptr<localization::ILocalizationFiles> PackagesController::LocalizationFiles(
    PackageType source, const qvr::SettingsAsset& list) {
    // A list whose data is not an object is treated like one without "FilesList", since find is
    // meant for objects.
    const auto names = list.data.is_object() ? list.data.find("FilesList") : list.data.end();
    if (names == list.data.end() || !names->is_array()) return nullptr;
    auto files = std::make_shared<localization::LocalizationLabelFiles>();
    for (const auto& name : *names) {
        if (!name.is_string()) continue;
        const std::string entry = name.get<std::string>();
        // A language missing from the list is left out, not a broken package.
        // The language entries are plain key → text objects, read as bytes: they carry no type.
        const auto package = GetDownloadedPackage(source);
        const auto bytes =
            package ? _packagesController->GetQvrResourceBytes(source, package->PackageId, entry) : std::nullopt;
        if (!bytes) continue;
        // Parsing with exceptions turned off marks broken text as discarded, so one bad language
        // is skipped without stopping the others.
        const auto texts = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (texts.is_discarded() || !texts.is_object()) continue;
        localization::LocalizationData data;
        // Values other than strings are skipped, and so is the key "type", which is not taken as a
        // text label.
        for (const auto& [key, value] : texts.items())
            if (value.is_string() && key != "type") data.LocalizationList->push_back({key, value.get<std::string>()});
        // "Localization/en" gives "en". In a name without a slash, npos + 1 wraps to 0 and the
        // whole name is the code.
        const std::string code = entry.substr(entry.find_last_of('/') + 1);
        auto textAsset = std::make_shared<localization::TextAsset>(
            localization::TextAsset{entry, localization::LocalizationDataSerializerFacade::Serialize(data)});
        files->FilesList.push_back(std::make_shared<localization::LocalizationTextLabelFile>(
            std::vector<localization::LocalizationLanguage>{
                localization::LocalizationLanguage(code, std::nullopt, std::nullopt)},
            code, localization::TextAssetReference(textAsset), code == "ar", code == "en"));
    }
    // A list that yields no readable language gives null, not an empty set of files.
    if (files->FilesList.empty()) return nullptr;
    return files;
}

// Does nothing if the event already has texts from this source, so it can be called before each
// use. True means that the list asset was found; the files built from it may still be null.
bool PackagesController::TryAddLocalizationSettings(PackageType source) {
    if (_event.HasSettings(PreparationEvent::SettingsType::Localization, source)) return true;
    std::optional<Package> package;
    const auto list = GetAsset(source, LocalizationFilesName, package);
    if (!list) return false;
    _event.AddLocalizationSettings(LocalizationFiles(source, *list), source);
    return true;
}

bool PackagesController::TryAddThemesSettings(PackageType source) {
    if (_event.HasSettings(PreparationEvent::SettingsType::Theme, source)) return true;
    std::optional<Package> package;
    // The first read goes through GetAsset for its handling of a missing asset, with report and
    // removal. The second reads the same entry as themes; if that fails, a null provider is passed
    // on and the result is still true.
    if (!GetAsset(source, ThemesProviderName, package) || !package) return false;
    const auto themes = _packagesController->GetBundleResource<ThemesAsset>(source, package->PackageId,
                                                                            _event.EventId(), ThemesProviderName);
    _event.AddThemeSettings(themes ? themes->Provider : nullptr, source);
    return true;
}

bool PackagesController::TryAddSoundSettings(PackageType source) {
    if (_event.HasSettings(PreparationEvent::SettingsType::Sound, source)) return true;
    std::optional<Package> package;
    const auto asset = GetAsset(source, SoundSettingsName, package);
    if (!asset) return false;
    std::shared_ptr<const soundengine::ISoundEngineSettings> sounds;
    // The parser takes text, so the asset's data is written out as JSON again. Settings that
    // cannot be parsed are reported, but the package stays and the event is given null sounds.
    if (auto parsed = soundengine::SoundEngineSettingsAsset::Parse(asset->data.dump(), asset->name)) sounds = *parsed;
    else if (package)
        EventPreparationAnalytics::GameHandledException(*package, Why::invalid_value, std::string(SoundSettingsName),
                                                        Id(_event.EventId()) + ". error: " + parsed.error().message);
    _event.AddSoundSettings(sounds, source);
    return true;
}

void PackagesController::RemovePackage(const Package& package) {
    if (_packagesController) _packagesController->RemovePackage(&package);
}

// Brings the pending update of one type in line with the config. Suppose the current package has
// Crc 1 and the config now has 2: the first call queues and requests the update and returns true,
// the next finds it pending and returns false. If the config goes back to 1, the pending entry is
// dropped and the result is true. A true result makes the caller save. _packagesController must be
// set.
bool PackagesController::DownloadUpdate(PackageType type) {
    const Package* config = MasterConfigEventExt::FindPackage(_event.Config(), type);
    const auto current = Current(type);
    // A reference to the stored list itself, so the edits below take effect at once but still have
    // to be saved by the caller.
    auto& updates = Data_->PackagesUpdate();
    auto pending = std::find_if(updates.begin(), updates.end(),
                                [type](const Package& p) { return p.PackageType == static_cast<std::uint32_t>(type); });
    const auto drop = [&] {
        // Both calls need the entry, so it is erased last; after that pending is no longer valid
        // and must not be used.
        _packagesController->AbortDownloadPackage(&*pending);
        _packagesController->RemovePackageUpdate(&*pending);
        updates.erase(pending);
    };
    if (SamePackage(current, config)) {
        if (pending == updates.end()) return false;
        drop();
        return true;
    }
    if (pending != updates.end()) {
        if (SamePackage(*pending, config)) {
            // The right update is already queued, so only its download is requested again if the
            // files are not there yet. The empty callback means that nothing here waits for the
            // result.
            if (!_packagesController->IsPackageUpdateDownloaded(&*pending))
                _packagesController->RequestDownloadPackage(&*pending, {}, _event.AnalyticsMeta(), true, false);
            return false;
        }
        // A pending update for some other description is outdated. It is removed before the new
        // one is added, which keeps one update per type.
        drop();
    }
    if (!config) return true;
    updates.push_back(*config);
    if (!_packagesController->IsPackageUpdateDownloaded(config))
        _packagesController->RequestDownloadPackage(config, {}, _event.AnalyticsMeta(), true, false);
    return true;
}

void PackagesController::DownloadUpdates() {
    if (!_packagesController || _event.IsRemoved()) return;
    bool changed = false;
    // The call stands before the || on purpose: the other way round, the first change would keep
    // the remaining types from being checked. Levels is absent because DownloadLevels compares
    // that type with the config itself.
    for (const auto type : {PackageType::Banner, PackageType::Resources, PackageType::Localization})
        changed = DownloadUpdate(type) || changed;
    // One save covers the changes of all three types, and its result is not waited for.
    if (changed) (void)Data_->SaveAsync();
}

// Takes the event's settings away first and then removes the files of every package the data
// lists, whether current, pending or from the older list. Downloads of current and pending
// packages are aborted before removal, so that they do not bring the files back.
void PackagesController::Clear() {
    _event.RemoveThemeLocalizationAndSoundSettings(PackageType::Banner);
    _event.RemoveThemeLocalizationAndSoundSettings(PackageType::Resources);
    if (_packagesController) {
        for (const auto& legacy : Data_->Packages()) {
            _packagesController->RemovePackage(&legacy);
            _packagesController->RemovePackageUpdate(&legacy);
        }
        for (const auto& package : Data_->PackagesCurrent()) {
            _packagesController->AbortDownloadPackage(&package);
            _packagesController->RemovePackage(&package);
            _packagesController->RemovePackageUpdate(&package);
        }
        for (const auto& package : Data_->PackagesUpdate()) {
            _packagesController->AbortDownloadPackage(&package);
            _packagesController->RemovePackage(&package);
            _packagesController->RemovePackageUpdate(&package);
        }
    }
    // The data goes last, since the loops above take the packages to remove from it.
    Data_->Delete();
}

// Guards the merge in TryUpdateBalance: a new balance may differ in its levels but must keep the
// levels mode of the one in use. Like the other two checks it only reports, and removing the
// package is left to the caller.
bool PackagesValidator::IsDataValid(const EventBalance& newBalance, const EventBalance& oldBalance,
                                    std::uint32_t eventId, const Package& package) {
    if (newBalance.levelsMode == oldBalance.levelsMode) return true;
    EventPreparationAnalytics::GameHandledException(package, Why::invalid_value, std::string("balance"),
                                                    Id(eventId) + " update_error:wrong_levels_mode");
    return false;
}

// Checks a freshly read balance against the event's config. specificConfig may be null, as
// GetBalance passes null when the event has none.
bool PackagesValidator::IsDataValid(const EventBalance& balance, const events_core::MasterConfigEvent* config,
                                    const PreparationEventSpecificConfig* specificConfig, std::uint32_t eventId,
                                    const Package& package) {
    std::optional<std::string> error;
    if (balance.IsDataValid(config, specificConfig, error)) return true;
    EventPreparationAnalytics::GameHandledException(package, Why::invalid_value, std::string("balance"),
                                                    Id(eventId) + " error:" + error.value_or(""));
    return false;
}

// Checks one segment against the item ids of the field; it is used before a postponed update is
// applied.
bool PackagesValidator::IsDataValid(const SegmentBalance& segmentBalance, const FieldItemIds& fieldIds,
                                    std::uint32_t eventId, const Package& package) {
    std::optional<std::string> error;
    if (segmentBalance.IsDataValid(fieldIds, error)) return true;
    EventPreparationAnalytics::GameHandledException(package, Why::invalid_value, std::string("balance"),
                                                    Id(eventId) + " error:" + error.value_or(""));
    return false;
}

}  // namespace event_preparation

namespace event_preparation {

// The settings the event screen's opening reads beside the data assets.
template std::shared_ptr<EventPreparationFieldTabletSettings> PackagesController::GetSettings(PackageType,
                                                                                              const std::string&,
                                                                                              std::optional<Package>&);
// GetSettings is defined in this source file, so other files can only link to the types
// instantiated here. A new settings type read from elsewhere needs its own line.
template std::shared_ptr<EventPreparationSpritesGroupsSettings> PackagesController::GetSettings(
    PackageType, const std::string&, std::optional<Package>&);
template std::shared_ptr<EventPreparationSpritesSettings> PackagesController::GetSettings(PackageType,
                                                                                          const std::string&,
                                                                                          std::optional<Package>&);

}  // namespace event_preparation
