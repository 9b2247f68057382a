/*
 * Runs the carousel inside an opened main menu and checks where banners really stand, what a drag
 * does to them and how the strip looks. Templates give up to four features a coloured card;
 * OpenWithBanners registers their providers, opens the menu and lets the arrivals play out. The
 * checks then read the strip's order, focus and slot positions through the live menu's manager.
 * The observer and templates have to be ready before the menu opens, and a live event can be
 * announced only afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/Banners/DcBannersControllerProvider.hpp"
#include "game/UI/Banners/EventsCoreBannersController.hpp"
#include "game/UI/Banners/EventsCoreBannersControllerProvider.hpp"
#include "game/UI/Banners/TournamentsBannersControllerProvider.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/tests/MainMenuFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"

namespace gametest {
namespace {

// The daily challenge's banner content: nothing to drive.
class CarouselDcBanner final : public game::DailyChallengeAbstractBanner {
public:
    engine::RectTransform* ContentParent() override { return nullptr; }
    engine::RectTransform* ButtonRect() override { return nullptr; }
    void UpdateView() override {}
    void OnInitialize() override {}
    void Subscribe() override {}
    void Unsubscribe() override {}
    void Show() override {}
    void Hide() override {}
};

// The tournaments' banner: active whenever shown.
class CarouselTournamentsBanner final : public game::TournamentsBanner {
protected:
    // The card template brings only the banner component, so its view is made and adopted here.
    void OnInitialize() override {
        auto* view = engine::GameObject::Create("View", gameObject());
        view->AddComponent<engine::RectTransform>();
        AdoptView(view->AddComponent<game::TournamentsBannerView>());
    }
    void OnBecomeVisible() override {}
    void OnSubscribe() override {}
    void OnUnsubscribe() override {}
    void OnFocused() override {}
    void UpdateBannerState() override {
        if (IsShown() && IsBannerAllowed()) SetBannerState(uielements::BannerState::Active, true, nullptr);
    }
};

// A fourth feature's banner, straight on the carousel's adapter.
class CarouselShopBanner final : public game::BannersControllerBase {
public:
    CarouselShopBanner() : BannersControllerBase("Carousel.Shop") {}
    // Initializes the view before wrapping it in an adapter, then registers the adapter if an
    // observer is available. Without one the adapter still exists, so Show and Hide keep a target.
    // The 4 puts the shop between the event banners and the tournaments.
    void Init(engine::GameObject* view) override {
        auto* banner = view->GetComponent<zellbanners::SimpleBannerView>();
        banner->Initialize(zellbanners::SimpleBannerMetaData(4, false));
        adapter = std::make_shared<zellbanners::SimpleBannerActivityAdapter>(banner);
        if (auto observer = Observer()) observer->Register(adapter);
    }
    void Subscribe() override {}
    void Unsubscribe() override {}
    // Init must have run, because the adapter is null until then. A missing flag counts as true,
    // so a plain show is animated, and so is a plain hide.
    void Show(std::optional<bool> withAnimation) override { adapter->Show(withAnimation.value_or(true), nullptr); }
    void Hide(std::optional<bool> withAnimation) override { adapter->Hide(withAnimation.value_or(true), nullptr); }
    std::shared_ptr<zellbanners::SimpleBannerActivityAdapter> adapter;
};

// Keeps no hold on the controller it makes; a test gets it back from the host by its type.
class ShopProvider final : public game::IBannersControllerProvider {
public:
    std::shared_ptr<game::BannersControllerBase> ProvideBannersController() override {
        return std::make_shared<CarouselShopBanner>();
    }
};

// A banner's look: a coloured card with its name.
engine::GameObject* Card(const char* name, const char* title, engine::Color color) {
    // The root carries both the view and the coloured image, so the rectangle measured on screen
    // is that of the card. The title is stretched over the card to let the centred text land in
    // its middle.
    auto* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    root->AddComponent<zellbanners::SimpleBannerView>();
    root->AddComponent<engine::Image>()->SetColor(color);
    auto* label = game::GameUiKit::Child("Title", root);
    game::GameUiKit::Stretch(label);
    game::GameUiKit::MakeLabel(label, 44, true, engine::TextAlignment::Center, "Label")->SetText(title);
    return root;
}

class MenuCarouselTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // The events framework as the menu's event banners find it, with one event type.
        events_core::uitest::UiFakeTemplates::Register();
        eventsHost->adapter = std::make_shared<events_core::SubControllerBannersAdapter>([this] {
            return std::optional(std::vector<std::shared_ptr<events_core::IEventTypeController>>{eventType});
        });
        eventsHost->adapter->Initialize();
        events_core::EventsUiHost::SetInstance(eventsHost);
        // A new observer for every set-up, so adapters of an earlier menu cannot show up in
        // Focused().
        observer = std::make_shared<zellbanners::SimpleBannersActivityObserver>();
        engine::Resources::RegisterTemplate("Carousel.Dc", [] {
            auto* card = Card("Dc", "Daily challenge", {0.95f, 0.55f, 0.2f, 1});
            game::GameUiKit::Child("Feature", card)->AddComponent<CarouselDcBanner>();
            return card;
        });
        engine::Resources::RegisterTemplate("Carousel.Tournaments", [] {
            auto* card = Card("Tournaments", "Tournaments", {0.3f, 0.5f, 0.95f, 1});
            game::GameUiKit::Child("Feature", card)->AddComponent<CarouselTournamentsBanner>();
            return card;
        });
        engine::Resources::RegisterTemplate("Carousel.Shop", [] {
            return Card("Shop", "Shop", {0.35f, 0.75f, 0.45f, 1});
        });
        // The view sits on the card inside the container and not on the container itself, which is
        // why this banner appears as "Event" in the order.
        engine::Resources::RegisterTemplate("Carousel.Event", [] {
            auto* container = engine::GameObject::Create("EventContainer");
            container->AddComponent<engine::RectTransform>();
            auto* card = Card("Event", "Spring event", {0.8f, 0.35f, 0.75f, 1});
            card->SetParent(container);
            return container;
        });
    }

    // 1: the daily challenge; 2: and tournaments; 4: and a live event and the shop.
    void OpenWithBanners(int count, bool tablet) {
        banners->Register(std::make_shared<game::DcBannersControllerProvider>(1, "Carousel.Dc"));
        // The thresholds only serve the counts 1, 2 and 4; a count of 3 would give the same two
        // banners as 2.
        if (count >= 4) banners->Register(std::make_shared<ShopProvider>());
        if (count >= 2)
            banners->Register(std::make_shared<game::TournamentsBannersControllerProvider>(5, "Carousel.Tournaments"));
        if (count >= 4)
            banners->Register(std::make_shared<game::EventsCoreBannersControllerProvider>("Carousel.Event"));
        OpenMenuWorld(tablet);
        // A fatal check in a helper leaves only the helper. The calling test goes on, so it has to
        // compare the order itself before it relies on the banners.
        ASSERT_NE(OpenMenu(), nullptr);
        if (count >= 4) {
            std::shared_ptr<game::EventsCoreBannersController> live;
            ASSERT_TRUE(MenuView()->BannersController()->TryGetController(live));
            ASSERT_NE(live->ClientEventsBanners(), nullptr);
            // Sent once the menu is open and its events component exists, because that component
            // turns the notice into a banner. The event is therefore the last to arrive.
            eventType->banners->BannerRequestShow(1u, 1u, 100u, events_core::uitest::UiFakeTemplates::BannerTemplate());
        }
        // Lets the arrivals finish: ExpectInSlots wants each view to be fully shown.
        Advance(4);
    }

    void TearDown() override {
        // The events host goes before the menu, the reverse of the order in SetUp.
        events_core::EventsUiHost::Reset();
        MainMenuTest::TearDown();
    }

    std::shared_ptr<events_core::uitest::UiFakeEventType> eventType =
        std::make_shared<events_core::uitest::UiFakeEventType>(1);
    std::shared_ptr<events_core::uitest::UiFakeHost> eventsHost = std::make_shared<events_core::uitest::UiFakeHost>();

    // This and the helpers below reach through the live menu without null checks, so
    // OpenWithBanners has to come first.
    zellbanners::SimpleBannersManager* Carousel() { return MenuView()->BannersController()->_bannersManager.Get(); }
    zellbanners::BannersScrollController* Scroller() { return Carousel()->_scrollController.Get(); }
    engine::RectTransform* Content() { return Scroller()->ScrollRect()->content(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& view : Carousel()->OrderProvider->Order())
            names.push_back(view ? view->gameObject()->name() : "gone");
        return names;
    }
    std::vector<std::string> Focused() {
        std::vector<std::string> names;
        for (const auto& adapter : observer->Registry())
            if (adapter->IsFocus() && adapter->View()) names.push_back(adapter->View()->gameObject()->name());
        // The registry need not follow the strip, so the names are sorted to make the comparison
        // independent of who registered first.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every shown banner stands in its slot.
    void ExpectInSlots() {
        // Slot positions are asked for by index in the current order, so the check still holds
        // after a banner has left. An empty strip passes without a single check, which is why the
        // tests compare Order() first.
        const auto& order = Carousel()->OrderProvider->Order();
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto* view = order[i].Get();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Status(), zellbanners::ViewStatus::Shown) << i;
            EXPECT_NEAR(view->Transform()->localPosition().x,
                        Carousel()->PositionProvider->GetCenterPosition(static_cast<int>(i)), 0.5f)
                << view->gameObject()->name();
            EXPECT_NEAR(view->Transform()->localScale().x, 1, 0.001f);
        }
    }
};

TEST_F(MenuCarouselTest, FourBannersArriveAreSwipedSnapAndCloseTheGapOfOneThatHides) {
    OpenWithBanners(4, false);
    // The providers were registered as daily challenge, shop, tournaments, event. The strip
    // follows the priorities 1, 3, 4 and 5 instead.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Dc", "Event", "Shop", "Tournaments"}));
    ExpectInSlots();
    const auto arrived = Focused();
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), "Event"), 1) << "the late arrival was brought into view";
    Scroller()->SnapLeftTo(0, true);
    Advance(0.1f);
    EXPECT_EQ(Focused(), (std::vector<std::string>{"Dc", "Event"})) << "two banners fill a phone's strip";

    // A swipe to the left: the row follows, then snaps to a resting place of its own.
    const engine::Rect area = ScreenRectOf(Scroller()->gameObject());
    const engine::Vector2 middle{area.x + area.width / 2, area.y + area.height / 2};
    // Drags from 30% of the width right of the middle to 30% left of it: on a strip from 0 to 1000
    // that is from 800 to 200.
    driver.DragScreen({middle.x + area.width * 0.3f, middle.y}, {middle.x - area.width * 0.3f, middle.y}, 12);
    EXPECT_LT(Content()->anchoredPosition().x, -100);
    Advance(2);
    // The resting place is read from the strip and not written down as a number, so the test does
    // not depend on the exact layout. One more snap must leave it where it is.
    const float rest = Content()->anchoredPosition().x;
    EXPECT_LT(rest, -100);
    EXPECT_NEAR(Scroller()->DoSnap(), 0, 0.01f) << "already where a snap would bring it";
    Advance(1);
    EXPECT_NEAR(Content()->anchoredPosition().x, rest, 0.5f);
    const auto focused = Focused();
    // Only the two ends of the strip are checked; which of the middle banners holds the focus is
    // left open.
    EXPECT_EQ(std::count(focused.begin(), focused.end(), "Dc"), 0) << "the first banner left the view";
    EXPECT_EQ(std::count(focused.begin(), focused.end(), "Tournaments"), 1);

    // The shop hides; the others close the gap.
    std::shared_ptr<CarouselShopBanner> shop;
    ASSERT_TRUE(MenuView()->BannersController()->TryGetController(shop));
    // Goes straight to the shop's controller, so the other three banners get no request.
    shop->Hide(true);
    Advance(2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Dc", "Event", "Tournaments"}));
    // A hidden banner keeps its view, which is only inactive and out of the order, so the adapter
    // can still be asked about it.
    EXPECT_EQ(shop->adapter->View()->Status(), zellbanners::ViewStatus::Hidden);
    EXPECT_FALSE(shop->adapter->View()->IsActive());
    // The tournaments' banner was at index 3 and is now at 2, so it has to stand at the centre of
    // the slot the shop left.
    ExpectInSlots();
}

TEST_F(MenuCarouselTest, WritesPicturesOfOneTwoAndFourBannersAndFitsThemOnASmallPhone) {
    struct Case {
        int width, height;
        bool tablet;
        int banners;
        bool picture;
    };
    const Case cases[] = {
        {1080, 1920, false, 1, true}, {1080, 1920, false, 2, true}, {1080, 1920, false, 4, true},
        {1536, 2048, true, 1, true},  {1536, 2048, true, 2, true},  {1536, 2048, true, 4, true},
        {720, 1280, false, 1, false}, {720, 1280, false, 4, false},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size + " with " + std::to_string(c.banners));
        // The framework has already run SetUp once and will run TearDown once more after the body,
        // so tearing down first keeps the calls in pairs and gives each case a new menu.
        TearDown();
        SetUp();
        // Set before the menu opens, so the strip is laid out for this screen.
        engine::Screen::SetResolution(c.width, c.height);
        engine::HeadlessBackend backend;
        OpenWithBanners(c.banners, c.tablet);
        // Stops the test if a banner is missing; otherwise the loops below would pass on a shorter
        // strip.
        ASSERT_EQ(static_cast<int>(Order().size()), c.banners);
        ExpectInSlots();
        // The pictures show the strip from its start.
        Scroller()->SnapLeftTo(0, true);
        Advance(0.1f);
        // Each banner stands whole inside the strip's height, and the first one whole in it.
        const engine::Rect area = ScreenRectOf(Scroller()->gameObject());
        // Only the height is checked for every banner, because with several of them the later ones
        // may reach past the right edge.
        for (const auto& view : Carousel()->OrderProvider->Order()) {
            const engine::Rect r = ScreenRectOf(view->gameObject());
            EXPECT_GE(r.y, area.y - 0.5f) << view->gameObject()->name();
            EXPECT_LE(r.yMax(), area.yMax() + 0.5f) << view->gameObject()->name();
            EXPECT_GT(r.width, 0);
        }
        const engine::Rect first = ScreenRectOf(Carousel()->OrderProvider->Order().front()->gameObject());
        EXPECT_GE(first.x, area.x - 0.5f);
        EXPECT_LE(first.xMax(), area.xMax() + 0.5f);
        // The gaps on both sides must match: a banner from 300 to 700 on a strip from 0 to 1000
        // leaves 300 on each. With more banners the row is not expected to be centred.
        if (c.banners == 1) {
            EXPECT_NEAR(first.x - area.x, area.xMax() - first.xMax(), 1) << "a lone banner is centred";
        }
        // The small phone cases check the layout only and leave before anything is drawn.
        if (!c.picture) continue;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath("carousel-" + std::to_string(c.banners) + "-" + size + ".png");
        // Removes the picture of an earlier run, so an old file cannot pass for a new one when
        // saving fails.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
