/*
 * Checks the about window by tapping through the menu, and the link settings by parsing text
 * directly. The window tests share a fixture that walks from the settings window to the about
 * window, and they judge the result by shown text, opened addresses and the top window. The link
 * tests need no window: they feed whole JSON documents to the parser and compare its exact error
 * messages, then check the asset and the addresses compiled in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "game/UI/Windows/AboutWindow/AboutLinks.hpp"
#include "game/tests/MenuWindowFixture.hpp"

namespace gametest {
namespace {

using game::AboutLinks;

class AboutWindowTest : public MenuWindowTest {
protected:
    // Works both from a fresh root and after a Back: the settings window is opened only when it is
    // not open yet. Returns null when a tap fails or when the window on top is not the about
    // window, so callers must assert on the result before using About().
    game::AboutWindowController* OpenAbout() {
        if (!ui.Manager()->IsOpened<game::SettingsWindowController>() && !OpenSettings()) return nullptr;
        if (!Tap(Support()->_aboutGameButtonItem)) return nullptr;
        return dynamic_cast<game::AboutWindowController*>(Top());
    }
};

TEST_F(AboutWindowTest, TheVersionFillsTheTextsPlaceholderAndATextWithoutOneShowsNoNumber) {
    MakeRoot(false);
    const std::string version = engine::Application::Version();
    ASSERT_FALSE(version.empty());
    struct Case {
        std::string mask, shown;
    };
    // With version 1.2 the third mask gives "1.2 (1.2)", so every plain placeholder is filled. In
    // the last mask "{0:N}" stays as written, because only the exact text "{0}" is replaced.
    for (const Case& c : {Case{english.at("about_app_version"), "Version " + version}, Case{"Version", "Version"},
                          Case{"{0} ({0})", version + " (" + version + ")"}, Case{"{0:N} {0}", "{0:N} " + version}}) {
        SCOPED_TRACE(c.mask);
        // The mask is set before the window opens, and the window is opened anew for each case, so
        // the text is filled from the new mask.
        texts->texts["about_app_version"] = c.mask;
        ASSERT_NE(OpenAbout(), nullptr);
        EXPECT_EQ(About()->_versionText->text(), c.shown);
        // The window has to be left here, or the next round would look for its row on a settings
        // window that is still covered.
        driver.Back();
        Settle();
    }
}

TEST_F(AboutWindowTest, EachLinkRowOpensItsPageAfterItsClick) {
    MakeRoot(false);
    ASSERT_NE(OpenAbout(), nullptr);
    const AboutLinks& links = AboutLinks::Shipped();
    EXPECT_EQ(game::AboutWindowController::StoreLink(), links.StoreLink);
    auto* content = About();
    struct Case {
        engine::Ref<game::ButtonMenuItem> row;
        std::string address;
    };
    const Case cases[] = {
        {content->_contactsMenuBlock->_moreGamesButtonItem, links.StoreLink},
        {content->_contactsMenuBlock->_visitQuorvantaButtonItem, links.WebSite},
        {content->_contactsMenuBlock->_facebookButton, links.Facebook},
        {content->_privacyMenuBlock->_termsButtonItem, links.Terms},
        {content->_privacyMenuBlock->_privacyPolicyButtonItem, links.PrivacyPolicy},
        {content->_privacyMenuBlock->_licensesButtonItem, links.Licenses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The click expectation below is exactly one per row, so sounds of the previous row must
        // not be left over.
        soundengine::PlaybackController::StopAllSounds();
        const std::size_t before = engine::Application::OpenedUrls().size();
        ASSERT_TRUE(Tap(c.row));
        const auto opened = engine::Application::OpenedUrls();
        // This stops the test before back() could be called on an empty list.
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), c.address);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(Top(), ui.Manager()->GetController<game::AboutWindowController>()) << "the app stays where it is";
    }
    // Information rows do nothing when tapped.
    const std::size_t before = engine::Application::OpenedUrls().size();
    for (const auto& item : content->_infosMenuBlock->_items) (void)Tap(item->gameObject());
    EXPECT_EQ(engine::Application::OpenedUrls().size(), before);
}

TEST_F(AboutWindowTest, LeavingTheWindowUnhooksItsButtons) {
    MakeRoot(false);
    ASSERT_NE(OpenAbout(), nullptr);
    auto* content = About();
    // The buttons are fetched while the window is open and pressed after it has closed, so the
    // test relies on both objects outliving the close.
    engine::Button* back = content->_backButton.Get();
    auto* terms = content->_privacyMenuBlock->_termsButtonItem.Get();
    driver.Back();
    Settle();
    // Pressed from code while the about window is closed: nothing may react.
    const std::size_t before = engine::Application::OpenedUrls().size();
    auto* settingsWindow = Top();
    back->Press();
    terms->Button()->Button()->Press();
    Settle();
    EXPECT_EQ(engine::Application::OpenedUrls().size(), before);
    EXPECT_EQ(Top(), settingsWindow);
}

TEST(AboutLinksTest, OnlyHttpsAddressesAreAccepted) {
    const std::string good = R"({"StoreLink": "https://store.example/dev", "WebSite": "https://a.example",
        "Facebook": "https://b.example/p", "Terms": "https://a.example/terms", "PrivacyPolicy": "https://a.example/p",
        "Licenses": "https://a.example/l"})";
    auto parsed = AboutLinks::Parse(good, "links.json");
    // Fails the test before the result is dereferenced, and prints the parser's message.
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->Licenses, "https://a.example/l");

    struct Case {
        const char* why;
        std::string json;
        std::string error;
    };
    // Builds a broken copy by replacing the first occurrence of the given text in the good
    // document. That text must occur there, since replace throws when find returns npos.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case spoils only the Terms entry or the whole document, so the expected message is
    // fully known, including the source name passed to Parse as its prefix. The removed entry
    // takes its comma along, which keeps that document valid JSON. The line break is written as an
    // escape inside the JSON, so it passes the JSON parser and is refused by the address check.
    const Case cases[] = {
        {"not JSON", "{\"StoreLink\": ", "links.json: not a JSON object"},
        {"an array", "[]", "links.json: not a JSON object"},
        {"missing", with(R"("Terms": "https://a.example/terms",)", ""), "links.json: \"Terms\" is missing"},
        {"a number", with(R"("https://a.example/terms")", "7"), "links.json: \"Terms\" is not a text"},
        {"plain http", with("https://a.example/terms", "http://a.example/terms"),
         "links.json: \"Terms\" is not an https address"},
        {"a script", with("https://a.example/terms", "javascript:alert(1)"),
         "links.json: \"Terms\" is not an https address"},
        {"a file", with("https://a.example/terms", "file:///etc/passwd"),
         "links.json: \"Terms\" is not an https address"},
        {"a space", with("https://a.example/terms", "https://a.example/te rms"),
         "links.json: \"Terms\" is not an https address"},
        {"no host", with("https://a.example/terms", "https:///terms"), "links.json: \"Terms\" is not an https address"},
        {"only the scheme", with("https://a.example/terms", "https://"),
         "links.json: \"Terms\" is not an https address"},
        {"a line break", with("https://a.example/terms", "https://a.example/\\nterms"),
         "links.json: \"Terms\" is not an https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto result = AboutLinks::Parse(c.json, "links.json");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, c.error);
    }
    // A missing file is reported as an empty result, not as an exception.
    EXPECT_FALSE(AboutLinks::Load("/nonexistent/AboutLinksSettings.json"));
}

TEST(AboutLinksTest, TheShippedAssetLoadsAndEveryBuiltInAddressIsSafe) {
    auto shipped =
        AboutLinks::Load(engine::Application::ContentPath() / "settings" / std::string(AboutLinks::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    // Ties the file on disk to the links that the row test above compares with.
    EXPECT_EQ(*shipped, AboutLinks::Shipped());
    const AboutLinks builtIn = AboutLinks::BuiltIn();
    // The fields are listed by hand, so a link added to AboutLinks is checked here only once it is
    // added to this list.
    for (const std::string* address : {&builtIn.StoreLink, &builtIn.WebSite, &builtIn.Facebook, &builtIn.Terms,
                                       &builtIn.PrivacyPolicy, &builtIn.Licenses})
        EXPECT_TRUE(AboutLinks::IsSafeAddress(*address)) << *address;
}

}  // namespace
}  // namespace gametest
