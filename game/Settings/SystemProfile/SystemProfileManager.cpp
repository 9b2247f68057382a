/*
 * Keeps a stored record of the install date and app version, and cached copies of both that the
 * getters return. Initialization finds a controller if none was given, creates the data wrapper,
 * fills empty fields and then copies the record into the cache. A removal request raised by the
 * controller ends in ClearAllUserData, which deletes the record and resets the cache.
 */
#include "game/Settings/SystemProfile/SystemProfileManager.hpp"

#include <charconv>
#include <cstdint>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"

namespace game {

SystemProfileManager::SystemProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage)
    : SystemProfileManager(std::move(localStorage), nullptr, core::ApplicationUtils::SaveDirectory(),
                           engine::Application::Version()) {}

SystemProfileManager::SystemProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage,
                                           std::shared_ptr<wrappers::IZellAppController> appController,
                                           std::filesystem::path saveDirectory, std::string appVersion)
    : _localStorage(std::move(localStorage)),
      appController_(std::move(appController)),
      saveDirectory_(std::move(saveDirectory)),
      appVersion_(std::move(appVersion)) {
    if (!_localStorage) throw base::ArgumentNullException("localStorage");
}

std::string SystemProfileManager::EncodeInstallData(const core::DateTime& date) {
    return std::to_string(date.ToBinary());
}

core::DateTime SystemProfileManager::DecodeInstallData(const std::optional<std::string>& text) {
    if (!text || text->empty()) return core::DateTime::MinValue();
    std::int64_t binary = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    // std::from_chars accepts no leading space or plus sign and reports overflow as an error. It
    // stops at the first character that is not a digit, so "12x" parses as 12 with `end` before
    // the x, and the second check turns it down.
    const auto [end, error] = std::from_chars(first, last, binary);
    if (error != std::errc{} || end != last) return core::DateTime::MinValue();
    try {
        return core::DateTime::FromBinary(binary);
    } catch (...) {
        // A number whose ticks lie outside the calendar reads as no date, like any other junk.
        return core::DateTime::MinValue();
    }
}

void SystemProfileManager::OnInitialize() {
    if (!appController_) {
        std::shared_ptr<wrappers::IZellAppController> bound;
        if (core::ProjectContext::TryGetInstance(bound)) appController_ = std::move(bound);
    }
    _wrapper =
        _localStorage->CreateDataWrapper<SystemProfileDataWrapper>(saveDirectory_.string(), std::string(FileName));
    // Has to run before InitializeProperties, which copies the record: the other way round, a
    // first start would cache the minimum date and no version.
    ValidateInstallData();
    InitializeProperties();
    if (appController_) {
        // The request's completion is passed on as the callback, so it is called after the
        // deletion has been asked for and the cache reset.
        removeUserDataConnection_ = appController_->RemoveUserData.Connect(
            [this](const wrappers::RemoveUserDataCompletion& done) { ClearAllUserData(done); });
    }
    SetInitialized();
}

void SystemProfileManager::ValidateInstallData() {
    SystemProfileData& data = _wrapper->Data();
    bool filled = false;
    // Without a controller the date stays empty and is tried again at the next initialization,
    // while the version is still filled in.
    if ((!data.InstallData || data.InstallData->empty()) && appController_) {
        data.InstallData = EncodeInstallData(appController_->InstallDate());
        filled = true;
    }
    // Only an empty field is filled, so a version stored by an earlier start survives an app
    // update.
    if (!data.InstallVersion || data.InstallVersion->empty()) {
        data.InstallVersion = appVersion_;
        filled = true;
    }
    // One write covers both fields; a record that was already full is not written again.
    if (filled) _wrapper->WriteAsync();
}

void SystemProfileManager::InitializeProperties() {
    const SystemProfileData& data = _wrapper->Data();
    _installDate = DecodeInstallData(data.InstallData);
    _installVersion = data.InstallVersion;
}

void SystemProfileManager::ClearAllUserData(const std::function<void()>& callback) {
    // The wrapper is null before initialization; the cache is then still reset and the callback
    // still called.
    if (_wrapper) _wrapper->Delete();
    _installVersion.reset();
    _installDate = core::DateTime::MinValue();
    if (callback) callback();
}

}  // namespace game
