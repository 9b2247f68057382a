/*
 * Decides for each configured package type which stored version an event runs on now and which one
 * is still to be fetched. SelectPackages walks the configuration, looks up the stored current and
 * update entries of the same type and, unless the type is ignored, lets ApplyPackageUpdate choose;
 * the answers fill both output lists in configuration order. Discarded versions go through
 * RemovePackage, which either removes them at once through SubControllerPackages or collects them
 * for the caller. The optional `packagesToRemove` is the switch between those two modes, so it has
 * to be set up before the loop.
 */
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesInitialSelector.hpp"

#include <algorithm>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace events_core {

namespace {

// The pointer refers into the list, so it holds only while that list stays unchanged. With
// duplicate types the first entry wins; an absent list or type gives null.
const MasterConfigEventPackage* FirstOfType(const std::optional<std::vector<MasterConfigEventPackage>>& list,
                                            std::uint32_t type) {
    if (!list) return nullptr;
    for (const auto& package : *list)
        if (package.PackageType == type) return &package;
    return nullptr;
}

}  // namespace

void CommonEventPackagesInitialSelector::SelectPackages(
    const std::optional<Packages>& currentPackages, const std::optional<Packages>& updatePackages,
    const Packages& configPackages, SubControllerPackages& packages, Packages& newCurrentPackages,
    Packages& newUpdatePackages, std::optional<Packages>& packagesToRemove,
    const std::optional<std::vector<EventPackageType>>& ignorePackageTypes, bool autoRemove) {
    // The outputs are emptied before the inputs are read, so they must not be the same vectors as
    // the stored lists.
    newCurrentPackages.clear();
    newUpdatePackages.clear();
    packagesToRemove.reset();
    // An engaged list, even an empty one, makes RemovePackage collect instead of remove.
    if (!autoRemove) packagesToRemove.emplace();
    for (const auto& config : configPackages) {
        const auto* current = FirstOfType(currentPackages, config.PackageType);
        const auto* update = FirstOfType(updatePackages, config.PackageType);
        const bool ignored =
            ignorePackageTypes &&
            std::ranges::find(*ignorePackageTypes, static_cast<EventPackageType>(config.PackageType)) !=
                ignorePackageTypes->end();
        if (ignored) {
            // An ignored type keeps what it had; without a current package it has no slot.
            if (current) newCurrentPackages.push_back(*current);
            if (update) RemovePackage(*update, packages, packagesToRemove);
            continue;
        }
        std::optional<MasterConfigEventPackage> newCurrent;
        std::optional<MasterConfigEventPackage> newUpdate;
        ApplyPackageUpdate(current, update, config, packages, newCurrent, newUpdate, packagesToRemove);
        // ApplyPackageUpdate sets newCurrent on every path, so each configuration entry that is
        // not ignored adds exactly one package here.
        newCurrentPackages.push_back(newCurrent ? *newCurrent : config);
        if (newUpdate) newUpdatePackages.push_back(*newUpdate);
    }
}

void CommonEventPackagesInitialSelector::ApplyPackageUpdate(const MasterConfigEventPackage* current,
                                                            const MasterConfigEventPackage* update,
                                                            const MasterConfigEventPackage& config,
                                                            SubControllerPackages& packages,
                                                            std::optional<MasterConfigEventPackage>& newCurrent,
                                                            std::optional<MasterConfigEventPackage>& newUpdate,
                                                            std::optional<Packages>& packagesToRemove) {
    newCurrent.reset();
    newUpdate.reset();
    const auto downloaded = [&](const MasterConfigEventPackage* p) {
        return p && packages.IsPackageDownloaded(p, true);
    };
    if (!current) {
        newCurrent = config;
        return;
    }
    if (MasterConfigEventPackageExt::IsEquals(current, &config)) {
        // The stored current matches the configuration and is on the device, so a pending update
        // has no purpose left.
        if (downloaded(current)) {
            if (update) RemovePackage(*update, packages, packagesToRemove);
            newCurrent = config;
            return;
        }
        if (!update) {
            newCurrent = config;
            return;
        }
        if (update->PackageId != config.PackageId) {
            RemovePackage(*update, packages, packagesToRemove);
            newCurrent = config;
            return;
        }
        // The configured version is not downloaded, but a stored update with the same PackageId
        // is: run on that one while the configured version is fetched.
        if (downloaded(update)) {
            newCurrent = *update;
            newUpdate = config;
            return;
        }
        newCurrent = config;
        return;
    }
    // The current differs from the configuration.
    std::optional<MasterConfigEventPackage> currentCopy = *current;
    if (update && MasterConfigEventPackageExt::IsEquals(update, &config)) {
        // The update already is the configuration's package: nothing to decide about it.
    } else if (update) {
        // A downloaded update of the same package takes the place of the stored current, which is
        // dropped. Otherwise the update itself is dropped.
        if (update->PackageId == config.PackageId && downloaded(update)) {
            RemovePackage(*currentCopy, packages, packagesToRemove);
            currentCopy = *update;
        } else {
            RemovePackage(*update, packages, packagesToRemove);
        }
    }
    const bool configDownloaded = downloaded(&config);
    // The older version stays only as a bridge: same PackageId, itself downloaded, and the
    // configured one not yet. With version 1 downloaded and version 2 configured but absent, 1
    // becomes current and 2 the update; if 2 is already downloaded, 1 is removed and 2 is used
    // directly.
    if (configDownloaded || currentCopy->PackageId != config.PackageId || !downloaded(&*currentCopy)) {
        RemovePackage(*currentCopy, packages, packagesToRemove);
        newCurrent = config;
        return;
    }
    newCurrent = *currentCopy;
    newUpdate = config;
}

void CommonEventPackagesInitialSelector::RemovePackage(const MasterConfigEventPackage& package,
                                                       SubControllerPackages& packages,
                                                       std::optional<Packages>& packagesToRemove) {
    if (!packagesToRemove) packages.RemovePackage(&package);
    else packagesToRemove->push_back(package);
}

}  // namespace events_core
