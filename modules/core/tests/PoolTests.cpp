/*
 * Exercises two pools of components, ComponentPool and ComponentPoolExtended, that build instances
 * from a named template and reuse those given back. The fixture registers the templates and counts
 * how often "Tile" is built, so a test can tell reuse from creation. Instances go out through
 * GetObject, come back inactive through ReturnToPool and wait as idle ones. The extended pool also
 * keeps an ordered list of the instances in use, which allows access by index and the return of a
 * surplus. Engine state is global, so it is reset around each test.
 */
#include "modules/core/Pool/ComponentPool.hpp"
#include "modules/core/Pool/ComponentPoolExtended.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Routine.hpp"

namespace {

using core::ComponentPool;
using core::ComponentPoolExtended;

class Tile : public engine::Component {
public:
    int ticks = 0;
};

// Never ends by itself: it counts one tick per frame until something stops the tile's routines. It
// waits before the first increment, so the count is still 0 until a frame has run.
engine::Routine Tick(Tile* tile) {
    for (;;) {
        co_await engine::NextFrame();
        ++tile->ticks;
    }
}

// A fresh engine with a "Tile" template and a parent to pool under.
class Pools : public testing::Test {
protected:
    // The templates must be registered before a pool is built, because the constructors look the
    // name up and throw when it is unknown. The first lambda captures the fixture, so its template
    // must not be used after the test is over.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Resources::RegisterTemplate("Tile", [this] {
            ++built;
            auto* object = engine::GameObject::Create("Tile(Clone)");
            object->AddComponent<Tile>();
            return object;
        });
        // Has no Tile component, so a pool can be built on it but cannot hand anything out.
        engine::Resources::RegisterTemplate("Bare", [] { return engine::GameObject::Create("Bare"); });
        parent = engine::GameObject::Create("Parent");
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    // Makes a child directly and not through the template, so built stays 0 and a pool can only
    // know the child by searching the parent or being given it.
    Tile* AddChildTile(const char* name, bool active) {
        auto* child = engine::GameObject::Create(name, parent);
        auto* tile = child->AddComponent<Tile>();
        child->SetActive(active);
        return tile;
    }

    int built = 0;
    engine::GameObject* parent = nullptr;
};

TEST_F(Pools, AMissingOrUnknownTemplateIsRefused) {
    EXPECT_THROW(ComponentPool<Tile>(""), base::ArgumentNullException);
    EXPECT_THROW(ComponentPoolExtended<Tile>(""), base::ArgumentNullException);
    EXPECT_THROW(ComponentPool<Tile>("Nope"), base::ArgumentException);
    // The constructor checks only that the template exists. The missing component shows when the
    // first instance is requested.
    ComponentPool<Tile> bare("Bare");
    EXPECT_THROW(bare.GetObject(), base::InvalidOperationException);
}

TEST_F(Pools, AReturnedInstanceComesBackBeforeANewOneAndOnlyOnce) {
    ComponentPool<Tile> pool("Tile", parent->transform());
    Tile* first = pool.GetObject();
    EXPECT_EQ(first->gameObject()->parent(), parent);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    pool.ReturnToPool(first);
    // A second return must not queue the tile twice, or two later callers would share one
    // instance. Null is ignored.
    pool.ReturnToPool(first);
    pool.ReturnToPool(nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool.IdleCount(), 1u);

    EXPECT_EQ(pool.GetObject(), first);
    Tile* second = pool.GetObject();
    EXPECT_NE(second, first);
    // Three requests but two builds, as the second request was served by the returned tile.
    EXPECT_EQ(built, 2);
}

