/*
 * Covers how a context stores and hands out objects: direct, lazy and constructor bindings, plus
 * lookups through the global context. A binding is made under a type key, announced through the
 * TypeBound event and then found by lookup, and the tests compare all three views. Constructor
 * bindings take their arguments from contexts registered with the process-wide global context and
 * wait there for the missing ones, so registration comes before they can complete. The fixture
 * resets that global context around each test and leaves registering its own context to the tests
 * that need it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "modules/core/DI/ConstructorContextBinding.hpp"
#include "modules/core/DI/ContextBase.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/tests/DITestTypes.hpp"

using namespace di_test;
using base::TypeKey;

namespace {

class DIContainer : public ::testing::Test {
protected:
    void SetUp() override { core::detail::ResetProcessGlobalContext(); }
    void TearDown() override { core::detail::ResetProcessGlobalContext(); }

    std::shared_ptr<core::ContextBase> context = std::make_shared<core::ContextBase>();
    std::vector<TypeKey> bound;
    // Only bindings made after this call are recorded, so tests place it after the set-up they
    // want left out of the comparison.
    void RecordTypeBound() {
        context->TypeBound.Add([this](const TypeKey& key) { bound.push_back(key); });
    }
};

// Constructed by constructor bindings.
class Engine : public virtual base::Object {
public:
    using Constructors = base::TypeList<base::Ctor<Plain, IOther>>;
    // The parameters must agree in type and order with the Ctor entry in the Constructors list.
    // That list is what constructor bindings search, as C++ cannot enumerate constructors.
    Engine(std::shared_ptr<Plain> plainPart, std::shared_ptr<IOther> otherPart)
        : plain(std::move(plainPart)), other(std::move(otherPart)) {}
    std::shared_ptr<Plain> plain;
    std::shared_ptr<IOther> other;
};
// Inherits the Constructors list along with the constructors, so it can be built from the same two
// arguments while also being bindable as IService.
class EngineService : public Engine, public IService {
public:
    using Engine::Engine;
};
// It has a public constructor but declares no Constructors list, so a binding reports it as having
// none.
class NoConstructors : public base::Object {
public:
    explicit NoConstructors(int) {}
};
class TwoConstructors : public base::Object {
public:
    using Constructors = base::TypeList<base::Ctor<>, base::Ctor<Plain>>;
    TwoConstructors() = default;
    explicit TwoConstructors(std::shared_ptr<Plain> plainPart) : plain(std::move(plainPart)) {}
    // Tells which constructor ran: null after the parameterless one, set after the other.
    std::shared_ptr<Plain> plain;
};

}  // namespace

TEST_F(DIContainer, BindingAKeyTwiceFailsAndKeepsTheFirst) {
    auto first = std::make_shared<Plain>();
    context->Bind<IService>(first);
    // The try form is used in place of EXPECT_THROW so that the message, here the name of the key,
    // can be compared too.
    try {
        context->Bind<IService>(std::make_shared<OtherPlain>());
        FAIL() << "second bind accepted";
    } catch (const core::QMultipleInstanceException& e) { EXPECT_EQ(e.Message(), Name<IService>()); }
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<IService>()), first);
    EXPECT_EQ(context->GetBoundTypes(), std::vector<TypeKey>{TypeKey::Of<IService>()});
}

TEST_F(DIContainer, AnObjectUnderSeveralKeysStartsAndUnloadsOnce) {
    auto journal = std::make_shared<Journal>();
    auto obj = std::make_shared<Instant>(journal, "x");
    RecordTypeBound();
    // Binds under the interface first and then under the object's own class, which gives two
    // events from one call. The third key comes from the next line.
    context->BindWithImplementation<IService>(obj);
    context->Bind<IOther>(obj);
    EXPECT_EQ(bound, (std::vector<TypeKey>{TypeKey::Of<IService>(), TypeKey::Of<Instant>(), TypeKey::Of<IOther>()}));

    context->Initialize();
    context->Unload();
    // Start and unload follow the object and not its keys: three keys still give one "x start" and
    // one "x unload".
    EXPECT_EQ(*journal, (Journal{"x start", "x unload"}));
}

TEST_F(DIContainer, BindWithImplementationUnderItsOwnClassBindsOnce) {
    RecordTypeBound();
    context->BindWithImplementation<Plain>(std::make_shared<Plain>());
    // Here the requested key and the object's own class are the same. A second bind of it would be
    // refused as a duplicate, so the call must notice this and bind once.
    EXPECT_EQ(bound, std::vector<TypeKey>{TypeKey::Of<Plain>()});
}

// The check runs against the object's actual class, so a key may name its class, a base or an
// interface. A Manual offered under the derived key Instant is refused.
TEST_F(DIContainer, BindByKeyTestsTheInstance) {
    struct Case {
        const char* name;
        TypeKey key;
        base::ObjectPtr obj;
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"own class", TypeKey::Of<Plain>(), std::make_shared<Plain>(), nullptr},
        {"interface", TypeKey::Of<IOther>(), std::make_shared<Plain>(), nullptr},
        {"base class", TypeKey::Of<Manual>(), std::make_shared<Instant>(), nullptr},
        {"unrelated", TypeKey::Of<IOther>(), std::make_shared<OtherPlain>(),
         "obj is not instance of type: di_test::IOther"},
        {"derived key", TypeKey::Of<Instant>(), std::make_shared<Manual>(),
         "obj is not instance of type: di_test::Instant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<core::ContextBase>();
        if (!c.message) {
            fresh->Bind(c.key, c.obj);
            EXPECT_EQ(fresh->GetInstanceOfType(c.key), c.obj);
            continue;
        }
        try {
            fresh->Bind(c.key, c.obj);
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), c.message); }
        // A refused bind must leave the key unbound, not half stored.
        EXPECT_EQ(fresh->GetInstanceOfType(c.key), nullptr);
    }
}

TEST_F(DIContainer, NullObjectsAndFactoriesAreRefused) {
    auto expectNull = [](auto&& call, const char* param) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), param); }
    };
    expectNull([&] { context->Bind(TypeKey::Of<Plain>(), base::ObjectPtr{}); }, "obj");
    expectNull([&] { context->Bind<Plain>(std::shared_ptr<Plain>{}); }, "obj");
    expectNull([&] { context->BindLazy<Plain>(std::function<std::shared_ptr<Plain>()>{}); }, "getInstance");
    // The refusals happen before anything is recorded, so the context stays empty after all three.
    EXPECT_TRUE(context->GetBoundTypes().empty());
}

TEST_F(DIContainer, LazyBindingsAgainstInstanceBindings) {
    // A lazy binding may not follow an instance binding, nor another lazy binding...
    context->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_THROW(context->BindLazy<Plain>(), core::QMultipleInstanceException);
    context->BindLazy<OtherPlain>();
    EXPECT_THROW(context->BindLazy<OtherPlain>(), core::QMultipleInstanceException);

    // ...but an instance may follow a lazy binding, and then answers every lookup.
    int made = 0;
    context->BindLazy<IService>([&] {
        ++made;
        return std::make_shared<OtherPlain>();
    });
    auto instance = std::make_shared<Plain>();
    context->Bind<IService>(instance);
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<IService>()), instance);
    // The instance bound later hides the lazy binding, so its factory is not run by the lookup.
    EXPECT_EQ(made, 0);
}

TEST_F(DIContainer, ALazyFactoryThatGivesNothingIsAskedAgain) {
    int calls = 0;
    std::shared_ptr<Plain> next;
    // The captured variable lets the test change what the factory returns between lookups.
    context->BindLazy<Plain>([&] {
        ++calls;
        return next;
    });
    base::ObjectPtr obj;
    // The first lookup gets null from the factory and reports failure without storing that answer.
    EXPECT_FALSE(context->TryGetInstanceOfType(TypeKey::Of<Plain>(), obj));
    EXPECT_EQ(obj, nullptr);
    next = std::make_shared<Plain>();
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<Plain>()), next);
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<Plain>()), next);
    // The calls add up as one that gave null and one that made the object. The third lookup finds
    // the stored object and leaves the count at 2.
    EXPECT_EQ(calls, 2);
}

TEST_F(DIContainer, ACreatedLazyObjectIsBoundQuietlyAndListedTwice) {
    context->Bind<IOther>(std::make_shared<Plain>());
    context->BindLazy<Plain>();
    RecordTypeBound();
    auto obj = context->GetInstanceOfType(TypeKey::Of<Plain>());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(TypeKey::OfObject(*obj), TypeKey::Of<Plain>());
    // Creating the object on demand raises no TypeBound event, so listeners learn nothing from a
    // lookup.
    EXPECT_TRUE(bound.empty());
    // Plain appears once for its lazy binding, which remains, and once for the object now made
    // from it. Code that walks this list must expect duplicates.
    EXPECT_EQ(context->GetBoundTypes(),
              (std::vector<TypeKey>{TypeKey::Of<IOther>(), TypeKey::Of<Plain>(), TypeKey::Of<Plain>()}));
}

TEST_F(DIContainer, ALazyObjectMadeAfterInitializeStartsDuringTheLookup) {
    auto journal = std::make_shared<Journal>();
    context->BindLazy<Manual>([&] { return std::make_shared<Manual>(journal, "lazy"); });
    context->Initialize();
    // Initialize does not create lazy objects, so nothing has started yet.
    EXPECT_TRUE(journal->empty());
    // The context is already initialized, so the new object is started before the lookup returns
    // it. From then on it is unloaded with the rest.
    auto obj = context->GetInstanceOfType(TypeKey::Of<Manual>());
    EXPECT_EQ(*journal, Journal{"lazy start"});
    context->Unload();
    EXPECT_EQ(*journal, (Journal{"lazy start", "lazy unload"}));
}

TEST_F(DIContainer, AnUnloadedContainerIgnoresBindsAndAnswersNothing) {
    auto obj = std::make_shared<Plain>();
    context->Bind<Plain>(obj);
    context->BindLazy<OtherPlain>();
    context->Initialize();
    context->Unload();
    ASSERT_TRUE(context->IsUnloaded());

    RecordTypeBound();
    // Binding after the unload is silently ignored. The null object on the next line does not
    // throw either, so the unloaded state is tested before the arguments.
    context->Bind<IService>(std::make_shared<OtherPlain>());
    context->Bind<IService>(std::shared_ptr<IService>{});  // not even refused
    EXPECT_TRUE(bound.empty());
    // Starts as a non-null pointer to show that a failed lookup clears the output and does not
    // leave the caller's old value in place.
    base::ObjectPtr found = obj;
    EXPECT_FALSE(context->TryGetInstanceOfType(TypeKey::Of<Plain>(), found));
    EXPECT_EQ(found, nullptr);
    // The lazy binding was not used before the unload, and its object is not created now either.
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<OtherPlain>()), nullptr);
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<IService>()), nullptr);
}

TEST_F(DIContainer, AConstructorBindingWithItsArgumentsBoundConstructsAtOnce) {
    auto plain = std::make_shared<Plain>();
    context->Bind<Plain>(plain);
    // One object fills both constructor parameters, since a Plain is also an IOther.
    context->Bind<IOther>(plain);
    // Arguments are looked up through the global context, so the context holding them must be
    // registered before the binding is made.
    core::detail::ProcessGlobalContext()->RegisterContext(context);
    RecordTypeBound();

    // An empty list means "use the only constructor there is", whatever it takes. It does not mean
    // "no arguments"; std::nullopt asks for that.
    auto binding = context->Bind<EngineService>(std::vector<TypeKey>{});
    auto made = base::ObjectCast<EngineService>(context->GetInstanceOfType(TypeKey::Of<EngineService>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->plain, plain);
    EXPECT_EQ(made->other, plain);

    // Later keys bind at once, each tested against the object.
    binding->As<IService>().As<Engine>();
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<IService>()), made);
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<Engine>()), made);
    try {
        // The object already exists, so a key that does not fit fails right here. The event list
        // below shows that the failed key was not announced.
        binding->As<Plain>();
        FAIL() << "accepted";
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), Name<EngineService>() + " is not instanceOfType " + Name<Plain>());
    }
    EXPECT_EQ(bound,
              (std::vector<TypeKey>{TypeKey::Of<EngineService>(), TypeKey::Of<IService>(), TypeKey::Of<Engine>()}));
}

TEST_F(DIContainer, AConstructorBindingWaitsForItsArgumentsInAnyRegisteredContext) {
    auto global = core::detail::ProcessGlobalContext();
    auto other = std::make_shared<core::ContextBase>();
    global->RegisterContext(context);
    global->RegisterContext(other);
    RecordTypeBound();

    auto binding = context->Bind<EngineService>(std::vector<TypeKey>{});
    // Nothing has been constructed yet, so this key is only remembered and is tested against the
    // object later.
    binding->As<IService>();
    auto plain = std::make_shared<Plain>();
    other->Bind<Plain>(plain);
    // One of the two arguments has arrived, which is not enough to construct.
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<EngineService>()), nullptr);
    // Arguments wait for a binding only, not for a start-up.
    other->Bind<IOther>(plain);

    auto made = base::ObjectCast<EngineService>(context->GetInstanceOfType(TypeKey::Of<EngineService>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->other, plain);
    // Keys given before the construction are bound first, the constructed class last.
    EXPECT_EQ(bound, (std::vector<TypeKey>{TypeKey::Of<IService>(), TypeKey::Of<EngineService>()}));
    // The arguments came from the other context, but the result belongs to the context on which
    // Bind was called.
    EXPECT_EQ(other->GetInstanceOfType(TypeKey::Of<EngineService>()), nullptr);
}

TEST_F(DIContainer, AConstructorBindingWithAWrongKeyFailsWhenItConstructs) {
    core::detail::ProcessGlobalContext()->RegisterContext(context);
    auto binding = context->Bind<TwoConstructors>(std::vector<TypeKey>{TypeKey::Of<Plain>()});
    // Accepted for now although TwoConstructors is not an IService, because there is no object to
    // test yet.
    binding->As<IService>();
    try {
        // This bind supplies the last argument, so construction runs inside it and the key error
        // comes out here, at a call that has nothing to do with the wrong key.
        context->Bind<Plain>(std::make_shared<Plain>());
        FAIL() << "accepted";
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), Name<TwoConstructors>() + " is not instanceOfType " + Name<IService>());
    }
    // The remembered keys are bound before the class itself, so a failure on one of them leaves
    // the constructed object unbound altogether.
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<TwoConstructors>()), nullptr);
}

TEST_F(DIContainer, ConstructorChoice) {
    auto plain = std::make_shared<Plain>();
    context->Bind<Plain>(plain);
    core::detail::ProcessGlobalContext()->RegisterContext(context);

    // No argument list: the parameterless constructor, even beside others.
    context->Bind<TwoConstructors>(std::nullopt);
    auto made = base::ObjectCast<TwoConstructors>(context->GetInstanceOfType(TypeKey::Of<TwoConstructors>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->plain, nullptr);

    // An argument list picks the constructor that takes it.
    auto other = std::make_shared<core::ContextBase>();
    // This context is not registered and holds no Plain. The argument is still found, because the
    // search goes through the global context and not through the context being bound to.
    other->Bind<TwoConstructors>(std::vector<TypeKey>{TypeKey::Of<Plain>()});
    made = base::ObjectCast<TwoConstructors>(other->GetInstanceOfType(TypeKey::Of<TwoConstructors>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->plain, plain);
}

TEST_F(DIContainer, ConstructorBindingsWithoutAUsableConstructorFail) {
    struct Case {
        const char* name;
        TypeKey type;
        // Three forms are told apart: std::nullopt asks for the parameterless constructor, an
        // empty list for the single declared one, and a filled list for an exact match of types
        // and count.
        std::optional<std::vector<TypeKey>> args;
        std::string message;
    };
    const Case cases[] = {
        {"none", TypeKey::Of<NoConstructors>(), std::vector<TypeKey>{},
         Name<NoConstructors>() + " has no public constructors"},
        {"interface", TypeKey::Of<core::IStoppable>(), std::vector<TypeKey>{},
         "core::IStoppable has no public constructors"},
        {"several", TypeKey::Of<TwoConstructors>(), std::vector<TypeKey>{},
         Name<TwoConstructors>() + " has multiple public constructors"},
        {"no parameterless", TypeKey::Of<Engine>(), std::nullopt,
         Name<Engine>() + " has no public constructor taking ()"},
        {"wrong count", TypeKey::Of<Engine>(), std::vector<TypeKey>{TypeKey::Of<Plain>()},
         Name<Engine>() + " has no public constructor taking (" + Name<Plain>() + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            context->Bind(c.type, c.args);
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), c.message); }
    }
    // The choice of constructor is checked as soon as Bind is called, so a failed binding leaves
    // no key and nothing waiting.
    EXPECT_TRUE(context->GetBoundTypes().empty());
}

TEST_F(DIContainer, StoppingOrUnloadingCancelsAWaitingConstructorBinding) {
    auto global = core::detail::ProcessGlobalContext();
    auto other = std::make_shared<core::ContextBase>();
    global->RegisterContext(context);
    global->RegisterContext(other);
    auto stopped = std::make_shared<core::ContextBase>();
    global->RegisterContext(stopped);

    auto binding = stopped->Bind<TwoConstructors>(std::vector<TypeKey>{TypeKey::Of<Plain>()});
    // Stop is reached by casting the returned binding to the stoppable interface.
    std::dynamic_pointer_cast<core::IStoppable>(binding)->Stop();
    context->Bind<TwoConstructors>(std::vector<TypeKey>{TypeKey::Of<Plain>()});
    context->Initialize();
    // Unloading gives the second way to end a wait: this binding is not stopped by hand but goes
    // with its context.
    context->Unload();

    // Supplies the argument both bindings were waiting for. Either one, had it survived, would
    // construct its object during this call.
    other->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(global->GetInstanceOfType(TypeKey::Of<TwoConstructors>()), nullptr);
    EXPECT_TRUE(stopped->GetBoundTypes().empty());
}

TEST_F(DIContainer, GlobalLookupsAskTheContextsInRegistrationOrder) {
    auto global = core::detail::ProcessGlobalContext();
    base::ObjectPtr obj = std::make_shared<Plain>();
    // No context is registered yet, so the lookup fails and must also clear the non-null pointer
    // passed in.
    EXPECT_FALSE(global->TryGetInstanceOfType(TypeKey::Of<Plain>(), obj));
    EXPECT_EQ(obj, nullptr);

    auto second = std::make_shared<core::ContextBase>();
    auto first = std::make_shared<Plain>();
    auto later = std::make_shared<Plain>();
    context->Bind<Plain>(first);
    second->Bind<Plain>(later);
    second->Bind<IOther>(later);
    global->RegisterContext(context);
    global->RegisterContext(second);
    // Both contexts hold a Plain; the one registered first answers. IOther exists only in the
    // second, so that lookup moves on to it.
    EXPECT_EQ(global->GetInstanceOfType(TypeKey::Of<Plain>()), first);
    EXPECT_EQ(global->GetInstanceOfType(TypeKey::Of<IOther>()), later);
    // The lists are joined in registration order and duplicates are kept, so Plain is listed once
    // per context.
    EXPECT_EQ(global->GetBoundTypes(),
              (std::vector<TypeKey>{TypeKey::Of<Plain>(), TypeKey::Of<Plain>(), TypeKey::Of<IOther>()}));

    EXPECT_TRUE(global->UnregisterContext(context));
    // Unregistering a context that is no longer registered returns false and does not throw, while
    // a null context does throw.
    EXPECT_FALSE(global->UnregisterContext(context));
    EXPECT_FALSE(global->IsContextRegistered(context));
    EXPECT_EQ(global->ContextCount(), 1u);
    EXPECT_EQ(global->GetInstanceOfType(TypeKey::Of<Plain>()), later);
    // An unregistered context's bindings no longer reach the global context's waiters.
    bool raised = false;
    global->TypeBound.Add([&](const TypeKey&) { raised = true; });
    context->Bind<IService>(first);
    EXPECT_FALSE(raised);
}

TEST_F(DIContainer, AContextThatOutlivesAGlobalContextNoLongerForwardsToIt) {
    // The handler counts are taken first, so the test holds whatever listeners the context already
    // has.
    const std::size_t typeBound = context->TypeBound.Count();
    const std::size_t initialized = context->ObjectInitialized.Count();
    auto global = std::make_shared<core::GlobalContext>(context);
    ASSERT_EQ(context->TypeBound.Count(), typeBound + 1);
    // Drops the only owner, which destroys the global context while the registered one lives on.
    // Its handlers must be removed in that step, or the bind below would call into a destroyed
    // object.
    global.reset();
    EXPECT_EQ(context->TypeBound.Count(), typeBound);
    EXPECT_EQ(context->ObjectInitialized.Count(), initialized);
    context->Bind<Plain>(std::make_shared<Plain>());  // must reach no destroyed global context
}

TEST_F(DIContainer, RegistrationErrors) {
    auto global = core::detail::ProcessGlobalContext();
    global->RegisterContext(context);
    try {
        global->RegisterContext(context);
        FAIL() << "accepted";
    } catch (const core::QMultipleContextException& e) { EXPECT_EQ(e.Message(), "ContextBase"); }
    EXPECT_EQ(global->ContextCount(), 1u);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one initializer list.
    for (auto call : {+[](core::GlobalContext& g) { g.RegisterContext(nullptr); },
                      +[](core::GlobalContext& g) { g.UnregisterContext(nullptr); }}) {
        try {
            call(*global);
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "context"); }
    }
}

TEST_F(DIContainer, RegisteringAFilledContextReleasesTheWaitersOfTheGlobalContext) {
    auto global = core::detail::ProcessGlobalContext();
    auto obj = std::make_shared<Plain>();
    context->Bind<Plain>(obj);
    context->BindLazy<OtherPlain>();
    std::shared_ptr<Plain> gotPlain;
    std::shared_ptr<OtherPlain> gotLazy;
    // Both callbacks are added while the global context knows no contexts, so they can only wait,
    // even though the bindings already exist.
    global->AddCallback<Plain>([&](std::shared_ptr<Plain> p) { gotPlain = std::move(p); }, false);
    global->AddCallback<OtherPlain>([&](std::shared_ptr<OtherPlain> p) { gotLazy = std::move(p); }, false);
    EXPECT_EQ(gotPlain, nullptr);

    // Registering looks at bindings made earlier as well as later ones. The lazy type counts too:
    // its object is created here because a callback waits for it.
    global->RegisterContext(context);
    EXPECT_EQ(gotPlain, obj);
    ASSERT_NE(gotLazy, nullptr);
    // The object handed to the callback is the one the context keeps, so the factory result is not
    // made twice.
    EXPECT_EQ(context->GetInstanceOfType(TypeKey::Of<OtherPlain>()), gotLazy);
}

TEST_F(DIContainer, AnInstanceBindingBindsItsClassAndTheKeysAskedFor) {
    auto obj = std::make_shared<Plain>();
    // Constructing the binding already binds the object under its own class, which is why Plain
    // heads the list before either As call.
    core::ContextBinding binding(context, obj);
    binding.As<IService>().As(TypeKey::Of<IOther>());
    EXPECT_EQ(context->GetBoundTypes(),
              (std::vector<TypeKey>{TypeKey::Of<Plain>(), TypeKey::Of<IService>(), TypeKey::Of<IOther>()}));
    try {
        // The object exists from the start, so a key that does not fit is refused at once, with
        // the same message as for a constructor binding.
        binding.As<OtherPlain>();
        FAIL() << "accepted";
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), Name<Plain>() + " is not instanceOfType " + Name<OtherPlain>());
    }
    EXPECT_THROW(core::ContextBinding(context, nullptr), base::ArgumentNullException);
}
