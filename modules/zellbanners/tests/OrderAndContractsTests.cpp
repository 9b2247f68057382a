/*
 * Covers two contracts: the provider that keeps banners sorted, and the adapters with the observer
 * that passes their requests on. The provider sorts through the comparer, writes each banner's
 * place into its metadata and announces the count. Those places are compared again at later
 * insertions, so the result depends on earlier additions and removals as well as on priorities and
 * dates. Both fixtures record events in members through connections, and the tests compare the
 * records with the calls made.
 */
#include <gtest/gtest.h>

#include "modules/zellbanners/Order/BannersViewOrderProvider.hpp"
#include "modules/zellbanners/tests/CarouselFixture.hpp"

namespace zellbannerstest {
namespace {

using Provider = zellbanners::BannersViewOrderProvider<SimpleBannerView, SimpleBannerMetaData>;
using Comparer = zellbanners::BannersOrderComparer<SimpleBannerView, SimpleBannerMetaData>;

class BannerOrder : public EngineFixture {
protected:
    // Leaving out the index makes a banner that was never placed, which the comparer treats
    // differently from index 0. With withMeta false the view is never initialised, which gives the
    // missing-metadata case.
    SimpleBannerView* View(const std::string& name, int priority, std::optional<std::uint32_t> start = std::nullopt,
                           std::optional<int> index = std::nullopt, bool withMeta = true) {
        auto* view = engine::GameObject::Create(name)->AddComponent<SimpleBannerView>();
        if (withMeta) {
            SimpleBannerMetaData meta(priority, false);
            meta.SetStartDate(start);
            meta.SetIndex(index);
            view->Initialize(meta);
        }
        return view;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& view : provider.Order()) names.push_back(view->gameObject()->name());
        return names;
    }
    // Dereferences the metadata of each listed view, so it may only be used when none of them
    // lacks it.
    std::vector<std::optional<int>> Indexes() const {
        std::vector<std::optional<int>> indexes;
        for (const auto& view : provider.Order()) indexes.push_back(view->MetaData()->Index());
        return indexes;
    }

    Provider provider{std::make_shared<Comparer>()};
    std::vector<int> counts;
    // Declared after the provider and the vector because members are destroyed in reverse order:
    // the connection goes first, while both things it refers to still exist.
    base::ScopedConnection countChanges =
        provider.ActiveBannersCountChanged.Connect([this](int count) { counts.push_back(count); });
};

TEST_F(BannerOrder, ComparerOrdersByPriorityThenBothDatesThenLastPlaces) {
    struct Case {
        const char* name;
        int px;
        std::optional<std::uint32_t> dx;
        std::optional<int> ix;
        int py;
        std::optional<std::uint32_t> dy;
        std::optional<int> iy;
        int expected;
    };
    // Expected values are exactly -1, 0 or 1. The date 0x80000000 must count as later than 1; read
    // as a signed number it would be negative and go first. A missing index goes before any index,
    // even 0, and two missing ones compare equal.
    const std::vector<Case> cases = {
        {"lower priority first, whatever the dates", 1, 900, 5, 3, 100, 0, -1},
        {"higher priority later", 3, 100, 0, 1, 900, 5, 1},
        {"both dates: the earlier first", 3, 100, 9, 3, 200, 0, -1},
        {"both dates, compared unsigned", 3, 0x80000000u, 0, 3, 1, 9, 1},
        {"one date only: the last places decide", 3, std::nullopt, 4, 3, 100, 2, 1},
        {"one date only, the other way", 3, 100, 2, 3, std::nullopt, 4, -1},
        {"equal dates: the last places", 3, 100, 1, 3, 100, 2, -1},
        {"never shown goes before an indexed one", 0, std::nullopt, std::nullopt, 0, std::nullopt, 0, -1},
        {"an indexed one after a never-shown one", 0, std::nullopt, 0, 0, std::nullopt, std::nullopt, 1},
        {"neither placed: equal", 2, std::nullopt, std::nullopt, 2, std::nullopt, std::nullopt, 0},
    };
    const Comparer comparer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comparer.Compare(View("x", c.px, c.dx, c.ix), View("y", c.py, c.dy, c.iy)), c.expected);
    }
    // Complete metadata must not produce an error report, even where dates or indexes are absent.
    EXPECT_TRUE(Events("game_handled_exception").empty());
}

