/*
 * Drives the static calls of core::ProjectContext through the fixture, whose "ProjectContext"
 * template counts how often it is made and how often its container is filled. Tests that need
 * project bindings put them in `fill` first, because the call that creates the context also runs
 * `fill`. Later lookups are answered by that one context or by containers registered beside it.
 * The cases cover creation on first use, scene loads, duplicates, registration errors and services
 * that wait for a dependency.
 */
#include <gtest/gtest.h>

#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/tests/ContextTestTypes.hpp"

using namespace context_test;
using base::TypeKey;
using di_test::Manual;
using di_test::NeedsPlain;
using di_test::Plain;

namespace {

class ProjectContexts : public ContextTest {};

}  // namespace

TEST_F(ProjectContexts, OnlySomeFirstCallsCreateTheProjectContext) {
    struct Case {
        const char* name;
        std::function<void()> call;
        bool creates;
    };
    const Case cases[] = {
        {"GetInstance", [] { core::ProjectContext::GetInstance<Plain>(); }, true},
        {"AddCallback", [] { core::ProjectContext::AddCallback<Plain>([](std::shared_ptr<Plain>) {}, false); }, true},
        {"RegisterContext", [] { core::ProjectContext::RegisterContext(std::make_shared<core::ContextBase>()); }, true},
        {"InitializeStatic", [] { core::ProjectContext::InitializeStatic(); }, true},
        {"TryGetInstance",
         [] {
             std::shared_ptr<Plain> plain;
             EXPECT_FALSE(core::ProjectContext::TryGetInstance(plain));
         },
         false},
        {"delegate AddCallback", [] { core::ProjectContext::AddCallback([](std::shared_ptr<Plain>) {}, false); },
         false},
        {"IsProjectContext", [] { EXPECT_FALSE(core::ProjectContext::IsProjectContext()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A context left by the previous row would hide whether this call creates one, so the
        // engine, the registered containers and both counters start over for every row.
        Fresh();
        c.call();
        EXPECT_EQ(templatesMade, c.creates ? 1 : 0);
        EXPECT_EQ(TestProjectContext::filled, c.creates ? 1 : 0);
        // Safe to ask after the call under test: the last row shows that IsProjectContext creates
        // nothing itself.
        EXPECT_EQ(core::ProjectContext::IsProjectContext(), c.creates);
        EXPECT_EQ(engine::FindObjectOfType<core::ProjectContext>() != nullptr, c.creates);
    }
}

TEST_F(ProjectContexts, TheProjectContextAnswersAndOutlivesSceneLoads) {
    auto plain = std::make_shared<Plain>();
    // Captures a local by reference, so it may run only while the test body does; the fixture
    // clears `fill` on tear-down.
    TestProjectContext::fill = [&](TestProjectContext& context) { context.Bind<Plain>(plain); };
    EXPECT_EQ(core::ProjectContext::GetInstance<Plain>(), plain);
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), nullptr);
    std::shared_ptr<Plain> found;
    EXPECT_TRUE(core::ProjectContext::TryGetInstance(found));
    EXPECT_EQ(found, plain);

    engine::SceneManager::Register("Menu", [] {});
    engine::SceneManager::LoadScene("Menu");
    Step();
    auto* context = engine::FindObjectOfType<core::ProjectContext>();
    ASSERT_NE(context, nullptr);
    // The object reports this scene and not "Menu", so replacing the loaded scene leaves it alive.
    EXPECT_EQ(context->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(core::ProjectContext::GetInstance<Plain>(), plain);
    EXPECT_EQ(templatesMade, 1);
}

TEST_F(ProjectContexts, WithoutTheTemplateNothingIsRegistered) {
    // A plain engine reset is used because Fresh() would register the template again.
    engine::Engine::Reset();  // forgets the template
    try {
        core::ProjectContext::GetInstance<Plain>();
        FAIL() << "no error";
    } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), "template not found: ProjectContext"); }
    EXPECT_FALSE(core::ProjectContext::IsProjectContext());
    // A failed start must leave no container behind: the count stays 0, so a later attempt would
    // not meet a half-registered context.
    EXPECT_EQ(std::dynamic_pointer_cast<core::GlobalContext>(core::ProjectContext::GetGlobalContext())->ContextCount(),
              0u);
}

TEST_F(ProjectContexts, AProjectContextInTheSceneIsUsedInsteadOfTheTemplate) {
    auto* object = engine::GameObject::Create("Bootstrap");
    auto* context = object->AddComponent<TestProjectContext>();
    // No Step() comes first: adding the component to an active object already fills and registers
    // its container, which is why the lookup below finds a context and makes no template.
    EXPECT_TRUE(context->IsInitialized());
    EXPECT_TRUE(core::ProjectContext::IsContextRegistered(context->InternalContext));
    core::ProjectContext::GetInstance<Plain>();
    EXPECT_EQ(templatesMade, 0);
    EXPECT_EQ(TestProjectContext::filled, 1);
}

