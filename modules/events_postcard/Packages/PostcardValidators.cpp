/*
 * Checks downloaded event packages and hands their loaded contents to a callback. The banner,
 * resources and localization checks open an archive, load what they need step by step and stop at
 * the first thing missing; the levels check lets BalanceHelper try candidate balances instead. All
 * of them end in the shared base: a failure sets the flags and raises Fail, a success sets the
 * flags and then calls onValid_ if there is one. A result is thus reported during Validate itself,
 * and the flags are already right when a listener or callback runs.
 */
#include "modules/events_postcard/Packages/PostcardValidators.hpp"

#include <array>
#include <map>

#include "engine/core/Resources.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace events_postcard {

PostcardValidatorBase::PostcardValidatorBase(events_core::MasterConfigEventPackage package,
                                             PostcardValidatorContext context)
    : Package_(std::move(package)), context_(std::move(context)) {}

// Returns to the "not checked yet" state. lastError_ stays, so the text of an earlier failure can
// still be read until the next outcome replaces or clears it.
void PostcardValidatorBase::ResetFlags() {
    IsPackageValidated_ = false;
    IsPackageValid_ = false;
}

// A type other than the three named ones, an unknown number included, is counted as Levels.
PostcardAnalytics::PackageKind PostcardValidatorBase::KindOf(std::uint32_t packageType) {
    using Kind = PostcardAnalytics::PackageKind;
    switch (static_cast<events_core::EventPackageType>(packageType)) {
        case events_core::EventPackageType::Banner: return Kind::Banner;
        case events_core::EventPackageType::Resources: return Kind::Resources;
        case events_core::EventPackageType::Localization: return Kind::Localization;
        default: return Kind::Levels;
    }
}

// The text is stored first, so a Fail listener can already read it through LastError. Without a
// Meta callback the report is skipped, but the package still fails.
void PostcardValidatorBase::Invalid(const std::string& message) {
    lastError_ = message;
    if (context_.Meta)
        PostcardAnalytics::PackageInvalid(context_.Meta(), KindOf(Package_.PackageType), Package_.PackageId, message);
    FailLogic();
}

// Both flags are set before Fail is raised, because a listener may ask for them at once. It
// neither reports nor touches lastError_; the caller does both beforehand.
void PostcardValidatorBase::FailLogic() {
    IsPackageValidated_ = true;
    IsPackageValid_ = false;
    Fail.Raise();
}

// Raises nothing: the validators call their own onValid_ after this, so the callback finds the
// package marked valid.
void PostcardValidatorBase::Succeeded() {
    lastError_.clear();
    IsPackageValidated_ = true;
    IsPackageValid_ = true;
}

void PostcardValidatorBase::UnloadUnusedPackageBundles() { (void)engine::Resources::UnloadUnusedAssets(); }

PostcardValidatorBanner::PostcardValidatorBanner(events_core::MasterConfigEventPackage package,
                                                 PostcardValidatorContext context, PostcardValidBannerDelegate onValid)
    : PostcardValidatorBase(std::move(package), std::move(context)), onValid_(std::move(onValid)) {}

// The order follows the data: BannerData names the paths of the view, the texts and the themes, so
// it has to load first. Nothing is handed over until all the parts are there, so the callback
// never gets a partial set.
void PostcardValidatorBanner::Validate() {
    const PostcardPackageArchive archive(Package_, context_.EventId);
    const auto data = archive.Load<PostcardEventBannerData>(PostcardPackageAssetNames::BannerData);
    if (!data) return Invalid("Has no BannerData");
    // An empty IsTablet callback counts as "not a tablet"; calling it without the test would throw
    // std::bad_function_call.
    const std::string& path = data->GetBannerPath(context_.IsTablet && context_.IsTablet());
    if (path.empty()) return Invalid("Has no BannerView path");
    const auto bannerTemplate = archive.LoadTemplate(path);
    if (!bannerTemplate) return Invalid("Has no BannerView");
    auto view = ui::WindowTemplate::Of<events_core::EventBannerBase>(bannerTemplate->Builder);
    auto texts = archive.Load<PostcardLocalizationFilesAsset>(data->LocalizationsPath);
    if (!texts) return Invalid("Has no Localization");
    auto themes = archive.LoadThemes(data->ThemesPath);
    if (!themes) return Invalid("Has no Themes");
    Succeeded();
    if (onValid_) onValid_(std::move(view), std::move(texts), std::move(themes));
}