TEST_F(BannerOrder, AddSortsWritesPlacesAndRemoveShiftsTheRest) {
    auto* two = View("two", 2);
    auto* zero = View("zero", 0);
    auto* one = View("one", 1);
    // Added out of order on purpose: "zero" has to push "two" back, and "one" has to go between
    // them, so places already written must be rewritten.
    for (auto* view : {two, zero, one}) EXPECT_TRUE(provider.Add(view));
    EXPECT_EQ(Names(), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(Indexes(), (std::vector<std::optional<int>>{0, 1, 2}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));

    // Present already: false and no event, yet the place is reported.
    counts.clear();
    int index = -1;
    // The place is handed back through the second argument even when the call returns false, so
    // false means "already there" and not "no place".
    EXPECT_FALSE(provider.Add(one, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(counts.empty());

    EXPECT_TRUE(provider.Remove(zero));
    // The two banners left move up from 1 and 2 to 0 and 1, so the places have no hole after a
    // removal.
    EXPECT_EQ(Indexes(), (std::vector<std::optional<int>>{0, 1}));
    EXPECT_EQ(zero->MetaData()->Index(), 0) << "a banner that leaves keeps its last place";
    EXPECT_EQ(counts, std::vector<int>{2});

    counts.clear();
    EXPECT_FALSE(provider.Remove(zero));
    EXPECT_TRUE(counts.empty());

    provider.Clear();
    provider.Clear();
    // Clearing an empty provider still raises the event, hence two zeros.
    EXPECT_EQ(counts, (std::vector<int>{0, 0}));
}

TEST_F(BannerOrder, EqualPrioritiesComeBackToTheirPlaceAndNewOnesGoFirst) {
    auto* a = View("a", 3);
    auto* b = View("b", 3);
    auto* c = View("c", 3);
    // The list grows at the front: a gets 0; b has no place yet and goes before it, moving a to 1;
    // c does the same, leaving c 0, b 1 and a 2.
    provider.Add(a);
    provider.Add(b);
    provider.Add(c);
    // Never placed before, each new one goes first among its equals.
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
    provider.Remove(a);
    // a still carries its old place 2, while b holds 1, so it returns to the end rather than going
    // first as a new banner would.
    provider.Add(a);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(a->MetaData()->Index(), 2);
    auto* fresh = View("fresh", 3);
    provider.Add(fresh);
    EXPECT_EQ(Names().front(), "fresh");

    // Dates decide among banners that both have one.
    Provider dated{std::make_shared<Comparer>()};
    dated.Add(View("late", 3, 200));
    dated.Add(View("early", 3, 100));
    // Priority 1 puts this one in front although its date, 900, is the latest of the three.
    dated.Add(View("first", 1, 900));
    std::vector<std::string> names;
    for (const auto& view : dated.Order()) names.push_back(view->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "early", "late"}));
}

TEST_F(BannerOrder, BannersWithoutMetadataAreReportedAndDropped) {
    provider.Add(View("a", 1));
    counts.clear();
    // Add returns true even though the banner is dropped again within the same call.
    EXPECT_TRUE(provider.Add(View("bare", 0, std::nullopt, std::nullopt, false)));
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(counts, std::vector<int>{1}) << "the event carries the count after the drop";
    const auto events = Events("game_handled_exception");
    // One report comes from the comparer, which met the banner first, and one from the provider,
    // which dropped it; the number in between is left open.
    ASSERT_GE(events.size(), 2u);
    const auto& compare = events.front();
    // Compares the whole serialised report, so a renamed, added or reordered field fails here too.
    EXPECT_EQ(compare.dump(), R"({"module":"com.quorvanta.zellbanners","source":"order_comparer","reason":"no_data",)"
                              R"("message":"banner or meta to compare is null","version":"1.0.0"})");
    const auto& drop = events.back();
    EXPECT_EQ(drop.value("source", ""), "order_provider");
    EXPECT_EQ(drop.value("message", ""), "banner or meta is null");
    EXPECT_EQ(drop.value("reason", ""), "no_data");

    // A view destroyed while in the list reads as missing in the next walk.
    auto* doomed = View("doomed", 2);
    provider.Add(doomed);
    // Destroyed at once instead of at the end of the frame, so the next insertion already meets
    // the dead entry. The pointer must not be used after this line.
    engine::DestroyImmediate(doomed->gameObject());
    // Removes the earlier reports; otherwise the last check would pass on those of the bare
    // banner.
    engine::android::DesktopAnalyticsHost::Clear();
    provider.Add(View("b", 3));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Events("game_handled_exception").empty());
}

