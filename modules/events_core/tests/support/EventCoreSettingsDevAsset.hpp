/*
 * Keeps a built-in master configuration and built-in packages in plain fields that a test fills
 * directly. Each group has a runtime switch that tells a reader whether to use it; the accessors
 * return the data whatever the switch says, so the caller has to ask the switch first. Packages
 * are found by type and id through one shared search, which both package kinds reach through a
 * typed wrapper of their own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Object.hpp"

// Developer settings: a built-in master configuration and built-in packages. They bypass the
// server, so they exist only for tests and never ship in the framework's library.
namespace events_core::testsupport {

struct InternalArchivePackageDev {
    std::uint32_t PackageType = 0;
    std::uint32_t PackageId = 0;
    std::vector<std::shared_ptr<base::Object>> Elements;
};

struct InternalQvrPackageDev {
    std::uint32_t PackageType = 0;
    std::uint32_t PackageId = 0;
    std::optional<std::vector<std::uint8_t>> Asset;
};

struct EventCoreSettingsDevAsset {
    bool _useInternalMasterConfigEditor = false;
    bool _useInternalMasterConfigRuntime = false;
    std::optional<std::vector<std::uint8_t>> _masterConfig;
    bool _useInternalPackagesEditor = false;
    bool _useInternalPackagesRuntime = false;
    std::vector<InternalArchivePackageDev> _internalArchivePackages;
    std::vector<InternalQvrPackageDev> _internalQvrPackages;

    // This build never runs inside an editor: the device switches answer.
    bool UseInternalMasterConfig() const { return _useInternalMasterConfigRuntime; }
    const std::optional<std::vector<std::uint8_t>>& MasterConfig() const { return _masterConfig; }
    bool UseInternalPackages() const { return _useInternalPackagesRuntime; }
    const std::vector<InternalArchivePackageDev>& InternalArchivePackages() const { return _internalArchivePackages; }
    const std::vector<InternalQvrPackageDev>& InternalQvrPackages() const { return _internalQvrPackages; }
};

// Scans in list order, so of two packages with the same type and id the first is returned, and
// null means no match. The pointer leads into the storage behind the span and goes stale when that
// storage is reallocated or destroyed.
template <class T>
const T* GetDevPackage(std::span<const T> packages, std::uint32_t packageType, std::uint32_t packageId) {
    for (const auto& package : packages)
        if (package.PackageType == packageType && package.PackageId == packageId) return &package;
    return nullptr;
}

// The span's element type is spelled out here because T could not be deduced from a vector passed
// straight to GetDevPackage.
struct InternalArchivePackageDevExt {
    static const InternalArchivePackageDev* GetPackage(std::span<const InternalArchivePackageDev> packages,
                                                       std::uint32_t packageType, std::uint32_t packageId) {
        return GetDevPackage(packages, packageType, packageId);
    }
};

struct InternalQvrPackageDevExt {
    static const InternalQvrPackageDev* GetPackage(std::span<const InternalQvrPackageDev> packages,
                                                   std::uint32_t packageType, std::uint32_t packageId) {
        return GetDevPackage(packages, packageType, packageId);
    }
};

}  // namespace events_core::testsupport
