/*
 * Checks when components are woken, started, updated, disabled and destroyed, and how objects,
 * handles, transforms and hierarchy behave around those moments. Most tests attach a Recorder that
 * writes each step to the fixture's journal, run frames with Step and compare the whole journal,
 * so an extra, missing or reordered call fails. Calls made between frames act at once, apart from
 * Destroy, which waits for the end of the next frame run. Small components defined beside their
 * tests trigger changes from inside a callback, where order matters most.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, RunsEveryStepInEngineOrder) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>(journal);
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    Step();
    Step();
    // Destroy only schedules here, so the journal below holds the two frames and nothing more.
    Destroy(object);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                     "a.LateUpdate"));
    // The doomed object still gets a full Update and LateUpdate before OnDisable and OnDestroy
    // close the frame.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                     "a.LateUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The parent is already inactive, so adding a component to this child does not wake it.
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal);
    Step();
    EXPECT_THAT(journal, IsEmpty());
    // The child's own flag stays on while the parent's keeps it inactive, which is why switching
    // on the parent is enough to wake it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    Step();
    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.LateUpdate",
                                     "child.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsOnceEnabled) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal);
    recorder->SetEnabled(false);
    Step();
    // Start is missing because the component was disabled before its first frame. It is owed until
    // the component is enabled again.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(recorder->isActiveAndEnabled());

    journal.clear();
    recorder->SetEnabled(true);
    Step();
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    Step();
    // Start runs once however often the component is re-enabled.
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
                                     "a.Update", "a.LateUpdate"));
}

// Adds a recorded object from inside an update, while the engine is going through its components.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Update() override {
        // Limits it to one object; otherwise the second frame would create another "late" and
        // disturb the journal.
        if (spawned_) return;
        spawned_ = true;
        GameObject::Create("late")->AddComponent<Recorder>(journal_);
    }

private:
    std::vector<std::string>& journal_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>(journal);
    Step();
    // The new component is woken at once but joins neither the Update nor the LateUpdate of the
    // frame that made it.
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal);
    // The handles are taken before the destruction, so they show whether each object, the child
    // and its component included, is gone afterwards.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(child->GetComponent<Recorder>());

    Destroy(parent);
    // Still there until the frame ends, and still updated during it.
    EXPECT_EQ(parentRef.Get(), parent);
    EXPECT_TRUE(recorderRef);
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.LateUpdate",
                                     "child.OnDisable", "child.OnDestroy"));
    // Get returns null for a dead target, while reaching through the handle throws.
    EXPECT_THROW(recorderRef->enabled(), base::NullReferenceException);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

// Destroys its own object in the middle of its update and then reads one of its own members.
class SelfDestroyer : public Component {
protected:
    void Update() override {
        DestroyImmediate(gameObject());
        // The memory outlives the call, so finishing the update is safe.
        updatedAfter = enabled();
    }

public:
    bool updatedAfter = false;
};

TEST_F(LifecycleTest, DestroyImmediateEmptiesHandlesAtOnce) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal);
    // The handle is typed on the base class and must still empty when the derived component dies.
    Ref<Component> ref(recorder);
    DestroyImmediate(recorder);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));

    Ref<GameObject> self(GameObject::Create("self"));
    self->AddComponent<SelfDestroyer>();
    Step();
    EXPECT_FALSE(self);
}

TEST_F(LifecycleTest, DestroyingComponentKeepsItsObject) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal);
    Destroy(recorder);
    Step();
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // An object always keeps a transform, so removing it alone is refused, both deferred and at
    // once.
    EXPECT_THROW(Destroy(object->transform()), base::InvalidOperationException);
    EXPECT_THROW(DestroyImmediate(object->transform()), base::InvalidOperationException);
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, ErrorInOneUpdateIsLoggedAndOthersStillRun) {
    // Created before the good object, so its error comes first in the update pass and would cut
    // off the recorder if it escaped.
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(journal);
    Step();
    EXPECT_THAT(journal, ElementsAre("good.Awake", "good.OnEnable", "good.Start", "good.Update", "good.LateUpdate"));
    EXPECT_THAT(errors, ElementsAre("update failed"));
}

// The object base is inherited virtually, so a class that combines several such interfaces shares
// one base object among them. The tests hold a handle typed on this interface.
struct IGreeter : virtual base::Object {
    virtual std::string Greet() = 0;
};

class Greeter : public Component, public IGreeter {
public:
    std::string Greet() override { return "hello from " + name(); }
};

TEST_F(LifecycleTest, FindsLiveEnabledComponentsByClassOrInterface) {
    // Three greeters exist, but one sits on an inactive object and one is disabled, so the
    // searches below find just the third.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Greeter>();
    hidden->SetActive(false);
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Greeter>()->SetEnabled(false);
    GameObject* shown = GameObject::Create("shown");
    shown->AddComponent<Greeter>();

    ASSERT_NE(FindObjectOfType<IGreeter>(), nullptr);
    EXPECT_EQ(FindObjectOfType<IGreeter>()->Greet(), "hello from shown");
    EXPECT_EQ(FindObjectsOfType<Greeter>().size(), 1u);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    // Lookup by name also passes over inactive objects, even though this one is alive.
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);

    Ref<IGreeter> ref(FindObjectOfType<IGreeter>());
    DestroyImmediate(shown);
    EXPECT_FALSE(ref);
    EXPECT_EQ(FindObjectOfType<IGreeter>(), nullptr);
}

TEST_F(LifecycleTest, HierarchyQueriesAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    button->AddComponent<Greeter>();

    EXPECT_EQ(root->FindChild("Panel/Button"), button);
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Greeter>(), button->GetComponent<Greeter>());
    // The search upwards begins with the object itself, so the button's own transform is the
    // answer and not the panel's.
    EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
    EXPECT_TRUE(button->IsChildOf(root));
    // The button lies below the root, so this move would close the hierarchy into a loop.
    EXPECT_THROW(root->SetParent(button), base::ArgumentException);
    EXPECT_THROW(root->GetChild(5), base::IndexOutOfRangeException);

    panel->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Greeter>(), nullptr);
    // Passing true includes inactive objects, which the search leaves out by default.
    EXPECT_NE(root->GetComponentInChildren<Greeter>(true), nullptr);

    // Moving out from under an inactive parent wakes the object.
    button->SetParent(nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    // The button is now a root of its own beside "root", which makes two.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2u);

    GameObject* second = GameObject::Create("second", root);
    // New children are added at the end, so this moves "second" from index 1 to 0 and pushes the
    // panel to 1.
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(panel->GetSiblingIndex(), 1u);
}

TEST_F(LifecycleTest, TransformComposesThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalRotationZ(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->SetLocalPosition({1, 0, 0});

    // Scale is applied first, then rotation, then the offset: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2), and moves to (10, 2).
    const Vector3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // The same steps backwards: (10, 4) less the offset is (0, 4), turned back it is (4, 0), and
    // halved by the scale it is (2, 0).
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform()->localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-5);
}

// Counts how often it is told that its local values changed.
class Tagged : public Transform {
public:
    int changes = 0;

protected:
    void OnLocalChanged() override { ++changes; }
};

TEST_F(LifecycleTest, ATransformIsChangedWhenItOrAParentMovesUntilTheFlagIsCleared) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject* other = GameObject::Create("other");
    Transform* t = child->transform();
    EXPECT_TRUE(t->hasChanged()) << "new";
    t->SetHasChanged(false);
    EXPECT_FALSE(t->hasChanged());
    // Only a real change of value raises the flag.
    t->SetLocalPosition(t->localPosition());
    EXPECT_FALSE(t->hasChanged()) << "setting the same value moves nothing";

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases run in order on the same objects. The parent moves come before the new parent,
    // because after it the child no longer follows "root".
    const std::vector<Case> cases = {
        {"own position",
         [&] {
             t->SetLocalPosition({1, 0, 0});
         }},
        {"own scale",
         [&] {
             t->SetLocalScale({2, 2, 1});
         }},
        {"own rotation", [&] { t->SetLocalRotationZ(30); }},
        {"parent position",
         [&] {
             root->transform()->SetLocalPosition({5, 5, 0});
         }},
        {"parent scale",
         [&] {
             root->transform()->SetLocalScale({3, 3, 1});
         }},
        {"new parent", [&] { child->SetParent(other); }},
        {"set by hand", [&] { t->SetHasChanged(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each change, so a flag left over from an earlier step cannot make a case
        // pass.
        t->SetHasChanged(false);
        c.change();
        EXPECT_TRUE(t->hasChanged());
        t->SetHasChanged(false);
        EXPECT_FALSE(t->hasChanged());
    }
    // A child's move leaves its parent alone.
    root->transform()->SetHasChanged(false);
    GameObject::Create("grandchild", root)->transform()->SetLocalPosition({9, 9, 0});
    EXPECT_FALSE(root->transform()->hasChanged());
}

TEST_F(LifecycleTest, DerivedTransformReplacesTheDefaultOne) {
    GameObject* object = GameObject::Create("a");
    object->transform()->SetLocalPosition({3, 4, 0});
    // Follows the default transform, which dies when the derived one takes its place below.
    Ref<Transform> old(object->transform());
    auto* tagged = object->AddComponent<Tagged>();
    EXPECT_EQ(object->transform(), tagged);
    EXPECT_FALSE(old);
    // The replacement takes over the local position, so adding a derived transform late does not
    // move the object.
    EXPECT_EQ(tagged->localPosition(), (Vector3{3, 4, 0}));
    tagged->SetLocalScale({2, 2, 2});
    // Taking over the old position was not announced as a change; the scale set here is the single
    // one counted.
    EXPECT_EQ(tagged->changes, 1);
    EXPECT_EQ(object->GetComponents<Transform>().size(), 1u);
}

// Reads the object's name in its constructor, which works only if the owner is known before
// construction, well ahead of Awake.
class Peeker : public Component {
public:
    Peeker() : ownerName(gameObject()->name()) {}
    std::string ownerName;
};

TEST_F(LifecycleTest, ConstructorSeesItsGameObject) {
    EXPECT_EQ(GameObject::Create("owner")->AddComponent<Peeker>()->ownerName, "owner");
}

TEST_F(LifecycleTest, AddingToADestroyedObjectIsAnInvalidOperation) {
    GameObject* object = GameObject::Create("a");
    // By the time OnDestroy runs the object already counts as destroyed, so adding a component
    // throws. The exception is logged and does not reach the caller of DestroyImmediate.
    class Adder : public Component {
    protected:
        void OnDestroy() override { gameObject()->AddComponent<Greeter>(); }
    };
    object->AddComponent<Adder>();
    DestroyImmediate(object);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "the game object 'a' has been destroyed");
}

// Destroys another component during the update pass, before that component's turn has come.
class Killer : public Component {
public:
    // Must be set before the first frame, as Update uses it without a check.
    Component* victim = nullptr;

protected:
    void Update() override { DestroyImmediate(victim); }
};

TEST_F(LifecycleTest, ComponentDestroyedEarlierInTheUpdatePassIsSkipped) {
    // Updates follow creation order here, so the killer has to be made first for the victim still
    // to be waiting.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    GameObject* target = GameObject::Create("victim");
    killer->victim = target->AddComponent<Recorder>(journal);
    GameObject::Create("bystander")->AddComponent<Recorder>(journal);
    journal.clear();
    Step();
    // Both Start calls come before the first Update, so the victim is started. It is then
    // destroyed before its own Update, which is skipped, and the bystander after it is still
    // reached.
    EXPECT_THAT(journal, ElementsAre("victim.Start", "bystander.Start", "victim.OnDisable", "victim.OnDestroy",
                                     "bystander.Update", "bystander.LateUpdate"));
}

// Writes down which object was told of a change of parent or children.
class HierarchyWatcher : public Component {
public:
    explicit HierarchyWatcher(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void OnTransformParentChanged() override { journal_.push_back(name() + " parent changed"); }
    void OnTransformChildrenChanged() override { journal_.push_back(name() + " children changed"); }

private:
    std::vector<std::string>& journal_;
};

TEST_F(LifecycleTest, HierarchyChangesAreAnnounced) {
    GameObject* left = GameObject::Create("left");
    GameObject* right = GameObject::Create("right");
    left->AddComponent<HierarchyWatcher>(journal);
    right->AddComponent<HierarchyWatcher>(journal);
    GameObject* item = GameObject::Create("item", left);
    GameObject::Create("other", left);
    item->AddComponent<HierarchyWatcher>(journal);
    // Creating the two children under "left" already caused announcements, which are dropped here.
    journal.clear();

    // One move tells three objects, in this order: the moved one, its old parent and its new
    // parent.
    item->SetParent(right);
    item->SetAsFirstSibling();  // already first: nothing to announce
    GameObject::Create("second", right);
    // Child 1 is "second", so unlike the call on the item above this really reorders the children
    // and is announced.
    right->GetChild(1)->SetAsFirstSibling();
    // Losing a child is announced as well. With the move, the creation and the reordering, "right"
    // is told four times.
    DestroyImmediate(item);
    EXPECT_THAT(journal, ElementsAre("item parent changed", "left children changed", "right children changed",
                                     "right children changed", "right children changed", "right children changed"));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Switches another hierarchy on or off, and adds a child of its own, from inside its OnEnable:
// activations nested in activations, as pooled rows that show their cells do.
class NestedActivator : public Component {
public:
    GameObject* other = nullptr;
    // Allows one child to be added, on the first activation; later ones find it false.
    bool grow = true;

protected:
    void OnEnable() override {
        // Toggles instead of switching on, so each activation of this object turns the other
        // hierarchy the opposite way.
        if (other) other->SetActive(!other->activeSelf());
        if (grow) {
            // Cleared before the child is created, so an OnEnable that runs again cannot add a
            // second one.
            grow = false;
            GameObject::Create("grown", gameObject())->AddComponent<Recorder>(*journalOf);
        }
    }

public:
    // Has to be set before the first activation, since OnEnable dereferences it to build the
    // recorder.
    std::vector<std::string>* journalOf = nullptr;
};

TEST_F(LifecycleTest, ActivationsNestedInsideOnEnableReachEveryObjectOnce) {
    // Two deep hierarchies, the first one's root turning the second on while it wakes.
    GameObject* second = GameObject::Create("second");
    GameObject* node = second;
    // Each new object becomes the parent of the next, which gives a single chain six levels deep
    // below "second".
    for (int depth = 0; depth < 6; ++depth) {
        node = GameObject::Create("s" + std::to_string(depth), node);
        node->AddComponent<Recorder>(journal);
    }
    second->SetActive(false);
    GameObject* first = GameObject::Create("first");
    // Switched off before the activator is added, so its OnEnable cannot run until both of its
    // pointers are set.
    first->SetActive(false);
    auto* activator = first->AddComponent<NestedActivator>();
    activator->other = second;
    activator->journalOf = &journal;
    node = first;
    for (int depth = 0; depth < 6; ++depth) {
        node = GameObject::Create("f" + std::to_string(depth), node);
        node->AddComponent<Recorder>(journal);
    }
    // The chain below "second" was woken while being built, and those entries would spoil the
    // counts.
    journal.clear();

    // This one call wakes the first chain, switches on the second from within it and adds "grown"
    // on the way. The child is made while its parent is still being activated, so it could be
    // reached twice, by its own creation and by the activation already under way.
    first->SetActive(true);
    for (const char* name : {"f0", "f5", "s0", "s5", "grown"})
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(name) + ".OnEnable"), 1) << name;
    // Holds again after the 20 rounds below, since an even number of toggles brings "second" back
    // to where it was.
    EXPECT_TRUE(second->activeInHierarchy());

    // Off and on again, many times: every object is told each time, and no more.
    for (int round = 0; round < 20; ++round) {
        first->SetActive(false);
        first->SetActive(true);
    }
    // One activation above and 20 in the loop make 21, against 20 deactivations. "grown" matches
    // because it is made once, during the first activation.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("f5.OnEnable")), 21);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("f5.OnDisable")), 20);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("grown.OnEnable")), 21);
}

}  // namespace
}  // namespace engine::testing
