#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/tournaments/SubController/BaseDeepLink.hpp"
#include "modules/tournaments/SubController/FormatterUtils.hpp"

namespace tournaments {
namespace {

const std::vector<std::string> kTargets = {"tournaments", "universal"};

TEST(TournamentsDeepLinkParseTest, SchemesTargetsCaseAndQueryParts) {
    using Params = std::vector<std::pair<std::string, std::optional<std::string>>>;
    struct Case {
        const char* link;
        bool ok;
        const char* scheme = "";
        const char* target = "";
        std::optional<Params> params = std::nullopt;
    };
    const Case cases[] = {
        {"numberduel://tournaments", true, "numberduel", "tournaments"},
        {"numberduel://universal", true, "numberduel", "universal"},
        {"NumberDuel://TOURNAMENTS", true, "numberduel", "tournaments"},
        {"numberduel://tournaments?tab=1&x", true, "numberduel", "tournaments",
         Params{{"tab", "1"}, {"x", std::nullopt}}},
        {"numberduel://tournaments?a=&=b&c=1=2&a=9", true, "numberduel", "tournaments",
         Params{{"a", std::nullopt}, {"c", "1=2"}}},
        {"numberduel://tournaments?", true, "numberduel", "tournaments"},
        {"shop://tournaments", true, "shop", "tournaments"},
        {"https://tournaments", false},
        {"http://tournaments?tab=1", false},
        {"spth://tournaments", false},
        {"numberduel://leaderboards", false},
        {"numberduel://tournaments/extra", false},
        {"numberduel:/tournaments", false},
        {"numberduel://", false},
        {"tournaments", false},
        {"", false},
        {"numberduel?://tournaments", false},
    };
    for (const Case& c : cases) {
        const auto link = BaseDeepLink::ParseDeepLink(c.link, kTargets);
        ASSERT_EQ(link.has_value(), c.ok) << c.link;
        if (!link) continue;
        EXPECT_EQ(link->UrlScheme, c.scheme) << c.link;
        EXPECT_EQ(link->Target, c.target) << c.link;
        if (!c.params) {
            EXPECT_TRUE(!link->Parameters || link->Parameters->empty()) << c.link;
            continue;
        }
        ASSERT_TRUE(link->Parameters.has_value()) << c.link;
        EXPECT_EQ(link->Parameters->size(), c.params->size()) << c.link;
        for (const auto& [key, value] : *c.params) {
            std::optional<std::string> read;
            EXPECT_TRUE(link->TryGetParameter(key, read)) << c.link << " " << key;
            EXPECT_EQ(read, value) << c.link << " " << key;
        }
    }
}

TEST(TournamentsTimerTextTest, UnitsAndOrderPerScript) {
    const TimerUnits latin{"d", "h", "m", "s"};
    const TimerUnits arabic{"ي", "س", "د", "ث"};
    const auto hindu = [](const std::string& digits) { return localization::ArabicFixer::Fix(digits, false, true); };
    struct Case {
        std::int64_t seconds;
        std::string ltr, arabic, hinduDigits;
    };
    const Case cases[] = {
        {90, "1m 30s", "ث30 د1", "ث" + hindu("30") + " د" + hindu("1")},
        {3600, "1h 00m", "د00 س1", "د" + hindu("00") + " س" + hindu("1")},
        {86'400, "1d 00h", "س00 ي1", "س" + hindu("00") + " ي" + hindu("1")},
        {59 * 60 + 59, "59m 59s", "ث59 د59", "ث" + hindu("59") + " د" + hindu("59")},
        {5, "0m 05s", "ث05 د0", "ث" + hindu("05") + " د" + hindu("0")},
        {3 * 86'400 + 5 * 3600 + 7, "3d 05h", "س05 ي3", "س" + hindu("05") + " ي" + hindu("3")},
        {-1, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, latin, TimerScript::LeftToRight), c.ltr) << c.seconds;
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, arabic, TimerScript::Arabic), c.arabic) << c.seconds;
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, arabic, TimerScript::ArabicHinduDigits), c.hinduDigits)
            << c.seconds;
    }
    EXPECT_EQ(hindu("30"), "\u0663\u0660") << "Hindu digits in reading order";
}

}  // namespace
}  // namespace tournaments
