#include "modules/wrappers/Config/ZellConfig.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace wrappers {
namespace {

std::optional<int> ToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(wide);
    }
    if (value.is_number_unsigned()) {
        const auto wide = value.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(wide);
    }
    if (value.is_string()) {
        // A numeric text converts, with surrounding blanks allowed.
        std::string_view text = value.get_ref<const std::string&>();
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int result = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return result;
    }
    return std::nullopt;
}

}  // namespace

bool ZellConfig::IsConfigLoaded() const {
    std::lock_guard lock(mutex_);
    return isConfigLoaded_;
}

std::optional<int> ZellConfig::TryGetIntValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!isConfigLoaded_) throw ZellInitializationException("Wait for ConfigUpdated event");
    const auto it = config_.find(key);
    if (it == config_.end()) return std::nullopt;
    return ToInt(*it);
}

void ZellConfig::SetConfigJson(std::string_view json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) parsed = nlohmann::json::object();
    std::lock_guard lock(mutex_);
    config_ = std::move(parsed);
    isConfigLoaded_ = true;
}

void ZellConfig::SetValue(std::string_view key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    config_[std::string(key)] = std::move(value);
    isConfigLoaded_ = true;
}

}  // namespace wrappers
