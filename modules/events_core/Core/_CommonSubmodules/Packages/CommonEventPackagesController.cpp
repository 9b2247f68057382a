/*
 * Coordinates the downloads and checks of one event's packages. A successful download comes back
 * through OnPackageDownloaded, which announces it and, once AllowValidations has opened the gate,
 * validates that package. A package found valid leads on to the cross validators whose required
 * types are all valid. Failures at each stage set a flag and raise the matching event. Initialize
 * must run first, because it builds the file controllers and connects the validators.
 */
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesController.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace events_core {

CommonEventPackagesController::CommonEventPackagesController() = default;
CommonEventPackagesController::~CommonEventPackagesController() = default;

void CommonEventPackagesController::Initialize(
    std::shared_ptr<SubControllerPackages> packages, std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta,
    const std::vector<MasterConfigEventPackage>& packagesCurrent,
    const std::optional<std::vector<MasterConfigEventPackage>>& updatePackages, Validators validators,
    std::optional<CrossValidators> crossValidators) {
    _packages = std::move(packages);
    _analyticsEventMeta = std::move(analyticsEventMeta);
    validators_ = std::move(validators);
    crossValidators_ = std::move(crossValidators);
    fileControllers_.clear();
    connections_.clear();
    for (const auto& package : packagesCurrent) {
        const auto type = static_cast<EventPackageType>(package.PackageType);
        // Lookups by type return the first match, so a second controller of the same type could
        // never be reached. The exception leaves the controllers built so far in place.
        if (GetPackageFileController(type))
            throw base::ArgumentException("two packages of type " + std::to_string(package.PackageType));
        std::optional<MasterConfigEventPackage> update;
        // The first update of the same type is used; a package without one gets an empty update.
        if (updatePackages)
            for (const auto& candidate : *updatePackages)
                if (candidate.PackageType == package.PackageType) {
                    update = candidate;
                    break;
                }
        auto controller =
            std::make_unique<CommonEventPackageFileController>(package, update, _packages, _analyticsEventMeta);
        // The type is captured by value because the callback outlives this loop step. Finished
        // requests need no reaction here, as IsAllDownloadRequestFinished reads the flag on
        // demand.
        controller->Initialize([] {}, [this, type] { OnPackageDownloaded(type); },
                               [this](PackageCallbackReason reason) { OnDownloadProblemReceived(reason); });
        fileControllers_.emplace_back(type, std::move(controller));
    }
    // Null validators are skipped here, yet IsAllPackagesValid counts them as not valid.
    for (const auto& [type, validator] : validators_)
        if (validator) connections_.push_back(validator->Fail.Connect([this] { OnValidationProblemReceived(); }));
    if (crossValidators_)
        for (const auto& [validator, types] : *crossValidators_)
            if (validator)
                connections_.push_back(validator->Fail.Connect([this] { OnCrossValidationProblemReceived(); }));
}

void CommonEventPackagesController::StartDownload() {
    for (const auto& [type, controller] : fileControllers_) controller->StartDownload();
}
void CommonEventPackagesController::StopDownload() {
    for (const auto& [type, controller] : fileControllers_) controller->StopDownload();
}
void CommonEventPackagesController::RestartDownload() {
    for (const auto& [type, controller] : fileControllers_) controller->RestartDownload();
}
void CommonEventPackagesController::ForceRunLastAttempt() {
    for (const auto& [type, controller] : fileControllers_) controller->ForceRunLastAttempt();
}

bool CommonEventPackagesController::IsAllDownloadRequestFinished() const {
    // True for an event without packages, since all_of over an empty list holds. The same goes for
    // IsAllDownloaded, and for IsAllPackagesValid when there are no validators.
    return std::ranges::all_of(fileControllers_,
                               [](const auto& entry) { return entry.second->IsDownloadRequestFinished(); });
}

bool CommonEventPackagesController::IsAllDownloaded() const {
    return std::ranges::all_of(fileControllers_, [](const auto& entry) { return entry.second->IsDownloaded(); });
}

// The pointer is owned by this object and is good only until the next Initialize or destruction.
// An unknown type gives null.
CommonEventPackageFileController* CommonEventPackagesController::GetPackageFileController(
    EventPackageType packageType) const {
    for (const auto& [type, controller] : fileControllers_)
        if (type == packageType) return controller.get();
    return nullptr;
}

void CommonEventPackagesController::SetNewUpdates(
    const std::optional<std::vector<MasterConfigEventPackage>>& updatePackages) {
    // Every controller is called, even without a matching update, because an empty value makes it
    // drop the update it holds. With types 1 and 2 and a new list naming only type 1, type 2 loses
    // its pending update. Entries of a type that has no controller are ignored.
    for (const auto& [type, controller] : fileControllers_) {
        std::optional<MasterConfigEventPackage> update;
        if (updatePackages)
            for (const auto& candidate : *updatePackages)
                if (static_cast<EventPackageType>(candidate.PackageType) == type) {
                    update = candidate;
                    break;
                }
        controller->StartDownloadUpdates(update);
    }
}

void CommonEventPackagesController::AllowValidations() {
    // Opened before the sweep, and it stays open. The sweep covers packages downloaded earlier;
    // later ones are validated as they arrive.
    _isValidationAllowed = true;
    TryValidateAll();
}

bool CommonEventPackagesController::IsAllValid() const { return IsAllPackagesValid() && IsAllCrossValid(); }

bool CommonEventPackagesController::IsAllPackagesValid() const {
    return std::ranges::all_of(validators_,
                               [](const auto& entry) { return entry.second && entry.second->IsPackageValid(); });
}

bool CommonEventPackagesController::IsAllCrossValid() const {
    // No cross validators at all counts as valid, but a null entry in the list counts as invalid.
    if (!crossValidators_) return true;
    return std::ranges::all_of(*crossValidators_,
                               [](const auto& entry) { return entry.first && entry.first->IsValid(); });
}

std::shared_ptr<ICommonEventPackageValidator> CommonEventPackagesController::GetPackageValidator(
    EventPackageType packageType) const {
    for (const auto& [type, validator] : validators_)
        if (type == packageType) return validator;
    return nullptr;
}

CommonEventPackagesController::CrossValidators CommonEventPackagesController::GetCrossValidators() const {
    // Returns a copy, and an empty list when none were given, so callers need no separate check.
    return crossValidators_ ? *crossValidators_ : CrossValidators{};
}

void CommonEventPackagesController::OnPackageDownloaded(EventPackageType type) {
    // Listeners hear of the download before its validation starts, so they should not expect a
    // verdict yet. The file controller already reports the package as downloaded.
    PackageDownloaded.Raise(type);
    if (_isValidationAllowed) TryValidatePackage(type);
}

void CommonEventPackagesController::TryValidatePackage(EventPackageType type) {
    auto validator = GetPackageValidator(type);
    // A package that already has a verdict is not validated again, and only a valid result can
    // make a cross validator ready.
    if (!validator || validator->IsPackageValidated()) return;
    validator->Validate();
    if (validator->IsPackageValid()) TryCrossValidateAll();
}

void CommonEventPackagesController::TryValidateAll() {
    bool anyValid = false;
    // The loop runs over a copy because Validate can raise Fail, and a handler may reach back into
    // this object; the copy also keeps the validators alive meanwhile.
    const auto validators = validators_;
    for (const auto& [type, validator] : validators) {
        if (!validator) continue;
        const auto* controller = GetPackageFileController(type);
        if (!controller || !controller->IsDownloaded() || validator->IsPackageValidated()) continue;
        validator->Validate();
        anyValid = anyValid || validator->IsPackageValid();
    }
    // One cross pass after the loop is enough. If A turns out valid, B invalid and C is not
    // downloaded, the pass runs once and each cross validator checks its own types.
    if (anyValid) TryCrossValidateAll();
}

void CommonEventPackagesController::TryCrossValidateAll() {
    if (!crossValidators_) return;
    const auto crossValidators = *crossValidators_;
    for (const auto& [validator, types] : crossValidators) {
        if (!validator || validator->IsValidated()) continue;
        // A cross validator that names types 1 and 2 waits until both have a validator reporting
        // valid; a type without a validator holds it back. With no types named it is ready at
        // once, though this pass itself starts only after some package proved valid.
        const bool ready = !types || types->empty() || std::ranges::all_of(*types, [&](EventPackageType type) {
            const auto packageValidator = GetPackageValidator(type);
            return packageValidator && packageValidator->IsPackageValid();
        });
        if (ready) validator->Validate();
    }
}

void CommonEventPackagesController::OnDownloadProblemReceived(PackageCallbackReason reason) {
    // Success never gets here, so the last branch covers the remaining failures. The flags are not
    // cleared by a later success: they say that such a problem has occurred, not that it persists.
    if (reason == PackageCallbackReason::NoSpace) downloadHasSpaceError_ = true;
    else if (reason == PackageCallbackReason::NoInternet) downloadHasOfflineError_ = true;
    else downloadHasOtherError_ = true;
    DownloadFailReceived.Raise(reason);
}

void CommonEventPackagesController::OnValidationProblemReceived() {
    // Set before raising, so a listener that reads the flag already sees it.
    validatorsHaveInvalid_ = true;
    ValidationFailReceived.Raise();
}

void CommonEventPackagesController::OnCrossValidationProblemReceived() {
    crossValidatorsHaveInvalid_ = true;
    CrossValidationFailReceived.Raise();
}

}  // namespace events_core
