/*
 * Checks how the A/B test controller takes in lists of tests and groups, which events it raises
 * and what it reports for bad input. Most tests use a fixture whose manual updater delivers JSON
 * on demand and whose handlers record each event in order. Deliveries within a test build on one
 * another, so the order of the steps matters. The last test goes through the desktop host instead
 * and covers the hand-over to the main thread.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/tests/ManualUpdater.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace abtest {
enum class ButtonColor : int { Blue = 0, Green = 1 };
}  // namespace abtest

// Ties the enumeration to the test called "ButtonColor" and its members to group names, which the
// typed lookups below need. The specialization must come before the first use that would
// instantiate the template.
template <>
struct wrappers::AbGroupNames<abtest::ButtonColor> {
    static constexpr std::string_view TypeName = "ButtonColor";
    static constexpr std::array<std::pair<abtest::ButtonColor, std::string_view>, 2> Members{{
        {abtest::ButtonColor::Blue, "Blue"},
        {abtest::ButtonColor::Green, "Green"},
    }};
};

namespace wrappers {
namespace {

using abtest::ButtonColor;
using testing::ManualUpdater;
using Strings = std::vector<std::string>;

// Records group events as "test=group" and list events as whole lists, so a test can compare both
// content and order.
class AbTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        controller = ZellAbController::Create(updater);
        // The handlers are added before Initialize, so events raised from the start are recorded
        // too.
        controller->GroupUpdated.Add(
            [this](const std::string& test, const std::string& group) { groupUpdates.push_back(test + "=" + group); });
        controller->ActualGroupsUpdated.Add([this](const Strings& groups) { listUpdates.push_back(groups); });
        controller->Initialize();
    }

    std::shared_ptr<ManualUpdater> updater = std::make_shared<ManualUpdater>();
    std::shared_ptr<ZellAbController> controller;
    Strings groupUpdates;
    std::vector<Strings> listUpdates;
};

TEST_F(AbTest, ListsRaiseOnlyWhatChangedAndNeverForgetATest) {
    EXPECT_EQ(updater->starts, 1);
    EXPECT_EQ(WrapperContext::GetInstance<IZellAbController>(), controller);
    // Asking for a group before the first list is an error, unlike asking for an unknown test
    // later, which gives nullopt.
    try {
        (void)controller->GetGroup("a");
        ADD_FAILURE() << "no error before the first list";
    } catch (const ZellInitializationException& error) {
        EXPECT_EQ(error.Message(), "Application needs to wait for event AllTestsStarted");
    }

    updater->Deliver(R"({"a":"x","b":"y"})");
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(groupUpdates, (Strings{"a=x", "b=y"}));
    ASSERT_EQ(listUpdates.size(), 1u);
    EXPECT_EQ(listUpdates[0], (Strings{"x", "y"}));

    updater->Deliver(R"({"a":"x","b":"y"})");
    EXPECT_EQ(groupUpdates.size(), 2u) << "the same list raises nothing";
    EXPECT_EQ(listUpdates.size(), 1u);

    // Only b changes, from y to z, so one group event is added. The list event still carries every
    // known group: a keeps x, giving {"x", "z"}.
    updater->Deliver(R"({"b":"z"})");
    EXPECT_EQ(groupUpdates.back(), "b=z");
    ASSERT_EQ(listUpdates.size(), 2u);
    EXPECT_EQ(listUpdates[1], (Strings{"x", "z"})) << "a test missing from a list keeps its group";
    EXPECT_EQ(controller->GetGroup("a"), "x");
    EXPECT_EQ(controller->GetGroup("unknown"), std::nullopt);

    updater->Deliver("not json");
    EXPECT_EQ(listUpdates.size(), 2u) << "after the first list an unreadable one is ignored";
    EXPECT_EQ(controller->GetGroup("b"), "z");
    ASSERT_EQ(Reports().size(), 1u);
}

TEST_F(AbTest, AnUnreadableFirstListStillInitializesWithNoGroups) {
    // The quotes, the line break and the backslash are dropped from the reported text. The spaces
    // on both sides of the backslash stay, hence the two spaces in the expected message.
    updater->Deliver("{\"a\":\"x\"\n \\ broken");
    EXPECT_TRUE(controller->IsInitialized());
    ASSERT_EQ(listUpdates.size(), 1u);
    EXPECT_TRUE(listUpdates[0].empty());
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "[ab]");
    EXPECT_EQ(reports[0].reason, "parse_error");
    EXPECT_EQ(reports[0].object, "abTestsJson");
    EXPECT_EQ(reports[0].message, "{a:x  broken") << "the text, without the symbols JSON can't carry";
}

TEST_F(AbTest, HostileListsAreReportedWithAShortCleanMessage) {
    struct Case {
        const char* name;
        std::optional<std::string> data;
        std::optional<std::string> message;
    };
    // An absent list has no text to report. The oversized one adds 8 characters of JSON around
    // MaxGroupsText letters, so it is over the limit; its message is cut to 128 characters, the 3
    // of "{a:" plus 125 letters.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"a number as group", std::string(R"({"a":3})"), std::string("{a:3}")},
        {"too large", "{\"a\":\"" + std::string(ZellAbController::MaxGroupsText, 'x') + "\"}",
         "{a:" + std::string(125, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports pile up over the cases, so each case is measured against the count before it:
        // exactly one more.
        const auto before = Reports().size();
        updater->Deliver(c.data);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back().message, c.message);
    }
    EXPECT_TRUE(controller->TestsAndGroups().empty());
}

TEST_F(AbTest, EmptyGroupsCountAsTestsButNotAsGroups) {
    // All four tests are known, but the empty and the null group are left out of ActualGroups,
    // which leaves "Green" and "w". Looking up a still succeeds and gives an empty text.
    updater->Deliver(R"({"a":"","b":null,"ButtonColor":"Green","c":"w"})");
    const auto all = controller->TestsAndGroups();
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(controller->ActualGroups(), (Strings{"Green", "w"}));
    std::optional<std::string> group;
    EXPECT_TRUE(controller->TryGetGroup("a", group));
    EXPECT_EQ(group, "");

    ButtonColor color = ButtonColor::Blue;
    EXPECT_TRUE(controller->TryGetGroup(color));
    EXPECT_EQ(color, ButtonColor::Green);
    EXPECT_EQ(controller->IZellAbProvider::GetGroup<ButtonColor>(), ButtonColor::Green);
    // Green has the value 1, so the text "1" selects it just as its name does.
    updater->Deliver(R"({"ButtonColor":"1"})");
    EXPECT_EQ(controller->IZellAbProvider::GetGroup<ButtonColor>(), ButtonColor::Green) << "its number counts too";
    updater->Deliver(R"({"ButtonColor":"green"})");
    EXPECT_FALSE(controller->TryGetGroup(color)) << "member names compare exactly";
    // The variable held Green before the call, so Blue shows that a failed lookup overwrites its
    // output.
    EXPECT_EQ(color, ButtonColor::Blue);
}

// The fixture's handler was added first, so it records b=y before this one throws. The exception
// passes out through Deliver: a and b are applied, c is not, and the list event, which comes after
// the group events, is never raised.
TEST_F(AbTest, AFailingGroupHandlerLeavesTheRestOfTheListForLater) {
    controller->GroupUpdated.Add([](const std::string& test, const std::string&) {
        if (test == "b") throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(updater->Deliver(R"({"a":"x","b":"y","c":"z"})"), std::runtime_error);
    EXPECT_FALSE(controller->IsInitialized()) << "not in the update that failed";
    EXPECT_TRUE(listUpdates.empty());
    EXPECT_EQ(groupUpdates, (Strings{"a=x", "b=y"}));
    EXPECT_EQ(controller->TestsAndGroups().size(), 2u) << "c was not applied";
}

using AbNativeTest = testing::WrappersFixture;

// Uses the plain fixture, without the manual updater, so the list takes the native path through
// the host.
TEST_F(AbNativeTest, GroupListsAreHandledOnlyAfterAMainThreadDrain) {
    const auto host = engine::android::DesktopMessaging::Host(engine::android::native_classes::Ab);
    auto controller = ZellAbController::Create();
    std::vector<Strings> lists;
    controller->ActualGroupsUpdated.Add([&](const Strings& groups) { lists.push_back(groups); });
    controller->Initialize();
    EXPECT_EQ(host->CallCount("AbTestInit"), 1u);
    host->Post("QABTestUpdated", R"({"ButtonColor":"Blue"})");
    ASSERT_TRUE(host->WaitForIdle());
    // The host has finished delivering, yet nothing is handled until Step runs the main thread's
    // queue.
    EXPECT_FALSE(controller->IsInitialized());
    Step();
    EXPECT_TRUE(controller->IsInitialized()) << "the shipped groups: none";
    // Two list events in order: the empty shipped groups first, then the posted list.
    EXPECT_EQ(lists, (std::vector<Strings>{{}, {"Blue"}}));
}

}  // namespace
}  // namespace wrappers
