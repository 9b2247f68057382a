#pragma once

#include <memory>
#include <string_view>

#include "modules/rateus/Logic/INativeRateUsProvider.hpp"

namespace rateus {

// The phone's review dialog and store page, through the bridge's rate helper. The dialog opens
// after the delay in game time, from a routine on the shared host; bridge failures reach the
// caller.
class NativeRateUsProviderAndroid final : public NativeRateUsProviderMock {
public:
    static constexpr std::string_view HelperClass = "com.quorvanta.engine.RateUsHelper";
    static constexpr std::string_view ShowDialogMethod = "ShowRateUsDialog";
    static constexpr std::string_view StorePageMethod = "OpenAppInPlayStore";

    using NativeRateUsProviderMock::NativeRateUsProviderMock;

    void ShowRateDialog(int delayMilliseconds) override;
    // Asks for the app's store page by its package identifier; true without knowing whether it opened.
    bool OpenAppInStore() override;
};

// A platform whose review dialog the module does not drive: no dialog, and the store page counts
// as opened when the internet is reachable.
class NativeRateUsProviderIos final : public NativeRateUsProviderMock {
public:
    using NativeRateUsProviderMock::NativeRateUsProviderMock;

    void ShowRateDialog(int /*delayMilliseconds*/) override {}
    bool OpenAppInStore() override;
};

}  // namespace rateus
