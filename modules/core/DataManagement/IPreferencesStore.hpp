#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Object.hpp"

namespace core {

// The platform's key-value settings store of texts, as the preference providers need it.
class IPreferencesStore : public virtual base::Object {
public:
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes now.
    virtual void Save() = 0;
};

// The settings store kept in one JSON file. Changes stay in memory until `Save`; a missing or
// unreadable file starts an empty store (a damaged file is left in place until the next save
// replaces it). Main thread only.
class FilePreferencesStore final : public IPreferencesStore {
public:
    explicit FilePreferencesStore(std::filesystem::path file);

    std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Writes beside the file and renames over it, so a crash mid-write keeps the old file.
    // An I/O failure raises an I/O error.
    void Save() override;

    const std::filesystem::path& File() const noexcept { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace core
