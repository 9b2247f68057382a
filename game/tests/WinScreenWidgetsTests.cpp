// Result-screen cards: the wrappers that create, hide and subscribe them, and the registry that
// gathers them from the features in priority order.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/WinScreen/Widgets/EventsCoreWinScreenWidgetWrapper.hpp"
#include "game/UI/Windows/WinScreen/Widgets/TournamentsWinScreenWidgetWrapper.hpp"
#include "game/UI/Windows/WinScreen/Widgets/WinScreenWidgetWrapper.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"

namespace {

using game::GameMode;
using game::WinScreenWidgetWrapper;
using game::WinScreenWidgetWrappers;
using uielements::ElementTemplate;

// What a card went through, counted on the card itself.
template <class Base>
class CountingWidget : public Base {
public:
    // The overrides below raise these counts on the card itself, so a test can tell one call from
    // two, which the wrapper's own state would not show.
    int subscribes = 0, unsubscribes = 0, hides = 0, shows = 0, initializes = 0;
    std::any initData;
    // Sampled inside Initialize, because the wrapper sets the alpha to zero afterwards and a later
    // look could not tell the order of the two steps.
    bool visibleWhenInitialized = false;

    // The base is a template parameter, so this-> and the template keyword are needed for the
    // compiler to find GetComponent and read its angle brackets as template arguments.
    engine::CanvasGroup* Group() const override { return this->template GetComponent<engine::CanvasGroup>(); }
    engine::RectTransform* ContentParent() const override { return engine::RectTransform::Of(this->transform()); }
    base::Event<>& OnShow() override { return onShow_; }
    base::Event<>& OnHide() override { return onHide_; }
    void Subscribe() override { ++subscribes; }
    void Unsubscribe() override { ++unsubscribes; }
    void Show() override { ++shows; }
    // Deactivates the object at once and does not raise OnHide, so a test needs no animation or
    // frame to pass before it looks.
    void Hide() override {
        ++hides;
        this->gameObject()->SetActive(false);
    }
    // Keeps a copy of the data and notes whether the group was visible at this moment; a card
    // without a CanvasGroup counts as not visible.
    void Initialize(const std::any& data) override {
        ++initializes;
        initData = data;
        visibleWhenInitialized = Group() && Group()->alpha() > 0;
    }

private:
    base::Event<> onShow_, onHide_;
};

using PlainCard = CountingWidget<uielements::AbstractWidgetController>;
using EventCard = CountingWidget<events_core::EventWinScreenWidgetBase>;
// Records each configuration and whether the card had been initialized by then.
class TournamentCard : public CountingWidget<tournaments::TournamentsWidgetController> {
public:
    int configurations = 0;
    // Minus one means never configured, which keeps that case apart from 0, a configuration that
    // came before Initialize.
    int initializesWhenConfigured = -1;
    // Takes the initialize count first, then forwards to the real controller so that its getters
    // report what the wrapper passed.
    void SetWidgetConfiguration(bool isNewWidget, bool isPlayAnimation,
                                tournaments::LeaderboardType leaderboardType) override {
        ++configurations;
        initializesWhenConfigured = initializes;
        TournamentsWidgetController::SetWidgetConfiguration(isNewWidget, isPlayAnimation, leaderboardType);
    }
    // Starts the card with values opposite to those the wrapper test expects, so false, false and
    // None can only come from the wrapper's call. The qualified call goes past the override above
    // and leaves configurations at 0.
    void Awake() override {
        TournamentsWidgetController::SetWidgetConfiguration(true, true, tournaments::LeaderboardType::max_score);
    }
};

// Registers a factory under the given name. The lambda copies the name, because it runs later,
// when a wrapper creates its card, and the caller's string may be gone by then.
template <class Card>
void RegisterCard(const std::string& name) {
    engine::Resources::RegisterTemplate(name, [name] {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::CanvasGroup>();
        // Added after the CanvasGroup, so Group() has something to find from the moment the card
        // exists.
        object->AddComponent<Card>();
        return object;
    });
}

class WinScreenWidgetsTest : public ::testing::Test {
protected:
    // The reset comes first, so the templates and the parent are made in a clean engine and
    // nothing from an earlier test stays under the parent.
    void SetUp() override {
        engine::Engine::Reset();
        RegisterCard<PlainCard>("Test.PlainCard");
        RegisterCard<EventCard>("Test.EventCard");
        RegisterCard<TournamentCard>("Test.TournamentCard");
        // Builds a valid object that carries no card, so creation gets as far as the object and
        // fails only when the card is looked for.
        engine::Resources::RegisterTemplate("Test.NoCard", [] {
            auto* object = engine::GameObject::Create("NoCard");
            object->AddComponent<engine::RectTransform>();
            return object;
        });
        parent = engine::GameObject::Create("Content");
        parent->AddComponent<engine::RectTransform>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::GameObject* parent = nullptr;
};

TEST_F(WinScreenWidgetsTest, CreateInstanceMakesOneInitializedHiddenTransparentCard) {
    game::DefaultWinScreenWidgetWrapper wrapper({"Test.PlainCard"}, 4);
    EXPECT_EQ(wrapper.Instance(), nullptr);

    wrapper.CreateInstance(parent);

    auto* card = dynamic_cast<PlainCard*>(wrapper.Instance());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform()->parent(), parent->transform());
    EXPECT_EQ(card->initializes, 1);
    // The default wrapper has no data of its own, so the card receives an empty any.
    EXPECT_FALSE(card->initData.has_value());
    // The card is initialized as built, and only then made transparent and hidden.
    EXPECT_TRUE(card->visibleWhenInitialized);
    EXPECT_FLOAT_EQ(card->Group()->alpha(), 0.0f);
    // The count shows that the wrapper went through the card's own Hide rather than just switching
    // the object off.
    EXPECT_EQ(card->hides, 1);
    EXPECT_EQ(card->shows, 0);
    EXPECT_EQ(card->subscribes, 0);
    EXPECT_FALSE(wrapper.IsSubscribed());
}

TEST_F(WinScreenWidgetsTest, SubscriptionNeedsAnInstanceAndHappensOnce) {
    game::DefaultWinScreenWidgetWrapper wrapper({"Test.PlainCard"}, 0);
    // Without an instance both calls do nothing, and the early Subscribe is not remembered: the
    // card created below still needs a Subscribe of its own.
    wrapper.Subscribe();
    EXPECT_FALSE(wrapper.IsSubscribed());
    wrapper.Unsubscribe();
    EXPECT_FALSE(wrapper.IsSubscribed());

    wrapper.CreateInstance(parent);
    auto* card = dynamic_cast<PlainCard*>(wrapper.Instance());
    ASSERT_NE(card, nullptr);
    wrapper.Subscribe();
    wrapper.Subscribe();
    EXPECT_TRUE(wrapper.IsSubscribed());
    // The second Subscribe stops at the wrapper's flag and never reaches the card, so its handlers
    // are not attached twice.
    EXPECT_EQ(card->subscribes, 1);

    wrapper.Unsubscribe();
    wrapper.Unsubscribe();
    EXPECT_FALSE(wrapper.IsSubscribed());
    EXPECT_EQ(card->unsubscribes, 1);

    // Unsubscribing cleared the flag, so a new Subscribe reaches the same card again and its count
    // goes from 1 to 2.
    wrapper.Subscribe();
    EXPECT_EQ(card->subscribes, 2);
}

TEST_F(WinScreenWidgetsTest, ACardDestroyedWithItsParentIsNoLongerReached) {
    game::DefaultWinScreenWidgetWrapper wrapper({"Test.PlainCard"}, 0);
    wrapper.CreateInstance(parent);
    wrapper.Subscribe();
    // The card is a child of the parent and goes with it, while the wrapper lives on and has to
    // notice that its card is gone.
    engine::DestroyImmediate(parent);

    EXPECT_EQ(wrapper.Instance(), nullptr);
    wrapper.Unsubscribe();  // nothing left to reach
    // With no card to reach, Unsubscribe returns before it touches the flag, which stays as
    // Subscribe left it.
    EXPECT_TRUE(wrapper.IsSubscribed());
}

TEST_F(WinScreenWidgetsTest, EventCardIsInitializedWithItsEventData) {
    // The data is a std::string on purpose: any_cast matches the exact type, and a bare literal
    // held in an any would be a const char* that makes the casts below throw.
    game::EventsCoreWinScreenWidgetWrapper wrapper({"Test.EventCard"}, std::string("postcard-7"), -3);
    EXPECT_EQ(std::any_cast<std::string>(wrapper.WidgetData()), "postcard-7");
    wrapper.CreateInstance(parent);

    auto* card = dynamic_cast<EventCard*>(wrapper.Instance());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(card->initData), "postcard-7");
    EXPECT_EQ(wrapper.Priority(), -3);
}

