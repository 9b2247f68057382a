#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::android {

// The shipped remote configuration ("platform/remote_config.json" in the content folder) as the
// desktop config module holds it: each "ConfigInit" fetches it (reads the file), and the other
// desktop modules take their settings from what it fetched last instead of reading the file
// again. The copy goes with the config host, so a reset starts without one.
struct DesktopRemoteConfig {
    std::optional<std::string> text;  // nothing when the file can't be read (logged)
    nlohmann::json values;            // the text's object; empty when it is none

    // Reads the file and keeps what it read.
    static std::shared_ptr<const DesktopRemoteConfig> Fetch();
    // What was fetched last; fetched now when nothing was yet.
    static std::shared_ptr<const DesktopRemoteConfig> Get();
};

}  // namespace engine::android