PostcardValidatorResources::PostcardValidatorResources(events_core::MasterConfigEventPackage package,
                                                       PostcardValidatorContext context,
                                                       PostcardValidResourcesDelegate onValid)
    : PostcardValidatorBase(std::move(package), std::move(context)), onValid_(std::move(onValid)) {}

// Goes from cheap to costly: empty paths first, then one existence query for the listed paths, and
// only then the loading of scene settings, themes and sounds. The other five paths are checked for
// existence but not loaded here.
void PostcardValidatorResources::Validate() {
    // Held in an optional so that it can be destroyed before the function ends, ahead of the
    // unload.
    std::optional<PostcardPackageArchive> archive(std::in_place, Package_, context_.EventId);
    auto bundle = archive->Load<PostcardEventBundleData>(PostcardPackageAssetNames::BundleData);
    if (!bundle) return Invalid("Has no BundleData");
    // Every other outcome lets go of what the checks loaded.
    auto fail = [&](const std::string& message) {
        // The archive goes before the unload, so it no longer holds anything when unused assets
        // are dropped. Invalid comes last, so Fail listeners run after that release.
        archive.reset();
        UnloadUnusedPackageBundles();
        Invalid(message);
    };
    // The pointers refer to strings inside bundle, which therefore must not be moved away before
    // the last check. The order decides which message is reported: with ThemesPath and SoundsPath
    // both empty, it is "Has no ThemesPath". The size must match the entries, since a spare slot
    // would hold null pointers that the loop dereferences.
    const std::array<std::pair<const std::string*, const char*>, 8> required = {{
        {&bundle->UiSceneSettingsPath, "Has no UiSceneSettingsPath"},
        {&bundle->ThemesPath, "Has no ThemesPath"},
        {&bundle->SoundsPath, "Has no SoundsPath"},
        {&bundle->TutorialsPath, "Has no TutorialsPath"},
        {&bundle->EventScreenSettingsPath, "Has no EventScreenPath"},
        {&bundle->RewardsPath, "Has no RewardsPath"},
        {&bundle->FinishContentLosePath, "Has no FinishContentLosePath"},
        {&bundle->PostcardsPath, "Has no postcards path"},
    }};
    for (const auto& [path, message] : required)
        if (path->empty()) return fail(message);

    // One existence check over the listed paths; a path named twice is checked once.
    const std::array<const std::string*, 8> checked = {&bundle->UiSceneSettingsPath, &bundle->ThemesPath,
                                                       &bundle->SoundsPath,          &bundle->TutorialsPath,
                                                       &bundle->RewardsPath,         &bundle->FinishContentLosePath,
                                                       &bundle->PostcardsPath,       &bundle->EventScreenSettingsPath};
    std::map<std::string, bool> exists;
    // Every path starts as missing and the query has to turn it to true. emplace ignores a key
    // already present: if two of the eight fields name the same path, the map has seven entries.
    for (const std::string* path : checked) exists.emplace(*path, false);
    // A missing package store gives the same failure as a query that returns false.
    const bool checkedOk = context_.Packages &&
                           context_.Packages->TryCheckBundleResourcesExists(
                               events_core::EventPackageType::Resources, Package_.PackageId, context_.EventId, exists);
    if (!checkedOk) return fail("TryCheckBundleResourcesExists return false");
    for (const std::string* path : checked)
        if (!exists[*path]) return fail(*path + " is not exist");

    std::shared_ptr<ui::UiSceneSettingsBase> scene =
        archive->Load<PostcardUiSceneSettingsAsset>(bundle->UiSceneSettingsPath);
    if (!scene) return fail("Has no SceneSettings");
    auto themes = archive->LoadThemes(bundle->ThemesPath);
    if (!themes) return fail("Has no Themes");
    std::shared_ptr<const soundengine::ISoundEngineSettings> sounds =
        archive->Load<PostcardSoundSettingsAsset>(bundle->SoundsPath);
    if (!sounds) return fail("Has no Sounds");
    // The same release as on failure, done before the callback. The locals bundle, scene, themes
    // and sounds keep their objects alive across the unload.
    archive.reset();
    UnloadUnusedPackageBundles();
    Succeeded();
    if (onValid_) onValid_(std::move(bundle), std::move(scene), std::move(themes), std::move(sounds));
}

