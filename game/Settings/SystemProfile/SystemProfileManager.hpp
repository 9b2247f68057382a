#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/TypeKey.hpp"
#include "game/Settings/SystemProfile/SystemProfileDataWrapper.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// The install date and the app version of the first start, filled in once at initialization.
class SystemProfileManager : public core::QInitializeBase {
public:
    using Dependencies = base::TypeList<wrappers::IZellAppController>;

    static constexpr std::string_view FileName = "SystemProfileSaveData";

    explicit SystemProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage);
    // The app controller, folder and app version given outright; a null controller is looked up
    // in the project context at initialization.
    SystemProfileManager(std::shared_ptr<localdatastorage::LocalStorage> localStorage,
                         std::shared_ptr<wrappers::IZellAppController> appController,
                         std::filesystem::path saveDirectory, std::string appVersion);

    core::DateTime InstallDate() const { return _installDate; }
    const std::optional<std::string>& InstallVersion() const { return _installVersion; }

    // Deletes the record and empties the properties until the next start, then calls back.
    void ClearAllUserData(const std::function<void()>& callback);

    // The stored text of a date: its binary form in signed decimal.
    static std::string EncodeInstallData(const core::DateTime& date);
    // The minimum date unless the whole text is a 64-bit integer.
    static core::DateTime DecodeInstallData(const std::optional<std::string>& text);

protected:
    void OnInitialize() override;

private:
    void ValidateInstallData();
    void InitializeProperties();

    std::shared_ptr<localdatastorage::LocalStorage> _localStorage;
    std::shared_ptr<SystemProfileDataWrapper> _wrapper;
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::filesystem::path saveDirectory_;
    std::string appVersion_;
    core::DateTime _installDate = core::DateTime::MinValue();
    std::optional<std::string> _installVersion;
    base::ScopedConnection removeUserDataConnection_;
};

}  // namespace game
