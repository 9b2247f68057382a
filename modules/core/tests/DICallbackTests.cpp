/*
 * Pins down when callbacks on the global context run: at the bind, after the object reports itself
 * initialized, or not at all once stopped. Each test registers a context with a freshly reset
 * process-wide global context, adds a callback, then binds objects and drives their start-up by
 * hand while counting calls. The later tests use the pieces for waiting directly, where a resolver
 * collects dependencies, is started, and reports each one and then the whole set. Reset,
 * registration and binding must keep that order, because the global context hears only from
 * contexts registered with it.
 */
#include <gtest/gtest.h>

#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/ContextDependency.hpp"
#include "modules/core/DI/DependencyResolver.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/DI/QInitializeDependency.hpp"
#include "modules/core/tests/DITestTypes.hpp"

using namespace di_test;
using base::TypeKey;

namespace {

class DICallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        // The global context belongs to the process, so a reset before and after each test keeps
        // contexts and waiting callbacks from reaching the next one. The pointer must be fetched
        // after the reset.
        core::detail::ResetProcessGlobalContext();
        global = core::detail::ProcessGlobalContext();
        global->RegisterContext(context);
    }
    void TearDown() override { core::detail::ResetProcessGlobalContext(); }

    std::shared_ptr<core::GlobalContext> global;
    std::shared_ptr<core::ContextBase> context = std::make_shared<core::ContextBase>();
};

// Answers a fixed object for every key, whatever it is.
class AnswerEverything : public core::IContext {
public:
    explicit AnswerEverything(base::ObjectPtr answer) : obj(std::move(answer)) {}
    // Lists no bound types even though its lookups succeed, so only a direct lookup can find its
    // object.
    std::vector<TypeKey> GetBoundTypes() override { return {}; }
    base::ObjectPtr GetInstanceOfType(const TypeKey&) override { return obj; }
    bool TryGetInstanceOfType(const TypeKey&, base::ObjectPtr& out) override {
        out = obj;
        return true;
    }
    base::ObjectPtr obj;
};

}  // namespace

