/*
 * Reads device, launch and build facts from Android and keeps the replaceable object that provides
 * them. The Android getters go through Call, which maps an enum value to a static Java method's
 * name and converts the answer to the asked type. The provider sits in a mutex-guarded Holder and
 * is created on first request. Launch parameters arrive as JSON text and are split into a map
 * here.
 */
#include "modules/wrappers/StaticUtils/ZellStaticUtils.hpp"

#include <mutex>

#include "engine/core/Application.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

constexpr std::string_view kLogTag = "[utils]";

// R selects how the Java result is converted; the default, void, suits calls without a result such
// as ResetDeeplink.
template <class R = void>
R Call(ZellStaticUtilsAndroid::Methods method) {
    return AndroidInvoker::CallStatic<R>(AndroidModule::ZellUtils, ZellStaticUtilsAndroid::ToString(method), kLogTag);
}

struct Holder {
    std::mutex mutex;
    std::shared_ptr<IZellStaticUtils> implementation;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

// These texts are the Java method names used for the call, so they must match the Java side
// exactly. A value outside the enum gives an empty name.
std::string_view ZellStaticUtilsAndroid::ToString(Methods method) noexcept {
    switch (method) {
        case Methods::GetIsDarkMode: return "GetIsDarkMode";
        case Methods::GetDeviceScale: return "GetDeviceScale";
        case Methods::GetLaunchParameters: return "GetLaunchParameters";
        case Methods::GetDeeplink: return "GetDeeplink";
        case Methods::ResetDeeplink: return "ResetDeeplink";
    }
    return {};
}

bool ZellStaticUtilsAndroid::IsDarkMode() { return Call<bool>(Methods::GetIsDarkMode); }
float ZellStaticUtilsAndroid::GetDeviceScale() { return Call<float>(Methods::GetDeviceScale); }
std::string ZellStaticUtilsAndroid::GetLaunchParametersJson() {
    return Call<std::string>(Methods::GetLaunchParameters);
}
std::string ZellStaticUtilsAndroid::GetDeeplink() { return Call<std::string>(Methods::GetDeeplink); }
void ZellStaticUtilsAndroid::ResetDeeplink() { Call(Methods::ResetDeeplink); }

bool ZellStaticUtilsAndroid::IsDebugBuild() {
    try {
        const std::string identifier = engine::Application::Identifier();
        if (identifier.empty()) return false;
        // Builds a class name such as "com.example.game.BuildConfig" from the application
        // identifier. When the class or its field can't be read, the catch answers false.
        const engine::android::JavaClass buildConfig(identifier + ".BuildConfig");
        return buildConfig.GetStatic<bool>("DEBUG");
    } catch (const std::exception&) { return false; }
}

std::shared_ptr<IZellStaticUtils> ZellStaticUtils::Implementation() {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    // Test and creation share the lock, so two threads can't each make a provider. Callers get
    // shared ownership and may go on using theirs after a replacement.
    if (!holder.implementation) holder.implementation = std::make_shared<ZellStaticUtilsAndroid>();
    return holder.implementation;
}

void ZellStaticUtils::SetImplementation(std::shared_ptr<IZellStaticUtils> implementation) {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    // Setting null makes the next Implementation call create the Android provider again.
    holder.implementation = std::move(implementation);
}

std::map<std::string, nlohmann::json> ZellStaticUtils::GetLaunchParametersDictionary() {
    const std::string text = GetLaunchParametersJson();
    std::map<std::string, nlohmann::json> parameters;
    if (text.size() <= MaxLaunchParametersText) {
        // With exceptions off, malformed text yields a discarded value that is no object. It thus
        // ends in the same report as "[1]" or an oversized text, while "{}" returns an empty map
        // without one.
        const auto root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_object()) {
            for (const auto& [key, value] : root.items()) parameters.emplace(key, value);
            return parameters;
        }
    }
    QuorvantaAnalytics::WrappersException(kLogTag, HandledExceptionReason::parse_error, "GetLaunchParameters",
                                          "the launch parameters are not a JSON object");
    return parameters;
}

}  // namespace wrappers
