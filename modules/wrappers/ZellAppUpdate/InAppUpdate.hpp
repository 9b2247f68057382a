#pragma once

#include <memory>
#include <string_view>

#include "base/Object.hpp"

namespace wrappers {

class IInAppUpdate : public virtual base::Object {
public:
    virtual bool IsUpdateReadyToInstall(std::string_view logTag) = 0;
    virtual bool TryToInstallUpdate(std::string_view logTag) = 0;
};

// Over the native app-update module ("IsUpdateReadyToInstall", "InstallUpdate").
class InAppUpdateAndroid final : public IInAppUpdate {
public:
    bool IsUpdateReadyToInstall(std::string_view logTag) override;
    bool TryToInstallUpdate(std::string_view logTag) override;
};

// Answers false to both; not used.
class InAppUpdateMock final : public IInAppUpdate {
public:
    bool IsUpdateReadyToInstall(std::string_view) override { return false; }
    bool TryToInstallUpdate(std::string_view) override { return false; }
};

// Whether a downloaded update waits to be installed, and starting its installation. Nothing in
// the game calls it.
class InAppUpdate {
public:
    static constexpr std::string_view _Tag = "[InAppUpdate]";

    InAppUpdate() = delete;
    static bool IsUpdateReadyToInstall();
    static bool TryToInstallUpdate();

    // For tests: null restores the platform's.
    static void SetImplementation(std::shared_ptr<IInAppUpdate> implementation);
};

}  // namespace wrappers
