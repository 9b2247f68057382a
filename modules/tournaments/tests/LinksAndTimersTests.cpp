/*
 * Checks two kinds of text handling: splitting a deep link into scheme, target and query
 * parameters, and turning a number of seconds into a two-unit timer text. Both tests run a table
 * of rows through one loop, so a new rule is covered by adding a row. The link test hands the
 * parser a fixed list of targets and reads parameters back by key. The timer test builds its
 * expected Arabic texts with ArabicFixer, because the formatter returns text in drawn order and
 * not in typed order.
 */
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
        // Left unset, the row accepts both a missing and an empty parameter list, as for a link
        // that ends in "?".
        std::optional<Params> params = std::nullopt;
    };
    // The row "a=&=b&c=1=2&a=9" shows the query rules together. "a=" counts as a key without a
    // value, "=b" has no key and is dropped, "c=1=2" splits at its first "=" and keeps "1=2", and
    // the second "a" loses to the first. Two parameters remain.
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
        {"HTTPS://tournaments", false},
        {"Http://TOURNAMENTS?tab=1", false},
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
        // A refused link has no fields to compare; the assertion above has already confirmed that
        // the refusal was expected.
        if (!link) continue;
        EXPECT_EQ(link->UrlScheme, c.scheme) << c.link;
        EXPECT_EQ(link->Target, c.target) << c.link;
        if (!c.params) {
            EXPECT_TRUE(!link->Parameters || link->Parameters->empty()) << c.link;
            continue;
        }
        ASSERT_TRUE(link->Parameters.has_value()) << c.link;
        // The loop below looks up expected keys only, so a surplus parameter would show up nowhere
        // but in this count.
        EXPECT_EQ(link->Parameters->size(), c.params->size()) << c.link;
        for (const auto& [key, value] : *c.params) {
            std::optional<std::string> read;
            // A key without a value is still found: the call returns true and leaves the value
            // empty. Presence and value are therefore checked apart.
            EXPECT_TRUE(link->TryGetParameter(key, read)) << c.link << " " << key;
            EXPECT_EQ(read, value) << c.link << " " << key;
        }
    }
}

TEST(TournamentsTimerTextTest, UnitsAndOrderPerScript) {
    const TimerUnits latin{"d", "h", "m", "s"};
    const TimerUnits arabic{"ي", "س", "د", "ث"};
    // With the last flag set the digits come back as Arabic-Indic ones, still in reading order;
    // the check after the loop pins this for "30".
    const auto hindu = [](const std::string& digits) { return localization::ArabicFixer::Fix(digits, false, true); };
    // An Arabic letter as drawn on its own (its isolated form).
    const auto a = [](const char* letter) { return localization::ArabicFixer::Fix(letter, false, false); };
    struct Case {
        // The two largest units that apply are shown and the rest is dropped: 2 * 86400 + 23 *
        // 3600 + 7 gives "2d 23h" without the 7 seconds. Minutes are the smallest leading unit, so
        // 5 gives "0m 05s". Only the second number is padded to two digits, and a negative time
        // gives an empty text in the scripts tried.
        std::int64_t seconds;
        std::string ltr, arabic, hinduDigits, latinInArabic;
    };
    // Drawn left to right, a right-to-left line reads from its right end: "ث30 د1" reads "1 minute
    // 30 seconds". Latin units in a right-to-left language stay in their own order ("2d 23h").
    const Case cases[] = {
        {90, "1m 30s", a("ث") + "30 " + a("د") + "1", a("ث") + hindu("30") + " " + a("د") + hindu("1"), "1m 30s"},
        {3600, "1h 00m", a("د") + "00 " + a("س") + "1", a("د") + hindu("00") + " " + a("س") + hindu("1"), "1h 00m"},
        {86'400, "1d 00h", a("س") + "00 " + a("ي") + "1", a("س") + hindu("00") + " " + a("ي") + hindu("1"), "1d 00h"},
        {59 * 60 + 59, "59m 59s", a("ث") + "59 " + a("د") + "59", a("ث") + hindu("59") + " " + a("د") + hindu("59"),
         "59m 59s"},
        {5, "0m 05s", a("ث") + "05 " + a("د") + "0", a("ث") + hindu("05") + " " + a("د") + hindu("0"), "0m 05s"},
        {2 * 86'400 + 23 * 3600 + 7, "2d 23h", a("س") + "23 " + a("ي") + "2",
         a("س") + hindu("23") + " " + a("ي") + hindu("2"), "2d 23h"},
        {-1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, latin, TimerScript::LeftToRight), c.ltr);
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, arabic, TimerScript::Arabic), c.arabic);
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, arabic, TimerScript::ArabicHinduDigits), c.hinduDigits);
        EXPECT_EQ(FormatterUtils::FormatTime(c.seconds, latin, TimerScript::Arabic), c.latinInArabic);
    }
    EXPECT_EQ(hindu("30"), "\u0663\u0660") << "Hindu digits in reading order";

    // Units of more than one letter keep their letters joined and in their reading order.
    const TimerUnits words{"يوم", "ساعة", "دقيقة", "ثانية"};
    // The expected text starts with the hours because the larger unit, read first, sits at the
    // right end.
    EXPECT_EQ(FormatterUtils::FormatTime(2 * 86'400 + 23 * 3600, words, TimerScript::Arabic),
              localization::ArabicFixer::Fix("ساعة", false, false) + "23 " +
                  localization::ArabicFixer::Fix("يوم", false, false) + "2");
}

}  // namespace
}  // namespace tournaments
