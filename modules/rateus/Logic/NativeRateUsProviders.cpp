/*
 * Starts the Android rate dialog after a delay and opens the store page at once, both through
 * static calls on the Java helper class; on iOS the store page result is just the reachability
 * check.
 */
#include "modules/rateus/Logic/NativeRateUsProviders.hpp"

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/Threading/RoutineManager.hpp"

namespace rateus {

namespace {

engine::Routine ShowAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::android::JavaClass(NativeRateUsProviderAndroid::HelperClass)
        .CallStatic(NativeRateUsProviderAndroid::ShowDialogMethod);
}

}  // namespace

void NativeRateUsProviderAndroid::ShowRateDialog(int delayMilliseconds) {
    auto* host = core::RoutineManager::Instance();
    // With no host to run the routine, the request is dropped silently.
    if (!host) return;
    // Floating-point division keeps fractions: 1500 ms waits 1.5 seconds, not 1.
    host->StartCor(ShowAfter(static_cast<float>(delayMilliseconds) / 1000.0f));
}

bool NativeRateUsProviderAndroid::OpenAppInStore() {
    engine::android::JavaClass(HelperClass).CallStatic(StorePageMethod, engine::Application::Identifier());
    return true;
}

bool NativeRateUsProviderIos::OpenAppInStore() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace rateus
