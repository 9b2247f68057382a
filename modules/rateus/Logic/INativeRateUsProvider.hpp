#pragma once

#include <memory>

#include "base/Object.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace rateus {

// The platform side of the rate prompt: how long ago the app last crashed or stopped
// responding, the platform's review dialog and the app's store page.
class INativeRateUsProvider : public virtual base::Object {
public:
    // Zero when none is known.
    virtual core::QTime::Ticks GetLastAnrDateTime() = 0;
    virtual core::QTime::Ticks GetLastCrashDateTime() = 0;
    virtual void ShowRateDialog(int delayMilliseconds) = 0;
    virtual bool OpenAppInStore() = 0;
};

// The time spans of the device utilities, with no dialog and no store: for platforms without
// either, and for tests.
class NativeRateUsProviderMock : public INativeRateUsProvider {
public:
    explicit NativeRateUsProviderMock(std::shared_ptr<wrappers::IZellUtils> utils) : utils_(std::move(utils)) {}

    core::QTime::Ticks GetLastAnrDateTime() override { return Span(utils_ ? utils_->SecondsFromLastAnr() : -1); }
    core::QTime::Ticks GetLastCrashDateTime() override { return Span(utils_ ? utils_->SecondsFromLastCrash() : -1); }
    void ShowRateDialog(int /*delayMilliseconds*/) override {}
    bool OpenAppInStore() override { return true; }

    // The native side answers -1 (or any negative count) when it knows of no event.
    static core::QTime::Ticks Span(std::int64_t seconds) {
        constexpr std::int64_t maxSeconds = INT64_MAX / 10'000'000;
        if (seconds <= 0) return core::QTime::Ticks::zero();
        return std::chrono::seconds(seconds < maxSeconds ? seconds : maxSeconds);
    }

private:
    std::shared_ptr<wrappers::IZellUtils> utils_;
};

}  // namespace rateus
