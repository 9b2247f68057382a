#pragma once

#include <array>
#include <string_view>

// The Java classes of the maker's native plugins, as the desktop hosts answer them. The wrappers
// name the same classes by module; every one of them gets a desktop host at seeding.
namespace engine::android::native_classes {

inline constexpr std::string_view Lifecycle = "com.quorvanta.lifecycle.engine.LifecyclePlugin";
inline constexpr std::string_view Consent = "com.quorvanta.consent2.engine.ConsentPlugin";
inline constexpr std::string_view Ads = "com.quorvanta.ads.engine.AdsPlugin";
inline constexpr std::string_view Ab = "com.quorvanta.abtest.engine.AbTestPlugin";
inline constexpr std::string_view Analytics = "com.quorvanta.analytics.engine.AnalyticsPlugin";
inline constexpr std::string_view Rate = "com.quorvanta.rate.engine.RateDialogPlugin";
inline constexpr std::string_view CrossPromo = "com.quorvanta.crosspromo.engine.CrossPromoPlugin";
inline constexpr std::string_view Config = "com.quorvanta.config.engine.ConfigPlugin";
inline constexpr std::string_view EnginePlugin = "com.quorvanta.modules.engine.EnginePlugin";
inline constexpr std::string_view Id = "com.quorvanta.identification.engine.IdentificationPlugin";
inline constexpr std::string_view Stability = "com.quorvanta.stability.engine.StabilityPlugin";
inline constexpr std::string_view ZellUtils = "com.quorvanta.wrappers.ZellUtils";
inline constexpr std::string_view Zendesk = "com.quorvanta.wrappers.ZendeskUtils";
inline constexpr std::string_view WrapperAndroid = "com.quorvanta.wrappers.WrapperAndroid";
inline constexpr std::string_view Crashlytics = "com.quorvanta.wrappers.Crashlytics";
inline constexpr std::string_view AppUpdatePlugin = "com.quorvanta.appupdate.engine.AppUpdatePlugin";
inline constexpr std::string_view MetricsPlugin = "com.quorvanta.metrics.engine.MetricsPlugin";
// The engine's own helper for the review dialog and the store page.
inline constexpr std::string_view RateUsHelper = "com.quorvanta.engine.RateUsHelper";

inline constexpr std::array<std::string_view, 17> All = {
    Lifecycle, Consent,   Ads,       Ab,      Analytics,      Rate,        CrossPromo,      Config,        EnginePlugin,
    Id,        Stability, ZellUtils, Zendesk, WrapperAndroid, Crashlytics, AppUpdatePlugin, MetricsPlugin,
};

// The interface of the proxy through which the native side sends its callback messages.
inline constexpr std::string_view JavaMessageHandlerInterface = "com.quorvanta.engine.JavaMessageHandler";

}  // namespace engine::android::native_classes
