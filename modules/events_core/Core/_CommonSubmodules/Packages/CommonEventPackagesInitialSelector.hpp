#pragma once

#include <optional>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {

class SubControllerPackages;

// Chooses, for an event built from its configuration, which stored package version it uses now
// and which newer version downloads in the background, and drops what neither list keeps.
class CommonEventPackagesInitialSelector {
public:
    CommonEventPackagesInitialSelector() = delete;

    using Packages = std::vector<MasterConfigEventPackage>;

    // `packagesToRemove` is made (and filled instead of removing at once) when autoRemove is false.
    static void SelectPackages(const std::optional<Packages>& currentPackages,
                               const std::optional<Packages>& updatePackages, const Packages& configPackages,
                               SubControllerPackages& packages, Packages& newCurrentPackages,
                               Packages& newUpdatePackages, std::optional<Packages>& packagesToRemove,
                               const std::optional<std::vector<EventPackageType>>& ignorePackageTypes, bool autoRemove);
    static void ApplyPackageUpdate(const MasterConfigEventPackage* current, const MasterConfigEventPackage* update,
                                   const MasterConfigEventPackage& config, SubControllerPackages& packages,
                                   std::optional<MasterConfigEventPackage>& newCurrent,
                                   std::optional<MasterConfigEventPackage>& newUpdate,
                                   std::optional<Packages>& packagesToRemove);
    static void RemovePackage(const MasterConfigEventPackage& package, SubControllerPackages& packages,
                              std::optional<Packages>& packagesToRemove);
};

}  // namespace events_core
