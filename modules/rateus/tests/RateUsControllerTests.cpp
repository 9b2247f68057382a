#include <gtest/gtest.h>

#include <memory>

#include "modules/rateus/Controller/RateUsController.hpp"

namespace rateus {
namespace {

class NoWindows final : public IRateUsUiAdapter {
public:
    std::shared_ptr<ui::IWindowsManager> WindowsManager() const override { return nullptr; }
};

// This build's prompt is never due: the result screen's ask never opens a window, before or
// after the module starts, however the levels went.
TEST(RateUsControllerTest, IsNeverDueButCountsTheLevels) {
    RateUsController controller(RateUsConfig{}, std::make_shared<NoWindows>());
    IRateUsController& prompt = controller;
    EXPECT_FALSE(prompt.ShowRateDialog(RateUsPlacement::core)) << "not initialized";
    controller.Initialize();
    for (int i = 0; i < 5; ++i) prompt.RegisterEvent(RateUsEventType::Success);
    prompt.RegisterEvent(RateUsEventType::Failure);
    EXPECT_EQ(controller.SuccessCount(), 5);
    EXPECT_EQ(controller.FailureCount(), 1);
    EXPECT_FALSE(prompt.ShowRateDialog(RateUsPlacement::core));
    EXPECT_FALSE(prompt.NeedShowRateUs());
}

}  // namespace
}  // namespace rateus
