/*
 * Checks the template_parts helpers by running them on small object trees and reading the result
 * back. The placing helpers share one parameterised test: each row of the table holds a call and
 * the four edges it must give. Two further tests cover Points, whose content is laid out small and
 * scaled up, and RegisterLooks, which registers one builder under a phone name and a tablet name.
 * All of them run on the ElementsTest fixture, which gives every test a fresh engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

namespace parts = template_parts;

// Where each placing helper puts a child of a 400 x 200 parent, as edges measured from the
// parent's lower-left corner.
struct PlaceCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(engine::GameObject*)> place;
    // Right and top are distances from the parent's left and bottom too, not insets: a 10 unit
    // inset in a 400 wide parent gives right = 390.
    float left, bottom, right, top;
};

class TemplatePartsPlacing : public ElementsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TemplatePartsPlacing, PutsTheChildWhereItsArgumentsSay) {
    engine::GameObject* parent = parts::Root("Parent");
    parts::Rect(parent)->SetSizeDelta({400, 200});
    engine::GameObject* child = parts::Child("Child", parent);
    GetParam().place(child);

    // Corner 0 is the lower left and corner 2 the upper right. Subtracting the parent's corner 0
    // makes the result independent of where the root itself stands.
    const auto corners = parts::Rect(child)->GetWorldCorners();
    const auto frame = parts::Rect(parent)->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x - frame[0].x, GetParam().left);
    EXPECT_FLOAT_EQ(corners[0].y - frame[0].y, GetParam().bottom);
    EXPECT_FLOAT_EQ(corners[2].x - frame[0].x, GetParam().right);
    EXPECT_FLOAT_EQ(corners[2].y - frame[0].y, GetParam().top);
    engine::DestroyImmediate(parent);
}

// The Band rows worked out: the top band ends 10 below the upper edge (200 - 10 = 190), is 30 tall
// (190 - 30 = 160) and keeps 5 free on both sides (5 and 395). The bottom band starts at 24 and is
// 50 tall, so it ends at 74.
INSTANTIATE_TEST_SUITE_P(
    Helpers, TemplatePartsPlacing,
    ::testing::Values(
        PlaceCase{"Stretch", [](engine::GameObject* c) { parts::Stretch(c); }, 0, 0, 400, 200},
        PlaceCase{"StretchInset", [](engine::GameObject* c) { parts::Stretch(c, 10); }, 10, 10, 390, 190},
        // A pivot left over from before does not shift an inset stretch.
        PlaceCase{"StretchInsetAfterPivot",
                  [](engine::GameObject* c) {
                      parts::Rect(c)->SetPivot({0, 1});
                      parts::Stretch(c, 10);
                  },
                  10, 10, 390, 190},
        PlaceCase{"StretchOffsets",
                  [](engine::GameObject* c) {
                      // The second pair is added to the upper right corner, so it is negative to
                      // go inwards: 400 - 7 = 393 and 200 - 8 = 192.
                      parts::Stretch(c, {5, 6}, {-7, -8});
                  },
                  5, 6, 393, 192},
        PlaceCase{"PlaceTopRight",
                  [](engine::GameObject* c) {
                      // Anchor and pivot are both the upper right corner: the right edge is 400 -
                      // 8 = 392 and the left one 392 - 36 = 356.
                      parts::Place(c, {1, 1}, {1, 1}, {-8, -8}, {36, 36});
                  },
                  356, 156, 392, 192},
        PlaceCase{"PlaceCentre",
                  [](engine::GameObject* c) {
                      // The centre moves to (203, 96), and half of 20 x 10 on either side gives
                      // 193 to 213 and 91 to 101.
                      parts::Place(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, -4}, {20, 10});
                  },
                  193, 91, 213, 101},
        PlaceCase{"SpanBottom",
                  [](engine::GameObject* c) {
                      // Across the stretched axis the size is relative to the parent: 400 - 48 =
                      // 352, centred by the 0.5 pivot, so 24 to 376. Upwards it is absolute: 24 +
                      // 48 = 72.
                      parts::Span(c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 48});
                  },
                  24, 24, 376, 72},
        PlaceCase{"BandTop", [](engine::GameObject* c) { parts::Band(c, true, -10, 30, 5); }, 5, 160, 395, 190},
        PlaceCase{"BandBottom", [](engine::GameObject* c) { parts::Band(c, false, 24, 50, 24); }, 24, 24, 376, 74}),
    [](const ::testing::TestParamInfo<PlaceCase>& test) { return std::string(test.param.name); });

TEST_F(ElementsTest, PointsCoverTheParentAtTheirScale) {
    engine::GameObject* parent = parts::Root("Parent");
    parts::Rect(parent)->SetSizeDelta({300, 600});
    engine::GameObject* points = parts::Points(parent, 3);
    // 100 x 200 points drawn three times larger: exactly the parent.
    EXPECT_FLOAT_EQ(parts::Rect(points)->rect().width, 100);
    EXPECT_FLOAT_EQ(parts::Rect(points)->rect().height, 200);
    // rect() is the size before scaling, while world corners include the scale, so both are needed
    // to tell a scaled child from one that is simply large.
    const auto corners = parts::Rect(points)->GetWorldCorners();
    const auto frame = parts::Rect(parent)->GetWorldCorners();
    for (int i : {0, 2}) {
        EXPECT_FLOAT_EQ(corners[static_cast<std::size_t>(i)].x, frame[static_cast<std::size_t>(i)].x);
        EXPECT_FLOAT_EQ(corners[static_cast<std::size_t>(i)].y, frame[static_cast<std::size_t>(i)].y);
    }
    engine::DestroyImmediate(parent);
}

TEST_F(ElementsTest, RegisterLooksBuildsThePhonesAndTheTabletsElementAtTheirScales) {
    std::vector<std::string> built;
    parts::RegisterLooks("KitTest.Element", 3, 1.5f, [&built](const parts::Look& look, const std::string& name) {
        // S(10) shows the scale the look carries: 30 at the phone's 3 and 15 at the tablet's 1.5.
        // std::to_string writes six decimals.
        built.push_back(name + (look.tablet ? " tablet " : " phone ") + std::to_string(look.S(10)));
        return parts::Root(name);
    });
    for (const bool tablet : {false, true}) {
        engine::GameObject* made = engine::Resources::Instantiate(parts::LookName("KitTest.Element", tablet), nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), tablet ? "KitTest.Element-tablet" : "KitTest.Element");
        engine::DestroyImmediate(made);
    }
    // Exactly two entries, phone first: registering built nothing by itself, and each Instantiate
    // ran the builder once.
    EXPECT_EQ(built,
              (std::vector<std::string>{"KitTest.Element phone 30.000000", "KitTest.Element-tablet tablet 15.000000"}));
}

}  // namespace
}  // namespace uielements::testing
