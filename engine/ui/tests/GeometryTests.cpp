/*
 * Compares the rectangles, positions and scale factors that the layout and camera code computes
 * with values worked out by hand. Many tests hang a child under a 400x300 root, set anchors,
 * offsets, scale or a new parent, and then read its local rectangle, pivot position or world
 * corners. Others carry points between screen, world and local space, through a camera or a scaled
 * canvas. The last test instead makes a chain of changes to one tree and checks every rectangle
 * against a fresh calculation after each.
 */
#include <cmath>
#include <functional>

#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

class GeometryTest : public UiTest {
protected:
    // A root rectangle of 400x300 with its pivot at the bottom-left, at the world origin.
    RectTransform* Parent() {
        // With the pivot at (0, 0) the rectangle runs from 0 to its size, so a child's local
        // position is simply its distance from the bottom-left corner.
        auto* rt = GameObject::Create("Parent")->AddComponent<RectTransform>();
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({400, 300});
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
};

// The size is the parent's size times the anchor span, plus sizeDelta, and the rectangle starts at
// minus pivot times size. The pivot lands at the point between the anchors that the pivot picks,
// plus the anchored position. For the full stretch that is 400 - 20 = 380 by 300 - 40 = 260,
// starting at (-190, -130), with the pivot at (200 + 5, 150 - 5) = (205, 145). The band is 300 *
// 0.5 + 10 = 160 high and hangs from 300 * 0.75 = 225.
TEST_F(GeometryTest, AnchorsAndPivotsGiveTheHandComputedRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;      // in the element's own space
        Vector2 local;  // its pivot in the parent's space
    };
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {200, 150}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {10, 20}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {390, 280}},
        {"full stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, -5},
         {-20, -40},
         {-190, -130, 380, 260},
         {205, 145}},
        {"horizontal band", {0, 0.25f}, {1, 0.75f}, {0, 1}, {0, 0}, {0, 10}, {0, -160, 400, 160}, {0, 225}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        auto* rt = GameObject::Create(c.what, parent->gameObject())->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_TRUE(NearRect(rt->rect(), c.rect)) << c.what;
        EXPECT_TRUE(Near({rt->localPosition().x, rt->localPosition().y}, c.local)) << c.what;
    }
}

TEST_F(GeometryTest, ChildrenFollowTheirParentsResizeAndOffsetsAgreeWithSizeDelta) {
    RectTransform* parent = Parent();
    auto* child = GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // Offsets measure the lower corner from the minimum anchor and the upper corner from the
    // maximum one. The child spans (10, 20) to (370, 260), which is 360x240, and sizeDelta is the
    // difference of the offsets, (-40, -60).
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_TRUE(NearRect(child->rect(), {-180, -120, 360, 240}));
    EXPECT_TRUE(Near(child->sizeDelta(), {-40, -60}));
    EXPECT_TRUE(Near(child->offsetMin(), {10, 20}));
    EXPECT_TRUE(Near(child->offsetMax(), {-30, -40}));

    // Only the width doubles: 800 - 40 = 760, and the pivot moves to 10 + 380 = 390. Its height
    // above the parent's bottom stays at 20 + 120 = 140.
    parent->SetSizeDelta({800, 300});
    EXPECT_TRUE(NearRect(child->rect(), {-380, -120, 760, 240}));
    EXPECT_TRUE(Near(Vector2{child->localPosition().x, child->localPosition().y}, Vector2{390, 140}))
        << "the pivot moves with the stretched parent";
}

TEST_F(GeometryTest, SizingFromCurrentAnchorsAndFromAParentEdge) {
    RectTransform* parent = Parent();
    auto* rt = GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.25f, 0});
    rt->SetAnchorMax({0.75f, 1});
    // The anchors span 200 of the parent's width and all 300 of its height. Sizes of 150 and 100
    // are therefore reached with a sizeDelta of 150 - 200 = -50 and 100 - 300 = -200.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_TRUE(Near(Vector2{rt->rect().width, rt->rect().height}, Vector2{150, 100}));
    EXPECT_TRUE(Near(rt->sizeDelta(), {-50, -200}));

    rt->SetPivot({0.5f, 0.5f});
    // The right side lands at 400 - 20 = 380 and the left at 320; the top lands at 300 - 10 = 290
    // and the bottom at 250. Corner 0 is the bottom-left and corner 2 the top-right.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20, 60);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    const auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(Near(Vector2{corners[0].x, corners[0].y}, Vector2{320, 250})) << "60 wide ending 20 from the right";
    EXPECT_TRUE(Near(Vector2{corners[2].x, corners[2].y}, Vector2{380, 290})) << "40 high ending 10 below the top";
}

