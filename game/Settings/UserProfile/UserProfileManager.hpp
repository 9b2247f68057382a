#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/Settings/UserProfile/UserProfileDataWrapper.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// The player's switches for sound, music, screen auto-lock and vibration, and whether the
// player has ever had support tickets. Read on first access; every change is written at once.
// Property access and the change events belong to the main thread.
class UserProfileManager : public core::QInitializeBase {
public:
    using Dependencies = base::TypeList<wrappers::IZellAppController>;

    static constexpr std::string_view FileName = "UserProfileSaveData";

    explicit UserProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage);
    // The app controller and folder given outright, as the app's start-up and tests do; a null
    // controller is looked up in the project context at initialization.
    UserProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage,
                       std::shared_ptr<wrappers::IZellAppController> appController,
                       std::filesystem::path saveDirectory);

    base::Event<bool> IsSoundChanged;
    base::Event<bool> IsMusicChanged;
    base::Event<bool> IsAutolockChanged;
    base::Event<bool> IsVibrationChanged;

    bool IsSound() { return Data().IsSound; }
    void SetIsSound(bool value) { Change(Data().IsSound, value, &IsSoundChanged); }
    bool IsMusic() { return Data().IsMusic; }
    void SetIsMusic(bool value) { Change(Data().IsMusic, value, &IsMusicChanged); }
    bool IsAutolock() { return Data().IsAutolock; }
    void SetIsAutolock(bool value) { Change(Data().IsAutolock, value, &IsAutolockChanged); }
    bool IsVibration() { return Data().IsVibration; }
    void SetIsVibration(bool value) { Change(Data().IsVibration, value, &IsVibrationChanged); }
    bool HasAnyZendeskTickets() { return Data().HasAnyZendeskTickets; }
    void SetHasAnyZendeskTickets(bool value) { Change(Data().HasAnyZendeskTickets, value, nullptr); }

    // Deletes the record and every copy of it, then calls back; the next access starts anew.
    void ClearAllUserData(const std::function<void()>& callback);

protected:
    void OnInitialize() override;

private:
    UserProfileData& Data();
    void Change(bool& field, bool value, base::Event<bool>* changed);

    std::shared_ptr<localdatastorage::LocalStorage> _localStorage;
    std::shared_ptr<UserProfileDataWrapper> _wrapper;
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::filesystem::path saveDirectory_;
    base::ScopedConnection removeUserDataConnection_;
};

}  // namespace game
