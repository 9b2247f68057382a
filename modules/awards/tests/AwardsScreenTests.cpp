/*
 * Checks how the awards screen behaves: tabs and badges, what an opening marks seen, the order of
 * cups and trophies, the empty and retry rows, cells, the toast, swipes and the tablet layout.
 * Some tests open the whole window and read it through Tab and Content; others make a single part
 * from its template on a canvas from Host and feed it data. Lists are compared as short strings
 * from Sequence, pictures arrive when ScreenSprites is told to answer, and the fixture's doubles
 * count clicks and calendar calls.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/awards/UI/Rows/EmptyRetryRows.hpp"
#include "modules/awards/UI/Tabs/AwardsTabs.hpp"
#include "modules/awards/UI/Tabs/AwardsTabsViewers.hpp"
#include "modules/awards/UI/Toast/AwardsToastController.hpp"
#include "modules/awards/tests/AwardsScreenTestKit.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"

namespace awards::screentest {
namespace {

using testing::kNow;

// The list of a tab in short: spaces as numbers, "H:<title>", "C<n>" and "E<n>" for rows of n
// cups or trophies, "empty" and "retry".
std::string Sequence(const AwardsTabAbstract& tab) {
    // One year with a single row of three cups reads "16 H:2026 16 C3 24". A blank goes between
    // entries and none before the first, so expected strings can be compared as they stand.
    std::string out;
    for (const AwardsTabEntry& entry : tab.Items) {
        if (!out.empty()) out += ' ';
        if (const auto* text = std::get_if<std::string>(&entry)) out += "H:" + *text;
        else if (const auto* space = std::get_if<std::int32_t>(&entry)) out += std::to_string(*space);
        else if (std::holds_alternative<EmptyRowData>(entry)) out += "empty";
        else if (std::holds_alternative<RetryRowData>(entry)) out += "retry";
        else if (const auto* cups = std::get_if<ChallengeRowData>(&entry))
            out += "C" + std::to_string(cups->Awards.size());
        else if (const auto* trophies = std::get_if<EventRowData>(&entry))
            out += "E" + std::to_string(trophies->Awards.size());
    }
    return out;
}

template <class T>
std::vector<std::uint32_t> Ids(const AwardsRowDataAbstract<T>& row) {
    std::vector<std::uint32_t> ids;
    for (const auto& award : row.Awards) ids.push_back(award->AwardId());
    return ids;
}

// The image cache as a cell sees it: requests wait until the test answers them.
class ScreenSprites final : public IAwardSpriteProvider {
public:
    struct Pending {
        std::shared_ptr<AbstractAwardModel> award;
        SpriteCallback callback;
    };
    void RequestThumbnail(const std::shared_ptr<AbstractAwardModel>& award, SpriteCallback callback) override {
        pending.push_back({award, std::move(callback)});
    }
    void ReleaseSprite(const SpritePtr&) override { ++released; }
    void AnswerAll(bool withSprite) {
        // The waiting list is moved out before the callbacks run: a callback may ask for another
        // picture, and that would grow the vector being walked. Such a request waits for the next
        // AnswerAll. The clear puts the moved-from vector into a known empty state.
        auto requests = std::move(pending);
        pending.clear();
        for (auto& request : requests)
            request.callback(request.award,
                             withSprite ? engine::SpriteFactory::Circle(64, engine::Color::White()) : nullptr);
    }
    std::vector<Pending> pending;
    int released = 0;
};

class AwardsScreenLogicTest : public AwardsScreenTest {
protected:
    // Null while the screen has no controller, whereas Content goes straight through Screen and
    // needs an opened one, so tests assert the result of Open first.
    AwardsTabAbstract* Tab(std::int32_t index) const {
        AwardsScreenVc* screen = Screen();
        return screen ? screen->Content()->_viewer->TabAt(index) : nullptr;
    }
    AwardsWindowContent* Content() const { return Screen()->Content(); }

    // A canvas of its own, for parts made outside the screen.
    engine::GameObject* Host(float width = 360, float height = 640) {
        engine::GameObject* canvas = engine::GameObject::Create("Host");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = canvas->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, height});
        return canvas;
    }
    template <class C>
    C* Make(std::string_view name, engine::GameObject* parent) {
        engine::GameObject* made = engine::Resources::Instantiate(name, parent);
        return made->GetComponent<C>();
    }
};

// ---- tabs, badges and what an opening marks seen ---------------------------------------------

TEST_F(AwardsScreenLogicTest, OneTabHidesTheSegmentedControlAndTwoShowTitlesAndNonZeroBadges) {
    struct Case {
        const char* name;
        ActiveOptions options;
        bool segmented;
    };
    const Case cases[] = {{"challenges only", ActiveOptions::Challenges, false},
                          {"events only", ActiveOptions::Events, false},
                          {"both", ActiveOptions::Challenges | ActiveOptions::Events, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings.Options = c.options;
        StartScreenManager();
        // Trophies of two sets: a set shows only its best.
        WinTrophy(2003, 5);
        WinTrophy(2009, 6);
        Cup(2026, 1, 31, 31);
        AwardsScreenVc* screen = Open();
        ASSERT_NE(screen, nullptr);
        AwardsWindowContent* content = Content();
        EXPECT_EQ(content->_segmentedObject->activeSelf(), c.segmented);
        const engine::Vector2 offset = content->_viewerRect->offsetMax();
        // With a single tab the viewer reaches the top of its parent; with two its top edge drops
        // by 44 to make room for the segments, and the separator moves with it.
        EXPECT_EQ(offset.y, c.segmented ? -44.0f : 0.0f);
        EXPECT_EQ(content->_separator->anchoredPosition().y, offset.y) << "the separator sits at the viewer's top";
        if (!c.segmented) continue;
        const auto& segments = content->_segmented->Settings().Segments;
        ASSERT_EQ(segments.size(), 2u);
        EXPECT_EQ(segments[0].Title, "Challenges");
        EXPECT_EQ(segments[1].Title, "Events");
        // Opening marked the cup seen: its count went to 0, which shows no badge, not "0".
        const auto& items = content->_segmented->Items()->Active();
        ASSERT_EQ(items.size(), 2u);
        const auto* cupsBadge = items[0]->Badge();
        EXPECT_TRUE(cupsBadge == nullptr || !cupsBadge->gameObject()->activeSelf());
        ASSERT_NE(items[1]->Badge(), nullptr);
        EXPECT_TRUE(items[1]->Badge()->gameObject()->activeSelf());
        // Two trophies from different sets both show, and neither has been seen, because the
        // events tab was not the one opened.
        EXPECT_EQ(items[1]->Badge()->_text->text(), "2");
    }
}

// The count goes from 3 to 1 when the challenges tab opens, as its two cups are seen, and to 0
// once the events tab is chosen. The chosen tab outlives a closing as long as its index still
// exists when the window opens again.
TEST_F(AwardsScreenLogicTest, OpeningMarksTheCurrentTabSeenAndEveryShowIsCounted) {
    settings.Options = ActiveOptions::Challenges | ActiveOptions::Events;
    StartScreenManager();
    Cup(2026, 1, 31, 31);
    Cup(2026, 2, 28, 28);
    WinTrophy(2003, 5);
    manager->CheckUnwatched();
    ASSERT_EQ(manager->GetTotalUnwatched(), 3);
    int totals = 0;
    // Connected after the claims and the count above, so totals holds what comes from the opening
    // on.
    auto counted = manager->UnwatchedCountChanged.Connect([&] { ++totals; });
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Challenges), 0);
    EXPECT_EQ(manager->GetTotalUnwatched(), 1) << "the menu's total drops at once";
    EXPECT_EQ(totals, 1);
    const auto* badge = Content()->_segmented->Items()->Active().at(1)->Badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->gameObject()->activeSelf()) << "the other tab keeps its badge";

    // Selecting the other tab marks it seen too.
    Content()->_segmented->OnClick(1);
    Settle(30);
    EXPECT_EQ(Content()->CurrentTabIndex(), 1);
    EXPECT_EQ(manager->GetTotalUnwatched(), 0);
    EXPECT_EQ(sounds->clicks, 1);
    // The selected segment again: a click sound and nothing else.
    int changes = 0;
    auto changed = Content()->TabChanged.Connect([&] { ++changes; });
    Content()->_segmented->OnClick(1);
    EXPECT_EQ(sounds->clicks, 2);
    EXPECT_EQ(changes, 0);

    windows->Back(nullptr);
    Settle(40);
    windows->Open<AwardsScreenVc, AwardsScreenData>(AwardsScreenData(), nullptr, false);
    Settle(40);
    const auto opens = Events("g_awards_open");
    ASSERT_EQ(opens.size(), 2u) << "sent on every show";
    EXPECT_EQ(opens[1]["module_ver"], "2.2.0");
    EXPECT_EQ(Content()->CurrentTabIndex(), 1) << "a kept window keeps its tab";

    // One tab fewer: the kept index is past the end and the screen starts at the first tab.
    windows->Back(nullptr);
    Settle(40);
    manager->SetOptions(ActiveOptions::Events);
    windows->Open<AwardsScreenVc, AwardsScreenData>(AwardsScreenData(), nullptr, false);
    Settle(40);
    EXPECT_EQ(Content()->CurrentTabIndex(), 0);
    EXPECT_FALSE(Content()->UsesSegmented());
}

// The three ways out must end alike: the window closed, one click sound and one "back" action. A
// handler that ran twice would show up as a count of 2.
TEST_F(AwardsScreenLogicTest, BackDoneAndTheBackKeyCloseTheScreenWithTheClick) {
    enum class Way { Back, Done, Key };
    for (const Way way : {Way::Back, Way::Done, Way::Key}) {
        SCOPED_TRACE(static_cast<int>(way));
        TearDown();
        SetUp();
        settings.Options = ActiveOptions::Events;
        StartScreenManager();
        // The flag picks the header button, Back when true and Done when false; the key is tried
        // on a screen with Done.
        AwardsScreenVc* screen = Open(way == Way::Back);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->_header->_backButton->activeSelf(), way == Way::Back);
        EXPECT_EQ(screen->_header->_doneButton->activeSelf(), way != Way::Back);
        if (way == Way::Key) {
            // OnEscape returns the handler and does not run it, hence the check that there is one
            // and then the second pair of brackets.
            ASSERT_TRUE(windows->OnEscape());
            windows->OnEscape()();
        } else {
            engine::GameObject* button =
                way == Way::Back ? screen->_header->_backButton.Get() : screen->_header->_doneButton.Get();
            ASSERT_TRUE(driver.Click(button));
        }
        Settle(40);
        EXPECT_FALSE(windows->IsOpened<AwardsScreenVc>());
        EXPECT_EQ(sounds->clicks, 1);
        const auto actions = Events("g_awards_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0]["action"], "back");
    }
}

// ---- the challenges tab -----------------------------------------------------------------------

TEST_F(AwardsScreenLogicTest, ChallengesTabListsYearsNewestFirstInRowsOfThree) {
    // Seven cups of 2025 give rows of 3, 3 and 1 with a space of 30 between rows. A space of 16
    // stands before and after a year's title, and 24 follows the last row. When the last row is
    // full, 30 does not come after it either.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cups;  // year, month
        std::string sequence;
        std::pair<int, int> newest;
    };
    const Case cases[] = {
        {"seven and two",
         {{2025, 1}, {2025, 2}, {2025, 3}, {2025, 4}, {2025, 5}, {2025, 6}, {2025, 7}, {2024, 11}, {2024, 12}},
         "16 H:2025 16 C3 30 C3 30 C1 16 H:2024 16 C2 24",
         {2025, 7}},
        {"a full last row has no space after it",
         {{2025, 1}, {2025, 2}, {2025, 3}, {2025, 4}, {2025, 5}, {2025, 6}, {2024, 12}},
         "16 H:2025 16 C3 30 C3 16 H:2024 16 C1 24",
         {2025, 6}},
        {"one cup", {{2026, 2}}, "16 H:2026 16 C1 24", {2026, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings.Options = ActiveOptions::Challenges;
        StartScreenManager();
        // Within a year the cups are claimed oldest first, so the tab has to sort them itself.
        // With 3 of 31 none is complete.
        for (const auto& [year, month] : c.cups) Cup(year, month, 3, 31);
        ASSERT_NE(Open(), nullptr);
        AwardsTabAbstract* tab = Tab(0);
        ASSERT_NE(tab, nullptr);
        // The phone's bottom safe area closes the list.
        std::string sequence = Sequence(*tab);
        EXPECT_EQ(sequence.substr(0, c.sequence.size()), c.sequence);
        // Entries 0 to 2 are the space, the year's title and the space under it, so the first row
        // of cups is entry 3.
        const auto& first = std::get<ChallengeRowData>(tab->Items[3]);
        EXPECT_EQ(first.Awards.front()->AwardId(), testing::Cup(c.newest.first, c.newest.second))
            << "the newest month first";
    }
}

// Five cups go into the catalog: two share month "3" of 2025, one spells it "03", one has no year
// and one has "x" for a month. The last two drop out, the first two compete for one place and "03"
// keeps its own, so the section ends with two cups.
TEST_F(AwardsScreenLogicTest, OneCupPerMonthKeyAcceptedOrMoreProgressWins) {
    // Cups of our own: two per month key, by raw month and year texts.
    auto cup = [](std::uint32_t id, std::string month, std::optional<std::string> year) {
        devserver::AwardsService::CatalogAward entry;
        // Each cup is a set of its own with equal weight, so the month and year texts are what
        // ties two of them together.
        entry.Award.meta.award_id = id;
        entry.Award.meta.set_id = id;
        entry.Award.meta.weight = 1;
        entry.Award.meta.type = "dc";
        StringMap params{{"dc_month", std::move(month)}};
        if (year) params["dc_year"] = *year;
        entry.Award.meta.uiParams = params;
        entry.Award.res = "cups/03";
        return entry;
    };
    struct Case {
        const char* name;
        std::pair<int, int> first;   // current, required of the award listed first
        std::pair<int, int> second;  // the later award of the same key
        bool secondKept;
    };
    const Case cases[] = {{"an accepted one wins", {5, 31}, {31, 31}, true},
                          {"more progress wins", {5, 31}, {8, 31}, true},
                          {"equal progress keeps the first", {5, 31}, {5, 31}, false},
                          {"less progress keeps the first", {9, 31}, {5, 31}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        service->SetCatalog({cup(901, "3", "2025"), cup(902, "3", "2025"), cup(903, "03", "2025"), cup(904, "4", {}),
                             cup(905, "x", "2025")});
        settings.Options = ActiveOptions::Challenges;
        StartScreenManager();
        for (std::uint32_t id : {901u, 902u, 903u, 904u, 905u})
            manager->ClaimAward(
                ClaimAwardModel(id, AwardType::Challenge, false, static_cast<std::uint64_t>(kNow), true));
        std::vector<std::uint32_t> order;
        // Which of the two counts as the first is read from the manager and not assumed, and the
        // progress pairs are then given out in that order.
        for (const AwardChallengeModel* award : manager->GetChallengesAwards())
            if (award->AwardId() == 901 || award->AwardId() == 902) order.push_back(award->AwardId());
        ASSERT_EQ(order.size(), 2u);
        manager->SetChallengeAwardValues(ChallengeAwardValueModel(order[0], c.first.first, c.first.second));
        manager->SetChallengeAwardValues(ChallengeAwardValueModel(order[1], c.second.first, c.second.second));
        auto* tab = Make<AwardsTabChallenges>(AwardsTemplates::TabChallenges, Host());
        tab->Init();
        const auto sections = tab->BuildSections();
        ASSERT_EQ(sections.size(), 1u) << "a cup without its year or with a broken month is left out";
        std::vector<std::uint32_t> ids;
        for (const auto& month : sections[0].AwardTabChallengeMonths) ids.push_back(month.AwardChallenge->AwardId());
        std::sort(ids.begin(), ids.end());
        // Both sides are sorted, as the test is about which cups stay and not about their order.
        // If 902 is kept, the answer is 902 and 903.
        const std::uint32_t kept = c.secondKept ? order[1] : order[0];
        EXPECT_EQ(ids, (std::vector<std::uint32_t>{std::min(kept, 903u), std::max(kept, 903u)}))
            << "\"3\" and \"03\" are two cups";
    }
}

// ---- the events tab, the empty and the retry rows ---------------------------------------------

TEST_F(AwardsScreenLogicTest, EventsTabListsYearsAndTrophiesNewestFirst) {
    // Trophies won 30 and 5 days ago share 2026 and one row; the one from 400 days ago falls into
    // 2025. The claims are not made in order of date, so 2009 before 2003 shows the sorting.
    settings.Options = ActiveOptions::Events;
    StartScreenManager();
    // One trophy of each of three sets.
    WinTrophy(2003, 30);
    WinTrophy(2009, 5);
    WinTrophy(2000, 400);
    ASSERT_NE(Open(), nullptr);
    AwardsTabAbstract* tab = Tab(0);
    ASSERT_NE(tab, nullptr);
    const std::string expected = "16 H:2026 16 E2 24 H:2025 16 E1 24";
    EXPECT_EQ(Sequence(*tab).substr(0, expected.size()), expected);
    EXPECT_EQ(Ids(std::get<EventRowData>(tab->Items[3])), (std::vector<std::uint32_t>{2009, 2003}));
}

// With a catalog, an events tab without trophies is simply empty, while a challenges tab without
// cups offers a retry even then. In the cases without a catalog the broken answer stays on the
// server, so a request from the row itself fails too and the row stays.
TEST_F(AwardsScreenLogicTest, NothingToListShowsTheEmptyRowOrWithoutACatalogTheRetryRow) {
    struct Case {
        const char* name;
        ActiveOptions tab;
        bool catalog;
        bool lockedCup;
        std::string sequence;
    };
    const Case cases[] = {
        {"events with a catalog", ActiveOptions::Events, true, false, "empty"},
        {"events without a catalog", ActiveOptions::Events, false, false, "retry"},
        {"challenges with a catalog but no cup", ActiveOptions::Challenges, true, false, "retry"},
        {"challenges with a cup but no catalog", ActiveOptions::Challenges, false, true, "retry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings.Options = c.tab;
        if (c.catalog) StartScreenManager();
        else StartWithoutCatalog();
        // The cup is claimed without progress values, and with no catalog it still leaves the tab
        // on its retry row.
        if (c.lockedCup)
            manager->ClaimAward(ClaimAwardModel(testing::Cup(2026, 1), AwardType::Challenge, false,
                                                static_cast<std::uint64_t>(kNow), false));
        ASSERT_NE(Open(), nullptr);
        AwardsTabAbstract* tab = Tab(0);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(Sequence(*tab), c.sequence);
        EXPECT_FALSE(tab->Scroll()->enabled()) << "a single row does not scroll";
        // The row fills the page.
        AScrollerRowItem* row = tab->Scroll()->LiveRow(0);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->Height, tab->_rect->rect().height);
    }
}

// Offline, the row starts nothing. A running request shows the loader only while there is no
// catalog; over a held one the row shows the error. Online with nothing running, the row asks for
// the catalog by itself and raises the retry signal once, yet still stands at Error right after
// SetupView.
TEST_F(AwardsScreenLogicTest, RetryRowStateFollowsTheNetworkAndTheCatalogRequest) {
    struct Case {
        const char* name;
        bool online;
        bool catalog;
        bool updating;
        RetryRowState state;
        bool startsUpdate;
        int retries;
    };
    const Case cases[] = {
        {"offline", false, false, false, RetryRowState::Offline, false, 0},
        {"online while a request runs", true, false, true, RetryRowState::Loading, false, 0},
        {"online while a request runs over a catalog", true, true, true, RetryRowState::Error, false, 0},
        {"online with nothing running", true, false, false, RetryRowState::Error, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.catalog) StartScreenManager();
        else StartWithoutCatalog(c.updating ? 3000 : 0);
        ASSERT_EQ(manager->IsCatalogDownloaded(), c.catalog);
        if (c.updating && c.catalog) {
            // A check of the held catalog that takes its time.
            server.SetKnobs(devserver::AwardsService::kCatalogPath, {.delayMs = 3000});
            manager->MetaManager()->UpdateAwardsCatalog();
        }
        ASSERT_EQ(manager->MetaManager()->IsUpdating(), c.updating);
        if (!c.online) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        int retries = 0;
        auto counted = manager->OnShowChallengesAwardsRetry.Connect([&] { ++retries; });
        // Any request the row starts stays running while the test looks; a start over a running
        // one would fail at once.
        server.SetKnobs(devserver::AwardsService::kCatalogPath,
                        {.body = std::string("not a catalog"), .delayMs = 3000});
        const bool wasUpdating = manager->MetaManager()->IsUpdating();
        // OnUpdated reports the end of an update. The answers are held back by 3000 ms, so none is
        // due while the test looks, and a call counted here would be a start that was turned down
        // at once.
        int refused = 0;
        auto updated = manager->MetaManager()->OnUpdated.Connect([&](bool) { ++refused; });
        auto* row = Make<RetryRowView>(AwardsTemplates::RetryRow, Host());
        row->SetupView(RetryRowData(600, nullptr));
        EXPECT_EQ(row->State(), c.state);
        EXPECT_EQ(row->_title->text(), manager->GetLocalizedRetryTitle(!c.online));
        EXPECT_EQ(retries, c.retries);
        EXPECT_EQ(row->_loaderContent->gameObject()->activeSelf(), c.state == RetryRowState::Loading);
        EXPECT_EQ(row->_retryContent->gameObject()->activeSelf(), c.state != RetryRowState::Loading);
        EXPECT_EQ(refused, 0) << "no second update over a running one";
        EXPECT_EQ(manager->MetaManager()->IsUpdating(), wasUpdating || c.startsUpdate);
    }
}

// A click during a request makes no sound, sends nothing and rebuilds nothing. With the catalog
// already there it clicks and rebuilds the tab but sends no retry action; without one all three
// counts are 1.
TEST_F(AwardsScreenLogicTest, RetryButtonWaitsForARunningRequestAndCountsOnlyRealRetries) {
    struct Case {
        const char* name;
        bool catalog;
        bool updating;
        int clicks;
        std::size_t retryActions;
        int rebuilds;
    };
    const Case cases[] = {{"while a request runs", false, true, 0, 0, 0},
                          {"with the catalog in place", true, false, 1, 0, 1},
                          {"without a catalog", false, false, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.catalog) StartScreenManager();
        else StartWithoutCatalog(c.updating ? 3000 : 0);
        // Offline while the row is set up, so it does not start a request of its own and the
        // updating flag stays as the case says. The network is back before the click.
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        int rebuilds = 0;
        auto* row = Make<RetryRowView>(AwardsTemplates::RetryRow, Host());
        row->SetupView(RetryRowData(600, [&] { ++rebuilds; }));
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_EQ(manager->MetaManager()->IsUpdating(), c.updating);
        row->OnRetryButtonClick();
        EXPECT_EQ(sounds->clicks, c.clicks);
        EXPECT_EQ(Events("g_awards_action").size(), c.retryActions);
        EXPECT_EQ(rebuilds, c.rebuilds);
    }
}

// The start fails, then the server gives plain answers again before the screen opens, so the
// request the row makes on its own succeeds and no button is pressed.
TEST_F(AwardsScreenLogicTest, RetryRowRebuildsItsTabWhenTheCatalogArrives) {
    settings.Options = ActiveOptions::Events;
    StartWithoutCatalog();
    WinTrophy(2003, 5);
    ASSERT_FALSE(manager->IsCatalogDownloaded());
    server.ClearKnobs();
    ASSERT_NE(Open(), nullptr);
    // The row's own request brings the catalog, and the tab shows the trophy.
    ASSERT_TRUE(RunUntil([this] { return Sequence(*Tab(0)).starts_with("16 H:2026"); }));
    // The lone retry row had switched scrolling off, and the rebuilt list needs it on again.
    EXPECT_TRUE(Tab(0)->Scroll()->enabled());
}

// Here the server still gives the broken answer when the screen opens, so the row's own attempt
// fails and the button is left as the way to the catalog.
TEST_F(AwardsScreenLogicTest, TheRetryButtonOnScreenFetchesTheCatalogAndTheTabFillsIn) {
    settings.Options = ActiveOptions::Events;
    StartWithoutCatalog();
    WinTrophy(2003, 5);
    ASSERT_NE(Open(), nullptr);
    // The row's own attempt gets a broken answer too.
    ASSERT_TRUE(RunUntil([this] { return !manager->MetaManager()->IsUpdating(); }));
    auto* row = dynamic_cast<RetryRowView*>(Tab(0)->Scroll()->LiveRow(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->State(), RetryRowState::Error);
    // The answers are mended between the failed attempt and the click. The click sends one "retry"
    // action, and the rebuilt tab holds the trophy as one row of one.
    server.ClearKnobs();
    ASSERT_TRUE(driver.Click(row->_retryButton->gameObject()));
    EXPECT_EQ(sounds->clicks, 1);
    ASSERT_EQ(Events("g_awards_action").size(), 1u);
    EXPECT_EQ(Events("g_awards_action")[0]["action"], "retry");
    ASSERT_TRUE(RunUntil([this] { return Sequence(*Tab(0)).starts_with("16 H:2026 16 E1"); }));
}

// The plain rows' layout with a block 200 high.
class FixedBlockRow : public EmptyRowView {
public:
    // A fixed height takes the real content out of the sum, so the expected positions follow from
    // the size of the row.
    float ConfigureCentralBlockHeightAndPos() override { return 200; }
};

// Auto size puts 72 above and below the block: 72 + 200 + 72 = 344. A height of 600 is kept as
// given and the block starts at 168, which is 32 above the centred place of (600 - 200) / 2 = 200.
TEST_F(AwardsScreenLogicTest, PlainRowsPlaceTheirBlockByHeightAndWidth) {
    struct Case {
        const char* name;
        float parentWidth;
        std::optional<float> manualHeight;
        float rowHeight, blockY, widthDelta;
    };
    const Case cases[] = {{"auto size", 400, std::nullopt, 344, -72, -32},
                          {"a page 600 high, 400 wide", 400, 600, 600, -168, -105},
                          {"a narrow page", 320, 600, 600, -168, -32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* parent = Host(c.parentWidth, 1000);
        engine::GameObject* object = engine::GameObject::Create("Row", parent);
        auto* rowRect = object->AddComponent<engine::RectTransform>();
        rowRect->SetAnchorMin({0, 1});
        rowRect->SetAnchorMax({1, 1});
        auto* row = object->AddComponent<FixedBlockRow>();
        engine::GameObject* block = engine::GameObject::Create("Block", object);
        auto* blockRect = block->AddComponent<engine::RectTransform>();
        // Anchored to both sides, so sizeDelta.x is the difference from the parent's width and not
        // a width: -105 in a parent 400 wide leaves 295, and -32 in one 320 wide leaves 288.
        blockRect->SetAnchorMin({0, 1});
        blockRect->SetAnchorMax({1, 1});
        row->_centralBlock = blockRect;
        row->SetupView(c.manualHeight ? EmptyRowData(*c.manualHeight) : EmptyRowData());
        EXPECT_FLOAT_EQ(row->Height, c.rowHeight);
        EXPECT_FLOAT_EQ(blockRect->anchoredPosition().y, c.blockY);
        EXPECT_FLOAT_EQ(blockRect->sizeDelta().x, c.widthDelta);
    }
}

// ---- cells ------------------------------------------------------------------------------------

TEST_F(AwardsScreenLogicTest, CrownsShowForKnownMedalsWithBothKeysAndSizeTheirRank) {
    using Style = localization::ProjectFontStyle;
    // Key 1 holds the medal and key 2 the rank. A crown needs both, and the medal must be a known
    // one with crown settings. Rank 7 and rank 150 take different font styles.
    struct Case {
        const char* name;
        AdditionalParamsMap params;
        bool shown;
        const char* rank;
        Style style;
    };
    const Case cases[] = {{"silver, rank 7", {{1, 200}, {2, 7}}, true, "7", Style::FootnoteMedium},
                          {"silver, rank 150", {{1, 200}, {2, 150}}, true, "150", Style::Caption2Bold},
                          {"an unknown medal", {{1, 250}, {2, 7}}, false, "", Style::FootnoteMedium},
                          {"no medal", {{1, 0}, {2, 7}}, false, "", Style::FootnoteMedium},
                          {"no rank", {{1, 200}}, false, "", Style::FootnoteMedium},
                          {"a medal without crown settings", {{1, 300}, {2, 1}}, false, "", Style::FootnoteMedium}};
    StartScreenManager();
    auto sprites = std::make_shared<ScreenSprites>();
    // One cell goes through all the cases, so a crown left over from the case before is caught in
    // those that should show none.
    auto* cell = Make<EventCellView>(AwardsTemplates::EventCell, Host());
    cell->Manager = sprites;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto award = std::make_shared<AwardEventModel>();
        award->SetAwardId(2000);
        award->SetType(AwardType::Event);
        award->SetState(AwardState::Accepted);
        award->AdditionalParams = c.params;
        cell->SetNewData(award);
        sprites->AnswerAll(true);
        EventCellCrownView* crown = cell->Crown();
        EXPECT_EQ(crown != nullptr && crown->_root->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(crown->_rankLabel->text(), c.rank);
        EXPECT_EQ(crown->_rankFont->FontStyle, c.style);
    }
    EXPECT_EQ(cell->_title->text(), "Tournament medal") << "a tournament trophy takes the tournaments' title";
}

// The crown has to lie in the gap between the round picture and a corner of its box: overlapping
// the box, outside the circle, right of the middle, above the title and not over the cell's top.
TEST_F(AwardsScreenLogicTest, ACrownSitsInTheMedalsCornerClearOfThePictureAndTheTitle) {
    StartScreenManager();
    auto sprites = std::make_shared<ScreenSprites>();
    auto* cell = Make<EventCellView>(AwardsTemplates::EventCell, Host());
    cell->Manager = sprites;
    auto award = std::make_shared<AwardEventModel>();
    award->SetAwardId(2000);
    award->SetType(AwardType::Event);
    award->SetState(AwardState::Accepted);
    award->AdditionalParams = AdditionalParamsMap{{1, 200}, {2, 3}};
    cell->SetNewData(award);
    sprites->AnswerAll(true);
    ASSERT_NE(cell->Crown(), nullptr);
    struct Box {
        float left, bottom, right, top;
    };
    // Keeps the edges and not a size, since the checks below compare sides. World y grows upwards,
    // so bottom is the smaller value.
    const auto box = [](engine::Component* c) {
        const auto corners = engine::RectTransform::Of(c->transform())->GetWorldCorners();
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& p : corners) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y);
            b.top = std::max(b.top, p.y);
        }
        return b;
    };
    const Box crown = box(cell->Crown()), medal = box(cell->_icon.Get()), title = box(cell->_title.Get());
    const Box whole = box(cell);
    // The round picture fills the width of the medal's box.
    const float cx = (medal.left + medal.right) / 2, cy = (medal.bottom + medal.top) / 2;
    const float radius = std::min(medal.right - medal.left, medal.top - medal.bottom) / 2;
    // Clamping the circle's centre into the crown's box gives the point of the box nearest to it.
    // With the centre at (50, 50), a radius of 40 and a crown from (80, 80) to (100, 100), that
    // point is (80, 80), about 42.4 away, so the two do not overlap. A crown starting at (70, 70)
    // would be about 28.3 away and fail.
    const float nx = std::clamp(cx, crown.left, crown.right), ny = std::clamp(cy, crown.bottom, crown.top);
    EXPECT_GE(std::hypot(nx - cx, ny - cy), radius) << "the badge covers the medal's picture";
    EXPECT_GT((crown.left + crown.right) / 2, cx) << "in a corner, not across the middle";
    EXPECT_TRUE(crown.left < medal.right && crown.right > medal.left && crown.bottom < medal.top &&
                crown.top > medal.bottom)
        << "attached to the medal";
    EXPECT_GE(crown.bottom, title.top) << "clear of the title";
    EXPECT_LE(crown.top, whole.top) << "inside the cell";
}

// Without a picture a tap does not even ask the calendar. If the calendar refuses, the request is
// on its list but there is no sound and no event. When it agrees, one click and one "dc_calendar"
// action follow.
TEST_F(AwardsScreenLogicTest, ACupTapOpensTheCalendarOnlyOnceItsImageShowsAndTheCalendarAgrees) {
    StartScreenManager();
    auto sprites = std::make_shared<ScreenSprites>();
    auto* cell = Make<ChallengeCellView>(AwardsTemplates::ChallengeCell, Host());
    cell->Manager = sprites;
    auto cup = std::make_shared<AwardChallengeModel>();
    cup->SetAwardId(testing::Cup(2026, 2));
    cup->SetType(AwardType::Challenge);
    cup->CurrentValue = 28;
    cup->RequiredValue = 28;
    cell->SetData(cup);
    cell->OnAwardClick();
    EXPECT_TRUE(calendar->opened.empty()) << "no image yet";
    sprites->AnswerAll(true);
    EXPECT_EQ(cell->_progressLabel->text(), manager->GetDcCompleted());
    EXPECT_FALSE(cell->_progressBarObject->activeSelf()) << "a completed cup shows no bar";
    EXPECT_TRUE(cell->_completedMark->enabled());

    calendar->answer = false;
    cell->_button->onClick.Raise();
    EXPECT_EQ(calendar->opened.size(), 1u);
    EXPECT_EQ(sounds->clicks, 0);
    EXPECT_TRUE(Events("g_awards_action").empty());
    calendar->answer = true;
    cell->_button->onClick.Raise();
    EXPECT_EQ(calendar->opened.back(), (std::pair<int, int>{2026, 2}));
    EXPECT_EQ(sounds->clicks, 1);
    ASSERT_EQ(Events("g_awards_action").size(), 1u);
    EXPECT_EQ(Events("g_awards_action")[0]["action"], "dc_calendar");
}

// ---- the toast --------------------------------------------------------------------------------

class AwardsToastTest : public AwardsScreenLogicTest {
protected:
    // Goes as far as a screen's show does before the subscription, which each test makes at the
    // moment it needs. The challenges type is the one in view. The name hides the base class's
    // template Make.
    void Make() {
        StartScreenManager();
        uielements::UiElementsCompositeTemplates::Register();
        engine::GameObject* object =
            engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::Toast, Host());
        // Switched off first, because Shown reads the active flag and would otherwise report a
        // toast before any failure.
        object->SetActive(false);
        view = object->GetComponent<uielements::ToastController>();
        toast = std::make_unique<AwardsToastController>(manager.get(), view);
        toast->OnShowScreen();
        toast->AddAwardType(AwardType::Challenge);
    }
    bool Shown() const { return view->gameObject()->activeSelf(); }
    void Fail(AwardType type) { manager->AwardLoadFail(type, 7); }

    uielements::ToastController* view = nullptr;
    std::unique_ptr<AwardsToastController> toast;
};

// Five failures must give one toast and one event. The hide is bracketed at 4.8 and 5.4 seconds
// around the limit of five, and half a second more lets it play out. A later failure in the same
// show brings nothing.
TEST_F(AwardsToastTest, ManyFailuresGiveOneToastThatHidesAfterFiveUnscaledSeconds) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        TearDown();
        SetUp();
        Make();
        toast->Subscribe();
        if (!online) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        for (int i = 0; i < 5; ++i) Fail(AwardType::Challenge);
        EXPECT_TRUE(Shown());
        const auto shows = Events("awards_toast_show");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0]["type"], online ? "error" : "offline");
        EXPECT_EQ(view->_title->text(), manager->GetLocalizedRetryTitle(!online));
        // The game's time stands still: the hide keeps to the real clock.
        engine::Time::SetTimeScale(0);
        driver.StepSeconds(4.8f);
        EXPECT_TRUE(toast->IsHidePending());
        driver.StepSeconds(0.6f);
        EXPECT_FALSE(toast->IsHidePending());
        EXPECT_TRUE(view->HideSequence()) << "the hide has begun";
        engine::Time::SetTimeScale(1);
        driver.StepSeconds(0.5f);
        EXPECT_FALSE(Shown());
        Fail(AwardType::Challenge);
        EXPECT_FALSE(Shown()) << "one toast per show of the screen";
    }
}

// Failures are heard from the start of the show, but the toast waits for Subscribe. One of a type
// not in view is dropped; one in view is kept as requested and shown as soon as the screen
// subscribes.
TEST_F(AwardsToastTest, OnlyFailuresOfTheTabsInViewCountAndAnEarlyOneWaitsForTheSubscription) {
    Make();
    Fail(AwardType::Event);
    toast->Subscribe();
    EXPECT_FALSE(Shown()) << "the events tab is not in view";
    toast->Unsubscribe();
    toast->OnShowScreen();
    toast->AddAwardType(AwardType::Challenge);
    Fail(AwardType::Challenge);
    EXPECT_FALSE(Shown()) << "the screen has not subscribed yet";
    EXPECT_TRUE(toast->IsRequested());
    toast->Subscribe();
    EXPECT_TRUE(Shown());
    // Closing cancels the pending hide and plays the click.
    ASSERT_TRUE(toast->IsHidePending());
    view->_closeButton->onClick.Raise();
    EXPECT_FALSE(toast->IsHidePending());
    EXPECT_EQ(sounds->clicks, 1);
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(Shown());

    // A new show allows one more toast. With the events type set, a challenge failure no longer
    // counts, though it did in the show before.
    toast->OnShowScreen();
    toast->SetAwardType(AwardType::Event);
    toast->Subscribe();
    Fail(AwardType::Challenge);
    EXPECT_FALSE(Shown());
    Fail(AwardType::Event);
    EXPECT_TRUE(Shown()) << "a switch to the events tab lets its failures through";
}

// ---- swipes and the island --------------------------------------------------------------------

TEST_F(AwardsScreenLogicTest, SwipesTurnThePageFromFivePixelsMirroredRightToLeft) {
    // Five pixels to the left turn to the next page and 4.9 do not; right to left, the next page
    // comes with a drag to the right. The direction is settled where the drag begins: one that
    // starts 2 across and 30 along the other axis stays vertical, even when it ends 300 to the
    // side.
    struct Case {
        const char* name;
        engine::Vector2 start;  // from the press, when the drag begins
        engine::Vector2 end;    // from the press, when it ends
        bool arabic;
        std::int32_t page;
    };
    const Case cases[] = {{"4.9 px snaps back", {-4.9f, 0}, {-4.9f, 0}, false, 0},
                          {"5 px turns", {-5, 0}, {-5, 0}, false, 1},
                          {"no page before the first", {40, 0}, {200, 0}, false, 0},
                          {"right to left turns the other way", {40, 0}, {200, 0}, true, 1},
                          {"a vertical start never turns", {-2, -30}, {-300, -30}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings.Options = ActiveOptions::Challenges | ActiveOptions::Events;
        settings.EnabledSwipes = true;
        // The fixture's listener reads this value directly, so the direction changes without
        // initializing the texts again. It is set before the window is built.
        if (c.arabic) languages->actual = "ar";
        StartScreenManager();
        ASSERT_NE(Open(), nullptr);
        auto* viewer = dynamic_cast<AwardsTabsViewer*>(Content()->_viewer.Get());
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->UseSwipes());
        engine::PointerEventData drag;
        drag.pressPosition = {500, 900};
        drag.position = {500 + c.start.x, 900 + c.start.y};
        viewer->_dragListener->OnBeginDrag(drag);
        EXPECT_TRUE(Tab(1)->IsShowed) << "a drag prepares the neighbour";
        drag.position = {500 + c.end.x, 900 + c.end.y};
        viewer->_dragListener->OnEndDrag(drag);
        Settle(30);
        EXPECT_EQ(viewer->_pagesViewer->CurrentIndex(), c.page);
        EXPECT_EQ(Content()->CurrentTabIndex(), c.page);
        EXPECT_EQ(Content()->_segmented->SelectedIndex(), c.page);
        EXPECT_EQ(sounds->clicks, c.page == 1 ? 1 : 0) << "a swipe that ends on its page is silent";
        const float pageWidth = viewer->_rootRt->rect().width;
        // The pages sit side by side and the root moves left by whole pages, also right to left:
        // page 1 at a width of 360 stands at -360.
        EXPECT_NEAR(viewer->_pagesViewer->_contentRoot->anchoredPosition().x, -pageWidth * static_cast<float>(c.page),
                    0.5f);
    }
}

// The island's content is made without its window, so OnInit, ShowLogic and OnSubscribe are called
// by hand in that order. Two switches follow, one cut short by a scroll and one left to finish.
TEST_F(AwardsScreenLogicTest, IslandSwitchCrossFadesAndAScrollOfTheListEndsIt) {
    device->tablet = true;
    engine::Screen::SetResolution(1536, 2048);
    settings.Options = ActiveOptions::Challenges | ActiveOptions::Events;
    StartScreenManager();
    // Twelve cups fill four rows of three, while the events tab has a single trophy, so the two
    // lists differ in length.
    for (int month = 1; month <= 12; ++month) Cup(2025, month, month, 31);
    WinTrophy(2001, 5);
    AwardsTemplates::RegisterElements();
    engine::GameObject* host = Host(480, 640);
    auto* content = Make<AwardsWindowContentInnerTablet>(AwardsTemplates::InnerTabletContent, host);
    content->OnInit(std::any(AwardsWindowContentData{manager.get(), nullptr, {}}));
    content->ShowLogic();
    content->OnSubscribe();
    Settle(2);
    auto* viewer = dynamic_cast<AwardsTabsViewerInnerTablet*>(content->_viewer.Get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(content->_separator->gameObject()->activeSelf());
    EXPECT_EQ(viewer->TabAt(0)->CountInRow, 3) << "the island's portrait rows";
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(viewer->TabAt(0)->Items.back()));
    EXPECT_EQ(std::get<std::int32_t>(viewer->TabAt(0)->Items.back()), 8) << "the island's closing space";
    const float before = viewer->IslandHeight(0);
    EXPECT_NEAR(viewer->_background->rectTransform()->rect().height, before, 0.5f);

    content->_segmented->OnClick(1);
    ASSERT_TRUE(viewer->IsSwitching());
    // A tenth of a second in, the switch is still under way; the position update is then called by
    // hand, as a scroll would do.
    driver.StepSeconds(0.1f);
    ZellScrollV2* list = viewer->TabAt(1)->Scroll();
    list->OnContentPositionUpdate();
    EXPECT_FALSE(viewer->IsSwitching()) << "a move of the current list ends the switch";
    // An early end has to jump to the final values: the old tab at alpha 0, the new one at 1 and
    // the background at the new tab's height, not somewhere between.
    EXPECT_FLOAT_EQ(viewer->TabAt(0)->CanvasGroup->alpha(), 0);
    EXPECT_FLOAT_EQ(viewer->TabAt(1)->CanvasGroup->alpha(), 1);
    EXPECT_NEAR(viewer->_background->rectTransform()->rect().height, viewer->IslandHeight(1), 0.5f);

    content->_segmented->OnClick(0);
    // Half a second is enough for a switch that nothing interrupts, and the background must be
    // back at the height it had at first.
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(viewer->IsSwitching());
    EXPECT_NEAR(viewer->_background->rectTransform()->rect().height, before, 0.5f) << "the switch ends at its height";
}

}  // namespace
}  // namespace awards::screentest