TEST_F(GeometryTest, WorldCornersFollowScaleAndRotation) {
    RectTransform* parent = Parent();
    parent->SetLocalScale({2, 2, 1});
    auto* rt = GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 50});
    rt->SetLocalRotationZ(90);
    // Centre of the parent (200, 150) scaled by 2 is (400, 300); the 100x50 box turned a quarter
    // counter-clockwise spans 50 across and 100 up, doubled by the parent.
    const auto c = rt->GetWorldCorners();
    EXPECT_TRUE(Near(Vector2{c[0].x, c[0].y}, Vector2{450, 200}));  // bottom-left corner (-50,-25) turned to (25,-50)
    EXPECT_TRUE(Near(Vector2{c[1].x, c[1].y}, Vector2{350, 200}));  // top-left (-50,25) turned to (-25,-50)
    // A quarter turn takes (x, y) to (-y, x). The top-right (50, 25) becomes (-25, 50), doubled
    // and added to (400, 300) gives (350, 400). Corners keep their numbers from before the turn,
    // so corner 0 is no longer the lowest on the left.
    EXPECT_TRUE(Near(Vector2{c[2].x, c[2].y}, Vector2{350, 400}));
    EXPECT_TRUE(Near(Vector2{c[3].x, c[3].y}, Vector2{450, 400}));
}

TEST_F(GeometryTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    RectTransform* first = Parent();
    auto* second = GameObject::Create("Other")->AddComponent<RectTransform>();
    second->SetPivot({0, 0});
    second->SetSizeDelta({200, 200});
    second->SetAnchoredPosition({500, 500});
    // A scale other than 1 makes the two kinds of reparenting give different results, since
    // keeping the world size now needs another local scale.
    second->SetLocalScale({0.5f, 0.5f, 1});
    auto* rt = GameObject::Create("Moving", first->gameObject())->AddComponent<RectTransform>();
    rt->SetSizeDelta({40, 40});
    const Vector3 before = rt->position();

    // Keeps the world placement: under a parent at half scale the local scale must become 2 for
    // the overall scale to remain 1.
    rt->SetParent(second, true);
    EXPECT_TRUE(Near(Vector2{rt->position().x, rt->position().y}, Vector2{before.x, before.y}));
    EXPECT_NEAR(rt->lossyScale().x, 1, 1e-4);
    EXPECT_EQ(rt->gameObject()->parent(), second->gameObject());

    rt->SetParent(first, false);
    EXPECT_NEAR(rt->localScale().x, 2, 1e-4) << "the local values came along";
    // The child stood at (200, 150) in the world. Under the second parent that is (200 - 500) * 2
    // = -600 and (150 - 500) * 2 = -700 in local units. Taking off the parent's centre at (100,
    // 100) leaves (-700, -800), which the move back must not alter.
    EXPECT_TRUE(Near(rt->anchoredPosition(), {(before.x - 500) * 2 - 100, (before.y - 500) * 2 - 100}));
}

TEST_F(GeometryTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* parent = Parent();
    auto* rt = GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    // The child's anchors sit at the parent's centre, (200, 150), so the anchored position is (250
    // - 200, 100 - 150).
    rt->SetLocalPosition({250, 100, 0});
    EXPECT_TRUE(Near(rt->anchoredPosition(), {50, -50}));
}

class SizeWatcher : public UIBehaviour {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(GeometryTest, DimensionChangesAreReportedDownTheTreeButMovesAreNot) {
    RectTransform* parent = Parent();
    auto* child = GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // The watcher and the subscription are added after the anchors are set, so setting up the
    // child does not add to either count.
    auto* watcher = child->gameObject()->AddComponent<SizeWatcher>();
    int events = 0;
    child->dimensionsChanged.Add([&] { ++events; });