TEST_F(DICallbacks, ACallbackForAReadyObjectRunsBeforeAddCallbackReturns) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<IService>()> make;
    };
    const Case cases[] = {
        {"plain object", [] { return std::make_shared<Plain>(); }},
        {"initialized service",
         [] {
             auto s = std::make_shared<Manual>();
             s->MarkInitialized();
             return s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<core::ContextBase>();
        // Both cases bind the same key, so each needs its own context, and that context is
        // unregistered at the end of the round. Otherwise the second lookup would find the first
        // case's object.
        global->RegisterContext(fresh);
        auto obj = c.make();
        fresh->Bind<IService>(obj);
        int calls = 0;
        // The trailing flag chooses the moment: false waits until the object is initialized, true
        // runs as soon as it is bound. Here nothing is left to wait for, so the local counter can
        // be checked right away.
        global->AddCallback<IService>(
            [&](std::shared_ptr<IService> got) {
                ++calls;
                EXPECT_EQ(got, obj);
            },
            false);
        EXPECT_EQ(calls, 1);
        global->UnregisterContext(fresh);
    }
}

TEST_F(DICallbacks, ACallbackWaitsForTheObjectToReportInitialized) {
    auto obj = std::make_shared<Manual>();
    int calls = 0;
    // The handle is dropped on purpose: the wait lives on without it.
    global->AddCallback<Manual>([&](std::shared_ptr<Manual> got) { calls += got == obj; }, false);
    context->Bind<Manual>(obj);
    EXPECT_EQ(calls, 0);
    // Initialize only begins the start-up of this object; Finish completes it. The count therefore
    // stays 0 through the bind and through Initialize, and becomes 1 at Finish.
    obj->Initialize();
    EXPECT_EQ(calls, 0);
    obj->Finish();
    EXPECT_EQ(calls, 1);
}

TEST_F(DICallbacks, OnlyBindCallsBackAtTheBind) {
    auto obj = std::make_shared<Manual>();
    int early = 0;
    global->AddCallback<Manual>([&](std::shared_ptr<Manual>) { ++early; }, true);
    context->Bind<Manual>(obj);
    EXPECT_EQ(early, 1);
    // The callback has already run although the object has not started, so code using the true
    // flag may receive an object that is not ready.
    EXPECT_FALSE(obj->IsInitialized());
}

TEST_F(DICallbacks, AStoppedCallbackNeverCallsBack) {
    auto obj = std::make_shared<Manual>();
    int calls = 0;
    // The two handles are stopped in different phases: the first while it still waits for a
    // binding, the second after the bind, while it waits for initialization.
    auto beforeBind = global->AddCallback<Manual>([&](std::shared_ptr<Manual>) { ++calls; }, false);
    auto beforeInit = global->AddCallback<Manual>([&](std::shared_ptr<Manual>) { ++calls; }, false);
    beforeBind->Stop();
    context->Bind<Manual>(obj);
    beforeInit->Stop();
    obj->Finish();
    EXPECT_EQ(calls, 0);

    // Stopping a finished callback does nothing.
    auto done = global->AddCallback<Manual>([&](std::shared_ptr<Manual>) { ++calls; }, false);
    // The object was already initialized, so this callback ran inside AddCallback and accounts for
    // the single call counted below.
    done->Stop();
    EXPECT_EQ(calls, 1);
}

TEST_F(DICallbacks, AWaitingCallbackCreatesALazyObjectAndWaitsForItsStart) {
    std::shared_ptr<Manual> made;
    std::shared_ptr<Manual> got;
    // The callback has to be waiting before the lazy bind. It is what makes BindLazy run the
    // factory at once, where the object would otherwise be made at its first lookup.
    global->AddCallback<Manual>([&](std::shared_ptr<Manual> m) { got = std::move(m); }, false);
    context->BindLazy<Manual>([&] { return made = std::make_shared<Manual>(); });
    ASSERT_NE(made, nullptr);
    // Creation alone does not release the callback; the new object must also finish its start-up.
    EXPECT_EQ(got, nullptr);
    made->Finish();
    EXPECT_EQ(got, made);
}

TEST_F(DICallbacks, ACallbackCanBindWhatAnotherWaitsFor) {
    auto plain = std::make_shared<Plain>();
    std::shared_ptr<Plain> got;
    global->AddCallback<Plain>([&](std::shared_ptr<Plain> p) { got = std::move(p); }, false);
    // This callback binds a second type from within the notification for the first. Binding must
    // therefore tolerate being entered again while it is still notifying.
    global->AddCallback<Manual>([&](std::shared_ptr<Manual>) { context->Bind<Plain>(plain); }, true);
    context->Bind<Manual>(std::make_shared<Manual>());
    EXPECT_EQ(got, plain);
}

TEST_F(DICallbacks, ATypedCallbackRefusesAnObjectOfAnotherType) {
    auto liar = std::make_shared<AnswerEverything>(std::make_shared<OtherPlain>());
    global->RegisterContext(liar);
    // With the ordinary context gone, the lookup for Plain can only reach the one that answers
    // with an OtherPlain. The mismatch surfaces from AddCallback itself because the object is
    // found at once.
    global->UnregisterContext(context);
    EXPECT_THROW(global->AddCallback<Plain>([](std::shared_ptr<Plain>) {}, false), base::InvalidCastException);
}

TEST_F(DICallbacks, ADelegateRunsOnceAllItsParametersAreReady) {
    struct Case {
        const char* name;
        bool manualFirst;
    };
    for (const Case& c : {Case{"service first", true}, Case{"plain first", false}}) {
        SCOPED_TRACE(c.name);
        // Each round starts with a new global context, so the objects bound in the first round
        // cannot satisfy the second. The member pointer has to be fetched again as well, since the
        // old one refers to the discarded context.
        core::detail::ResetProcessGlobalContext();
        global = core::detail::ProcessGlobalContext();
        auto fresh = std::make_shared<core::ContextBase>();
        global->RegisterContext(fresh);
        auto service = std::make_shared<Manual>();
        auto plain = std::make_shared<Plain>();
        int calls = 0;
        // The parameter types of the callable are the list of what to wait for. Plain counts as
        // ready once bound, while Manual must also finish its start-up, so neither binding order
        // runs it early.
        global->AddCallback(
            [&](std::shared_ptr<Manual> m, std::shared_ptr<Plain> p) {
                ++calls;
                EXPECT_EQ(m, service);
                EXPECT_EQ(p, plain);
            },
            false);
        if (c.manualFirst) {
            fresh->Bind<Manual>(service);
            fresh->Bind<Plain>(plain);
        } else {
            fresh->Bind<Plain>(plain);
            fresh->Bind<Manual>(service);
        }
        EXPECT_EQ(calls, 0);  // the service has not started yet
        service->Finish();
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(DICallbacks, DelegateFormsThatRunAtOnce) {
    int calls = 0;
    // Without parameters there is nothing to wait for, so the call happens inside AddCallback.
    global->AddCallback([&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);

    auto service = std::make_shared<Manual>();
    context->Bind<Manual>(service);
    // The service is bound but not initialized; that is enough with the true flag. The false form
    // below works only after MarkInitialized.
    global->AddCallback([&](std::shared_ptr<Manual>) { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    service->MarkInitialized();
    global->AddCallback([&](std::shared_ptr<Manual>) { ++calls; }, false);
    EXPECT_EQ(calls, 3);
}

TEST_F(DICallbacks, AStoppedDelegateNeverRuns) {
    int calls = 0;
    auto handle = global->AddCallback([&](std::shared_ptr<Plain>, std::shared_ptr<OtherPlain>) { ++calls; }, false);
    context->Bind<Plain>(std::make_shared<Plain>());
    // One of the two parameters has already arrived when the wait is stopped, so the second bind
    // must not complete a half-filled set.
    handle->Stop();
    context->Bind<OtherPlain>(std::make_shared<OtherPlain>());
    EXPECT_EQ(calls, 0);
}

TEST_F(DICallbacks, ObjectInitializedReachesTheGlobalContext) {
    std::vector<core::IQInitialize*> seen;
    global->ObjectInitialized.Add([&](core::IQInitialize& obj) { seen.push_back(&obj); });
    auto late = std::make_shared<Manual>();
    auto ready = std::make_shared<Instant>();
    context->Bind<Manual>(late);
    context->Bind<Instant>(ready);
    context->Initialize();
    late->Finish();
    // The order follows when each object reports, not when it was bound: late is bound first but
    // finishes last.
    EXPECT_EQ(seen, (std::vector<core::IQInitialize*>{ready.get(), late.get()}));
}

TEST_F(DICallbacks, WaitingPrimitivesRefuseMissingArguments) {
    // A call that is accepted is recorded with ADD_FAILURE, which lets the remaining calls still
    // be checked; the parameter name shows which argument was refused.
    auto expectNull = [](auto&& call, const char* param) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), param); }
    };
    expectNull([&] { core::ContextDependency(global, TypeKey{}, false); }, "type");
    expectNull([&] { core::ContextDependency(nullptr, TypeKey::Of<Plain>(), false); }, "context");
    expectNull([&] { core::QInitializeDependency(nullptr); }, "dependency");
    expectNull([&] { core::QInitializeDependency(std::make_shared<Manual>(), TypeKey{}); }, "type");
    expectNull([&] { core::DependencyResolver::OfDependencyAttributes(global, nullptr, nullptr, {TypeKey{}}); },
               "type");

    try {
        // The type test runs in the constructor, before any waiting: a Manual is not an Instant,
        // even though an Instant may be bound as a Manual.
        core::QInitializeDependency(std::make_shared<Manual>(), TypeKey::Of<Instant>());
        FAIL() << "accepted";
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), Name<Manual>() + " is not an instance of type: " + Name<Instant>());
    }
    try {
        core::DependencyResolver resolver([] {});
        // A null dependency raises the container's own exception type here, not an argument
        // exception.
        resolver.AddDependency(nullptr);
        FAIL() << "accepted";
    } catch (const core::QDependencyException& e) { EXPECT_EQ(e.Message(), "dependency is null"); }
}

