/*
 * Checks the object pool, the table of sorting orders and several UI components on live engine
 * objects, reading results back from the objects themselves. The pool tests share a fixture that
 * registers a template by name and wakes a pool only after its placed children exist. The layout
 * tests share a canvas of known size and call Step() so that the engine takes in a change before
 * it is measured. Expected numbers follow from that screen size and from the widths given to each
 * element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"
#include "game/UI/Utils/DraggableElement.hpp"
#include "game/UI/Windows/WinScreen/WinGameFieldRoot.hpp"
#include "game/Utils/ContentAdaptiveWidth.hpp"
#include "game/Utils/Pool/ObjectPool.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace gametest {
namespace {

using game::SortingElement;

// Counts the pool's callbacks, so a test can tell one hand-over from two and not just see the
// final active state.
class Pooled final : public engine::Component, public game::IPoolable {
public:
    void OnTakenFromPool() override { ++taken; }
    void OnReturnedToPool() override { ++returned; }
    int taken = 0;
    int returned = 0;
};

class PoolTest : public core::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The name is the one MakePool() passes on, and the returned root must carry a Pooled, the
        // type the pool is made for.
        engine::Resources::RegisterTemplate("TestPooled", [] {
            engine::GameObject* root = engine::GameObject::Create("Pooled");
            root->AddComponent<Pooled>();
            return root;
        });
    }
    // Returns a pool that has already woken. Placed instances are children of the pool's own
    // object, so childCount() covers them as well as those made from the template.
    static game::ObjectPool<Pooled>* MakePool(int initialSize, int prefilled = 0, bool activationDisabled = false) {
        engine::GameObject* object = engine::GameObject::Create("Pool");
        object->SetActive(false);  // the template's instances are placed before the pool wakes
        std::vector<Pooled*> placed;
        for (int i = 0; i < prefilled; ++i)
            placed.push_back(engine::GameObject::Create("Placed", object)->AddComponent<Pooled>());
        // The object is still inactive here, so adding the component does not wake it yet.
        auto* pool =
            object->AddComponent<game::ObjectPool<Pooled>>("TestPooled", initialSize, placed, activationDisabled);
        // The pool wakes and fills inside this call; callers can check its counts straight away
        // without a step.
        object->SetActive(true);
        return pool;
    }
};

// With 3 wanted and none placed, three are made. With 2 wanted and 4 placed, nothing is made and
// the surplus is kept.
TEST_F(PoolTest, WakeFillsThePoolUpToItsInitialSizeCountingThePlacedInstances) {
    auto* pool = MakePool(3);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(pool->gameObject()->childCount(), 3u);
    // Reads activeSelf(), so each idle instance must be switched off itself; an inactive parent
    // would not be enough.
    for (engine::GameObject* child : pool->gameObject()->children()) EXPECT_FALSE(child->activeSelf());

    auto* crowded = MakePool(2, 4);
    EXPECT_EQ(crowded->IdleCount(), 4u);
    EXPECT_EQ(crowded->gameObject()->childCount(), 4u);
}

// Instances are reused as a queue: fresh goes back before second and so comes out before it. A
// stack would hand out second first.
TEST_F(PoolTest, InstancesComeOutOldestFirstAndAnEmptyPoolMakesANewOne) {
    // An initial size of 0 leaves nothing idle, so both of the first Get() calls have to create an
    // instance.
    auto* pool = MakePool(0);
    Pooled* fresh = pool->Get();
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(fresh->taken, 1);
    Pooled* second = pool->Get();
    pool->Release(fresh);
    pool->Release(second);
    pool->Release(second);  // already idle: queued once
    EXPECT_EQ(pool->IdleCount(), 2u);
    // Still 1 after two releases: the repeated one neither queues the instance again nor calls it
    // back.
    EXPECT_EQ(second->returned, 1);
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(pool->Get(), fresh);
    EXPECT_EQ(pool->Get(), second);
    EXPECT_EQ(pool->IdleCount(), 0u);
}

TEST_F(PoolTest, GetUnderAParentPlacesItAtTheOriginAsFirstChild) {
    auto* pool = MakePool(1);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // Moved off the origin so that a local position of zero differs from a world position of zero.
    parent->transform()->SetPosition({3, 4, 0});
    // An older sibling makes index 0 a real result; without it the new child would be first
    // anyway.
    engine::GameObject::Create("Existing", parent);
    Pooled* instance = pool->Get(parent->transform(), true);
    EXPECT_EQ(instance->gameObject()->parent(), parent);
    EXPECT_EQ(instance->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(instance->gameObject()->GetSiblingIndex(), 0u);
    pool->Release(instance);
    // Releasing takes the instance out of the borrower's parent, so it no longer depends on that
    // parent's lifetime.
    EXPECT_EQ(instance->gameObject()->parent(), pool->gameObject());
}

TEST_F(PoolTest, ActivationCanBeLeftToTheInstances) {
    // The third argument turns off the pool's own switching, both when it fills and when an
    // instance is released.
    auto* pool = MakePool(1, 0, true);
    Pooled* instance = pool->Get();
    EXPECT_TRUE(instance->gameObject()->activeSelf());  // never deactivated, so still active
    pool->Release(instance);
    EXPECT_TRUE(instance->gameObject()->activeSelf());
}

// The object stays active here, unlike in MakePool(), and the error has to come out of
// AddComponent() itself.
TEST_F(PoolTest, AMissingTemplateIsAnArgumentError) {
    engine::GameObject* object = engine::GameObject::Create("Pool");
    EXPECT_THROW(object->AddComponent<game::ObjectPool<Pooled>>("NoSuchTemplate", 1), base::ArgumentException);
}

TEST(SortingOrders, TableOrdersAndTheDefaultForAnUnlistedElement) {
    using game::SortingOrdersConstants;
    const std::pair<SortingElement, int> cases[] = {
        {SortingElement::GameFieldBackground, 0},       {SortingElement::ActiveCellSelector, 4},
        {SortingElement::GameFieldInnerLine, 10},       {SortingElement::GameFieldNumber, 13},
        {SortingElement::ActiveDraggableNumber, 21},    {SortingElement::InactiveDraggableNumber, 20},
        {SortingElement::GameFieldOpponentLetter, 9},   {SortingElement::EmojiAnimations, 50},
        {SortingElement::TutorialDraggableLetter, 103}, {SortingElement::TutorialScreenLocker, 105},
    };
    for (const auto& [element, order] : cases)
        EXPECT_EQ(SortingOrdersConstants::GetSortingOrderForElement(element), order);
    // A value outside the table yields 0 and no error, the same order GameFieldBackground has.
    EXPECT_EQ(SortingOrdersConstants::GetSortingOrderForElement(static_cast<SortingElement>(99)), 0);
}

class SortingComponentTest : public core::testing::EngineFixture {};

// Each drawable is added before its sorting component, and its order is read with no step between,
// so it must be set during the AddComponent() or SetSortingElement() call.
TEST_F(SortingComponentTest, EachDrawableTakesItsLayersOrderOnWakeAndOnChange) {
    engine::GameObject* sprite = engine::GameObject::Create("Sprite");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    auto* spriteSorting = sprite->AddComponent<game::SpriteSortingComponent>(SortingElement::HintHighlight);
    EXPECT_EQ(renderer->sortingOrder(), 3);
    spriteSorting->SetSortingElement(SortingElement::GameEndShine);
    EXPECT_EQ(renderer->sortingOrder(), 30);

    engine::GameObject* text = engine::GameObject::Create("Text");
    auto* label = text->AddComponent<engine::WorldLabel>();
    text->AddComponent<game::LabelTextSortingComponent>(SortingElement::GameFieldNumber);
    EXPECT_EQ(label->sortingOrder(), 13);

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<game::CanvasSortingComponent>(SortingElement::GameFieldPopupsContainer);
    EXPECT_EQ(canvas->sortingOrder(), 70);

    engine::GameObject* groupObject = engine::GameObject::Create("Group");
    auto* group = groupObject->AddComponent<engine::SortingGroup>();
    auto* groupSorting =
        groupObject->AddComponent<game::SortingGroupSortingComponent>(SortingElement::TutorialBlackout);
    EXPECT_EQ(group->sortingOrder(), 102);
    // An unlisted element does not leave the old 102 in place; the order falls back to 0.
    groupSorting->SetSortingElement(static_cast<SortingElement>(77));
    EXPECT_EQ(group->sortingOrder(), 0);
}

class LayoutComponentTest : public core::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The widths expected below are derived from these 1080 pixels.
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        canvas = object->AddComponent<engine::Canvas>();
        // The raycaster and the event system serve the drag test, where a pointer has to find its
        // target on the canvas.
        object->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Step();
    }
    // Makes a child of the canvas, so SetUp() must have run. The height is fixed at 100, which the
    // win field test later expects as its content height.
    engine::RectTransform* Element(const char* name, float width) const {
        engine::GameObject* object = engine::GameObject::Create(name, canvas->gameObject());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, 100});
        return rect;
    }
    engine::Canvas* canvas = nullptr;
};

// At scale 1 a width of 1200 shrinks to 1048, 32 less than the canvas, while 500 fits and stays.
// At scale 4 the minimum wins: 500 becomes 288 though the canvas is only 270 wide, and 200 is not
// widened to reach it.
TEST_F(LayoutComponentTest, AdaptiveWidthNarrowsToTheCanvasButNotBelowItsMinimum) {
    struct Case {
        float canvasScale, width, expected;
    };
    // Canvas width 1080 at scale 1, 270 at scale 4.
    for (const Case& c : {Case{1, 1200, 1048}, Case{1, 500, 500}, Case{4, 500, 288}, Case{4, 200, 200}}) {
        canvas->SetScaleFactor(c.canvasScale);
        // The canvas gets a step to take the new scale before an element is measured against it.
        Step();
        engine::RectTransform* rect = Element("Content", c.width);
        auto* adaptive = rect->gameObject()->AddComponent<game::ContentAdaptiveWidth>();
        adaptive->Apply();
        EXPECT_FLOAT_EQ(rect->rect().width, c.expected) << c.canvasScale << " " << c.width;
        EXPECT_TRUE(adaptive->Applied());
        // Removed at once so that no element from this case is still there when the next one
        // changes the scale and steps.
        engine::DestroyImmediate(rect->gameObject());
    }
    // Applied on start when nobody asked first.
    canvas->SetScaleFactor(1);
    // Nothing calls Apply() on this one; the step alone has to bring 2000 down to 1048.
    engine::RectTransform* rect = Element("Late", 2000);
    rect->gameObject()->AddComponent<game::ContentAdaptiveWidth>();
    Step();
    EXPECT_FLOAT_EQ(rect->rect().width, 1048);
}

TEST_F(LayoutComponentTest, DraggableElementFollowsThePointerKeepingItsOffset) {
    engine::RectTransform* rect = Element("Handle", 200);
    rect->gameObject()->AddComponent<engine::Image>();
    auto* draggable = rect->gameObject()->AddComponent<game::DraggableElement>();
    Step();
    // Read after the step, so the distance measured below comes from the drag alone.
    const engine::Vector3 before = rect->position();
    engine::UiTestDriver driver;
    // Asserted, since the distances below mean nothing if the drag never took place.
    ASSERT_TRUE(driver.DragBy(rect->gameObject(), {150, -80}));
    EXPECT_FALSE(draggable->IsDragging());
    // The offset is taken where the drag begins, one step (a tenth) into the move.
    EXPECT_NEAR(rect->position().x - before.x, 150 * 0.9f, 1);
    EXPECT_NEAR(rect->position().y - before.y, -80 * 0.9f, 1);
}

// The flag given to SetSprite() decides ownership: true hands the sprite over, false only lends
// it.
TEST_F(LayoutComponentTest, WinFieldRootFreesOnlyTheSpriteItOwns) {
    engine::RectTransform* root = Element("WinField", 600);
    auto* image = root->gameObject()->AddComponent<engine::Image>();
    engine::GameObject* nested = engine::GameObject::Create("Canvas", root->gameObject());
    nested->AddComponent<engine::RectTransform>();
    auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
    auto* field = root->gameObject()->AddComponent<game::WinGameFieldRoot>();
    field->Bind(root, nullptr, nestedCanvas, root, image);

    auto owned = engine::SpriteFactory::Circle(16, engine::Color::White());
    // A weak pointer does not keep the sprite alive, so it expires once the last owner has let go.
    std::weak_ptr<engine::Sprite> watch = owned;
    // Moved in, not copied: a reference left in the test would keep the sprite alive and the watch
    // could not expire.
    field->SetSprite(std::move(owned), true);
    auto shared = engine::SpriteFactory::Circle(16, engine::Color::Black());
    field->SetSprite(shared, false);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(image->sprite(), shared);
    // Destroys the component alone; its object and image live on, so the image can still be
    // checked for the lent sprite.
    engine::DestroyImmediate(field);
    EXPECT_EQ(image->sprite(), shared);  // not ours to free

    auto* again = root->gameObject()->AddComponent<game::WinGameFieldRoot>();
    again->Bind(root, nullptr, nestedCanvas, root, image);
    // The order goes to the nested canvas, which must also override sorting for its own order to
    // count.
    again->SetSortingOrder(42);
    EXPECT_TRUE(nestedCanvas->overrideSorting());
    EXPECT_EQ(again->SortingOrder(), 42);
    EXPECT_FLOAT_EQ(again->ContentSize().x, 600);
    EXPECT_FLOAT_EQ(again->ContentSize().y, 100);
}

}  // namespace
}  // namespace gametest
