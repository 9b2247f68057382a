/*
 * Fetches, checks and registers the content packages of one postcard event, and keeps its list of
 * pending package updates. The constructors gather a validator context, then Setup builds a
 * validator for each package type and starts the base controller with them. Validators hand their
 * contents to the registrar through callbacks made here. A failed check comes back through the
 * Fail signal and can start a new download, limited by a process-wide set of versions already
 * retried. The updates preparer works apart from this: it compares a new configuration with the
 * event's record and edits the pending list.
 */
#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"

#include <algorithm>
#include <mutex>
#include <set>
#include <tuple>

#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

namespace {

using Type = events_core::EventPackageType;
using PackageKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>;

std::set<PackageKey>& Taken() {
    static std::set<PackageKey> taken;
    return taken;
}

// All five fields make up the version: the same type and id with Crc 7 after Crc 5 is a new key
// and may be fetched again. The event id is not part of it, so two events naming an identical
// package share one retry.
PackageKey KeyOf(const events_core::MasterConfigEventPackage& package) {
    return {package.PackageType, package.PackageId, package.UpdatedAtUnix, package.SizeBytes, package.Crc};
}

// With no current package of this type the result is a default record carrying just the type, so a
// validator can be built in either case.
events_core::MasterConfigEventPackage CurrentOf(const PostcardEventPackagesData& data, Type type) {
    if (const auto* package = events_core::MasterConfigEventPackageExt::GetPackage(data.Current, type)) return *package;
    events_core::MasterConfigEventPackage none;
    none.PackageType = static_cast<std::uint32_t>(type);
    return none;
}

// The lambdas hold references to the controller and the event, so both must outlive the context
// and its copies. Metadata, segment and screen kind are read at each call, while the event id is
// taken once here.
PostcardValidatorContext ContextOf(PostcardController& controller, PostcardEvent& ev) {
    PostcardValidatorContext context;
    context.EventId = ev.EventId();
    context.Packages = controller.CoreInitializationData().Packages;
    context.Meta = [&ev]() -> const PostcardEventMetaData& { return ev.MetaData(); };
    context.IsTablet = [] { return core::ScreenUtils::IsTablet(); };
    context.Segment = [&ev] { return ev.GetSegment(); };
    context.ExpectedStagesCount = [&controller, &ev]() -> std::uint32_t {
        // Only an Active event holds its stored stage count.
        if (ev.GeneralState() != PostcardGeneralState::Active) return 0;
        const auto& storage = controller.InitializationData().LocalStorage;
        if (!storage) return 0;
        return PostcardEventDataProvider::GetOrCreate(*storage, ev.EventId(), controller.AppController())
            ->Data()
            .StagesCount;
    };
    return context;
}

}  // namespace

bool PostcardPackagesRedownloadCap::TryTake(const events_core::MasterConfigEventPackage& package) {
    // The insert both tests and marks: `second` is true just when the key was not in the set yet.
    return Taken().insert(KeyOf(package)).second;
}

void PostcardPackagesRedownloadCap::Reset() { Taken().clear(); }

PostcardEventPackagesController::PostcardEventPackagesController(PostcardController& controller, PostcardEvent& ev,
                                                                 PostcardEventPackagesRegistrar& registrar)
    : context_(ContextOf(controller, ev)), registrar_(registrar) {
    _analyticsEventMeta = std::make_shared<events_core::AnalyticsEventMeta>(ev.AnalyticsEventMeta());
    PostcardEventMetaData& meta = ev.MetaData();
    // An event without a package record gets an empty one in its own metadata, since Setup
    // dereferences it next.
    if (!meta.PackagesData) meta.PackagesData.emplace();
    Setup(*meta.PackagesData);
}

// The context's Meta may be empty here; finished downloads then go unreported.
PostcardEventPackagesController::PostcardEventPackagesController(
    PostcardValidatorContext context, std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
    const PostcardEventPackagesData& packagesData, PostcardEventPackagesRegistrar& registrar)
    : context_(std::move(context)), registrar_(registrar) {
    _analyticsEventMeta = std::move(analyticsMeta);
    Setup(packagesData);
}

void PostcardEventPackagesController::Setup(const PostcardEventPackagesData& packagesData) {
    // Has to come before Initialize, which takes the validators and may already lead to failures
    // that OnValidatorFailed must hear.
    auto validators = CreateValidators(packagesData);
    // Stays absent when the event has no update record; an empty record becomes an empty list
    // instead.
    std::optional<std::vector<events_core::MasterConfigEventPackage>> updates;
    if (packagesData.Update) updates.emplace(packagesData.Update->begin(), packagesData.Update->end());
    // The base subscribes after this module, so a failed package is already on its way again
    // when the base reports the failure.
    Initialize(context_.Packages, _analyticsEventMeta,
               packagesData.Current.value_or(std::vector<events_core::MasterConfigEventPackage>{}), updates,
               std::move(validators), std::nullopt);
    connections_.push_back(PackageDownloaded.Connect([this](Type type) { AnalyticsOnPackageDownloaded(type); }));
}

