/*
 * Serves the player's switches from one stored record, reached through a wrapper that exists only
 * after initialization. The header's setters pass a field of that record to Change, which assigns
 * it, starts a write and raises the switch's event. A removal request from the controller ends in
 * ClearAllUserData.
 */
#include "game/Settings/UserProfile/UserProfileManager.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"

namespace game {

UserProfileManager::UserProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage)
    : UserProfileManager(std::move(localStorage), nullptr, core::ApplicationUtils::SaveDirectory()) {}

UserProfileManager::UserProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage,
                                       std::shared_ptr<wrappers::IZellAppController> appController,
                                       std::filesystem::path saveDirectory)
    : _localStorage(std::move(localStorage)),
      appController_(std::move(appController)),
      saveDirectory_(std::move(saveDirectory)) {
    if (!_localStorage) throw base::ArgumentNullException("localStorage");
}

void UserProfileManager::OnInitialize() {
    _wrapper = _localStorage->CreateDataWrapper<UserProfileDataWrapper>(saveDirectory_.string(), std::string(FileName));
    if (!appController_) {
        std::shared_ptr<wrappers::IZellAppController> bound;
        if (core::ProjectContext::TryGetInstance(bound)) appController_ = std::move(bound);
    }
    if (appController_) {
        // The controller raises the request on the main thread, where the record lives.
        removeUserDataConnection_ = appController_->RemoveUserData.Connect(
            [this](const wrappers::RemoveUserDataCompletion& done) { ClearAllUserData(done); });
    }
    SetInitialized();
}

UserProfileData& UserProfileManager::Data() {
    // Getters and setters all come through here, so using a switch too early throws instead of
    // following a null wrapper.
    if (!_wrapper) throw base::Exception("UserProfileManager is used before it is initialized");
    return _wrapper->Data();
}

// `field` refers into the wrapper's own record, so assigning it is what changes the data to be
// written. Setting the value it already has neither writes nor raises.
void UserProfileManager::Change(bool& field, bool value, base::Event<bool>* changed) {
    if (field == value) return;
    field = value;
    _wrapper->WriteAsync();
    // Raised last, so a handler that reads the switch back sees the new value. The support ticket
    // switch has no event and passes null.
    if (changed) changed->Raise(value);
}

void UserProfileManager::ClearAllUserData(const std::function<void()>& callback) {
    if (_wrapper) _wrapper->Delete();
    if (callback) callback();
}

}  // namespace game
