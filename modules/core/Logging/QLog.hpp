#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {

// The tagged log switches. In this configuration every switch is off: `IsLog` answers false
// without a lookup, so modules build no log text and hand "logs off" to their plugins. The
// switchboard below exists for a developer build; nothing here reads or writes storage.
class QLog {
public:
    struct LogPair {
        std::string Key;
        bool Value = false;
        friend bool operator==(const LogPair&, const LogPair&) = default;
    };

    static constexpr std::string_view SaveKey_ = "LogSettings.json";

    static bool IsLog(std::string_view /*tag*/) noexcept { return false; }

    static void SetLog(const std::string& tag, bool isEnable);
    static void Initialize();
    static std::shared_ptr<QLog> GetSavedLog();
    static std::shared_ptr<QLog> GetCurrent();
    static void Save();
    // Rebuilds the persisted list from the switches; writes nothing to storage.
    static void Save(QLog& settings);
    // Replaces the list's contents with every declared tag, once each, sorted.
    static void UpdateLogTags(std::vector<std::string>& tags);
    static void RemoveOldFile() {}

    void SetLogEnabled(const std::string& tag, bool isEnabled);
    bool IsLogEnabled(std::string_view tag) const;

    const std::vector<LogPair>& Serialized() const noexcept { return serialized_; }

    friend void to_json(nlohmann::json& j, const QLog& log);
    friend void from_json(const nlohmann::json& j, QLog& log);

private:
    std::vector<LogPair> serialized_;
    std::map<std::string, bool, std::less<>> logs_;
};

}  // namespace core