TEST_F(Pools, ANameRenamesReusedInstancesAndTheGivenParentTakesThem) {
    ComponentPool<Tile> pool("Tile", parent->transform());
    Tile* tile = pool.GetObject("A", false);
    EXPECT_EQ(tile->name(), "A");
    EXPECT_TRUE(tile->gameObject()->activeSelf());  // built active; not asked to change
    tile->transform()->SetLocalPosition({3, 4, 0});
    pool.ReturnToPool(tile);

    auto* other = engine::GameObject::Create("Other");
    other->transform()->SetLocalPosition({100, 0, 0});
    // The new parent sits at x = 100, yet the local position stays (3, 4, 0). Keeping the world
    // position instead would have given a local x of 3 - 100 = -97.
    Tile* again = pool.GetObject(other->transform(), "B", true);
    EXPECT_EQ(again, tile);
    EXPECT_EQ(again->name(), "B");
    EXPECT_EQ(again->gameObject()->parent(), other);
    EXPECT_EQ(again->transform()->localPosition(), (engine::Vector3{3, 4, 0}));
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

// A pooled tile must not carry work over to its next user, so returning it has to end its routines
// and not merely pause them.
TEST_F(Pools, ReturningStopsTheInstancesRoutines) {
    ComponentPool<Tile> pool("Tile", parent->transform());
    Tile* tile = pool.GetObject();
    tile->StartRoutine(Tick(tile));
    engine::Engine::Frame(0.1f);
    EXPECT_EQ(tile->ticks, 1);
    pool.ReturnToPool(tile);
    tile->gameObject()->SetActive(true);  // even if someone wakes it, the routine is gone
    engine::Engine::Frame(0.1f);
    EXPECT_EQ(tile->ticks, 1);
}

TEST_F(Pools, CachedChildrenComeOutInTheOrderFound) {
    Tile* a = AddChildTile("a", true);
    Tile* b = AddChildTile("b", false);
    parent->AddComponent<Tile>();  // the parent's own is no instance
    // The third argument makes the pool adopt the Tiles found on the parent's children. They are
    // switched off and handed out first-found first, whether they were active before or not.
    ComponentPool<Tile> pool("Tile", parent->transform(), true);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(pool.GetObject(), b);
    EXPECT_EQ(built, 0);
}

TEST_F(Pools, AnIdleInstanceDestroyedElsewhereIsSkipped) {
    ComponentPool<Tile> pool("Tile", parent->transform());
    Tile* tile = pool.GetObject();
    pool.ReturnToPool(tile);
    // The pool still has an idle entry for this tile, so GetObject must notice that it is gone and
    // build another.
    engine::DestroyImmediate(tile->gameObject());
    Tile* fresh = pool.GetObject();
    EXPECT_NE(fresh, nullptr);
    // The build count is compared, not the pointers, since a new object may get the address of a
    // freed one.
    EXPECT_EQ(built, 2);
}

TEST_F(Pools, ExtendedHandsOutByIndexWithoutCreatingAgain) {
    ComponentPoolExtended<Tile> pool("Tile", parent->transform());
    Tile* zero = pool.GetObject(true, 0);
    // Index 0 is already in use, so the same instance is handed out again and nothing is taken
    // from the idle ones.
    EXPECT_EQ(pool.GetObject(false, 0), zero);
    EXPECT_EQ(pool.GetObject(false, 0), zero);
    EXPECT_EQ(built, 1);
    // Index 5 is past the end of a list of one, so a new instance is appended. It lands at index
    // 1; the gap is not filled.
    Tile* one = pool.GetObject(true, 5);
    EXPECT_NE(one, zero);
    ASSERT_EQ(pool.Active().size(), 2u);
    EXPECT_EQ(pool.Active()[1], one);
}

// Differs from ComponentPool, which gives a reused instance the new name. Here the name applies
// only when the instance is built.
TEST_F(Pools, ExtendedNamesOnlyNewInstances) {
    ComponentPoolExtended<Tile> pool("Tile", parent->transform());
    Tile* tile = pool.GetObject("first", true);
    EXPECT_EQ(tile->name(), "first");
    pool.ReturnToPool(tile);
    EXPECT_EQ(pool.GetObject("second", true), tile);
    EXPECT_EQ(tile->name(), "first");
}

TEST_F(Pools, ExtendedReturnsTheSurplusFromTheEnd) {
    ComponentPoolExtended<Tile> pool("Tile", parent->transform());
    std::vector<Tile*> tiles;
    for (int i = 0; i < 4; ++i) tiles.push_back(pool.GetObject(true));
    // The number says how many to keep in use, so 4 and 9 change nothing. The explicit std::size_t
    // matters for 0 further down: a plain 0 could also mean a null pointer and the call would be
    // ambiguous.
    pool.ReturnToPool(std::size_t{4});
    pool.ReturnToPool(std::size_t{9});
    EXPECT_EQ(pool.Active().size(), 4u);
    // Keeps tiles[0] and returns tiles[3], tiles[2] and tiles[1] in that order.
    pool.ReturnToPool(std::size_t{1});
    ASSERT_EQ(pool.Active().size(), 1u);
    EXPECT_EQ(pool.Active()[0], tiles[0]);
    EXPECT_FALSE(tiles[3]->gameObject()->activeSelf());
    // The last returned (tiles[1]) is the next out.
    EXPECT_EQ(pool.GetObject(true), tiles[1]);
    // Two were in use and two idle, so all four end up idle.
    pool.ReturnToPool(std::size_t{0});
    EXPECT_TRUE(pool.Active().empty());
    EXPECT_EQ(pool.IdleCount(), 4u);
}

TEST_F(Pools, ExtendedTakesStrangersOnceAndIgnoresRepeatedReturns) {
    ComponentPoolExtended<Tile> pool("Tile", parent->transform());
    // The pool did not create this tile, but returning it makes it an ordinary idle instance. The
    // second return finds it already idle and adds nothing.
    Tile* stranger = AddChildTile("stranger", true);
    pool.ReturnToPool(stranger);
    pool.ReturnToPool(stranger);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_FALSE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(pool.GetObject(true), stranger);
    // The stranger is now in use and was queued once, so this request must give a different tile.
    EXPECT_EQ(pool.GetObject(true) == stranger, false);
}

TEST_F(Pools, ExtendedCachesChildrenByTheirActivationWhenAskedNotToDisable) {
    Tile* on = AddChildTile("on", true);
    Tile* off = AddChildTile("off", false);
    {
        // With the last argument true, active children count as in use and inactive ones as idle,
        // and no child is switched. The inner scope ends this pool before the next one takes over
        // the same children.
        ComponentPoolExtended<Tile> keep("Tile", parent->transform(), true, true);
        ASSERT_EQ(keep.Active().size(), 1u);
        EXPECT_EQ(keep.Active()[0], on);
        EXPECT_EQ(keep.IdleCount(), 1u);
        EXPECT_TRUE(on->gameObject()->activeSelf());
    }
    ComponentPoolExtended<Tile> all("Tile", parent->transform(), true, false);
    EXPECT_TRUE(all.Active().empty());
    EXPECT_EQ(all.IdleCount(), 2u);
    EXPECT_FALSE(on->gameObject()->activeSelf());
    // The extended pool takes idle instances from the back, so the child found last comes out
    // first, the reverse of ComponentPool above.
    EXPECT_EQ(all.GetObject(true), off);  // the last idle one first
}

}  // namespace
