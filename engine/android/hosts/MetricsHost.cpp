#include <nlohmann/json.hpp>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/NativeClasses.hpp"

// The metrics and app-update modules of the desktop: what the game tells them goes to the
// analytics lines; no update ever waits to be installed.
namespace engine::android {
namespace {

std::string TextArg(JavaArgs args, std::size_t index, std::string_view method, std::size_t count) {
    if (args.size() != count)
        throw JavaException(std::string(method) + " takes " + std::to_string(count) + " arguments");
    return args[index].As<std::string>();
}

void Line(nlohmann::json line) { DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, line); }

}  // namespace
}  // namespace engine::android

DUEL_DESKTOP_HOST_FILE(MetricsHost) {
    using namespace engine::android;
    seeds.Define(native_classes::MetricsPlugin, [](DesktopHost& host) {
        host.DefineMethod("RegisterMetrics", [](JavaArgs args) -> JavaValue {
            const std::string payload = TextArg(args, 0, "RegisterMetrics", 1);
            // The payload is the game's own text: kept as it came when it is no JSON.
            nlohmann::json metrics = nlohmann::json::parse(payload, nullptr, false);
            Line({{"type", "metrics_register"},
                  {"metrics", metrics.is_discarded() ? nlohmann::json(payload) : metrics}});
            return {};
        });
        host.DefineMethod("UnregisterMetric", [](JavaArgs args) -> JavaValue {
            Line({{"type", "metric_unregister"}, {"key", TextArg(args, 0, "UnregisterMetric", 1)}});
            return {};
        });
        host.DefineMethod("IncMetric", [](JavaArgs args) -> JavaValue {
            Line({{"type", "metric_increment"},
                  {"key", TextArg(args, 0, "IncMetric", 2)},
                  {"increment", TextArg(args, 1, "IncMetric", 2)}});
            return {};
        });
        host.DefineMethod("SetMetric", [](JavaArgs args) -> JavaValue {
            Line({{"type", "metric_set"},
                  {"key", TextArg(args, 0, "SetMetric", 2)},
                  {"value", TextArg(args, 1, "SetMetric", 2)}});
            return {};
        });
        host.DefineMethod("ResetMetrics", [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("ResetMetrics takes no arguments");
            Line({{"type", "metrics_reset"}});
            return {};
        });
    });
    seeds.Define(native_classes::AppUpdatePlugin, [](DesktopHost& host) {
        for (const char* method : {"IsUpdateReadyToInstall", "InstallUpdate"}) {
            host.DefineMethod(method, [method](JavaArgs args) -> JavaValue {
                if (!args.empty()) throw JavaException(std::string(method) + " takes no arguments");
                Line({{"type", "app_update"}, {"call", method}, {"answer", false}});
                return false;
            });
        }
    });
}
