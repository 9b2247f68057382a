#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopRemoteConfig.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"

namespace {

// A shipped platform file's text; none (and an error line) when it can't be read. Only a regular
// file of a settings file's size is read: a FIFO in its place would hold the module forever.
std::optional<std::string> ReadPlatformFile(std::string_view name) {
    const auto file = engine::Application::ContentPath() / "platform" / std::string(name);
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) {
        engine::Debug::LogError("desktop plugins: could not read " + file.string() + ": " + text.error().message);
        return std::nullopt;
    }
    return std::move(*text);
}

// The config host's copy of the shipped configuration, as it fetched it last.
struct FetchedConfig {
    std::mutex mutex;
    std::shared_ptr<const engine::android::DesktopRemoteConfig> config;
};

std::shared_ptr<const engine::android::DesktopRemoteConfig> ReadRemoteConfig() {
    auto config = std::make_shared<engine::android::DesktopRemoteConfig>();
    config->text = ReadPlatformFile("remote_config.json");
    if (config->text) {
        auto values = nlohmann::json::parse(*config->text, nullptr, false);
        if (values.is_object()) config->values = std::move(values);
    }
    return config;
}

// Fetches into the config host's copy, or only when it holds none yet. A test that replaced the
// config host has no copy to share: the file is read for each ask.
std::shared_ptr<const engine::android::DesktopRemoteConfig> HeldRemoteConfig(bool fetch) {
    const auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::Config);
    if (!host) return ReadRemoteConfig();
    const auto held = host->State<FetchedConfig>();
    std::lock_guard lock(held->mutex);
    if (fetch || !held->config) held->config = ReadRemoteConfig();
    return held->config;
}

}  // namespace

std::shared_ptr<const engine::android::DesktopRemoteConfig> engine::android::DesktopRemoteConfig::Fetch() {
    return HeldRemoteConfig(true);
}

std::shared_ptr<const engine::android::DesktopRemoteConfig> engine::android::DesktopRemoteConfig::Get() {
    return HeldRemoteConfig(false);
}

// The config and A/B modules of a phone with a working network: they answer from the shipped
// "platform/remote_config.json" and "platform/ab_groups.json".
DUEL_DESKTOP_HOST_FILE(RemoteContentHosts) {
    using namespace engine::android;
    seeds.Define(native_classes::Config, [](DesktopHost& host) {
        host.DefineMethod("ConfigInit", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("ConfigInit takes no arguments");
            // An unreadable file arrives as an empty configuration, which the app reports.
            host.PostAutomatic("QConfigReceived",
                               nlohmann::json{{"config", DesktopRemoteConfig::Fetch()->text.value_or("")}}.dump());
            return {};
        });
    });
    seeds.Define(native_classes::Ab, [](DesktopHost& host) {
        host.DefineMethod("AbTestInit", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("AbTestInit takes no arguments");
            host.PostAutomatic("QABTestUpdated", ReadPlatformFile("ab_groups.json").value_or("{}"));
            return {};
        });
    });
}