TEST_F(BannerOrder, NewMetadataStartsEmptyAndViewsAreTheirOwn) {
    const SimpleBannerMetaData meta(5, false);
    EXPECT_EQ(meta.OrderPriority(), 5);
    EXPECT_FALSE(meta.SupportsWasShownBefore());
    EXPECT_FALSE(meta.WasShownBefore());
    EXPECT_FALSE(meta.StartDate());
    EXPECT_FALSE(meta.Index());
    auto* a = View("a", 1);
    auto* b = View("b", 1);
    // Compared through the interface type, as code that holds banners by their interface would
    // tell them apart.
    EXPECT_NE(static_cast<zellbanners::IBannerView<SimpleBannerMetaData>*>(a),
              static_cast<zellbanners::IBannerView<SimpleBannerMetaData>*>(b));
    EXPECT_EQ(a->Status(), ViewStatus::Undefined);
}

// ---- adapters and the observer ---------------------------------------------------------------

class Adapters : public EngineFixture {
protected:
    // The adapter is not registered yet, so each test decides when the observer starts to hear it.
    std::shared_ptr<Adapter> Make(const char* name) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        auto* view = object->AddComponent<SimpleBannerView>();
        view->Initialize(SimpleBannerMetaData(1, false));
        return std::make_shared<Adapter>(view);
    }
    // Stands before the two connections so that it is destroyed after them.
    Observer observer;
    int shows = 0, destroys = 0;
    base::ScopedConnection showSeen = observer.ShowRequest.Connect([this](auto*, bool, auto) { ++shows; });
    base::ScopedConnection destroySeen = observer.DestroyRequest.Connect([this](auto*) { ++destroys; });
};

TEST_F(Adapters, RegisterOnceAndUnregisterSucceedsOnceDisposedOrEmptied) {
    auto a = Make("a");
    auto never = Make("never");
    EXPECT_TRUE(observer.Register(a));
    EXPECT_FALSE(observer.Register(a));
    EXPECT_FALSE(observer.Register(nullptr));
    a->Show(true, nullptr);
    // The double registration is checked by its effect: a second set of handlers would have
    // counted this one show twice.
    EXPECT_EQ(shows, 1) << "no second set of handlers";
    EXPECT_FALSE(observer.Unregister(never.get()));
    EXPECT_TRUE(observer.Unregister(a.get()));
    a->Show(true, nullptr);
    EXPECT_EQ(shows, 1) << "an unregistered adapter's requests are dropped";
    // Unregistering an adapter that was never registered returns false while others are
    // registered, but true once the registry is empty. Putting a back below makes the answer false
    // again, and Dispose makes it true for good reason of the same kind: nothing is left to
    // remove.
    EXPECT_TRUE(observer.Unregister(never.get())) << "emptied";
    observer.Register(a);
    EXPECT_FALSE(observer.Unregister(never.get()));
    observer.Dispose();
    EXPECT_TRUE(observer.Registry().empty());
    EXPECT_TRUE(observer.Unregister(never.get())) << "disposed";
}

TEST_F(Adapters, ABannerGoingAwayRaisesOneDestroyRequestWhicheverWay) {
    for (bool throughAdapter : {true, false}) {
        SCOPED_TRACE(throughAdapter ? "DoDestroy" : "object destroyed");
        destroys = 0;
        auto a = Make("a");
        observer.Register(a);
        if (throughAdapter) a->DoDestroy();
        else engine::Destroy(a->View()->gameObject());
        // Destruction is completed at the end of the frame. In the DoDestroy pass the view's
        // object goes away as well, and that must not count as a second request.
        engine::Engine::Frame(1.0f / 60);
        EXPECT_EQ(destroys, 1);
        EXPECT_EQ(a->View(), nullptr);
        // Leaves the observer without this adapter before the next pass makes its own.
        observer.Unregister(a.get());
    }
}

class FocusedAdapter final : public Adapter {
public:
    using Adapter::Adapter;
    // Each call of the hook adds one entry, so both the number of changes and their direction can
    // be checked.
    std::vector<bool> changes;

protected:
    void OnFocusChange(bool hasFocus) override { changes.push_back(hasFocus); }
};

TEST_F(Adapters, FocusHookRunsOnChangesOnlyAndDestroyDropsTheFocus) {
    auto* object = engine::GameObject::Create("f");
    auto* view = object->AddComponent<SimpleBannerView>();
    view->Initialize(SimpleBannerMetaData(0, false));
    FocusedAdapter adapter(view);
    adapter.SetIsFocus(true);
    adapter.SetIsFocus(true);
    // Still focused at this point, so destroying reports a loss of focus; the second DoDestroy has
    // none left to drop and adds no entry.
    adapter.DoDestroy();
    adapter.DoDestroy();
    EXPECT_EQ(adapter.changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace zellbannerstest
