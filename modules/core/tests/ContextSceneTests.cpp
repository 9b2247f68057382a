/*
 * Follows scene and asset contexts through their life: set-up, lookup through the project context,
 * and unloading when the scene is replaced. Most tests register a scene with a `fill`, load it and
 * run one frame with Step() before looking at the result. The others add a context to an inactive
 * object or start an asset directly, to control when set-up happens. The shared journal records
 * the order of fills, starts and unloads, while the project context stays in place between scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/tests/ContextTestTypes.hpp"

using namespace context_test;
using base::TypeKey;
using di_test::Manual;
using di_test::NeedsPlain;
using di_test::Plain;

namespace {

class SceneContexts : public ContextTest {
protected:
    std::shared_ptr<core::GlobalContext> Global() {
        return std::dynamic_pointer_cast<core::GlobalContext>(core::ProjectContext::GetGlobalContext());
    }
    // Gives null when no scene context is alive; a pointer from here must not be kept across a
    // scene load.
    static TestSceneContext* Current() { return engine::FindObjectOfType<TestSceneContext>(); }
};

}  // namespace

TEST_F(SceneContexts, ASceneContextRegistersAfterTheProjectContextAndIsAnsweredSecond) {
    auto projectPlain = std::make_shared<Plain>();
    auto scenePlain = std::make_shared<Plain>();
    auto sceneOnly = std::make_shared<Manual>();
    TestProjectContext::fill = [&](TestProjectContext& context) { context.Bind<Plain>(projectPlain); };
    // The fixture assigns `fill` after adding the component, so these bindings depend on the
    // set-up running later than AddComponent.
    RegisterScene("Level", [&](TestSceneContext& context) {
        context.Bind<Plain>(scenePlain);
        context.Bind<Manual>(sceneOnly);
    });
    engine::SceneManager::LoadScene("Level");
    Step();
    ASSERT_NE(Current(), nullptr);
    // The test never touches the project context before this point, so loading a scene with a
    // scene context was enough to create it.
    EXPECT_EQ(templatesMade, 1);
    EXPECT_TRUE(Current()->IsInitialized());
    EXPECT_EQ(sceneOnly->starts, 1);
    // Both contexts bind Plain. A lookup through the project context gives the project's object
    // and reaches the scene only for Manual, which the project lacks; asking the scene context
    // directly gives the scene's own Plain.
    EXPECT_EQ(core::ProjectContext::GetInstance<Plain>(), projectPlain);
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), sceneOnly);
    EXPECT_EQ(Current()->GetInstanceOfType(TypeKey::Of<Plain>()), scenePlain);
}

TEST_F(SceneContexts, ASceneBindingReleasesAWaitingProjectServiceDuringTheSceneSetUp) {
    auto needs = std::make_shared<NeedsPlain>();
    TestProjectContext::fill = [&](TestProjectContext& context) { context.Bind<NeedsPlain>(needs); };
    core::ProjectContext::InitializeStatic();
    // Starts at -1 so that a set-up that never ran differs from one where the service had not
    // started, which would give 0.
    int startsRightAfterTheBind = -1;
    RegisterScene("Level", [&](TestSceneContext& context) {
        context.Bind<Plain>(std::make_shared<Plain>());
        // Read inside the set-up on purpose: the waiting service starts within Bind itself, not
        // when the scene context has finished.
        startsRightAfterTheBind = needs->starts;
    });
    engine::SceneManager::LoadScene("Level");
    Step();
    EXPECT_EQ(startsRightAfterTheBind, 1);
}

TEST_F(SceneContexts, DestroyingTheSceneUnloadsAndUnregistersItsContext) {
    auto projectService = std::make_shared<Manual>();
    auto sceneService = std::make_shared<di_test::ManualA>();
    TestProjectContext::fill = [&](TestProjectContext& context) { context.Bind<Manual>(projectService); };
    RegisterScene("Level", [&](TestSceneContext& context) { context.Bind<di_test::ManualA>(sceneService); });
    engine::SceneManager::Register("Menu", [] {});
    engine::SceneManager::LoadScene("Level");
    Step();
    // Keeps the container alive past its scene, so its state can be checked after Current() has
    // become null.
    auto container = Current()->InternalContext;
    EXPECT_EQ(core::ProjectContext::GetInstance<di_test::ManualA>(), sceneService);

    engine::SceneManager::LoadScene("Menu");
    Step();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(sceneService->unloads, 1);
    EXPECT_TRUE(container->IsUnloaded());
    EXPECT_FALSE(core::ProjectContext::IsContextRegistered(container));
    EXPECT_EQ(core::ProjectContext::GetInstance<di_test::ManualA>(), nullptr);
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), projectService);
    EXPECT_EQ(projectService->unloads, 0);
}

TEST_F(SceneContexts, AContextIsNotSearchedBeforeItIsInitialized) {
    auto* object = engine::GameObject::Create("Asleep");
    // Being inactive keeps AddComponent from initializing the context, which leaves it in the
    // state this test needs.
    object->SetActive(false);
    auto* context = object->AddComponent<TestSceneContext>();
    base::ObjectPtr obj;
    for (auto search : {std::function<void()>([&] { context->GetInstanceOfType(TypeKey::Of<Plain>()); }),
                        std::function<void()>([&] { context->TryGetInstanceOfType(TypeKey::Of<Plain>(), obj); })}) {
        try {
            search();
            // FAIL() would return from the test at once; this records the failure and still tries
            // the second lookup.
            ADD_FAILURE() << "searched";
        } catch (const core::QNotInitializedException& e) { EXPECT_EQ(e.Message(), "TestSceneContext"); }
    }
}

TEST_F(SceneContexts, AnErrorInTheSetUpLeavesTheContainerAndItsAssetsUnstarted) {
    auto asset = core::AssetContext::Create<TestAsset>(journal, "asset");
    auto* object = engine::GameObject::Create("Asleep");
    object->SetActive(false);
    auto* context = object->AddComponent<TestSceneContext>(std::vector<std::shared_ptr<core::AssetContext>>{asset});
    context->fill = [](TestSceneContext&) { throw std::runtime_error("broken set-up"); };
    // Called by hand because the object is inactive, so the exception reaches the test directly.
    // The container is filled before the listed assets start, hence the asset's own fill never
    // runs and the journal stays empty.
    EXPECT_THROW(context->Initialize(), std::runtime_error);
    EXPECT_FALSE(context->IsInitialized());
    EXPECT_FALSE(asset->IsInitialized());
    EXPECT_TRUE(journal->empty());
}

TEST_F(SceneContexts, AssetContextsStartAfterTheContainerAndUnloadInReverse) {
    auto first = core::AssetContext::Create<TestAsset>(journal, "first");
    auto second = core::AssetContext::Create<TestAsset>(journal, "second");
    auto assetService = std::make_shared<Manual>(journal, "asset service");
    first->fill = [&](TestAsset& asset) { asset.Bind<Manual>(assetService); };
    RegisterScene("Level", [&](TestSceneContext& context) { context.Bind<Plain>(std::make_shared<Plain>()); },
                  {first, nullptr, second});
    engine::SceneManager::Register("Menu", [] {});
    engine::SceneManager::LoadScene("Level");
    Step();
    // The null entry is skipped at start but still counted in AssetContexts(), hence 3 below. The
    // first asset starts its services before the second is filled.
    EXPECT_EQ(*journal, (Journal{"first fill", "asset service start", "second fill"}));
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), assetService);
    EXPECT_EQ(Current()->AssetContexts().size(), 3u);

    journal->clear();
    engine::SceneManager::LoadScene("Menu");
    Step();
    // TestAsset::Unload writes its note before calling the base, so "first unload" precedes the
    // unload of the service bound in that asset.
    EXPECT_EQ(*journal, (Journal{"second unload", "first unload", "asset service unload"}));
    EXPECT_FALSE(first->IsInitialized());
    // The asset's container stays registered but answers nothing.
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), nullptr);
    // The scene's own container is no longer counted, unlike those of its two assets.
    EXPECT_EQ(Global()->ContextCount(), 3u);  // project, first, second
}

TEST_F(SceneContexts, AnAssetContextStartsOncePerProcess) {
    auto asset = core::AssetContext::Create<TestAsset>(journal, "asset");
    asset->Initialize();
    try {
        asset->Initialize();
        FAIL() << "started twice";
    } catch (const core::QMultipleInitializationException& e) { EXPECT_EQ(e.Message(), "context_test::TestAsset"); }
    // Unloading does not make the asset startable again.
    asset->Unload();
    EXPECT_THROW(asset->Initialize(), core::QMultipleInitializationException);

    // Listed by a scene loaded a second time: the second start fails, and the engine reports it.
    auto listed = core::AssetContext::Create<TestAsset>(journal, "listed");
    // Without a `fill` the scene binds nothing, so the listed asset is the only thing that writes
    // to the journal.
    RegisterScene("Level", nullptr, {listed});
    engine::SceneManager::LoadScene("Level");
    Step();
    // Shows that the first load was clean, so the single error found later belongs to the second
    // one.
    EXPECT_TRUE(errors.empty());
    engine::SceneManager::LoadScene("Level");
    Step();
    EXPECT_EQ(errors, std::vector<std::string>{"context_test::TestAsset"});
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "listed fill"), 1);
}

TEST_F(SceneContexts, AnAssetContextWaitsForItsDependencies) {
    core::ProjectContext::InitializeStatic();
    auto asset = core::AssetContext::Create<WaitingAsset>(journal, "waiting");
    auto service = std::make_shared<Manual>(journal, "asset service");
    asset->fill = [&](TestAsset& self) { self.Bind<Manual>(service); };
    asset->Initialize();
    EXPECT_FALSE(asset->IsInitialized());
    EXPECT_TRUE(journal->empty());
    // Only the project context is counted: a waiting asset has not registered its container yet.
    EXPECT_EQ(Global()->ContextCount(), 1u);

    // Unloading a waiting asset does nothing: it finishes its start when the dependency arrives.
    asset->Unload();
    // TestAsset::Unload writes its note even when the asset is still waiting; dropping it leaves
    // just the start to compare.
    journal->clear();
    auto container = std::make_shared<core::ContextBase>();
    core::ProjectContext::RegisterContext(container);
    container->Bind<Plain>(std::make_shared<Plain>());
    EXPECT_TRUE(asset->IsInitialized());
    EXPECT_EQ(*journal, (Journal{"waiting fill", "asset service start"}));
    // Project context, the container that supplied Plain, and now the asset's own.
    EXPECT_EQ(Global()->ContextCount(), 3u);
    EXPECT_EQ(core::ProjectContext::GetInstance<Manual>(), service);
}

TEST_F(SceneContexts, AWaitingAssetContextLivesOnWithoutItsOwners) {
    core::ProjectContext::InitializeStatic();
    std::weak_ptr<WaitingAsset> weak;
    {
        auto asset = core::AssetContext::Create<WaitingAsset>(journal, "waiting");
        weak = asset;
        asset->Initialize();
    }
    // The test's last shared pointer is gone, so whatever waits for Plain must hold a strong
    // reference. Otherwise the asset would vanish and its start would be lost.
    ASSERT_FALSE(weak.expired());
    auto container = std::make_shared<core::ContextBase>();
    core::ProjectContext::RegisterContext(container);
    container->Bind<Plain>(std::make_shared<Plain>());
    // No `fill` was set, so the late start leaves this one note and no service start.
    EXPECT_EQ(*journal, Journal{"waiting fill"});
}
