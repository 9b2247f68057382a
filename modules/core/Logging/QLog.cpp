/*
 * Keeps a registry of declared log tags and one shared set of per-tag switches. Constructing an
 * attribute object adds its tags to the locked registry, from which a sorted list is drawn;
 * declaring a tag creates no switch. The shared settings are made on first use, starting from a
 * default QLog. Lookups read a map while JSON is written from a separate pair list, so Save must
 * run between a change and serialization.
 */
#include "modules/core/Logging/QLog.hpp"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "modules/core/Extensions/SystemCollectionsGenericIDictionaryExt.hpp"
#include "modules/core/Logging/QLogAttribute.hpp"

namespace core {

namespace {

// Tags in declaration order; filled while declaring classes start, so it is locked.
struct TagRegistry {
    std::mutex mutex;
    std::vector<std::string> tags;
};

// The static is built on the first call, so attribute objects constructed during static
// initialization of other source files find it ready.
TagRegistry& Registry() {
    static TagRegistry registry;
    return registry;
}

void Declare(const std::vector<std::string>& tags) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.tags.insert(registry.tags.end(), tags.begin(), tags.end());
}

// Main thread only, like the rest of the switchboard.
std::shared_ptr<QLog>& Settings() {
    static std::shared_ptr<QLog> settings;
    return settings;
}
bool& IsInitialized() {
    static bool initialized = false;
    return initialized;
}

}  // namespace

QLogAttribute::QLogAttribute(std::string tag, std::initializer_list<std::string> additionalTags) {
    tags_.reserve(1 + additionalTags.size());
    tags_.push_back(std::move(tag));
    tags_.insert(tags_.end(), additionalTags.begin(), additionalTags.end());
    Declare(tags_);
}

QLogsEnumAttribute::QLogsEnumAttribute(std::initializer_list<std::string> valueNames) {
    Declare(std::vector<std::string>(valueNames));
}

void QLog::SetLog(const std::string& tag, bool isEnable) {
    Initialize();
    Settings()->SetLogEnabled(tag, isEnable);
}

void QLog::Initialize() {
    if (IsInitialized()) return;
    IsInitialized() = true;
    Settings() = GetSavedLog();
}

std::shared_ptr<QLog> QLog::GetSavedLog() { return std::make_shared<QLog>(); }

std::shared_ptr<QLog> QLog::GetCurrent() {
    Initialize();
    return Settings();
}

void QLog::Save() {
    // Before the first Initialize there are no settings, and this call does not create them.
    if (Settings()) Save(*Settings());
}

void QLog::Save(QLog& settings) {
    settings.serialized_.clear();
    for (const auto& [tag, enabled] : settings.logs_) settings.serialized_.push_back({tag, enabled});
}

void QLog::UpdateLogTags(std::vector<std::string>& tags) {
    tags.clear();
    {
        auto& registry = Registry();
        std::lock_guard lock(registry.mutex);
        // The registry keeps repeats, so they are dropped here: declared b, a, b comes out as a, b
        // after the sort.
        for (const auto& tag : registry.tags)
            if (std::ranges::find(tags, tag) == tags.end()) tags.push_back(tag);
    }
    std::ranges::sort(tags);
}

void QLog::SetLogEnabled(const std::string& tag, bool isEnabled) {
    SystemCollectionsGenericIDictionaryExt::AddSafely(logs_, tag, isEnabled);
}

bool QLog::IsLogEnabled(std::string_view tag) const {
    const auto it = logs_.find(tag);
    // A tag without a switch reads as off, and the lookup does not add it.
    return it != logs_.end() && it->second;
}

void to_json(nlohmann::json& j, const QLog& log) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& pair : log.serialized_) pairs.push_back({{"Key", pair.Key}, {"Value", pair.Value}});
    j = {{"_serialized", std::move(pairs)}};
}

void from_json(const nlohmann::json& j, QLog& log) {
    log.serialized_.clear();
    log.logs_.clear();
    for (const auto& pair : j.at("_serialized")) {
        QLog::LogPair entry{pair.at("Key").get<std::string>(), pair.at("Value").get<bool>()};
        // For a repeated key the last value wins in the map, while the pair list keeps both until
        // the next Save: A true then A false reads as off.
        SystemCollectionsGenericIDictionaryExt::AddSafely(log.logs_, entry.Key, entry.Value);
        log.serialized_.push_back(std::move(entry));
    }
}

}  // namespace core
