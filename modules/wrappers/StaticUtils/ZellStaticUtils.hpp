#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"

namespace wrappers {

// Device functions usable before any context exists.
class IZellStaticUtils : public virtual base::Object {
public:
    virtual bool IsDarkMode() = 0;
    virtual float GetDeviceScale() = 0;
    virtual std::string GetLaunchParametersJson() = 0;
    // The deep link that launched the app, if any.
    virtual std::string GetDeeplink() = 0;
    virtual void ResetDeeplink() = 0;
    virtual bool IsDebugBuild() = 0;
    virtual bool IsDebugModuleApi() = 0;
};

// Over the native utilities class (module `ZellUtils`).
class ZellStaticUtilsAndroid : public IZellStaticUtils {
public:
    // The Java methods, by name.
    enum class Methods : std::int32_t {
        GetIsDarkMode = 0,
        GetDeviceScale = 1,
        GetLaunchParameters = 2,
        GetDeeplink = 3,
        ResetDeeplink = 4,
    };
    static std::string_view ToString(Methods method) noexcept;

    bool IsDarkMode() override;
    float GetDeviceScale() override;
    std::string GetLaunchParametersJson() override;
    std::string GetDeeplink() override;
    void ResetDeeplink() override;
    // The static boolean "DEBUG" of the app's build configuration class (the app identifier
    // followed by ".BuildConfig"); false when there is none. Never raises.
    bool IsDebugBuild() override;
    bool IsDebugModuleApi() override { return IsDebugBuild(); }
};

// The static face of the device functions: forwards to one implementation.
class ZellStaticUtils {
public:
    ZellStaticUtils() = delete;

    // A launch-parameters text larger than this counts as unreadable.
    static constexpr std::size_t MaxLaunchParametersText = 64 * 1024;

    // A `ZellStaticUtilsAndroid` made on first read unless one was set; null restores that.
    static std::shared_ptr<IZellStaticUtils> Implementation();
    static void SetImplementation(std::shared_ptr<IZellStaticUtils> implementation);

    static bool IsDarkMode() { return Implementation()->IsDarkMode(); }
    static float GetDeviceScale() { return Implementation()->GetDeviceScale(); }
    static std::string GetLaunchParametersJson() { return Implementation()->GetLaunchParametersJson(); }
    static std::string GetDeeplink() { return Implementation()->GetDeeplink(); }
    static void ResetDeeplink() { Implementation()->ResetDeeplink(); }
    static bool IsDebugBuild() { return Implementation()->IsDebugBuild(); }
    static bool IsDebugModuleApi() { return Implementation()->IsDebugModuleApi(); }

    // The launch parameters as a map; a text that is no JSON object (or too large) gives an
    // empty map and is reported as a "parse_error".
    static std::map<std::string, nlohmann::json> GetLaunchParametersDictionary();
};

}  // namespace wrappers