TEST_F(DICallbacks, AResolverReportsEachDependencyAndThenAll) {
    auto a = std::make_shared<Manual>();
    auto b = std::make_shared<Manual>();
    std::vector<base::ObjectPtr> one;
    int all = 0;
    auto resolver =
        std::make_shared<core::DependencyResolver>([&] { ++all; }, [&](const base::ObjectPtr& d) { one.push_back(d); });
    // The two dependencies end differently: the first when its object is initialized, the second
    // when the type is bound, as its flag is false but Plain needs no start-up.
    resolver->AddDependency(std::make_shared<core::QInitializeDependency>(a))
        .AddDependency(std::make_shared<core::ContextDependency>(TypeKey::Of<Plain>(), false));
    resolver->Start();
    auto plain = std::make_shared<Plain>();
    context->Bind<Plain>(plain);
    // Completion order decides the reports: plain comes first although it was added second. The
    // overall callback waits for a and runs once.
    EXPECT_EQ(one, std::vector<base::ObjectPtr>{plain});
    a->Finish();
    EXPECT_EQ(one, (std::vector<base::ObjectPtr>{plain, a}));
    EXPECT_EQ(all, 1);

    // A stopped resolver completes nothing.
    auto stopped = std::make_shared<core::DependencyResolver>([&] { ++all; });
    stopped->AddDependency(std::make_shared<core::QInitializeDependency>(b, TypeKey::Of<IService>()));
    stopped->Start();
    // Stopping after the start and before Finish drops the pending wait, so the total stays at 1.
    stopped->Stop();
    b->Finish();
    EXPECT_EQ(all, 1);

    // An empty one completes at its start.
    std::make_shared<core::DependencyResolver>([&] { ++all; })->Start();
    EXPECT_EQ(all, 2);
}
