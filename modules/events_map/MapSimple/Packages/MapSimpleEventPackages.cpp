/*
 * Checks the content of a map event's packages and passes it on to the rest of the module. The
 * packages controller builds four validators and ties each to one Register method of the
 * registrar. A validator loads its assets and then either calls that method or raises Fail, which
 * resets its flags and asks for the package again. The registrar hands the content over, sets its
 * flag and calls the launch callback, so the packages may arrive in any order. Apart from this
 * path, ValidateMapSimple checks a configuration, and Prepare works out which packages are waiting
 * as updates.
 */
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"

#include <algorithm>

#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackageFileController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/AssetArchiveReader.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

using Type = events_core::EventPackageType;

// A missing key and a value that is not a string both give an empty string, so an empty path means
// "not set" to the code that uses these settings.
std::string Text(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void MasterConfigEventExt::HandleException(const std::string& subject, const std::string& message) {
    MapSimpleAnalytics::HandledException("config", subject, message, MapSimpleAnalytics::Reason::invalid_value);
}

bool MasterConfigEventExt::IsPackageValid(const events_core::MasterConfigEvent& config, Type type) {
    return events_core::MasterConfigEventPackageExt::GetPackage(config.Packages, type) != nullptr;
}

// A null configuration is refused without a report, since there is no event id to name. Missing or
// empty awards or packages are reported and end the check at once, through the comma operator that
// reports first and then yields false.
bool MasterConfigEventExt::ValidateMapSimple(const events_core::MasterConfigEvent* config) {
    if (config == nullptr) return false;
    const std::string id = std::to_string(config->Meta.EventId);
    if (!config->Awards) return HandleException("awards", "awards are null. ev id: " + id), false;
    if (config->Awards->empty()) return HandleException("awards", "awards are empty. ev id: " + id), false;
    if (!config->Packages) return HandleException("packages", "packages are null. ev id: " + id), false;
    if (config->Packages->empty()) return HandleException("packages", "packages are empty. ev id: " + id), false;
    static constexpr std::pair<Type, const char*> Kinds[] = {{Type::Banner, "Banner"},
                                                             {Type::Resources, "Resources"},
                                                             {Type::Localization, "Localization"},
                                                             {Type::Levels, "Levels"}};
    // From here the check goes on after a problem, so a configuration that lacks both
    // Sounds-independent kinds such as Banner and Levels gives two reports from one pass.
    bool valid = true;
    for (const auto& [type, name] : Kinds) {
        if (IsPackageValid(*config, type)) continue;
        HandleException("packages", std::string(name) + " package null. ev id: " + id);
        valid = false;
    }
    return valid;
}

// Gives nullopt just when the asset's data is not a JSON object. Missing paths still give a result
// with empty strings, and the validator decides which of them are required.
std::optional<MapSimpleEventBannerData> MapSimpleEventBannerData::FromAsset(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return std::nullopt;
    // The values are matched to the fields by position. They are all strings, so a changed order
    // here or in the struct would still compile and would mix up the paths.
    return MapSimpleEventBannerData{Text(asset.data, "BannerPhonePath"), Text(asset.data, "BannerTabletPath"),
                                    Text(asset.data, "LocalizationsPath"), Text(asset.data, "ThemesPath")};
}

// A tablet without a tablet path falls back to the phone path. There is no fallback the other way:
// a phone with an empty phone path gets an empty result, which the banner validator turns into a
// failure.
std::string MapSimpleEventBannerData::GetBannerPath() const {
    return core::ScreenUtils::IsTablet() && !BannerTabletPath.empty() ? BannerTabletPath : BannerPhonePath;
}

std::optional<MapSimpleEventBundleData> MapSimpleEventBundleData::FromAsset(const qvr::SettingsAsset& asset) {
    const auto& d = asset.data;
    if (!d.is_object()) return std::nullopt;
    // Eight strings in the order of the struct's fields; keep both in step, since the types cannot
    // reveal a swap. The flag that follows them is set separately below.
    MapSimpleEventBundleData bundle{
        Text(d, "UiSceneSettingsPath"),   Text(d, "ThemesPath"),          Text(d, "SoundsPath"),
        Text(d, "TutorialsPath"),         Text(d, "RewardsPath"),         Text(d, "ScreenSettingsPath"),
        Text(d, "FinishContentLosePath"), Text(d, "FinishContentWinPath")};
    const auto it = d.find("UseCustomActionSheet");
    // Just a JSON boolean true turns this on; a number 1 or the string "true" leaves it false.
    bundle.UseCustomActionSheet = it != d.end() && it->is_boolean() && it->get<bool>();
    return bundle;
}

MapSimpleValidatorBase::MapSimpleValidatorBase(std::optional<events_core::MasterConfigEventPackage> package,
                                               std::shared_ptr<events_core::SubControllerPackages> packages,
                                               std::shared_ptr<events_core::AnalyticsEventMeta> meta)
    : package_(std::move(package)), packages_(std::move(packages)), meta_(std::move(meta)) {}

std::optional<events_core::EventPackageType> MapSimpleValidatorBase::Type() const {
    if (!package_) return std::nullopt;
    return static_cast<events_core::EventPackageType>(package_->PackageType);
}

// Gives null when there is no package store, no package or no name. A non-null result therefore
// proves that packages_ and package_ are set, and the validators rely on this when they
// dereference both later.
MapSimpleAsset MapSimpleValidatorBase::Asset(const std::string& name) const {
    if (!packages_ || !package_ || name.empty()) return nullptr;
    return packages_->GetBundleResource<const qvr::SettingsAsset>(*Type(), package_->PackageId,
                                                                  meta_ ? meta_->EventId : 0, name);
}

// Without event metadata the report is skipped, but the flags and the signal still follow. The
// subject joins kind and id: kind 2 with package id 15 gives "package_2_15".
void MapSimpleValidatorBase::Failed(const std::string& message) {
    if (meta_) {
        const std::string kind = package_ ? std::to_string(package_->PackageType) : std::string("0");
        events_core::EventsCoreAnalytics::ValidationError(*meta_, "package_" + kind + "_" + std::to_string(PackageId()),
                                                          message);
    }
    // The flags must be set before Fail is raised, because the handler connected in
    // CreateValidators clears them during the raise. Set afterwards, they would undo that reset
    // and leave the package marked as checked.
    validated_ = true;
    valid_ = false;
    Fail.Raise();
}

namespace {

// Loads the themes in two steps: the settings asset at the path, then the archive of the same
// package, from which the provider is built. Null stands for a failure at any step, and the caller
// reports it as missing themes.
std::shared_ptr<events_core::IEventThemesProvider> LoadThemes(events_core::SubControllerPackages* packages,
                                                              const events_core::MasterConfigEventPackage& package,
                                                              std::uint32_t eventId, const std::string& path) {
    if (!packages || path.empty()) return nullptr;
    auto asset = packages->GetBundleResource<const qvr::SettingsAsset>(static_cast<Type>(package.PackageType),
                                                                       package.PackageId, eventId, path);
    // The asset must be of the type that FromArchive is meant to read; another type at this path
    // counts as no themes.
    if (!asset || asset->type != events_core::CommonEventThemesProviderSimpleAssetStrings::AssetType) return nullptr;
    auto archive = events_core::AssetArchiveReader().LoadArchive(package.PackageType, package.PackageId, eventId);
    if (!archive) return nullptr;
    auto themes = events_core::CommonEventThemesProviderSimpleAssetStrings::FromArchive(*archive, *asset);
    if (!themes) return nullptr;
    return *themes;
}

}  // namespace

// Goes from the settings asset to the view, the texts and the themes, and stops at the first one
// missing, so a failed pass sends one message. Nothing is handed on until all of them are loaded.
void MapSimpleValidatorBanner::Validate() {
    const std::uint32_t eventId = meta_ ? meta_->EventId : 0;
    const auto dataAsset = Asset("MapSimpleEventBannerData.asset");
    // A missing asset and one with malformed data both end up as nullopt and share one failure
    // message.
    const auto data = dataAsset ? MapSimpleEventBannerData::FromAsset(*dataAsset) : std::nullopt;
    if (!data) return Failed("Has no BannerData");
    const std::string path = data->GetBannerPath();
    if (path.empty()) return Failed("Has no BannerView path");
    // packages_ can be used without a check here, since the settings asset could not have been
    // loaded without it. The same holds for package_ in the themes call below.
    auto view = packages_->GetBundleResource<events_core::PackageTemplate>(Type::Banner, PackageId(), eventId, path);
    if (!view) return Failed("Has no BannerView");
    auto texts = Asset(data->LocalizationsPath);
    if (!texts) return Failed("Has no Localization");
    auto themes = LoadThemes(packages_.get(), *package_, eventId, data->ThemesPath);
    if (!themes) return Failed("Has no Themes");
    // The flags are set before the callback because it reaches the registrar and its launch
    // callback, where this package should already count as valid.
    Succeeded();
    if (onValid_) onValid_(std::move(view), std::move(texts), std::move(themes));
}

// Requires the seven paths in the table to be set and to load, in table order, and reports the
// first that fails. An empty path is reported under the field's name, a path that does not load
// under the resource's name.
void MapSimpleValidatorResources::Validate() {
    const std::uint32_t eventId = meta_ ? meta_->EventId : 0;
    const auto dataAsset = Asset("MapSimpleEventBundleData.asset");
    const auto bundle = dataAsset ? MapSimpleEventBundleData::FromAsset(*dataAsset) : std::nullopt;
    if (!bundle) return Failed("Has no BundleData");
    // Path is a reference into bundle, not a copy. The themes test in the loop compares addresses
    // and needs this.
    struct Check {
        const std::string& Path;
        const char* Name;
        const char* Resource;
    };
    const Check checks[] = {{bundle->UiSceneSettingsPath, "UiSceneSettingsPath", "SceneSettings"},
                            {bundle->ThemesPath, "ThemesPath", "Themes"},
                            {bundle->SoundsPath, "SoundsPath", "Sounds"},
                            {bundle->TutorialsPath, "TutorialsPath", "Tutorials"},
                            {bundle->RewardsPath, "RewardsPath", "Rewards"},
                            {bundle->ScreenSettingsPath, "ScreenSettingsPath", "ScreenSettings"},
                            {bundle->FinishContentLosePath, "FinishContentLosePath", "FinishContentLose"}};
    std::shared_ptr<events_core::IEventThemesProvider> themes;
    for (const Check& check : checks) {
        if (check.Path.empty()) return Failed(std::string("Has no ") + check.Name);
        // Compares addresses, not text, so another field that happens to hold the same path is not
        // taken for the themes entry.
        const bool isThemes = &check.Path == &bundle->ThemesPath;
        if (isThemes) themes = LoadThemes(packages_.get(), *package_, eventId, check.Path);
        // Themes are kept from the loop for the callback. The other assets are loaded here just to
        // prove that they exist.
        if (isThemes ? themes == nullptr : Asset(check.Path) == nullptr)
            return Failed(std::string("Has no ") + check.Resource);
    }
    Succeeded();
    // The scene settings and sounds are fetched again for the callback; the remaining paths travel
    // inside the bundle.
    if (onValid_) onValid_(*bundle, Asset(bundle->UiSceneSettingsPath), std::move(themes), Asset(bundle->SoundsPath));
}

// The asset has a fixed name, so unlike the banner and resources packages this one needs no
// settings asset to lead to it.
void MapSimpleValidatorLocalization::Validate() {
    auto texts = Asset("MapSimpleLocalizationFiles_Full.asset");
    if (!texts) return Failed("Has no Localization");
    Succeeded();
    if (onValid_) onValid_(std::move(texts));
}

// Segment 0 has no suffix: 0 gives "map_simple_balance" and 3 gives "map_simple_balance_3".
std::string MapSimpleValidatorLevels::BalanceName(std::uint8_t segment) {
    return segment == 0 ? std::string("map_simple_balance") : "map_simple_balance_" + std::to_string(segment);
}

// Reads, parses and checks one balance file; null means that it failed and that the reason has
// been reported. It leaves the flags and Fail alone, so Validate can try a second file after a
// failure.
std::shared_ptr<const MapSimpleEventBalanceData> MapSimpleValidatorLevels::TryReadAndValidateBalances(
    const std::string& name) {
    const auto bytes = packages_ ? packages_->GetQvrResourceBytes(Type::Levels, PackageId(), name) : std::nullopt;
    // A stand-by value with event id 0 lets the reports below go out even without event metadata,
    // whereas Failed skips its report in that case.
    const events_core::AnalyticsEventMeta meta =
        meta_ ? *meta_ : events_core::AnalyticsEventMeta(std::nullopt, 0, std::nullopt, std::nullopt);
    const std::string subject =
        "package_" + std::to_string(static_cast<std::uint32_t>(Type::Levels)) + "_" + std::to_string(PackageId());
    if (!bytes) {
        events_core::EventsCoreAnalytics::ValidationError(meta, subject, "balance bytes are null. path: " + name);
        return nullptr;
    }
    auto read = MapSimpleBalanceSerializer::TryDeserialize(*bytes);
    // Both the success flag and the balance are tested, as the balance is dereferenced below.
    if (!read.Success || !read.Balance) {
        MapSimpleAnalytics::HandledException("packages", subject, "cant deserialize. path: " + name,
                                             MapSimpleAnalytics::Reason::parse_error);
        return nullptr;
    }
    std::string error;
    if (!MapSimpleEventBalanceDataExt::IsValid(&*read.Balance, error)) {
        events_core::EventsCoreAnalytics::ValidationError(meta, subject, "path: " + name + ". error: " + error);
        return nullptr;
    }
    return std::make_shared<const MapSimpleEventBalanceData>(std::move(*read.Balance));
}

// Tries the balance of the player's segment first and falls back to that of segment 0. With
// segment 3 and an unusable "map_simple_balance_3", the callback gets the default balance, true
// and 0. With segment 0 the first attempt is skipped and the flag stays false.
void MapSimpleValidatorLevels::Validate() {
    // The segment is asked for on each validation, so a repeated check after a download uses its
    // current value. Without a delegate it is 0.
    const std::uint8_t segment = segment_ ? segment_() : 0;
    std::shared_ptr<const MapSimpleEventBalanceData> balance;
    bool segmentChanged = false;
    std::uint8_t newSegment = segment;
    if (segment != 0) balance = TryReadAndValidateBalances(BalanceName(segment));
    if (!balance) {
        balance = TryReadAndValidateBalances(BalanceName(0));
        // Set before it is known whether the default balance loaded; if it did not, the method
        // returns below and the value is never passed on.
        segmentChanged = segment != 0;
        newSegment = 0;
    }
    if (!balance) {
        // Does the work of Failed without its report, because each failed attempt has already
        // reported its own cause.
        validated_ = true;
        valid_ = false;
        Fail.Raise();
        return;
    }
    Succeeded();
    if (onValid_) onValid_(std::move(balance), segmentChanged, newSegment);
}

// Has to run before content is registered. A missing callback is skipped silently, while the
// package's flag is still set, so its content would not reach the event.
void MapSimpleEventPackagesRegistrar::Initialize(
    std::function<void(std::shared_ptr<events_core::PackageTemplate>)> setBanner,
    std::function<void(const MapSimpleEventBundleData&)> setBundle,
    std::function<void(std::shared_ptr<const MapSimpleEventBalanceData>, bool, std::uint8_t)> setBalance,
    std::function<void()> tryLaunch, std::function<void()> unregisterAll) {
    setBanner_ = std::move(setBanner);
    setBundle_ = std::move(setBundle);
    setBalance_ = std::move(setBalance);
    tryLaunch_ = std::move(tryLaunch);
    unregisterAll_ = std::move(unregisterAll);
}

// The order matters here and in the other Register methods: the content is handed over first, then
// the flag is set, then the launch is tried. A launch callback that asks IsAllRegistered thus sees
// this package too, with its content in place.
void MapSimpleEventPackagesRegistrar::RegisterBanner(std::shared_ptr<events_core::PackageTemplate> bannerView,
                                                     MapSimpleAsset localization,
                                                     std::shared_ptr<events_core::IEventThemesProvider> themes) {
    if (setBanner_) setBanner_(std::move(bannerView));
    controller_.Localization().AddEventLocalizationBanner(eventId_, localization);
    controller_.Themes().AddThemesProvider(eventId_, 0, std::move(themes));
    banner_ = true;
    TryLaunch();
}

void MapSimpleEventPackagesRegistrar::RegisterResources(const MapSimpleEventBundleData& bundle,
                                                        MapSimpleAsset sceneSettings,
                                                        std::shared_ptr<events_core::IEventThemesProvider> themes,
                                                        MapSimpleAsset sounds) {
    if (setBundle_) setBundle_(bundle);
    controller_.Ui().AddSceneSettings(eventId_, sceneSettings);
    controller_.Themes().AddThemesProvider(eventId_, std::move(themes));
    controller_.Sounds().AddSettings(eventId_, sounds);
    resources_ = true;
    TryLaunch();
}

void MapSimpleEventPackagesRegistrar::RegisterLocalization(MapSimpleAsset localization) {
    controller_.Localization().AddEventLocalizationFull(eventId_, localization);
    localization_ = true;
    TryLaunch();
}

// Passes the segment result along with the balance, so the receiver can learn that the default
// balance replaced the one asked for.
void MapSimpleEventPackagesRegistrar::RegisterLevels(std::shared_ptr<const MapSimpleEventBalanceData> balance,
                                                     bool isSegmentChanged, std::uint8_t newSegment) {
    if (setBalance_) setBalance_(std::move(balance), isSegmentChanged, newSegment);
    levels_ = true;
    TryLaunch();
}

void MapSimpleEventPackagesRegistrar::UnregisterAll() {
    // Banner and full texts are added by two different packages but removed by one call, so either
    // flag is enough. Themes below follow the same rule for banner and resources.
    if (banner_ || localization_) controller_.Localization().RemoveEventLocalization(eventId_);
    if (banner_ || resources_) controller_.Themes().RemoveThemesProvider(eventId_);
    if (resources_) {
        controller_.Sounds().RemoveSettings(eventId_);
        controller_.Ui().RemoveSceneSettings(eventId_);
    }
    // Called last and whatever the flags say, after the shared controllers have dropped this
    // event's content.
    if (unregisterAll_) unregisterAll_();
}

MapSimpleEventPackagesController::MapSimpleEventPackagesController(MapSimpleController& controller, MapSimpleEvent& ev,
                                                                   MapSimpleEventPackagesRegistrar& registrar)
    : controller_(controller), ev_(ev), registrar_(registrar) {
    // The validators must exist first, since Initialize takes them together with the package
    // lists.
    auto validators = CreateValidators();
    const MapSimpleEventMetaData& meta = ev_.MetaData();
    // An event without current packages starts with an empty list, whereas a missing update list
    // stays nullopt.
    Initialize(controller_.Packages(), ev_.AnalyticsEventMetaPtr(),
               meta.PackagesData.Current.value_or(std::vector<events_core::MasterConfigEventPackage>{}),
               meta.PackagesData.Update ? std::optional<std::vector<events_core::MasterConfigEventPackage>>(
                                              std::vector<events_core::MasterConfigEventPackage>(
                                                  meta.PackagesData.Update->begin(), meta.PackagesData.Update->end()))
                                        : std::nullopt,
               std::move(validators), std::nullopt);
    // A download of whichever kind makes the event call SendWait; the kind itself is not used.
    connections_.emplace_back(PackageDownloaded.Connect([this](events_core::EventPackageType) { ev_.SendWait(); }));
}

MapSimpleEventPackagesController::Validators MapSimpleEventPackagesController::CreateValidators() {
    const MapSimpleEventMetaData& meta = ev_.MetaData();
    // Copies the package out of the metadata, so a validator keeps the package it was made for
    // even if the list changes later. A kind that is not listed gives nullopt, and its validator
    // then fails when run.
    const auto current = [&](Type type) -> std::optional<events_core::MasterConfigEventPackage> {
        const auto* found = events_core::MasterConfigEventPackageExt::GetPackage(meta.PackagesData.Current, type);
        return found ? std::optional(*found) : std::nullopt;
    };
    const auto& packages = controller_.Packages();
    const auto analytics = ev_.AnalyticsEventMetaPtr();
    // The callbacks hold a bare pointer, so the registrar must outlive the validators. The event
    // pointer taken further down has the same need.
    auto* registrar = &registrar_;
    ValidatorBanner = std::make_shared<MapSimpleValidatorBanner>(
        current(Type::Banner), packages, analytics, [registrar](auto view, auto texts, auto themes) {
            registrar->RegisterBanner(std::move(view), std::move(texts), std::move(themes));
        });
    ValidatorResources = std::make_shared<MapSimpleValidatorResources>(
        current(Type::Resources), packages, analytics,
        [registrar](const MapSimpleEventBundleData& bundle, auto scene, auto themes, auto sounds) {
            registrar->RegisterResources(bundle, std::move(scene), std::move(themes), std::move(sounds));
        });
    ValidatorLocalization = std::make_shared<MapSimpleValidatorLocalization>(
        current(Type::Localization), packages, analytics,
        [registrar](auto texts) { registrar->RegisterLocalization(std::move(texts)); });
    auto* ev = &ev_;
    ValidatorLevels = std::make_shared<MapSimpleValidatorLevels>(
        current(Type::Levels), packages, analytics,
        [registrar](auto balance, bool changed, std::uint8_t segment) {
            registrar->RegisterLevels(std::move(balance), changed, segment);
        },
        [ev] { return ev->GetSegment(); });
    Validators validators{{Type::Banner, ValidatorBanner},
                          {Type::Resources, ValidatorResources},
                          {Type::Localization, ValidatorLocalization},
                          {Type::Levels, ValidatorLevels}};
    for (auto& [type, validator] : validators) {
        auto* base = static_cast<MapSimpleValidatorBase*>(validator.get());
        // A plain copy for the lambda below, as C++17 does not allow a structured binding to be
        // captured.
        const Type kind = type;
        connections_.emplace_back(validator->Fail.Connect([this, base, kind] {
            // Clearing the flags first makes the package count as unchecked again, so the newly
            // downloaded files can be validated.
            base->ResetFlags();
            if (auto* file = GetPackageFileController(kind)) file->ReDownloadBrokenPackage(true);
        }));
    }
    return validators;
}

// Compares each of the four kinds on its own. Take current A, pending B and configuration C, all
// different: B is removed, C is added and the result is true. If the configuration returns to A, B
// is removed and nothing is added, again with true.
bool MapSimpleEventPackagesUpdatesPreparer::Prepare(
    MapSimpleEventPackagesData& packagesData,
    const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages,
    MapSimpleController* controller) {
    using Ext = events_core::MasterConfigEventPackageExt;
    // Creates an empty list when there was none. This alone does not count as a change and causes
    // no save.
    if (!packagesData.Update) packagesData.Update.emplace();
    auto& update = *packagesData.Update;
    bool changed = false;
    for (const Type type : {Type::Banner, Type::Resources, Type::Localization, Type::Levels}) {
        const auto* config = Ext::GetPackage(configPackages, type);
        const auto* current = Ext::GetPackage(packagesData.Current, type);
        auto pending = std::find_if(update.begin(), update.end(), [type](const auto& package) {
            return package.PackageType == static_cast<std::uint32_t>(type);
        });
        // A kind that the configuration does not list is left alone, including an update already
        // pending for it.
        if (!config) continue;
        // The configured package is already in use, so an update still pending for this kind is
        // out of date and is dropped.
        if (current && Ext::IsEquals(config, current)) {
            if (pending != update.end()) {
                update.erase(pending);
                changed = true;
            }
            continue;
        }
        // The same update is already waiting. Skipping it keeps repeated calls with one
        // configuration from reporting a change and saving each time.
        if (pending != update.end() && Ext::IsEquals(&*pending, config)) continue;
        // The old entry goes before the new one is added, so this method does not leave two
        // updates of one kind. The iterator is invalid after the erase and is not used again.
        if (pending != update.end()) update.erase(pending);
        update.push_back(*config);
        changed = true;
    }
    // A null controller skips the save but not the result, so the caller still learns of the
    // change.
    if (changed && controller) controller->CommonData().SaveCommon();
    return changed;
}

}  // namespace events_map
