/*
 * Passes the contents of each checked package to the event's callbacks and the module's services
 * under one event id. Each Register method follows the same path: hand over the parts, set its
 * flag, then call the launch callback. Initialize must come before the first registration, because
 * a callback that is still empty is skipped while the flag is set all the same. UnregisterAll uses
 * the flags to decide which services to call.
 */
#include "modules/events_postcard/Packages/PostcardEventPackagesRegistrar.hpp"

#include "modules/events_postcard/SubControllers/PostcardLocalizationSubController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSoundsSubController.hpp"

namespace events_postcard {

PostcardEventPackagesRegistrar::PostcardEventPackagesRegistrar(PostcardRegistrarServices services,
                                                               std::uint32_t eventId)
    : services_(std::move(services)), eventId_(eventId) {}

void PostcardEventPackagesRegistrar::Initialize(SetBanner setBanner, SetBundle setBundle, SetBalance setBalance,
                                                std::function<void()> tryLaunch, std::function<void()> unregisterAll) {
    setBanner_ = std::move(setBanner);
    setBundle_ = std::move(setBundle);
    setBalance_ = std::move(setBalance);
    tryLaunch_ = std::move(tryLaunch);
    unregisterAll_ = std::move(unregisterAll);
}

// The localization is handed over even when null, while null themes are skipped. The event's view
// is set first, so it is in place when the launch callback runs.
void PostcardEventPackagesRegistrar::RegisterBanner(
    ui::WindowTemplate bannerView, std::shared_ptr<localization::LocalizationTextFiles> localization,
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> themes) {
    if (setBanner_) setBanner_(bannerView);
    if (services_.Localization) services_.Localization->AddEventLocalizationBanner(eventId_, std::move(localization));
    if (services_.Themes && themes) services_.Themes->AddThemesProvider(eventId_, 0, std::move(themes));
    // Set before TryLaunch, so a launch callback that asks IsAllRegistered sees this package
    // counted.
    IsRegisteredBanner_ = true;
    TryLaunch();
}

// Themes and sounds are optional and skipped when null; the bundle and scene settings are passed
// on as they come.
void PostcardEventPackagesRegistrar::RegisterResources(
    std::shared_ptr<PostcardEventBundleData> bundle, std::shared_ptr<ui::UiSceneSettingsBase> sceneSettings,
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> themes,
    std::shared_ptr<const soundengine::ISoundEngineSettings> sounds) {
    if (setBundle_) setBundle_(std::move(bundle));
    if (services_.AddSceneSettings) services_.AddSceneSettings(eventId_, std::move(sceneSettings));
    if (services_.Themes && themes) services_.Themes->AddThemesProvider(eventId_, std::move(themes));
    if (services_.Sounds && sounds) services_.Sounds->AddSettings(eventId_, sounds);
    IsRegisteredResources_ = true;
    TryLaunch();
}

void PostcardEventPackagesRegistrar::RegisterLocalization(
    std::shared_ptr<localization::LocalizationTextFiles> localization,
    std::shared_ptr<PostcardLocalizationKeysSwapDictionary> swapDictionary) {
    if (services_.Localization)
        services_.Localization->AddEventLocalizationFull(eventId_, std::move(localization), std::move(swapDictionary));
    IsRegisteredLocalization_ = true;
    TryLaunch();
}

void PostcardEventPackagesRegistrar::RegisterLevels(const PostcardEventBalanceData& balance, bool isSegmentChanged,
                                                    std::uint8_t newSegment) {
    // The balance goes out by reference together with the segment values, and the registrar keeps
    // no copy.
    if (setBalance_) setBalance_(balance, isSegmentChanged, newSegment);
    IsRegisteredLevels_ = true;
    TryLaunch();
}

void PostcardEventPackagesRegistrar::UnregisterAll() {
    // Either package may have added texts under this event id, so one removal call covers both.
    // With only the banner registered it still runs.
    if ((IsRegisteredBanner_ || IsRegisteredLocalization_) && services_.Localization)
        services_.Localization->RemoveEventLocalization(eventId_);
    if (IsRegisteredBanner_ || IsRegisteredResources_)
        if (services_.Themes) services_.Themes->RemoveThemesProvider(eventId_);
    if (IsRegisteredResources_) {
        if (services_.Sounds) services_.Sounds->RemoveSettings(eventId_);
        if (services_.RemoveSceneSettings) services_.RemoveSceneSettings(eventId_);
    }
    // Runs last and whatever the flags say, so the event's side is told even if no package was
    // registered.
    if (unregisterAll_) unregisterAll_();
}

}  // namespace events_postcard