    parent->SetAnchoredPosition({30, 30});
    EXPECT_EQ(watcher->changes, 0);
    // One resize must be reported exactly once by each route, the virtual callback and the event.
    parent->SetSizeDelta({500, 300});
    EXPECT_EQ(watcher->changes, 1) << "a stretched child grows with its parent";
    EXPECT_EQ(events, 1);
}

TEST_F(GeometryTest, ScreenPointsMapToLocalPointsThroughACamera) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(4);  // 8 units tall on 1920 pixels: 240 pixels a unit
    camera->transform()->SetLocalPosition({10, 0, -10});
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920, 1e-5);

    // The screen's centre, (540, 960), shows the camera's own position, (10, 0). Going 240 pixels
    // right adds one unit and 480 down takes off two, giving (11, -2).
    const Vector3 world = camera->ScreenToWorldPoint({540 + 240, 960 - 480, 0});
    EXPECT_TRUE(Near(Vector2{world.x, world.y}, Vector2{11, -2}, 1e-4f));
    const Vector3 back = camera->WorldToScreenPoint({11, -2, 0});
    EXPECT_TRUE(Near(Vector2{back.x, back.y}, Vector2{780, 480}, 1e-3f));
    // Four units above the camera is the top edge of the view, so the viewport height is 1, with x
    // in the middle.
    const Vector3 viewport = camera->WorldToViewportPoint({10, 4, 0});
    EXPECT_TRUE(Near(Vector2{viewport.x, viewport.y}, Vector2{0.5f, 1}, 1e-5f));

    auto* rt = GameObject::Create("Board")->AddComponent<RectTransform>();
    // Two units at half scale make one world unit, or 240 pixels. The board therefore reaches 120
    // pixels either side of x = 780, and 125 is just outside.
    rt->SetSizeDelta({2, 2});
    rt->SetLocalPosition({11, -2, 0});
    rt->SetLocalScale({0.5f, 0.5f, 1});
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {780 + 120, 480}, camera);
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(Near(*local, {1, 0}, 1e-3f)) << "half a unit right is one local unit at half scale";
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {780 + 120, 480}, camera)) << "edges count";
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {780 + 125, 480}, camera));
}

TEST_F(GeometryTest, TheCanvasScalerFactorsFollowTheReferenceResolution) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        // Screen pixels for one reference unit.
        float factor;
    };
    // Against 1080x1920, matching the width gives 540 / 1080 = 0.5 and matching the height gives
    // 3840 / 1920 = 2. A 2160x1920 screen has ratios of 2 and 1, of which Expand takes the smaller
    // and Shrink the larger.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 3840}, 2},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {2160, 960},
         1},  // 2x and 0.5x meet at 1 in log space
        {CanvasScaler::ScreenMatchMode::Expand, 0, {2160, 1920}, 1},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, {2160, 1920}, 2},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFor(c.screen), c.factor, 1e-4) << c.screen.x << "x" << c.screen.y;
    }
    // A reference of zero width gives no ratio to scale by, so it is refused.
    EXPECT_THROW(scaler->SetReferenceResolution({0, 100}), base::ArgumentException);

    // Applied in a frame, the canvas covers the screen in reference units.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    Screen::SetResolution(540, 960);
    driver.Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // At a factor of 0.5 the 540x960 screen measures 1080x1920 units, centred on the pivot. The
    // world corners below have the factor applied and are in pixels again.
    EXPECT_TRUE(NearRect(canvas->rectTransform()->rect(), {-540, -960, 1080, 1920}));
    const auto corners = canvas->rectTransform()->GetWorldCorners();
    EXPECT_TRUE(Near(Vector2{corners[2].x, corners[2].y}, Vector2{540, 960}))
        << "an overlay canvas's world is the screen";
}

TEST_F(GeometryTest, ACameraCanvasCoversTheCameraView) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->transform()->SetLocalPosition({3, 1, -10});
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    RectTransform* box = Box("Box", canvas->gameObject(), {100, 200, 300, 400});
    driver.Step();
    const auto corners = box->GetWorldCorners();
    // The canvas is laid out in front of a camera that is off the origin, yet the box's
    // bottom-left corner must still show at the pixel given when it was placed.
    const Vector3 screen = camera->WorldToScreenPoint(corners[0]);
    EXPECT_TRUE(Near(Vector2{screen.x, screen.y}, Vector2{100, 200}, 0.05f));
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {250, 400}, canvas->eventCamera());
    ASSERT_TRUE(local.has_value());
    // Local points are measured from the box's bottom-left corner here: (250 - 100, 400 - 200).
    EXPECT_TRUE(Near(*local, {150, 200}, 0.05f));
}