PostcardValidatorLocalization::PostcardValidatorLocalization(events_core::MasterConfigEventPackage package,
                                                             PostcardValidatorContext context,
                                                             PostcardValidLocalizationDelegate onValid)
    : PostcardValidatorBase(std::move(package), std::move(context)), onValid_(std::move(onValid)) {}

// The names of both assets are fixed, so no data asset has to be read first. The swap dictionary
// must load and also pass its own Validate, whose text is appended to the reported message.
void PostcardValidatorLocalization::Validate() {
    const PostcardPackageArchive archive(Package_, context_.EventId);
    auto texts = archive.Load<PostcardLocalizationFilesAsset>(PostcardPackageAssetNames::LocalizationFull);
    if (!texts) return Invalid("Has no Localization");
    auto swap = archive.Load<PostcardLocalizationKeysSwapDictionary>(PostcardPackageAssetNames::SwapDictionary);
    if (!swap) return Invalid("Has no swap dict");
    std::string error;
    if (!swap->Validate(error)) return Invalid("swap dict error: " + error);
    Succeeded();
    if (onValid_) onValid_(std::move(texts), std::move(swap));
}

PostcardValidatorLevels::PostcardValidatorLevels(events_core::MasterConfigEventPackage package,
                                                 PostcardValidatorContext context, PostcardValidLevelsDelegate onValid)
    : PostcardValidatorBase(std::move(package), std::move(context)), onValid_(std::move(onValid)) {}

void PostcardValidatorLevels::Validate() {
    // Empty callbacks give segment 0 and an expected count of 0, which means no count is expected.
    const std::uint8_t segment = context_.Segment ? context_.Segment() : 0;
    const std::uint32_t expected = context_.ExpectedStagesCount ? context_.ExpectedStagesCount() : 0;
    const auto packages = context_.Packages;
    const std::uint32_t packageId = Package_.PackageId;
    // Choose asks for balances by resource name through this lambda. It captures locals by
    // reference, so it may only be used while Validate runs. Without a package store each request
    // returns an empty optional, meaning no bytes.
    const auto choice = BalanceHelper::Choose(segment, expected, [&](const std::string& name) {
        std::optional<std::vector<std::uint8_t>> bytes;
        if (packages) bytes = packages->GetQvrResourceBytes(events_core::EventPackageType::Levels, packageId, name);
        return bytes;
    });
    // Each failed attempt is reported on its own; the final failure adds nothing.
    if (context_.Meta)
        for (const auto& failure : choice.Failures) {
            // Bytes that could not be parsed are reported as an exception with the parse_error
            // reason, other failures as an invalid package. This also happens when a later attempt
            // succeeded.
            if (failure.Kind == BalanceHelper::FailureKind::ParseError)
                PostcardAnalytics::PackageException(context_.Meta(), PostcardAnalytics::PackageKind::Levels, packageId,
                                                    failure.Message, PostcardAnalytics::Reason::parse_error);
            else
                PostcardAnalytics::PackageInvalid(context_.Meta(), PostcardAnalytics::PackageKind::Levels, packageId,
                                                  failure.Message);
        }
    // FailLogic is used instead of Invalid, which would send one more report. With two failed
    // attempts there are two reports, and lastError_ keeps the text of the second; with none
    // recorded it becomes "no balance".
    if (!choice.Balance) {
        lastError_ = choice.Failures.empty() ? std::string("no balance") : choice.Failures.back().Message;
        return FailLogic();
    }
    Succeeded();
    // The balance is passed by reference into the local choice, so a receiver that needs it after
    // the call has to copy it.
    if (onValid_) onValid_(*choice.Balance, choice.SegmentChanged, choice.Segment);
}

}  // namespace events_postcard
