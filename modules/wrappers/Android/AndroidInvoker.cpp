/*
 * Maps module numbers to Java plugin class names and hands out one shared JavaClass object for
 * each module. GetNativeClass checks the number, then looks in a mutex-guarded array indexed by it
 * and creates the object on first request, using the name from GetNativeClassName. Objects stay in
 * the array, so later requests for the same module get the same one. Numbers that can't be served
 * end in an exception, whose text carries the module's name or, failing that, its number.
 */
#include "modules/wrappers/Android/AndroidInvoker.hpp"

#include <array>
#include <mutex>

#include "base/Exceptions.hpp"

namespace wrappers {

// An empty result marks a value with no named member; ModuleText relies on this to fall back to
// the number.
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

// Accepts module numbers 0 to 18. A module with a higher number needs this raised, or
// GetNativeClass refuses it.
constexpr std::size_t kSlots = 19;

struct Cache {
    std::mutex mutex;
    std::array<std::shared_ptr<engine::android::JavaClass>, kSlots> slots;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Keeps exception texts useful for unnamed values: an unnamed 42 is shown as "42" instead of an
// empty text.
std::string ModuleText(AndroidModule module) {
    const std::string_view name = ToString(module);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(module)) : std::string(name);
}

}  // namespace

std::string AndroidInvoker::GetNativeClassName(AndroidModule module) {
    switch (module) {
        case AndroidModule::Lifecycle: return "com.quorvanta.lifecycle.engine.LifecyclePlugin";
        case AndroidModule::Consent: return "com.quorvanta.consent2.engine.ConsentPlugin";
        case AndroidModule::Ads: return "com.quorvanta.ads.engine.AdsPlugin";
        case AndroidModule::Ab: return "com.quorvanta.abtest.engine.AbTestPlugin";
        case AndroidModule::Analytics: return "com.quorvanta.analytics.engine.AnalyticsPlugin";
        case AndroidModule::Rate: return "com.quorvanta.rate.engine.RateDialogPlugin";
        case AndroidModule::CrossPromo: return "com.quorvanta.crosspromo.engine.CrossPromoPlugin";
        case AndroidModule::Config: return "com.quorvanta.config.engine.ConfigPlugin";
        case AndroidModule::EnginePlugin: return "com.quorvanta.modules.engine.EnginePlugin";
        case AndroidModule::Id: return "com.quorvanta.identification.engine.IdentificationPlugin";
        case AndroidModule::Stability: return "com.quorvanta.stability.engine.StabilityPlugin";
        case AndroidModule::ZellUtils: return "com.quorvanta.wrappers.ZellUtils";
        case AndroidModule::Zendesk: return "com.quorvanta.wrappers.ZendeskUtils";
        case AndroidModule::WrapperAndroid: return "com.quorvanta.wrappers.WrapperAndroid";
        case AndroidModule::Crashlytics: return "com.quorvanta.wrappers.Crashlytics";
        case AndroidModule::AppUpdatePlugin: return "com.quorvanta.appupdate.engine.AppUpdatePlugin";
        case AndroidModule::MetricsPlugin: return "com.quorvanta.metrics.engine.MetricsPlugin";
        // Has a printable name but no Java class, so it leaves the switch and ends in the same
        // exception as an unknown value.
        case AndroidModule::EngineUtils: break;
    }
    throw base::ArgumentOutOfRangeException(
        "androidModule",
        "Specified argument was out of the range of valid values. Actual value was " + ModuleText(module) + ".");
}

std::shared_ptr<engine::android::JavaClass> AndroidInvoker::GetNativeClass(AndroidModule module) {
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(module));
    // Checked before the array is touched, since the index comes straight from the enum's number
    // and a cast can put any number there.
    if (static_cast<std::int32_t>(module) < 0 || index >= kSlots)
        throw base::ArgumentException("Wrong android module type: " + ModuleText(module));
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.slots[index];
    // Runs under the lock, so threads asking for a module at the same time share one object. If
    // the name lookup or the construction throws, the slot stays empty and the next call tries
    // again.
    if (!slot) slot = std::make_shared<engine::android::JavaClass>(GetNativeClassName(module));
    return slot;
}

}  // namespace wrappers
