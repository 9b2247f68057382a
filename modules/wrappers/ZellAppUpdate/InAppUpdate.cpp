/*
 * Forwards update queries to one process-wide implementation, which is the Android one unless
 * another has been set.
 */
#include "modules/wrappers/ZellAppUpdate/InAppUpdate.hpp"

#include <mutex>

#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<IInAppUpdate> implementation;
};

// Created on first use; the language makes that initialization thread-safe.
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

// Returns a shared copy, so the native call runs outside the lock and the implementation survives
// a replacement made meanwhile.
std::shared_ptr<IInAppUpdate> Implementation() {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.implementation) slot.implementation = std::make_shared<InAppUpdateAndroid>();
    return slot.implementation;
}

}  // namespace

bool InAppUpdateAndroid::IsUpdateReadyToInstall(std::string_view logTag) {
    return AndroidInvoker::CallStatic<bool>(AndroidModule::AppUpdatePlugin, "IsUpdateReadyToInstall", logTag);
}

bool InAppUpdateAndroid::TryToInstallUpdate(std::string_view logTag) {
    return AndroidInvoker::CallStatic<bool>(AndroidModule::AppUpdatePlugin, "InstallUpdate", logTag);
}

bool InAppUpdate::IsUpdateReadyToInstall() { return Implementation()->IsUpdateReadyToInstall(_Tag); }
bool InAppUpdate::TryToInstallUpdate() { return Implementation()->TryToInstallUpdate(_Tag); }

void InAppUpdate::SetImplementation(std::shared_ptr<IInAppUpdate> implementation) {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    // Null empties the slot, and the next query creates the Android implementation again. Calls
    // already running finish on the old one.
    slot.implementation = std::move(implementation);
}

}  // namespace wrappers