// A rectangle worked out from the element's values and its parents', with nothing remembered.
Rect Uncached(const RectTransform& rt) {
    // Starts from the element's own part and adds its share of each parent by recursion. It stops
    // at a root, or at a parent without a RectTransform, where the size is sizeDelta alone. A
    // stretched child of the 400x300 root below gets 400 * 0.8 - 10 = 310 by 300 * 0.5 + 4 = 154.
    Vector2 size = rt.sizeDelta();
    const GameObject* up = rt.gameObject()->parent();
    if (const RectTransform* parent = up ? RectTransform::Of(up->transform()) : nullptr) {
        const Rect outer = Uncached(*parent);
        size.x += outer.width * (rt.anchorMax().x - rt.anchorMin().x);
        size.y += outer.height * (rt.anchorMax().y - rt.anchorMin().y);
    }
    // The pivot is the origin of the element's own space, so 310x154 with a central pivot starts
    // at (-155, -77).
    return Rect{-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
}

// Rectangles are remembered between changes; after each change below every rectangle of the tree
// is read first, so one remembered past the change that moved it shows.
TEST_F(GeometryTest, RememberedRectanglesFollowEveryChangeAboveThem) {
    RectTransform* root = Parent();
    // The anchors span 0.8 of the parent's width and 0.5 of its height, so a resize above on
    // either axis shows in the child.
    auto stretched = [](const std::string& name, GameObject* parent) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchorMin({0.1f, 0.2f});
        rt->SetAnchorMax({0.9f, 0.7f});
        rt->SetSizeDelta({-10, 4});
        return rt;
    };
    RectTransform* middle = stretched("Middle", root->gameObject());
    RectTransform* leaf = stretched("Leaf", middle->gameObject());
    // Has no RectTransform at first, so UnderPlain has nothing to stretch against until a later
    // change adds one.
    GameObject* plainObject = GameObject::Create("Plain", root->gameObject());
    RectTransform* underPlain = stretched("UnderPlain", plainObject);
    RectTransform* otherRoot = Parent();
    // Sized unlike the first root, so that moving the leaf here must change its rectangle.
    otherRoot->SetSizeDelta({800, 100});
    const RectTransform* all[] = {root, middle, leaf, underPlain, otherRoot};
    bool middleGone = false;

    // The changes add up and their order matters. One resizes the rectangle that the change before
    // it adds, and the one that destroys the middle has to come last. The first does nothing, so
    // the tree is read once before anything moves.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"as built", [] {}},
        {"the root resized",
         [&] {
             // The resize has to reach two levels down: the middle becomes 390x129 and the leaf,
             // from that, 302x68.5.
             root->SetSizeDelta({500, 250});
         }},
        {"the middle's anchors moved",
         [&] {
             middle->SetAnchorMax({1, 1});
         }},
        {"the middle's pivot moved",
         [&] {
             // Moves where the rectangle starts but not its size, so the leaf keeps its
             // measurements.
             middle->SetPivot({0, 1});
         }},
        {"the root sized from an edge", [&] { root->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 90); }},
        {"the root sized along an axis", [&] { root->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 640); }},
        {"the middle's offsets set",
         [&] {
             middle->SetOffsetMin({3, 5});
         }},
        {"the leaf moved under the other root", [&] { leaf->SetParent(otherRoot, false); }},
        {"the other root resized",
         [&] {
             // The leaf hangs here since the previous change and must follow its new root: 60 *
             // 0.8 - 10 = 38 by 60 * 0.5 + 4 = 34.
             otherRoot->SetSizeDelta({60, 60});
         }},
        {"the plain parent given a rectangle", [&] { plainObject->AddComponent<RectTransform>(); }},
        {"that rectangle resized",
         [&] {
             RectTransform::Of(plainObject->transform())->SetSizeDelta({30, 20});
         }},
        {"the leaf back under the middle, keeping its world placement", [&] { leaf->SetParent(middle, true); }},
        {"the middle destroyed at once, the leaf a root",
         [&] {
             // The leaf is detached first because the loop still reads it after the middle is
             // gone.
             leaf->SetParent(nullptr, false);
             DestroyImmediate(middle->gameObject());
             middleGone = true;
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const RectTransform* rt : all) {
            // The list still holds the middle's old address. It is only compared here and must not
            // be followed once the object is destroyed.
            if (rt == middle && middleGone) continue;
            EXPECT_TRUE(NearRect(rt->rect(), Uncached(*rt), 0.001f)) << rt->gameObject()->name();
        }
        // Null until the change that gives Plain its rectangle, which is why it is looked up anew
        // each time instead of standing in the list.
        if (RectTransform* plainRect = RectTransform::Of(plainObject->transform())) {
            EXPECT_TRUE(NearRect(plainRect->rect(), Uncached(*plainRect), 0.001f));
        }
    }
}

}  // namespace
}  // namespace engine::uitest
