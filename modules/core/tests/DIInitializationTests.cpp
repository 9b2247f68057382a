/*
 * Checks how a container starts, tracks and unloads the services bound into it, above all services
 * that wait for dependencies. Tests bind the shared test services into a container registered with
 * the process-wide context, call Initialize, and then read start counters, the shared journal or
 * captured warnings. A wait ends when a plain dependency is bound or an initializable one
 * finishes, and either may happen in another registered container. The fixture replaces the
 * process-wide context around every test, so bindings from one test cannot meet the dependencies
 * of the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/tests/DITestTypes.hpp"

using namespace di_test;
using base::TypeKey;

namespace {

// Member order matters: log is declared first and so destroyed last, which keeps the capturing
// sink installed until the containers and the journal are gone.
class DIInitialization : public ::testing::Test {
protected:
    // The reset comes before the fetch, so the test gets a context with nothing registered by
    // earlier code in the process. Only then is the container registered, which is what lets other
    // containers meet its waits.
    void SetUp() override {
        core::detail::ResetProcessGlobalContext();
        global = core::detail::ProcessGlobalContext();
        global->RegisterContext(context);
    }
    void TearDown() override { core::detail::ResetProcessGlobalContext(); }

    // Services that wait on purpose would otherwise be reported on standard error.
    LogCapture log;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<core::GlobalContext> global;
    std::shared_ptr<core::ContextBase> context = std::make_shared<core::ContextBase>();
    int initializedEvents = 0;
    // Call this before context->Initialize(), or the event is missed and the counter stays 0. The
    // journal entry places the container's event among the service starts, so their order can be
    // compared.
    void CountInitialized() {
        context->Initialized.Add([this](core::IQInitialize& sender) {
            // The cast selects the IQInitialize base of the container, so both sides are pointers
            // to the same type and subobject.
            EXPECT_EQ(&sender, static_cast<core::IQInitialize*>(context.get()));
            ++initializedEvents;
            journal->push_back("container initialized");
        });
    }
};

class Throws : public Manual {
public:
    using Manual::Manual;

protected:
    // Does not call Manual::OnInitialize, so a failed start adds neither to starts nor to the
    // journal.
    void OnInitialize() override { throw std::runtime_error("broken start"); }
};

// Classes named by no other test, so only the bind itself can make their declarations known.
class BoundNeedsPlain : public Instant {
public:
    using Dependencies = base::TypeList<Plain>;
};
// Made by a lazy factory whose return type still names this class, although the key it is bound
// under is an interface.
class LazyNeedsPlain : public Instant {
public:
    using Dependencies = base::TypeList<Plain>;
};
// Passed to the container only as a base::ObjectPtr, so the static type at the bind says nothing
// about Dependencies.
class HiddenNeedsPlain : public Instant {
public:
    using Dependencies = base::TypeList<Plain>;
};

}  // namespace

TEST_F(DIInitialization, AServiceStartsOnceAndFinishesOnce) {
    Instant service;
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    try {
        service.Initialize();
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "second start accepted";
    } catch (const core::QMultipleInitializationException& e) { EXPECT_EQ(e.Message(), Name<Instant>()); }
    try {
        // Both errors share one exception type; only the message tells a repeated start from a
        // repeated finish.
        service.MarkInitialized();
        FAIL() << "second finish accepted";
    } catch (const core::QMultipleInitializationException& e) {
        EXPECT_EQ(e.Message(), Name<Instant>() + " SetInitialized called multiple times");
    }
    EXPECT_EQ(service.starts, 1);
}

TEST_F(DIInitialization, AServiceMayBeReadyWithoutBeingStarted) {
    Manual service;
    int raised = 0;
    service.Initialized.Add([&](core::IQInitialize& sender) {
        EXPECT_TRUE(sender.IsInitialized());
        ++raised;
    });
    // Reaches SetInitialized without passing through OnInitialize, which is why starts remains 0
    // while the event is still raised once.
    service.MarkInitialized();
    EXPECT_EQ(raised, 1);
    EXPECT_THROW(service.Initialize(), core::QMultipleInitializationException);
    EXPECT_EQ(service.starts, 0);
}

TEST_F(DIInitialization, AnEmptyContainerIsInitializedAtOnceAndOnlyOnce) {
    CountInitialized();
    context->Initialize();
    // Repeating Initialize on a container is silent, unlike on a service, where it throws.
    context->Initialize();
    EXPECT_TRUE(context->IsInitialized());
    EXPECT_EQ(initializedEvents, 1);
}

TEST_F(DIInitialization, ServicesStartInBindingOrderAndTheContainerDoesNotWaitForThem) {
    CountInitialized();
    auto a = std::make_shared<Manual>(journal, "a");
    auto b = std::make_shared<Instant>(journal, "b");
    auto c = std::make_shared<ManualA>(journal, "c");
    context->Bind<Manual>(a);
    // A plain object between two services must leave no trace in the journal and must not disturb
    // the order.
    context->Bind<Plain>(std::make_shared<Plain>());
    context->Bind<Instant>(b);
    context->Bind<ManualA>(c);
    EXPECT_TRUE(journal->empty());
    context->Initialize();
    // The container's event follows the last start, not the last finish: a and c are Manual
    // services that nobody has finished yet.
    EXPECT_EQ(*journal, (Journal{"a start", "b start", "c start", "container initialized"}));
    EXPECT_FALSE(a->IsInitialized());
}

TEST_F(DIInitialization, AServiceBoundIntoAnInitializedContainerStartsDuringTheBind) {
    context->Initialize();
    std::vector<core::IQInitialize*> reported;
    context->ObjectInitialized.Add([&](core::IQInitialize& obj) { reported.push_back(&obj); });

    auto fresh = std::make_shared<Instant>(journal, "fresh");
    context->Bind<Instant>(fresh);
    EXPECT_EQ(*journal, Journal{"fresh start"});

    auto ready = std::make_shared<Manual>(journal, "ready");
    // Finished before the bind, so the container must not start it, yet must still report it
    // through ObjectInitialized after fresh.
    ready->MarkInitialized();
    context->Bind<Manual>(ready);
    EXPECT_EQ(ready->starts, 0);
    EXPECT_EQ(reported, (std::vector<core::IQInitialize*>{fresh.get(), ready.get()}));
}

TEST_F(DIInitialization, AnErrorInAStartStopsThePass) {
    CountInitialized();
    auto after = std::make_shared<Manual>(journal, "after");
    // Bound ahead of the other service, so the exception leaves Initialize before that one's turn
    // comes.
    context->Bind<Throws>(std::make_shared<Throws>());
    context->Bind<Manual>(after);
    EXPECT_THROW(context->Initialize(), std::runtime_error);
    EXPECT_EQ(after->starts, 0);
    EXPECT_EQ(initializedEvents, 0);
}

TEST_F(DIInitialization, TwoDependenciesStartTheServiceOnceAfterTheSecond) {
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A first" : "B first");
        // Each pass needs its own process-wide context; otherwise the finished ManualA and ManualB
        // of the first pass could meet the waits of the second.
        core::detail::ResetProcessGlobalContext();
        global = core::detail::ProcessGlobalContext();
        auto fresh = std::make_shared<core::ContextBase>();
        global->RegisterContext(fresh);
        auto a = std::make_shared<ManualA>();
        auto b = std::make_shared<ManualB>();
        auto needs = std::make_shared<NeedsBoth>();
        // The dependent service is bound first, so its place in binding order alone would start it
        // before its dependencies.
        fresh->Bind<NeedsBoth>(needs);
        fresh->Bind<ManualA>(a);
        fresh->Bind<ManualB>(b);
        fresh->Initialize();
        EXPECT_EQ(needs->starts, 0);
        (aFirst ? static_cast<Manual&>(*a) : *b).Finish();
        // One of two dependencies is finished. With aFirst true, a is ready and b is not, so
        // starts stays 0 until b finishes and then becomes 1.
        EXPECT_EQ(needs->starts, 0);
        (aFirst ? static_cast<Manual&>(*b) : *a).Finish();
        EXPECT_EQ(needs->starts, 1);
        EXPECT_TRUE(needs->IsInitialized());
    }
}

TEST_F(DIInitialization, ADependencyOnAPlainObjectIsMetByItsBinding) {
    auto needs = std::make_shared<NeedsPlain>(journal, "needs");
    context->Bind<NeedsPlain>(needs);
    context->Initialize();
    EXPECT_EQ(needs->starts, 0);
    // Plain has no start-up to wait for, so the bind itself releases the service, before Bind
    // returns.
    context->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(needs->starts, 1);
}

TEST_F(DIInitialization, ADependencyOnALazyTypeCreatesAndStartsIt) {
    std::shared_ptr<ManualA> lazyA;
    // The factory keeps a second reference in lazyA, so the test can see whether the container ran
    // it without asking for ManualA itself.
    context->BindLazy<ManualA>([&] { return lazyA = std::make_shared<ManualA>(journal, "a"); });
    context->Bind<ManualB>(std::make_shared<ManualB>(journal, "b"));
    auto needs = std::make_shared<NeedsBoth>(journal, "needs");
    context->Bind<NeedsBoth>(needs);
    context->Initialize();
    ASSERT_NE(lazyA, nullptr);
    EXPECT_EQ(lazyA->starts, 1);

    base::ObjectPtr b = context->GetInstanceOfType(TypeKey::Of<ManualB>());
    base::ObjectCast<Manual>(b)->Finish();
    // ManualB is finished but the lazily made ManualA has only started, so one wait is still open.
    EXPECT_EQ(needs->starts, 0);
    lazyA->Finish();
    EXPECT_EQ(needs->starts, 1);
}

TEST_F(DIInitialization, AServiceBoundUnderAnInterfaceStillWaitsForItsOwnDependencies) {
    auto bound = std::make_shared<BoundNeedsPlain>();
    std::shared_ptr<LazyNeedsPlain> lazy;
    context->Bind<IService>(bound);
    context->BindLazy<IOther>([&] { return lazy = std::make_shared<LazyNeedsPlain>(); });
    context->Initialize();
    // Nothing here depends on IOther, so the test looks it up to run the lazy factory.
    context->GetInstanceOfType(TypeKey::Of<IOther>());
    ASSERT_NE(lazy, nullptr);
    // The counters only grow, so a sum of 0 proves that neither service has started.
    EXPECT_EQ(bound->starts + lazy->starts, 0);
    context->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(bound->starts, 1);
    EXPECT_EQ(lazy->starts, 1);
}

TEST_F(DIInitialization, AServiceOfAClassTheContainerCannotReadIsRefusedNotStartedEarly) {
    // Handed over as a bare object under an interface: its class was never named, so its
    // dependencies are unknown. Starting it at once would skip its wait.
    base::ObjectPtr hidden = std::make_shared<HiddenNeedsPlain>();
    // Initialized first, so that the bind is the moment at which a service would be started.
    context->Initialize();
    try {
        context->Bind(TypeKey::Of<IService>(), hidden);
        FAIL() << "expected the bind to be refused";
    } catch (const base::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("HiddenNeedsPlain is unknown to the container"), std::string::npos)
            << error.what();
    }
    // A dynamic cast is required because base::Object is a virtual base, from which static
    // downcasts are not allowed.
    EXPECT_EQ(std::dynamic_pointer_cast<HiddenNeedsPlain>(hidden)->starts, 0);
}

TEST_F(DIInitialization, ADependencyBoundInAnotherContainerReleasesTheService) {
    auto needs = std::make_shared<NeedsPlain>(journal, "needs");
    context->Bind<NeedsPlain>(needs);
    context->Initialize();

    auto other = std::make_shared<core::ContextBase>();
    // The other container is not registered yet, so its Plain stays invisible to the waiting
    // service. Registration is what ends the wait, without a further bind.
    other->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(needs->starts, 0);
    global->RegisterContext(other);
    EXPECT_EQ(needs->starts, 1);
}

TEST_F(DIInitialization, UnloadRunsInBindingOrderOnceAndSkipsTheUnloaded) {
    auto a = std::make_shared<Instant>(journal, "a");
    auto b = std::make_shared<Manual>(journal, "b");
    auto c = std::make_shared<ManualA>(journal, "c");
    context->Bind<Instant>(a);
    context->Bind<Manual>(b);
    context->Bind<ManualA>(c);
    // The same object under a second key must still be unloaded once: the journal expects a single
    // "c unload".
    context->Bind<IService>(c);
    context->Unload();  // never initialized: nothing
    EXPECT_FALSE(context->IsUnloaded());

    context->Initialize();
    // Unloaded by hand before the container's turn, so its count must stay at 1. Clearing the
    // journal afterwards leaves just the container's own unload calls to compare.
    b->Unload();
    journal->clear();
    context->Unload();
    context->Unload();
    EXPECT_EQ(*journal, (Journal{"a unload", "c unload"}));
    EXPECT_EQ(b->unloads, 1);
    EXPECT_TRUE(context->IsUnloaded());
    EXPECT_TRUE(context->IsInitialized());
}

TEST_F(DIInitialization, AFailingUnloadLeavesTheContainerLoaded) {
    class Refuses : public Manual {
    public:
        void Unload() override { throw std::runtime_error("cannot unload"); }
    };
    auto needs = std::make_shared<NeedsPlain>();
    context->Bind<Refuses>(std::make_shared<Refuses>());
    context->Bind<NeedsPlain>(needs);
    context->Initialize();
    EXPECT_THROW(context->Unload(), std::runtime_error);
    EXPECT_FALSE(context->IsUnloaded());
    // The pending wait was not cancelled.
    context->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(needs->starts, 1);
}

TEST_F(DIInitialization, UnloadingCancelsTheWaitsOfItsServices) {
    auto needs = std::make_shared<NeedsPlain>(journal, "needs");
    context->Bind<NeedsPlain>(needs);
    context->Initialize();
    context->Unload();
    auto other = std::make_shared<core::ContextBase>();
    // Registered while empty, so Plain arrives after the unload. Without the cancelled wait, this
    // bind would start a service of an unloaded container.
    global->RegisterContext(other);
    other->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(needs->starts, 0);
}

TEST_F(DIInitialization, ACycleStartsNeitherSideAndIsNamedInTheLog) {
    CountInitialized();
    auto a = std::make_shared<CycleA>(journal, "a");
    auto b = std::make_shared<CycleB>(journal, "b");
    context->Bind<CycleA>(a);
    context->Bind<CycleB>(b);
    context->Bind<Plain>(std::make_shared<Plain>());
    context->Initialize();
    // Services that can never start do not hold back the container's own event.
    EXPECT_EQ(initializedEvents, 1);
    EXPECT_EQ(a->starts + b->starts, 0);
#ifndef NDEBUG
    EXPECT_EQ(log.warnings, (std::vector<std::string>{Name<CycleA>() + " is still waiting for: " + Name<CycleB>(),
                                                      Name<CycleB>() + " is still waiting for: " + Name<CycleA>()}));
#endif
}

TEST_F(DIInitialization, ServicesWhoseWaitEndsDuringTheStartAreNotLogged) {
    auto needs = std::make_shared<NeedsBoth>(journal, "needs");
    auto b = std::make_shared<ManualB>(journal, "b");
    context->Bind<NeedsBoth>(needs);
    auto a = std::make_shared<ManualA>();
    // ManualA is ready before it is bound, so just ManualB is left to wait for and the warning
    // names it alone.
    a->MarkInitialized();
    context->Bind<ManualA>(a);
    context->Bind<ManualB>(b);
    context->Initialize();
#ifndef NDEBUG
    EXPECT_EQ(log.warnings, std::vector<std::string>{Name<NeedsBoth>() + " is still waiting for: " + Name<ManualB>()});
#endif
    log.warnings.clear();
    b->Finish();
    EXPECT_EQ(needs->starts, 1);

    // Both dependencies are already finished in the first container, so the new service has
    // nothing to wait for and no warning may appear.
    auto other = std::make_shared<core::ContextBase>();
    global->RegisterContext(other);
    other->Bind<NeedsBoth>(std::make_shared<NeedsBoth>());
    other->Initialize();
    EXPECT_TRUE(log.warnings.empty());
}