TEST_F(WinScreenWidgetsTest, TournamentsCardIsConfiguredAsAnExistingStandingWithoutAnimation) {
    game::TournamentsWinScreenWidgetWrapper wrapper({"Test.TournamentCard"}, 2);
    wrapper.CreateInstance(parent);

    auto* card = dynamic_cast<TournamentCard*>(wrapper.Instance());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsNewWidget());
    EXPECT_FALSE(card->IsPlayAnimation());
    EXPECT_EQ(card->GetLeaderboardType(), tournaments::LeaderboardType::None);
    // Awake does not count itself, so this 1 is the wrapper's single call.
    EXPECT_EQ(card->configurations, 1);
    // A value of 1 means Initialize had already run when the configuration arrived; the opposite
    // order would give 0.
    EXPECT_EQ(card->initializesWhenConfigured, 1);
}

// The first two cases fail because no object can be made from the template. In the last two an
// object can be made but lacks the required controller, so it must also be removed again.
TEST_F(WinScreenWidgetsTest, TemplatesThatCannotMakeTheCardAreRefusedAndLeaveNothingBehind) {
    struct Case {
        const char* what;
        std::shared_ptr<WinScreenWidgetWrapper> wrapper;
    };
    const std::vector<Case> cases = {
        {"unknown template", std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                                 ElementTemplate<uielements::AbstractWidgetController>{"Test.Missing"}, 0)},
        {"empty template", std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                               ElementTemplate<uielements::AbstractWidgetController>{}, 0)},
        {"no card on the template", std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                                        ElementTemplate<uielements::AbstractWidgetController>{"Test.NoCard"}, 0)},
        {"a card of another kind", std::make_shared<game::TournamentsWinScreenWidgetWrapper>(
                                       ElementTemplate<tournaments::TournamentsWidgetController>{"Test.PlainCard"}, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.wrapper->CreateInstance(parent), base::InvalidOperationException);
        EXPECT_EQ(c.wrapper->Instance(), nullptr);
        // All cases share one parent, so a leftover object from one case would also show up in the
        // next.
        EXPECT_EQ(parent->childCount(), 0u);
        // A failed creation leaves the wrapper as if it had never been tried, so Subscribe finds
        // no instance and does nothing.
        c.wrapper->Subscribe();
        EXPECT_FALSE(c.wrapper->IsSubscribed());
    }
}

