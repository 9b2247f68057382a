#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

struct IMark {
    virtual ~IMark() = default;
    virtual int Mark() const = 0;
};
class First : public Component, public IMark {
public:
    int Mark() const override { return 1; }
};
class Second : public Component, public IMark {
public:
    int Mark() const override { return 2; }
};
class Plain : public Component {};
class OwnTransform : public Transform {};

int MarkOf(const IMark* mark) { return mark ? mark->Mark() : 0; }

using ComponentLookupTest = EngineTest;

// Lookups by type remember their answers; every change below changes what the answer must be, and
// each answer is asked for before the next change, so a remembered answer that outlived its change
// shows.
TEST_F(ComponentLookupTest, AnswersFollowComponentsAddedAndRemoved) {
    GameObject* object = GameObject::Create("object");
    GameObject* other = GameObject::Create("other");
    Plain* plain = object->AddComponent<Plain>();
    First* first = nullptr;
    Second* second = nullptr;
    Transform* originalTransform = object->transform();

    struct Change {
        const char* what;
        std::function<void()> act;
        int own;          // what the object's first IMark says, 0 for none
        int found;        // what the scene's first live IMark says
        std::size_t all;  // how many live IMarks the scene holds
        bool hasFirst;    // the object answers GetComponent<First>
    };
    const Change changes[] = {
        {"nothing marked yet", [] {}, 0, 0, 0, false},
        {"a second mark on the object", [&] { second = object->AddComponent<Second>(); }, 2, 2, 1, false},
        {"a first mark after it", [&] { first = object->AddComponent<First>(); }, 2, 2, 2, true},
        {"a first mark on another object", [&] { other->AddComponent<First>(); }, 2, 2, 3, true},
        {"the second mark destroyed, at the end of the frame",
         [&] {
             Destroy(second);
             Step();
         },
         1, 1, 2, true},
        {"the first mark destroyed at once", [&] { DestroyImmediate(first); }, 0, 1, 1, false},
        {"the other object's mark switched off", [&] { other->GetComponent<First>()->SetEnabled(false); }, 0, 0, 0,
         false},
        {"it comes back on", [&] { other->GetComponent<First>()->SetEnabled(true); }, 0, 1, 1, false},
        {"a first mark added again", [&] { first = object->AddComponent<First>(); }, 1, 1, 2, true},
        {"the transform replaced", [&] { object->AddComponent<OwnTransform>(); }, 1, 1, 2, true},
        {"the other object destroyed", [&] { DestroyImmediate(other); }, 1, 1, 1, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.act();
        EXPECT_EQ(MarkOf(object->GetComponent<IMark>()), change.own);
        EXPECT_EQ(MarkOf(FindObjectOfType<IMark>()), change.found);
        EXPECT_EQ(FindObjectsOfType<IMark>().size(), change.all);
        EXPECT_EQ(object->GetComponent<First>() != nullptr, change.hasFirst);
        EXPECT_EQ(object->GetComponent<Plain>(), plain);
        EXPECT_EQ(object->GetComponent<Transform>(), object->transform());
    }
    EXPECT_NE(object->transform(), originalTransform);
    EXPECT_NE(dynamic_cast<OwnTransform*>(object->GetComponent<Transform>()), nullptr);
}

// Found objects come in creation order, and a reset engine answers from its own components.
TEST_F(ComponentLookupTest, FoundObjectsKeepCreationOrderAcrossResets) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<IMark*> made;
        for (int i = 0; i < 4; ++i) {
            GameObject* object = GameObject::Create("object " + std::to_string(i));
            made.push_back(i % 2 ? static_cast<IMark*>(object->AddComponent<Second>())
                                 : static_cast<IMark*>(object->AddComponent<First>()));
        }
        EXPECT_EQ(FindObjectsOfType<IMark>(), made);
        Destroy(GameObject::Find("object 1"));
        Step();
        made.erase(made.begin() + 1);
        EXPECT_EQ(FindObjectsOfType<IMark>(), made);
        Engine::Reset();
        EXPECT_TRUE(FindObjectsOfType<IMark>().empty());
        EXPECT_EQ(FindObjectOfType<IMark>(), nullptr);
    }
}

// What a reset frees can make objects of its own as it goes (a routine host asked to stop a routine
// makes itself on demand); those are destroyed too, so none is left listed once its scene is freed.
TEST_F(ComponentLookupTest, ObjectsMadeWhileAResetFreesTheDeadLeaveNothingListed) {
    struct MakesAHostWhenFreed {
        ~MakesAHostWhenFreed() { GameObject::Create("host")->AddComponent<First>(); }
    };
    class Holder : public Component {
    public:
        std::unique_ptr<MakesAHostWhenFreed> held = std::make_unique<MakesAHostWhenFreed>();
    };
    GameObject::Create("holder")->AddComponent<Holder>();
    Engine::Reset();
    for (Component* listed : detail::AllComponents()) EXPECT_EQ(listed, nullptr) << "a freed component is listed";
    EXPECT_TRUE(FindObjectsOfType<IMark>().empty());
    EXPECT_EQ(GameObject::Find("host"), nullptr);
}

}  // namespace
}  // namespace engine::testing
