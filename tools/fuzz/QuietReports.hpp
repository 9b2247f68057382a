#pragma once

#include <memory>
#include <string_view>

#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace fuzz {

// The readers report what they refuse; while fuzzing those reports go nowhere, so a run neither
// slows down on them nor writes them into a profile folder.
class QuietAnalytics : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view, std::string_view, bool) override {}
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

inline void QuietReports() {
    static const bool installed = [] {
        wrappers::QuorvantaAnalytics::SetImplementation(std::make_shared<QuietAnalytics>());
        return true;
    }();
    (void)installed;
}

}  // namespace fuzz
