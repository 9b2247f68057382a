#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"

namespace {

// A shipped platform file's text; none (and an error line) when it can't be read.
std::optional<std::string> ReadPlatformFile(std::string_view name) {
    const auto file = engine::Application::ContentPath() / "platform" / std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("desktop plugins: could not read " + file.string());
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The config and A/B modules of a phone with a working network: they answer from the shipped
// "platform/remote_config.json" and "platform/ab_groups.json".
DUEL_DESKTOP_HOST_FILE(RemoteContentHosts) {
    using namespace engine::android;
    seeds.Define(native_classes::Config, [](DesktopHost& host) {
        host.DefineMethod("ConfigInit", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("ConfigInit takes no arguments");
            // An unreadable file arrives as an empty configuration, which the app reports.
            host.PostAutomatic("QConfigReceived",
                               nlohmann::json{{"config", ReadPlatformFile("remote_config.json").value_or("")}}.dump());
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