TEST_F(ProjectContexts, ASecondProjectContextDestroysItselfUnfilled) {
    TestProjectContext::fill = [](TestProjectContext& context) { context.Bind<Plain>(std::make_shared<Plain>()); };
    core::ProjectContext::InitializeStatic();
    auto* first = engine::FindObjectOfType<core::ProjectContext>();

    // The bootstrap template made again, as a scene would.
    engine::Ref<engine::GameObject> second = engine::Resources::Instantiate("ProjectContext");
    // Take and use this raw pointer before Step(), since the frame destroys the component together
    // with its object.
    auto* copy = second->GetComponent<TestProjectContext>();
    EXPECT_FALSE(copy->IsInitialized());
    EXPECT_EQ(TestProjectContext::filled, 1);
    Step();
    // The Ref turns false once its object is destroyed, so it can still be tested here where
    // `copy` could not be used.
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::FindObjectsOfType<core::ProjectContext>(), std::vector<core::ProjectContext*>{first});
    // The message operand is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ProjectContexts, LookupsFromTheSetUpDoNotStartASecondProjectContext) {
    auto plain = std::make_shared<Plain>();
    std::shared_ptr<Plain> seen;
    TestProjectContext::fill = [&](TestProjectContext& context) {
        context.Bind<Plain>(plain);
        // Looks up from inside InitContainer, before InitializeStatic has returned. The binding
        // made one line earlier is already visible, and the running set-up counts as the project
        // context, so the nested call does not make the template again.
        seen = core::ProjectContext::GetInstance<Plain>();
    };
    core::ProjectContext::InitializeStatic();
    EXPECT_EQ(seen, plain);
    EXPECT_EQ(templatesMade, 1);
    EXPECT_EQ(TestProjectContext::filled, 1);
}

TEST_F(ProjectContexts, RegistrationErrors) {
    auto container = std::make_shared<core::ContextBase>();
    // Being the first call, this also creates the project context; the container is registered in
    // addition to that context's own.
    core::ProjectContext::RegisterContext(container);
    try {
        core::ProjectContext::RegisterContext(container);
        FAIL() << "registered twice";
    } catch (const core::QMultipleContextException& e) { EXPECT_EQ(e.Message(), "ContextBase"); }
    try {
        core::ProjectContext::RegisterContext(nullptr);
        FAIL() << "null registered";
    } catch (const base::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "context"); }
    // The rejected second registration did not add another entry: one removal is enough, and the
    // next one returns false.
    EXPECT_TRUE(core::ProjectContext::UnregisterContext(container));
    EXPECT_FALSE(core::ProjectContext::IsContextRegistered(container));
    EXPECT_FALSE(core::ProjectContext::UnregisterContext(container));
}

TEST_F(ProjectContexts, TryGetInstanceRefusesAnObjectOfAnotherType) {
    // A context of another kind may answer anything for a key.
    class AnswerEverything : public core::IContext {
    public:
        std::vector<TypeKey> GetBoundTypes() override { return {}; }
        base::ObjectPtr GetInstanceOfType(const TypeKey&) override { return obj; }
        // Claims success for every key, so the caller has to check the type of the object it is
        // handed.
        bool TryGetInstanceOfType(const TypeKey&, base::ObjectPtr& out) override {
            out = obj;
            return true;
        }
        base::ObjectPtr obj = std::make_shared<di_test::OtherPlain>();
    };
    core::ProjectContext::RegisterContext(std::make_shared<AnswerEverything>());
    std::shared_ptr<Plain> plain;
    EXPECT_THROW((void)core::ProjectContext::TryGetInstance(plain), base::InvalidCastException);
    std::shared_ptr<di_test::IService> service;
    // The same object is accepted when asked for as IService, so the refusal depends on the
    // object's real type and not on the context that supplied it.
    EXPECT_TRUE(core::ProjectContext::TryGetInstance(service));
    // GetInstance<T> gives null instead.
    EXPECT_EQ(core::ProjectContext::GetInstance<Plain>(), nullptr);
}

TEST_F(ProjectContexts, AProjectServiceStartsWhenItsDependencyIsBound) {
    auto needs = std::make_shared<NeedsPlain>();
    TestProjectContext::fill = [&](TestProjectContext& context) { context.Bind<NeedsPlain>(needs); };
    int called = 0;
    // This call creates the project context and so runs `fill`, binding NeedsPlain. With no Plain
    // bound anywhere, both the service's start and the callback are held back.
    core::ProjectContext::AddCallback<NeedsPlain>([&](std::shared_ptr<NeedsPlain>) { ++called; }, false);
    EXPECT_EQ(needs->starts, 0);
    EXPECT_EQ(called, 0);

    auto container = std::make_shared<core::ContextBase>();
    core::ProjectContext::RegisterContext(container);
    // The dependency may come from a different container than the service: binding Plain here
    // starts the service and fires the callback before Bind returns, each once.
    container->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_EQ(needs->starts, 1);
    EXPECT_EQ(called, 1);
}
