/*
 * Routes static Java calls to the class that belongs to a module value. A call goes through
 * CallStaticArgs to GetNativeClass, which looks in a process-wide cache and, on first use, builds
 * an invoker from the name GetNativeClassName gives. The cache mutex covers only the lookup and
 * the creation; the Java call itself runs after it is released. Values without a class raise an
 * exception and leave the cache unchanged.
 */
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

#include <array>
#include <mutex>
#include <regex>

#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/_Invokers/AndroidNativeInvoker.hpp"

#include "base/Exceptions.hpp"
#include "base/Immortal.hpp"

namespace wrappers {

// Gives an empty view for a value that is not listed, such as 13; ModuleText relies on that to
// fall back to the number.
std::string_view ToString(AndroidModule module) noexcept {
    switch (module) {
        case AndroidModule::Lifecycle: return "Lifecycle";
        case AndroidModule::Consent: return "Consent";
        case AndroidModule::Ads: return "Ads";
        case AndroidModule::Ab: return "Ab";
        case AndroidModule::Analytics: return "Analytics";
        case AndroidModule::Rate: return "Rate";
        case AndroidModule::EngineUtils: return "EngineUtils";
        case AndroidModule::CrossPromo: return "CrossPromo";
        case AndroidModule::Config: return "Config";
        case AndroidModule::EnginePlugin: return "EnginePlugin";
        case AndroidModule::Id: return "Id";
        case AndroidModule::Stability: return "Stability";
        case AndroidModule::ZellUtils: return "ZellUtils";
        case AndroidModule::Zendesk: return "Zendesk";
        case AndroidModule::WrapperAndroid: return "WrapperAndroid";
        case AndroidModule::Crashlytics: return "Crashlytics";
        case AndroidModule::AppUpdatePlugin: return "AppUpdatePlugin";
        case AndroidModule::MetricsPlugin: return "MetricsPlugin";
    }
    return {};
}

namespace {

// One more than the highest module value, 18, because the value itself is the index. Slot 13 has
// no enumerator and stays empty. A new module with a higher value needs this raised, or
// GetNativeClass rejects it.
constexpr std::size_t kSlots = 19;

struct Cache {
    std::mutex mutex;
    std::array<std::shared_ptr<IAndroidNativeInvoker>, kSlots> slots;
};

// Never destroyed: a plugin's callback thread may still ask for an invoker while the statics are
// torn down at exit.
Cache& TheCache() {
    static base::Immortal<Cache> cache;
    return cache.value;
}

// Text for error messages: the name when there is one, otherwise the number, so EngineUtils gives
// "EngineUtils" and 13 gives "13".
std::string ModuleText(AndroidModule module) {
    const std::string_view name = ToString(module);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(module)) : std::string(name);
}

}  // namespace

std::string AndroidInvoker::GetNativeClassName(AndroidModule module) {
    namespace classes = engine::android::native_classes;
    switch (module) {
        case AndroidModule::Lifecycle: return std::string(classes::Lifecycle);
        case AndroidModule::Consent: return std::string(classes::Consent);
        case AndroidModule::Ads: return std::string(classes::Ads);
        case AndroidModule::Ab: return std::string(classes::Ab);
        case AndroidModule::Analytics: return std::string(classes::Analytics);
        case AndroidModule::Rate: return std::string(classes::Rate);
        case AndroidModule::CrossPromo: return std::string(classes::CrossPromo);
        case AndroidModule::Config: return std::string(classes::Config);
        case AndroidModule::EnginePlugin: return std::string(classes::EnginePlugin);
        case AndroidModule::Id: return std::string(classes::Id);
        case AndroidModule::Stability: return std::string(classes::Stability);
        case AndroidModule::ZellUtils: return std::string(classes::ZellUtils);
        case AndroidModule::Zendesk: return std::string(classes::Zendesk);
        case AndroidModule::WrapperAndroid: return std::string(classes::WrapperAndroid);
        case AndroidModule::Crashlytics: return std::string(classes::Crashlytics);
        case AndroidModule::AppUpdatePlugin: return std::string(classes::AppUpdatePlugin);
        case AndroidModule::MetricsPlugin: return std::string(classes::MetricsPlugin);
        // Has a name but no Java class, so it leaves the switch and raises the same exception as
        // an unlisted value. Listing it here keeps the switch complete for the enumeration.
        case AndroidModule::EngineUtils: break;
    }
    throw base::ArgumentOutOfRangeException(
        "androidModule",
        "Specified argument was out of the range of valid values. Actual value was " + ModuleText(module) + ".");
}

std::shared_ptr<IAndroidNativeInvoker> AndroidInvoker::GetNativeClass(AndroidModule module) {
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(module));
    // Keeps the array index in range and nothing more: 19 and -1 fail here, while 6 and 13 pass
    // and are rejected later by GetNativeClassName.
    if (static_cast<std::int32_t>(module) < 0 || index >= kSlots)
        throw base::ArgumentException("Wrong android module type: " + ModuleText(module));
    Cache& cache = TheCache();
    // Held through the creation, so two threads asking for the same module at once share one
    // invoker instead of making two.
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.slots[index];
    // The slot is assigned only once the invoker exists. If the name lookup or the constructor
    // throws, it stays null and a later call tries again.
    if (!slot) slot = std::make_shared<AndroidNativeInvoker>(GetNativeClassName(module));
    return slot;
}

// The log tag is accepted but not used. The returned pointer keeps the invoker alive until the
// call ends.
engine::android::JavaValue AndroidInvoker::CallStaticArgs(AndroidModule module, std::string_view method,
                                                          std::string_view /*logTag*/, engine::android::JavaArgs args) {
    return GetNativeClass(module)->CallStaticValue(method, args);
}

std::string AndroidInvoker::GetModuleVersion(AndroidModule module) {
    // The braces are an empty log tag; the Java method gets no arguments.
    const std::string answer = CallStatic<std::string>(module, "GetModuleVersion", {});
    // Built once, on the first call, and reused from then on.
    static const std::regex pattern(R"(\d{1,2}\.\d{1,2}(\.\d{1,3})?)");
    std::smatch match;
    // A search, not a full match, so text around the number is allowed: "build 2.11.0-rc1" gives
    // "2.11.0", and "3.4" matches without a third part.
    if (std::regex_search(answer, match, pattern)) return match.str();
    return answer;
}

}  // namespace wrappers