// ---- registry ---------------------------------------------------------------------------------

// Offers one plain card per listed priority, tagged with the provider's name, for the modes it
// serves; remembers what it was asked.
class ListProvider : public game::IWidgetWrappersProvider {
public:
    ListProvider(std::string tag, std::vector<int> priorities, std::vector<GameMode> modes = {GameMode::Default})
        : tag_(std::move(tag)), priorities_(std::move(priorities)), modes_(std::move(modes)) {}

    // Holds one entry per call, including calls for modes the provider does not serve, because the
    // mode is recorded before it is checked.
    std::vector<GameMode> asked;

    void ProvideWidgetsWrappers(GameMode gameMode, WinScreenWidgetWrappers& targetList) override {
        asked.push_back(gameMode);
        if (std::find(modes_.begin(), modes_.end(), gameMode) == modes_.end()) return;
        // The template name is the tag followed by the index of the offer: tag a with priorities
        // 3, 1, 3 offers a0, a1 and a2. The names need no registered template, since no card is
        // created from them.
        for (std::size_t i = 0; i < priorities_.size(); ++i)
            targetList.push_back(std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                ElementTemplate<uielements::AbstractWidgetController>{tag_ + std::to_string(i)}, priorities_[i]));
    }

private:
    std::string tag_;
    std::vector<int> priorities_;
    std::vector<GameMode> modes_;
};

// Reduces wrappers to their template names, which tell both the provider and the place in its
// offer, so an order can be compared as plain text.
std::vector<std::string> Names(const WinScreenWidgetWrappers& wrappers) {
    std::vector<std::string> names;
    for (const auto& w : wrappers) names.push_back(w->WidgetControllerTemplate());
    return names;
}

TEST(WinScreenWidgetsRegistryTest, OrdersByPriorityAndKeepsProviderAndOfferOrderForEqualOnes) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> providers;  // each provider's priorities, in its order
        std::vector<std::string> expected;        // provider letter and index of the offer
    };
    // In the mixed case a offers 3, 1, 3, b offers 1, 3 and c the lowest int. That gives c0 first,
    // then the ones a1 and b0, then the threes a0, a2 and b1. The lowest int is written as a
    // subtraction because its digits alone do not fit an int, and it would overflow a comparison
    // made by subtracting priorities.
    const std::vector<Case> cases = {
        {"no providers", {}, {}},
        {"providers offering nothing", {{}, {}}, {}},
        {"one each, out of order", {{5}, {1}, {3}}, {"b0", "c0", "a0"}},
        {"one provider, out of order", {{5, 1, 3}}, {"a1", "a2", "a0"}},
        {"equal priorities keep the providers' order", {{2}, {2}, {2}}, {"a0", "b0", "c0"}},
        {"equal priorities keep a provider's own order", {{7, 7, 7, 7}}, {"a0", "a1", "a2", "a3"}},
        {"mixed", {{3, 1, 3}, {1, 3}, {-2147483647 - 1}}, {"c0", "a1", "b0", "a0", "a2", "b1"}},
    };
    // Enough cards that a sort which is not stable would visibly reorder equal ones.
    Case many{"many cards of few priorities", {{}, {}}, {}};
    // Even i go to a and odd i to b, so a gets 0, 2, 0, 2 and so on while b gets 3, 1, 3, 1. Each
    // has 30 cards, 15 for each of its two priorities.
    for (int i = 0; i < 60; ++i) many.providers[i % 2].push_back((i * 7) % 4);
    // Works out the expected order without sorting, by walking priority, then provider, then
    // index. The result begins a0, a2, a4 for priority 0 and goes on with b1, b3 for priority 1.
    for (int priority = 0; priority < 4; ++priority)
        for (int p = 0; p < 2; ++p)
            for (std::size_t i = 0; i < many.providers[p].size(); ++i)
                if (many.providers[p][i] == priority)
                    many.expected.push_back(std::string(1, static_cast<char>('a' + p)) + std::to_string(i));
    std::vector<Case> all = cases;
    all.push_back(many);
    for (const auto& c : all) {
        SCOPED_TRACE(c.what);
        game::WinScreenWidgetsProvidersRegistry registry;
        // Letters follow the order of registration, which is what ties a, b and c in the expected
        // names to the providers of the case.
        char letter = 'a';
        for (const auto& priorities : c.providers)
            registry.Register(std::make_shared<ListProvider>(std::string(1, letter++), priorities));
        EXPECT_EQ(Names(registry.GetWidgetsWrappers(GameMode::Default)), c.expected);
    }
}

