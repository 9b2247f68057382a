#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "base/File.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"

namespace core {

FilePreferencesStore::FilePreferencesStore(std::filesystem::path file) : file_(std::move(file)) {
    if (base::File::KindOf(file_) == base::File::EntryKind::Missing) return;
    // A folder or a FIFO in the store's place reads as a damaged store, at once.
    const auto text = base::File::ReadText(file_);
    if (!text) {
        engine::Debug::LogError("settings store: " + text.error().message + "; starting empty");
        return;
    }
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Debug::LogError("settings store " + file_.string() + " is unreadable; starting empty");
        return;
    }
    for (const auto& [key, value] : parsed.items())
        if (value.is_string()) values_.emplace(key, value.get<std::string>());
}

std::optional<std::string> FilePreferencesStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferencesStore::SetString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

bool FilePreferencesStore::HasKey(std::string_view key) const { return values_.contains(key); }

void FilePreferencesStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void FilePreferencesStore::DeleteAll() { values_.clear(); }

void FilePreferencesStore::Save() {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    // Texts that are not UTF-8 are kept with replacement characters rather than failing the save.
    const std::string text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Renamed over the store only once written whole: a full disk keeps the previous one.
    if (auto written = base::File::WriteAtomically(file_, text); !written)
        throw base::IOException("Could not write the settings store: " + written.error().message);
}

}  // namespace core
