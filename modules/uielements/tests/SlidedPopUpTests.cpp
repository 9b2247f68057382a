/*
 * Checks a paged popup end to end: how it opens through a window manager, turns pages, closes and
 * reopens, and how its page list is parsed from JSON. The fixture registers a recording popup and
 * small page templates, then builds a window root whose manager opens the popup. Tests press its
 * button, send back keys or raise drag events, advance time by hand, and read the strip position,
 * the dots and the recorded steps. The page index changes at once on input while the strip follows
 * over time, so checks on position come after an advance. The parsing test at the end needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Image.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/uielements/UI/Tutorial/SlidedPopUpVc.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

// The inherited constructors let Pages build this directly from a shared page list.
struct TutorialSettings : PagesSettings {
    using PagesSettings::PagesSettings;
    std::string Name;
};

// A tutorial popup that notes its sounds and steps.
class TestTutorial : public SlidedPopUpVc<TutorialSettings> {
public:
    std::string ScreenId() const override { return "tutorial"; }
    int sounds = 0;
    int opens = 0;
    // Each pair holds the one-based target page, then the one-based page being left. Going from
    // index 0 to index 1 is recorded as {2, 1}, and a scroll back to the current page as {2, 2}.
    std::vector<std::pair<int, int>> steps;

protected:
    void OnOpen() override { ++opens; }
    void RequestButtonSound() override { ++sounds; }
    void SendOnBoardingStep(int stepNumber, int fromPage) override { steps.emplace_back(stepNumber, fromPage); }
};

// Fixed answers keep the captions independent of the machine's language, as the tests compare the
// button text with "OK".
class NoLanguage : public ui::ILocalizationListener {
public:
    std::string GetLanguageCode() override { return "en"; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return false; }
};

class PhoneDevice : public core::IDeviceTypeProvider {
public:
    bool IsTablet() override { return false; }
};

class SlidedPopUpTest : public CompositeTest {
protected:
    // The base setup has to come first, because the canvas destroyed further down is the one it
    // leaves behind. Window and page templates are registered before the root is built, so the
    // manager has them by the first Open.
    void SetUp() override {
        CompositeTest::SetUp();
        const auto tutorial = [] {
            auto* root = engine::GameObject::Create("TestTutorial");
            UiElementsCompositeTemplates::BuildSlidedPopUp<TestTutorial>(root);
            return root;
        };
        // Phone and tablet share one builder, so the tests get the same popup whichever device is
        // reported.
        ui::RegisterWindow<TestTutorial>(settings, {.phone = tutorial, .tablet = tutorial});
        // The names must match those that Pages puts together. The id is captured by value because
        // the builder runs after the loop variable is gone.
        for (int id = 1; id <= 4; ++id)
            engine::Resources::RegisterTemplate("Page" + std::to_string(id), [id] {
                auto* page = engine::GameObject::Create("Page" + std::to_string(id));
                // The page width sets the distance the tests expect between resting places of the
                // strip: 300 units a page.
                page->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
                // The red channel must fit in a byte: id 4 gives 240, while an id 5 would give 300
                // and wrap to 44.
                page->AddComponent<engine::Image>()->SetColor(
                    engine::Color::Rgba(static_cast<std::uint8_t>(60 * id), 120, 200));
                return page;
            });
        // The popups open on a window root in place of the elements' plain canvas.
        engine::DestroyImmediate(canvas);
        const ui::UiRoot root = ui::UiRoot::Create({.name = "Canvas",
                                                    .referenceResolution = {360, 640},
                                                    .device = std::make_shared<PhoneDevice>(),
                                                    .localization = std::make_shared<NoLanguage>(),
                                                    .settings = {&settings}});
        // The inherited pointer is replaced because the object it held has just been destroyed.
        canvas = root.Object();
        manager = root.Manager();
    }

    // Keeps the given order and checks nothing. The ids {2, 3} become the entries (2, "Page2") and
    // (3, "Page3"); SetUp registers templates for ids 1 to 4, so a test with another id has to add
    // its own.
    static TutorialSettings Pages(std::vector<int> ids) {
        auto pages = std::make_shared<SlidedPages>();
        for (int id : ids) pages->Pages.push_back({id, "Page" + std::to_string(id)});
        return TutorialSettings(pages);
    }

    // Runs one short frame after opening, so checks see the popup after an engine update. The
    // result is null if the manager hands back anything but a TestTutorial.
    TestTutorial* Open(std::vector<int> ids) {
        auto* popup = dynamic_cast<TestTutorial*>(manager->Open<TestTutorial>(Pages(std::move(ids)), true));
        engine::Engine::Frame(0.01f);
        return popup;
    }

    // Counts through the parent of the active dot, so that dot is included: three pages give 3,
    // not 2. Copies switched off as surplus are left out.
    static int ActiveDots(const TestTutorial* popup) {
        int count = 0;
        for (engine::GameObject* dot : popup->_pageActiveDot->parent()->children())
            if (dot->activeSelf()) ++count;
        return count;
    }
    // The strip moves left as pages advance: the page at index i rests at -300 * i, so the third
    // page is at -600.
    static float StripX(const TestTutorial* popup) {
        return popup->_slidesContentLayoutRectTransform->anchoredPosition().x;
    }

    // The root receives a pointer to this member, so it has to stay in place for as long as the
    // windows are in use.
    ui::UiSceneSettings settings;
    ui::WindowsManager* manager = nullptr;
};

// With a single page the whole row of dots is hidden through its parent. The popup is still read
// after it closes, so this test relies on closing to hide the object rather than destroy it.
TEST_F(SlidedPopUpTest, OnePageShowsNoDotsAndOkAndTheButtonCloses) {
    TestTutorial* popup = Open({1});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->opens, 1);
    EXPECT_TRUE(popup->IsSettingsValid());
    EXPECT_EQ(popup->SlidesCount(), 1);
    EXPECT_FALSE(popup->_pageActiveDot->parent()->activeSelf());
    EXPECT_TRUE(popup->_activeButtonOkText->activeSelf());
    EXPECT_FALSE(popup->_activeButtonNextText->activeSelf());
    EXPECT_EQ(popup->_activeButtonOkText->GetComponent<engine::Label>()->text(), "OK");
    popup->_activeButton->Press();
    engine::Engine::Frame(0.01f);
    EXPECT_EQ(popup->sounds, 1);
    EXPECT_FALSE(manager->IsOpened<TestTutorial>());
    EXPECT_FALSE(popup->IsSettingsValid()) << "the settings go after the hide";
}

TEST_F(SlidedPopUpTest, TheButtonAndTheBackKeyPageWithDotsCaptionsAndTiming) {
    TestTutorial* popup = Open({1, 2, 3});
    EXPECT_EQ(ActiveDots(popup), 3);
    EXPECT_TRUE(popup->_activeButtonNextText->activeSelf());
    // The active dot marks the page by its place among its siblings, so its sibling index equals
    // the page index.
    EXPECT_EQ(popup->_pageActiveDot->GetSiblingIndex(), 0u);

    popup->_activeButton->Press();
    EXPECT_EQ(popup->CurrentSlideIndex(), 1);
    EXPECT_EQ(popup->_pageActiveDot->GetSiblingIndex(), 1u);
    EXPECT_EQ(popup->steps.back(), (std::pair{2, 1}));
    // The scroll runs 0.33 s on unscaled time, so a stopped game still pages.
    engine::Time::SetTimeScale(0);
    // At 0.15 s the scroll is under way, so the strip must lie strictly between the two pages; the
    // exact place is left open. The next 0.2 s brings the total to 0.35 s, just past the end.
    Advance(0.15f);
    EXPECT_LT(StripX(popup), 0);
    EXPECT_GT(StripX(popup), -300);
    Advance(0.2f);
    EXPECT_TRUE(Near(StripX(popup), -300));
    EXPECT_FALSE(popup->ScrollAnimation());

    popup->_activeButton->Press();
    Advance(0.35f);
    EXPECT_TRUE(Near(StripX(popup), -600));
    EXPECT_TRUE(popup->_activeButtonOkText->activeSelf()) << "OK on the last page";
    EXPECT_EQ(popup->sounds, 2);

    engine::UiTestDriver driver;
    driver.Back();
    Advance(0.35f);
    EXPECT_EQ(popup->CurrentSlideIndex(), 1);
    EXPECT_TRUE(popup->_activeButtonNextText->activeSelf()) << "back to Next";
    EXPECT_TRUE(Near(StripX(popup), -300));
    // Two back keys with no time between them: the first moves from index 1 to 0, the second finds
    // the first page and changes nothing.
    driver.Back();
    driver.Back();
    Advance(0.35f);
    EXPECT_EQ(popup->CurrentSlideIndex(), 0);
    EXPECT_TRUE(manager->IsOpened<TestTutorial>()) << "the back key never closes";
    EXPECT_EQ(popup->sounds, 4) << "no sound for the back on the first page";
    // Two presses and two effective back keys give four steps, through indices 0, 1, 2, 1, 0. The
    // last back key adds none.
    EXPECT_EQ(popup->steps, (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {2, 3}, {1, 2}}));
}

TEST_F(SlidedPopUpTest, DragsTurnThePageAndAStillDragOnlyReturnsAnInterruptedScroll) {
    TestTutorial* popup = Open({1, 2, 3});
    engine::UiTestDriver driver;
    engine::GameObject* viewport = popup->_dragListener->gameObject();
    ASSERT_TRUE(driver.DragBy(viewport, {-80, 0}));
    EXPECT_EQ(popup->CurrentSlideIndex(), 1);
    Advance(0.35f);
    EXPECT_TRUE(Near(StripX(popup), -300));
    ASSERT_TRUE(driver.DragBy(viewport, {60, 0}));
    Advance(0.35f);
    EXPECT_EQ(popup->CurrentSlideIndex(), 0);
    EXPECT_TRUE(Near(StripX(popup), 0));

    // A drag that starts during a scroll and ends where it began scrolls back to the page.
    popup->_activeButton->Press();
    Advance(0.1f);
    // After 0.1 s of the scroll the index is already 1 but the strip has not arrived; this is
    // where the drag must freeze it.
    const float cut = StripX(popup);
    ASSERT_GT(cut, -300);
    // Taken after the press, whose own sound must not count against the return scroll.
    const int sounds = popup->sounds;
    // Raising the events directly gives a drag with no movement at all, which separates this case
    // from the page-turning drags above.
    popup->_dragListener->DragStarted.Raise();
    EXPECT_FALSE(popup->ScrollAnimation()) << "the drag stops the scroll";
    Advance(0.1f);
    EXPECT_FLOAT_EQ(StripX(popup), cut);
    popup->_dragListener->DragEnded.Raise();
    EXPECT_EQ(popup->steps.back(), (std::pair{2, 2})) << "back to its own page";
    Advance(0.35f);
    EXPECT_EQ(popup->CurrentSlideIndex(), 1);
    EXPECT_TRUE(Near(StripX(popup), -300));
    EXPECT_EQ(popup->sounds, sounds) << "returning to the page plays no sound";
    // Without a scroll to interrupt, a still drag does nothing.
    const std::size_t steps = popup->steps.size();
    popup->_dragListener->DragStarted.Raise();
    popup->_dragListener->DragEnded.Raise();
    EXPECT_EQ(popup->steps.size(), steps);
}

TEST_F(SlidedPopUpTest, ReopeningKeepsPagesByIdAndAddsOrHidesDots) {
    TestTutorial* popup = Open({2, 3});
    engine::RectTransform* two = popup->PageById(2);
    // A Ref can be tested after its object is destroyed, which the last part needs. The raw
    // pointer to page 2 is enough because that page is expected to survive.
    engine::Ref<engine::RectTransform> three(popup->PageById(3));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(ActiveDots(popup), 2);
    manager->Back(nullptr);
    engine::Engine::Frame(0.01f);

    // Pages 2 and 3 are reused, while 1 and 4 are new and land around them. Four pages need the
    // active dot and three others, so two dots are added to the earlier two.
    popup = Open({1, 2, 4, 3});
    EXPECT_EQ(popup->PageById(2), two) << "the page of id 2 is kept";
    EXPECT_EQ(popup->PageById(3), three.Get());
    EXPECT_EQ(ActiveDots(popup), 4) << "the missing dots are copies of the first";
    EXPECT_EQ(popup->_notActiveDots.size(), 3u);
    EXPECT_EQ(popup->Slides().front(), popup->PageById(1)) << "the strip shows the pages in the given order";
    EXPECT_EQ(popup->PageById(1)->GetSiblingIndex(), 0u);
    manager->Back(nullptr);
    engine::Engine::Frame(0.01f);

    popup = Open({1, 2});
    EXPECT_FALSE(three) << "the page of id 3 is gone";
    EXPECT_EQ(popup->PageById(4), nullptr);
    EXPECT_EQ(ActiveDots(popup), 2) << "the surplus dots are hidden";
    EXPECT_EQ(popup->SlidesCount(), 2);
}

// An error message starts with the source name passed in, followed by the path to the faulty
// value. A repeated id is reported at the second entry, hence Pages[1].
TEST(SlidedPagesTest, TheAssetReadsPagesAndRefusesBrokenOnes) {
    auto pages =
        SlidedPages::Parse(R"({"Pages": [{"Id": 1, "Page": "Page1"}, {"Id": 7, "Page": "Page7"}]})", "pages.json");
    ASSERT_TRUE(pages) << pages.error().message;
    ASSERT_EQ((*pages)->Pages.size(), 2u);
    EXPECT_EQ((*pages)->Pages[1].Id, 7);
    EXPECT_EQ((*pages)->Pages[1].Page, "Page7");
    struct Case {
        const char* json;
        const char* message;
    };
    // Each input breaks one rule, so the expected message is unambiguous. The last id lies one
    // below the smallest 32-bit integer.
    for (const Case& c :
         {Case{"[1, 2", "pages.json: not a JSON object"}, Case{R"({"Pages": {}})", "pages.json.Pages: not an array"},
          Case{R"({"Pages": [{"Page": "P"}]})", "pages.json.Pages[0].Id: missing or not an integer"},
          Case{R"({"Pages": [{"Id": 1, "Page": ""}]})", "pages.json.Pages[0].Page: missing or not a template name"},
          Case{R"({"Pages": [{"Id": 1, "Page": "A"}, {"Id": 1, "Page": "B"}]})",
               "pages.json.Pages[1].Id: 1 given twice"},
          // 2^32 + 1 would read as the id 1.
          Case{R"({"Pages": [{"Id": 4294967297, "Page": "A"}]})",
               "pages.json.Pages[0].Id: \"Id\" must be an integer from -2147483648 to 2147483647"},
          Case{R"({"Pages": [{"Id": -2147483649, "Page": "A"}]})",
               "pages.json.Pages[0].Id: \"Id\" must be an integer from -2147483648 to 2147483647"}}) {
        auto result = SlidedPages::Parse(c.json, "pages.json");
        ASSERT_FALSE(result) << c.json;
        EXPECT_EQ(result.error().message, c.message);
    }
}

}  // namespace
}  // namespace uielements::testing
