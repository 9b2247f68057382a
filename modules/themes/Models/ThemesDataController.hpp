#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "modules/core/DataManagement/IDataProvider.hpp"

namespace themes {

// The old key-value record the theme index may be migrated from.
struct ThemeManagerData {
    std::string ThemeName;
    int CurrentTheme = 0;
    bool IsLocked = false;
    // Set when the record was read; a store without it answers the empty default.
    bool Present = false;
};

// The theme index and its 4-byte file (a little-endian int32, nothing else).
class ThemesDataController {
public:
    using ChangeCallback = std::function<void(int)>;
    static constexpr std::string_view MigrationKey = "ThemeManager.Data";

    // The paths are fixed here, from the operations save folder as it is now.
    explicit ThemesDataController(ChangeCallback onChanged);
    virtual ~ThemesDataController() = default;

    int CurrentTheme() const noexcept { return currentTheme_; }
    // The same value does nothing; a new one is saved and then announced. A negative one is
    // refused (nothing changes), as the file could not hold it.
    void SetCurrentTheme(int value);

    const std::filesystem::path& SaveDirectoryPath() const noexcept { return saveDirectoryPath_; }
    const std::filesystem::path& FileSavePath() const noexcept { return fileSavePath_; }

    virtual void Load(core::IDataProvider* migrationDataProvider);
    // Written to a side file and renamed over the old one, so an interrupted write keeps the
    // previous theme instead of leaving a short file.
    virtual void Save();
    [[nodiscard]] virtual bool TryMigrate(core::IDataProvider* migrationDataProvider);
    virtual std::array<std::uint8_t, 4> GetBytes() const;
    [[nodiscard]] virtual bool TryFromBytes(std::span<const std::uint8_t> bytes, std::string& errorMessage);

private:
    ChangeCallback onChanged_;
    std::filesystem::path saveDirectoryPath_;
    std::filesystem::path fileSavePath_;
    int currentTheme_ = 0;
};

}  // namespace themes