PostcardEventPackagesController::Validators PostcardEventPackagesController::CreateValidators(
    const PostcardEventPackagesData& packagesData) {
    // The callbacks capture the registrar itself through this reference, not the controller, so
    // the registrar must outlive the validators.
    auto& registrar = registrar_;
    banner_ = std::make_shared<PostcardValidatorBanner>(
        CurrentOf(packagesData, Type::Banner), context_,
        [&registrar](auto view, auto texts, auto themes) { registrar.RegisterBanner(view, texts, themes); });
    resources_ =
        std::make_shared<PostcardValidatorResources>(CurrentOf(packagesData, Type::Resources), context_,
                                                     [&registrar](auto bundle, auto scene, auto themes, auto sounds) {
                                                         registrar.RegisterResources(bundle, scene, themes, sounds);
                                                     });
    localization_ = std::make_shared<PostcardValidatorLocalization>(
        CurrentOf(packagesData, Type::Localization), context_,
        [&registrar](auto texts, auto swap) { registrar.RegisterLocalization(texts, swap); });
    levels_ = std::make_shared<PostcardValidatorLevels>(
        CurrentOf(packagesData, Type::Levels), context_,
        [&registrar](const PostcardEventBalanceData& balance, bool changed, std::uint8_t segment) {
            registrar.RegisterLevels(balance, changed, segment);
        });
    // The base gets these same shared objects, so the Validator accessors and GetPackageValidator
    // speak of one set of validators.
    const std::pair<Type, std::shared_ptr<PostcardValidatorBase>> all[] = {{Type::Banner, banner_},
                                                                           {Type::Resources, resources_},
                                                                           {Type::Localization, localization_},
                                                                           {Type::Levels, levels_}};
    Validators validators;
    for (const auto& [type, validator] : all) {
        // The handler captures `this`. The connections are kept in the last declared member, which
        // is destroyed before the validators they listen to.
        connections_.push_back(validator->Fail.Connect([this, type] { OnValidatorFailed(type); }));
        validators.emplace_back(type, validator);
    }
    return validators;
}

// A first failure of a version takes its retry, clears the validator and downloads again; the
// second finds the key in the set and returns with the validator's flags untouched. A missing
// validator or file controller returns before the retry is used up.
void PostcardEventPackagesController::OnValidatorFailed(Type type) {
    auto validator = std::dynamic_pointer_cast<PostcardValidatorBase>(GetPackageValidator(type));
    auto* file = GetPackageFileController(type);
    if (!validator || !file) return;
    // Once per version and process: a second failure keeps the package failed.
    if (!PostcardPackagesRedownloadCap::TryTake(validator->Package())) return;
    // The flags are cleared before the download starts, so the outcome of the old file does not
    // stand for the new one.
    validator->ResetFlags();
    file->ReDownloadBrokenPackage(true);
}

PostcardAnalytics::WaitingState PostcardEventPackagesController::WaitingState() const {
    PostcardAnalytics::WaitingState state;
    // The report's order: banner, resources, levels, localization.
    const Type order[] = {Type::Banner, Type::Resources, Type::Levels, Type::Localization};
    // Index i means the same package in both arrays, so index 2 is levels here although
    // CreateValidators lists localization third.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* file = GetPackageFileController(order[i]);
        state.Downloaded[i] = file && file->IsDownloaded();
        const auto validator = GetPackageValidator(order[i]);
        // A package that was not checked yet counts as not valid, the same as one that failed.
        state.Valid[i] = validator && validator->IsPackageValidated() && validator->IsPackageValid();
    }
    return state;
}

// The type is ignored because each report carries the state of all four packages, not just the one
// that arrived.
void PostcardEventPackagesController::AnalyticsOnPackageDownloaded(Type) {
    if (context_.Meta) PostcardAnalytics::StateWait(context_.Meta(), WaitingState());
}

// Brings one type's pending entry in line with the configuration and leaves Current alone. With v1
// current, a configuration of v2 adds v2 to the list and returns true; v2 again matches the
// waiting entry and returns false; going back to v1 matches the current package, so v2 is removed
// and the result is true.
bool PostcardEventPackagesUpdatesPreparer::Prepare(
    PostcardEventPackagesData& packagesData,
    const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages, Type type) {
    if (!packagesData.Update) packagesData.Update.emplace();
    auto& pending = *packagesData.Update;
    const auto* config = events_core::MasterConfigEventPackageExt::GetPackage(configPackages, type);
    const auto* current = events_core::MasterConfigEventPackageExt::GetPackage(packagesData.Current, type);
    const auto pendingIt = std::find_if(pending.begin(), pending.end(), [type](const auto& package) {
        return package.PackageType == static_cast<std::uint32_t>(type);
    });
    // Points into the pending list, so it must not be dereferenced once the entry is erased.
    const events_core::MasterConfigEventPackage* waiting = pendingIt == pending.end() ? nullptr : &*pendingIt;
    if (events_core::MasterConfigEventPackageExt::IsEquals(config, current)) {
        if (!waiting) return false;
        pending.erase(pendingIt);
        return true;
    }
    if (events_core::MasterConfigEventPackageExt::IsEquals(waiting, config)) return false;
    const std::optional<events_core::MasterConfigEventPackage> replacement =
        config ? std::optional(*config) : std::nullopt;
    // The old entry goes before the new one is added, which keeps a single waiting version per
    // type. Without a configured package the entry is dropped and nothing replaces it.
    if (waiting) pending.erase(pendingIt);
    if (replacement) pending.push_back(*replacement);
    return true;
}

bool PostcardEventPackagesUpdatesPreparer::Prepare(
    PostcardEventPackagesData& packagesData,
    const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages) {
    bool changed = false;
    // The call stands left of `||` on purpose of order: with `changed` first, the types after the
    // first change would be skipped.
    for (const Type type : {Type::Banner, Type::Resources, Type::Localization, Type::Levels})
        changed = Prepare(packagesData, configPackages, type) || changed;
    return changed;
}

bool PostcardEventPackagesUpdatesPreparer::Prepare(
    PostcardEventPackagesData& packagesData,
    const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages,
    PostcardController& controller) {
    const bool changed = Prepare(packagesData, configPackages);
    if (changed) controller.CommonData().SaveCommon();
    return changed;
}

}  // namespace events_postcard