TEST(WinScreenWidgetsRegistryTest, AsksEveryProviderForTheModeAndReturnsAFreshListEachTime) {
    game::WinScreenWidgetsProvidersRegistry registry;
    auto onlyDefault = std::make_shared<ListProvider>("d", std::vector<int>{1});
    auto onlyDaily = std::make_shared<ListProvider>("c", std::vector<int>{0}, std::vector{GameMode::DailyChallenge});
    registry.Register(onlyDefault);
    registry.Register(onlyDaily);
    // The registry does not drop duplicates, so this provider is called twice per request and its
    // card is listed twice.
    registry.Register(onlyDefault);  // asked twice

    EXPECT_EQ(Names(registry.GetWidgetsWrappers(GameMode::Tutorial)), std::vector<std::string>{});
    const auto first = registry.GetWidgetsWrappers(GameMode::DailyChallenge);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"c0"}));
    const auto second = registry.GetWidgetsWrappers(GameMode::Default);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"d0", "d0"}));
    // Both entries are named d0 but are separate wrappers, since each call to the provider makes a
    // new one.
    EXPECT_NE(second[0], second[1]);

    // Three requests were made, so the provider registered twice has six entries in pairs and the
    // other has three. Tutorial appears although nobody serves it: the filtering is left to the
    // providers.
    EXPECT_EQ(onlyDefault->asked, (std::vector{GameMode::Tutorial, GameMode::Tutorial, GameMode::DailyChallenge,
                                               GameMode::DailyChallenge, GameMode::Default, GameMode::Default}));
    EXPECT_EQ(onlyDaily->asked, (std::vector{GameMode::Tutorial, GameMode::DailyChallenge, GameMode::Default}));
}

TEST(WinScreenWidgetsRegistryTest, RefusesANullProviderAndLetsAProviderFailureThrough) {
    game::WinScreenWidgetsProvidersRegistry registry;
    // The null is refused before it is stored, so the count stays at 0 and later requests never
    // meet it.
    EXPECT_THROW(registry.Register(nullptr), base::ArgumentNullException);
    EXPECT_EQ(registry.ProvidersCount(), 0u);

    // Adds an entry before it throws, so the failure comes when the list is already partly filled.
    class Failing : public game::IWidgetWrappersProvider {
    public:
        void ProvideWidgetsWrappers(GameMode, WinScreenWidgetWrappers& list) override {
            list.push_back(nullptr);
            throw std::runtime_error("provider broke");
        }
    };
    class NullOffer : public game::IWidgetWrappersProvider {
    public:
        void ProvideWidgetsWrappers(GameMode, WinScreenWidgetWrappers& list) override {
            // The null entry is dropped from the result while the valid offer after it is kept, so
            // Names can dereference each wrapper it gets.
            list.push_back(nullptr);
            list.push_back(std::make_shared<game::DefaultWinScreenWidgetWrapper>(
                ElementTemplate<uielements::AbstractWidgetController>{"n"}, 0));
        }
    };
    registry.Register(std::make_shared<NullOffer>());
    EXPECT_EQ(Names(registry.GetWidgetsWrappers(GameMode::Default)), std::vector<std::string>{"n"});

    registry.Register(std::make_shared<Failing>());
    // The exception reaches the caller unchanged, and the valid offer of the provider registered
    // before it is not returned either.
    EXPECT_THROW(registry.GetWidgetsWrappers(GameMode::Default), std::runtime_error);
}

}  // namespace
