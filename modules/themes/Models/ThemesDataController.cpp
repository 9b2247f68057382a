/*
 * Keeps the index of the current theme in memory and mirrors it to a small binary file. Loading
 * first tries to migrate an old key-value record, which happens only while the file does not
 * exist, and otherwise reads and decodes the file. Loading sets the index without calling the
 * change callback; only the setter announces. Failures to read, decode, migrate or write are sent
 * to analytics, and the index in memory stays usable.
 */
#include "modules/themes/Models/ThemesDataController.hpp"

#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "base/File.hpp"
#include "base/TypeKey.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/themes/Analytics/ThemesAnalyticsController.hpp"
#include "modules/themes/Constants.hpp"

namespace themes {

// Only the index is used; the name and the lock of the old record are read when present.
void from_json(const nlohmann::json& json, ThemeManagerData& data) {
    // The index is the one required field: a missing or unfit value throws, and `TryMigrate`
    // catches it.
    data.CurrentTheme = engine::ValueOrThrow(engine::JsonMemberInteger<int>(json, "CurrentTheme"));
    // A null name is taken as absent, while a null lock on the next line would throw as a wrong
    // type.
    if (json.contains("ThemeName") && !json.at("ThemeName").is_null()) json.at("ThemeName").get_to(data.ThemeName);
    if (json.contains("IsLocked")) json.at("IsLocked").get_to(data.IsLocked);
    // Set last, so a record counts as present only after its fields were read.
    data.Present = true;
}
// `Present` is left out because it describes a read, not the stored data.
void to_json(nlohmann::json& json, const ThemeManagerData& data) {
    json = {{"ThemeName", data.ThemeName}, {"CurrentTheme", data.CurrentTheme}, {"IsLocked", data.IsLocked}};
}

namespace fs = std::filesystem;

ThemesDataController::ThemesDataController(ChangeCallback onChanged)
    : onChanged_(std::move(onChanged)),
      saveDirectoryPath_(core::ApplicationUtils::OpsSaveDirectory() / Constants::SaveDirectory),
      fileSavePath_(saveDirectoryPath_ / Constants::FileSave) {}

void ThemesDataController::SetCurrentTheme(int value) {
    // There is no upper bound here, since the controller does not know the catalog; lookups check
    // the index against it.
    if (value == currentTheme_ || value < 0) return;
    currentTheme_ = value;
    // Saved before the callback, so a handler that looks at the file finds the new index. A write
    // error that `Save` reports does not stop the announcement.
    Save();
    if (onChanged_) onChanged_(value);
}

void ThemesDataController::Load(core::IDataProvider* migrationDataProvider) {
    // A successful migration has already set the index and called `Save`, so there is nothing left
    // to read.
    if (TryMigrate(migrationDataProvider)) return;
    std::error_code ec;
    // A folder that is a file, or a file that is a folder, counts as missing.
    if (!fs::is_directory(saveDirectoryPath_, ec) || !fs::exists(fileSavePath_, ec) ||
        fs::is_directory(fileSavePath_, ec))
        return;
    std::vector<std::uint8_t> bytes;
    std::string readError;
    // A FIFO or a device in the file's place is refused at once, as an unreadable file.
    if (auto read = base::File::Read(fileSavePath_)) bytes = std::move(*read);
    else readError = read.error().message;
    if (!readError.empty()) {
        ThemesAnalyticsController::SendGameHandledException(
            saveDirectoryPath_.string(), ExceptionReason::read_exception, "", "Load: read exception" + readError);
        // The index keeps its earlier value, which is 0 for a new controller.
        return;
    }
    std::string error;
    if (!TryFromBytes(bytes, error))
        ThemesAnalyticsController::SendGameHandledException(saveDirectoryPath_.string(),
                                                            ExceptionReason::converting_exception, "",
                                                            "Load: parse from bytes error:" + error);
}

bool ThemesDataController::TryMigrate(core::IDataProvider* migrationDataProvider) {
    std::error_code ec;
    // An existing file wins over the old record, so a stale record cannot undo a later choice. If
    // the save after a migration fails, the next load finds no file and tries again.
    if (!migrationDataProvider || (fs::exists(fileSavePath_, ec) && !fs::is_directory(fileSavePath_, ec))) return false;
    ThemeManagerData data;
    try {
        data = migrationDataProvider->GetValue<ThemeManagerData>(MigrationKey, ThemeManagerData{});
    } catch (const std::exception& error) {
        ThemesAnalyticsController::SendGameHandledException(base::TypeKey::OfObject(*migrationDataProvider).ShortName(),
                                                            ExceptionReason::converting_exception, MigrationKey,
                                                            std::string("Migrate:") + error.what());
        return false;
    }
    // A negative index could never be saved and read back; the old record is left alone.
    if (!data.Present || data.CurrentTheme < 0) return false;
    currentTheme_ = data.CurrentTheme;
    Save();
    return true;
}

void ThemesDataController::Save() {
    std::error_code ec;
    if (!fs::is_directory(saveDirectoryPath_, ec)) {
        fs::create_directories(saveDirectoryPath_, ec);
        if (ec || !fs::is_directory(saveDirectoryPath_)) {
            // Gives the report a message even when the directory call left no error code.
            if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
            ThemesAnalyticsController::SendGameHandledException(saveDirectoryPath_.string(),
                                                                ExceptionReason::write_exception, "",
                                                                "Save: Create directory exception" + ec.message());
            return;
        }
    }
    const auto bytes = GetBytes();
    std::string failure;
    if (auto written = base::File::WriteAtomically(fileSavePath_, bytes); !written) failure = written.error().message;
    if (!failure.empty()) {
        ThemesAnalyticsController::SendGameHandledException(fileSavePath_.string(), ExceptionReason::write_exception,
                                                            "", "Save: WriteAllBytes exception" + failure);
    }
}

// Shifts put the lowest byte first whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
std::array<std::uint8_t, 4> ThemesDataController::GetBytes() const {
    const auto value = static_cast<std::uint32_t>(currentTheme_);
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The reverse of `GetBytes`: 2, 1, 0, 0 gives 2 + 256 = 258. Fewer than four bytes fail, and bytes
// after the fourth are ignored. The index changes only on success.
bool ThemesDataController::TryFromBytes(std::span<const std::uint8_t> bytes, std::string& errorMessage) {
    if (bytes.size() < 4) {
        errorMessage = "bytes array is too small. len: " + std::to_string(bytes.size());
        return false;
    }
    const auto value =
        static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24));
    // Four bytes of 255 decode to -1, which is refused just as the setter refuses it.
    if (value < 0) {
        errorMessage = "from bytes have wrong value: " + std::to_string(value);
        return false;
    }
    currentTheme_ = value;
    errorMessage.clear();
    return true;
}

}  // namespace themes
