/*
 * Checks scene loading, object templates, the engine reset and the release of unused assets. SetUp
 * registers two scenes whose builders each create one object with a Recorder, which writes its
 * lifecycle callbacks to the shared journal. LoadScene only queues the change and the end of the
 * next frame carries it out, so tests request a load, call Step and then compare the journal and
 * the active scene. The last test works on Resources alone, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order of registration gives the build index: Menu is 0 and Match is 1.
        SceneManager::Register("Menu", [this] { GameObject::Create("menu")->AddComponent<Recorder>(journal); });
        SceneManager::Register("Match", [this] { GameObject::Create("match")->AddComponent<Recorder>(journal); });
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndRaisesSceneLoaded) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene scene, LoadSceneMode mode) {
        loaded.push_back(scene.name() + " " + std::to_string(scene.buildIndex()) +
                         (mode == LoadSceneMode::Single ? " single" : " additive"));
        journal.push_back("sceneLoaded");
    });
    SceneManager::LoadScene("Match");
    // The request alone changes nothing; the nameless starting scene stays active until the frame
    // ends.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
    EXPECT_TRUE(loaded.empty());

    Step();
    EXPECT_THAT(loaded, ElementsAre("Match 1 single"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Match");
    // The new objects wake during the load and start in the next frame.
    EXPECT_THAT(journal, ElementsAre("match.Awake", "match.OnEnable", "sceneLoaded"));
    Step();
    EXPECT_THAT(journal, ElementsAre("match.Awake", "match.OnEnable", "sceneLoaded", "match.Start", "match.Update",
                                     "match.LateUpdate"));
}

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsKeptObjects) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("keptChild", kept);
    DontDestroyOnLoad(keptChild);  // keeps the whole hierarchy from its root
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer to the object would dangle.
    Ref<GameObject> loose(GameObject::Create("loose"));
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_FALSE(loose);
    EXPECT_TRUE(kept->IsAlive());
    // Kept objects move to a scene of their own, which a load does not replace.
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");

    const Scene menu = SceneManager::GetActiveScene();
    journal.clear();
    SceneManager::LoadScene("Match");
    Step();
    // The outgoing scene still gets its full frame. Its objects are then disabled and destroyed
    // before those of the new scene wake.
    EXPECT_THAT(journal, ElementsAre("menu.Start", "menu.Update", "menu.LateUpdate", "menu.OnDisable", "menu.OnDestroy",
                                     "match.Awake", "match.OnEnable"));
    // A Scene value may outlive its scene: it then reports not loaded and has no root objects.
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_TRUE(menu.GetRootGameObjects().empty());
    EXPECT_TRUE(keptChild->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
    // The two are Match and the scene that holds the kept objects.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneTest, UnknownOrDuplicateSceneIsAnArgumentError) {
    try {
        SceneManager::LoadScene("Nowhere");
        // Without this line, a call that did not throw would let the test pass. The error comes
        // from LoadScene itself, not from the later frame.
        FAIL() << "no error";
    } catch (const base::ArgumentException& error) { EXPECT_EQ(error.Message(), "scene not found: Nowhere"); }
    EXPECT_THROW(SceneManager::Register("Menu", [] {}), base::ArgumentException);
    // The refused duplicate leaves the number of registered scenes as it was.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

TEST_F(SceneTest, AsyncLoadCompletesAfterAWholeFrame) {
    Step();
    // Requested between frames, so frame 2 is already a whole frame and completes the load.
    const auto operation = SceneManager::LoadSceneAsync("Menu");
    Step();
    EXPECT_TRUE(operation->isDone());

    bool completed = false;
    Engine::AddPhaseHook(Phase::Update, [&] {
        // The hook runs on each update, so without this check frame 4 would request the scene
        // again.
        if (Time::frameCount() != 3) return;
        const auto inFrame = SceneManager::LoadSceneAsync("Match");
        // By the time completed is raised, isDone already answers true.
        inFrame->completed.Add([&](AsyncOperation& op) { completed = op.isDone(); });
    });
    Step();
    // The request was made in the middle of frame 3, which does not count as a whole frame. Menu
    // therefore stays active until frame 4 has run.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Match");
}

TEST_F(SceneTest, FirstSceneCallbacksRunOnceAfterTheFirstLoad) {
    std::vector<std::string> calls;
    Engine::AfterFirstSceneLoad([&] { calls.push_back("early " + SceneManager::GetActiveScene().name()); });
    SceneManager::sceneLoaded.Add([&](Scene, LoadSceneMode) { calls.push_back("loaded"); });
    Step();
    EXPECT_TRUE(calls.empty());
    SceneManager::LoadScene("Menu");
    Step();
    SceneManager::LoadScene("Match");
    Step();
    Engine::AfterFirstSceneLoad([&] { calls.push_back("late"); });
    // The first callback runs after the sceneLoaded handlers, though it was added before them, and
    // is not repeated for Match. The one added after a load runs at once, with no further Step.
    EXPECT_THAT(calls, ElementsAre("loaded", "early Menu", "loaded", "late"));
    EXPECT_TRUE(Engine::IsFirstSceneLoaded());
}

// Records how many children its object has at the moment it wakes, which tells whether the
// hierarchy was finished by then.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Awake() override {
        journal_.push_back(std::string("awake, children ") + std::to_string(gameObject()->childCount()));
    }

private:
    std::vector<std::string>& journal_;
};

TEST_F(SceneTest, TemplatesWakeOnceTheirHierarchyIsComplete) {
    Resources::RegisterTemplate("Window", [this] {
        GameObject* root = GameObject::Create("Window");
        // The component is added before the children exist. Waking it here would record 0
        // children, so the count of 2 shows that Awake is held back until the builder has
        // returned.
        root->AddComponent<Probe>(journal);
        GameObject::Create("Title", root);
        GameObject::Create("Close", root);
        return root;
    });
    EXPECT_TRUE(Resources::HasTemplate("Window"));

    GameObject* window = Resources::Instantiate("Window");
    EXPECT_THAT(journal, ElementsAre("awake, children 2"));
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->scene(), SceneManager::GetActiveScene());

    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    // Under an inactive parent the copy is built but does not wake; the second entry appears when
    // the parent is activated.
    GameObject* inside = Resources::Instantiate("Window", sleeping);
    EXPECT_EQ(inside->parent(), sleeping);
    EXPECT_EQ(journal.size(), 1u);
    sleeping->SetActive(true);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SceneTest, MissingOrEmptyTemplateIsReported) {
    try {
        Resources::Instantiate("Nope");
        FAIL() << "no error";
    } catch (const base::ArgumentException& error) { EXPECT_EQ(error.Message(), "template not found: Nope"); }
    Resources::RegisterTemplate("Empty", [] {
        GameObject::Create("stray");
        return nullptr;
    });
    // A builder that returns null is an error, and the object it had already created is removed,
    // so the scene is left without roots.
    EXPECT_THROW(Resources::Instantiate("Empty"), base::InvalidOperationException);
    EXPECT_EQ(GameObject::Find("stray"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
}

TEST_F(SceneTest, ResetForgetsScenesTemplatesAndKeptObjects) {
    Resources::RegisterTemplate("Window", [] { return GameObject::Create("Window"); });
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(journal);
    DontDestroyOnLoad(kept);
    SceneManager::LoadScene("Menu");
    Step();

    Engine::Reset();
    // The reset destroys even kept objects, and they receive OnDestroy. From here on the object is
    // looked up by name, as the pointer is no longer valid.
    EXPECT_THAT(journal, ::testing::Contains("kept.OnDestroy"));
    EXPECT_FALSE(SceneManager::IsRegistered("Menu"));
    EXPECT_FALSE(Resources::HasTemplate("Window"));
    EXPECT_FALSE(Engine::IsFirstSceneLoaded());
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    // The frame count starts over at 0, which lets tests name absolute frame numbers.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine {
namespace {

TEST(UnusedAssets, EveryCacheIsAskedAndAssetsStillHeldLiveOn) {
    // A cache of two assets, one of which a screen still holds. The cache outlives the test, as
    // registered caches live for the process.
    auto cache = std::make_shared<std::vector<std::shared_ptr<int>>>(
        std::vector<std::shared_ptr<int>>{std::make_shared<int>(1), std::make_shared<int>(2)});
    // Raises the second asset's use count to 2. The weak pointer below adds nothing to the count,
    // so the first stays at 1.
    const std::shared_ptr<int> held = (*cache)[1];
    std::weak_ptr<int> unused = (*cache)[0];
    Resources::AddUnusedAssetsReleaser([cache] {
        const auto before = cache->size();
        // A use count of 1 means that the cache alone holds the asset.
        std::erase_if(*cache, [](const std::shared_ptr<int>& asset) { return asset.use_count() == 1; });
        return before - cache->size();
    });
    // The releaser reports how many assets it dropped: 2 before less 1 after gives 1.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(*held, 2);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u) << "nothing more to let go";
}

}  // namespace
}  // namespace engine
