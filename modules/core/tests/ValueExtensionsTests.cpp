#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "modules/core/Extensions/EngineColorExt.hpp"
#include "modules/core/Extensions/EngineSpriteExt.hpp"
#include "modules/core/Extensions/EngineTransformExt.hpp"
#include "modules/core/Extensions/EngineVectorExt.hpp"
#include "modules/core/Extensions/SystemEnumExt.hpp"
#include "modules/core/Extensions/SystemObjectExt.hpp"
#include "modules/core/Extensions/SystemStringExt.hpp"

namespace valuetest {
enum class Bits { None = 0, A = 1, B = 2, AB = 3 };
enum class Difficulty { Easy = 0, Hard = 1 };
struct Record {
    int level = 0;
    std::string name;
    friend bool operator==(const Record&, const Record&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, level, name)
}  // namespace valuetest

template <>
struct core::EnumValues<valuetest::Bits> {
    // Declared out of order: the walk is by value.
    static constexpr std::array values{valuetest::Bits::AB, valuetest::Bits::None, valuetest::Bits::A,
                                       valuetest::Bits::B};
};
template <>
struct core::EnumValues<valuetest::Difficulty> {
    static constexpr std::array values{valuetest::Difficulty::Easy, valuetest::Difficulty::Hard};
};
template <>
struct core::EnumNames<valuetest::Difficulty> {
    static constexpr std::array names{"Easy", "Hard"};
};

namespace {

using core::EngineColorExt;
using core::SystemEnumExt;
using valuetest::Bits;

TEST(EnumExtensions, FlagsAreSharedBitsAndWalkedInValueOrder) {
    EXPECT_FALSE(SystemEnumExt::HasFlag(Bits::None, Bits::None));
    EXPECT_FALSE(SystemEnumExt::HasFlag(Bits::AB, Bits::None));
    EXPECT_TRUE(SystemEnumExt::HasFlag(Bits::A, Bits::AB));
    EXPECT_FALSE(SystemEnumExt::HasFlag(Bits::A, Bits::B));

    std::vector<Bits> seen;
    SystemEnumExt::DoForAllFlags<Bits>(Bits::A, [&](Bits b) { seen.push_back(b); });
    EXPECT_EQ(seen, (std::vector<Bits>{Bits::A, Bits::AB}));
    seen.clear();
    SystemEnumExt::DoForAllFlags<Bits>(Bits::None, [&](Bits b) { seen.push_back(b); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(SystemEnumExt::GetEnumValues<Bits>(), (std::vector<Bits>{Bits::None, Bits::A, Bits::B, Bits::AB}));
    EXPECT_THROW(SystemEnumExt::DoForAllFlags<Bits>(Bits::B, nullptr), base::NullReferenceException);
    EXPECT_NO_THROW(SystemEnumExt::DoForAllFlags<Bits>(Bits::None, nullptr));
}

TEST(EnumExtensions, CountBitsCountsPositionsAndWraps) {
    EXPECT_EQ(SystemEnumExt::CountBits(std::int32_t{0xFF}, 4), 4);
    EXPECT_EQ(SystemEnumExt::CountBits(std::int32_t{0xFF}, 40), 16);
    EXPECT_EQ(SystemEnumExt::CountBits(std::int64_t{0xFF}, 72), 16);
    EXPECT_EQ(SystemEnumExt::CountBits(std::uint8_t{0xFF}, 16), 8);
    EXPECT_EQ(SystemEnumExt::CountBits(std::uint8_t{0xFF}, 36), 12);
    EXPECT_EQ(SystemEnumExt::CountBits(std::int32_t{-1}, 32), 32);
    EXPECT_EQ(SystemEnumExt::CountBits(std::int64_t{-1}, 0), 0);
}

TEST(ColorExtensions, HexFormsRoundHalfToEvenAndDoNotClamp) {
    EXPECT_EQ(EngineColorExt::ToStringHexRGBA({1, 0.5f, 0, 1}), "#FF8000FF");
    EXPECT_EQ(EngineColorExt::ToStringHexRGB({0, 0, 0, 0}), "#000000");
    EXPECT_EQ(EngineColorExt::ToStringHexRGB({1.2f, 0, 0, 1}),
              "#13200"
              "00");
    EXPECT_EQ(EngineColorExt::ToStringHexRGB({-1.0f / 255, 0, 0, 1}), "#FFFFFFFF0000");
    const engine::Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(EngineColorExt::SetA(c, 0.1f), (engine::Color{0.2f, 0.4f, 0.6f, 0.1f}));
    EXPECT_EQ(EngineColorExt::SetRGB(c, {1, 1, 1, 0}), (engine::Color{1, 1, 1, 0.8f}));
    EXPECT_EQ(EngineColorExt::MultiplayRGB(c, 3), (engine::Color{0.2f * 3, 0.4f * 3, 0.6f * 3, 0.8f}));
}

TEST(ObjectExtensions, RichTextTagsAndJsonCopies) {
    EXPECT_EQ(core::SystemObjectExt::ToStringColorize("x", core::SystemObjectExt::Color32{255, 0, 0, 255}),
              "<color=#FF0000FF>x</color>");
    EXPECT_EQ(core::SystemObjectExt::ToStringColorize(std::string("y"), engine::Color{2, 0.5f, -1, 1}),
              "<color=#FF8000FF>y</color>");
    EXPECT_EQ(core::SystemObjectExt::ToStringColorize(42, engine::Color{0, 0, 1, 1}), "<color=#0000FFFF>42</color>");
    EXPECT_EQ(core::SystemObjectExt::ToStringSized("big", 1.5f), "<size=1.5>big</size>");
    EXPECT_EQ(core::SystemObjectExt::ToStringSized("z", 20), "<size=20>z</size>");

    const valuetest::Record record{7, "seven"};
    EXPECT_EQ(core::SystemObjectExt::ToLibraryJson(record), R"({"level":7,"name":"seven"})");
    EXPECT_EQ(core::SystemObjectExt::CopyByEngineJson(record), record);
    EXPECT_EQ(core::SystemObjectExt::CopyByLibraryJson(record), record);
}

TEST(StringExtensions, ParsesWithoutSubstitutingDefaultsForErrors) {
    using core::SystemStringExt;
    using valuetest::Difficulty;
    EXPECT_EQ(SystemStringExt::ParseJsonLibrary<valuetest::Record>(""), valuetest::Record{});
    EXPECT_EQ(SystemStringExt::ParseJsonLibrary<valuetest::Record>(R"({"level":3,"name":"c"})").level, 3);
    EXPECT_THROW(SystemStringExt::ParseJsonLibrary<valuetest::Record>("{"), nlohmann::json::exception);
    EXPECT_THROW(SystemStringExt::ParseEngineJson<valuetest::Record>(""), nlohmann::json::exception);

    Difficulty value = Difficulty::Easy;
    EXPECT_TRUE(SystemStringExt::TryParseToEnum("hard", value));
    EXPECT_EQ(value, Difficulty::Hard);
    EXPECT_FALSE(SystemStringExt::TryParseToEnum("medium", value));
    EXPECT_EQ(SystemStringExt::ParseToEnum<Difficulty>("Hard"), Difficulty::Hard);
    EXPECT_THROW(SystemStringExt::ParseToEnum<Difficulty>("hard"), base::ArgumentException);
}

TEST(VectorExtensions, ComponentsMatchWithinAStrictTolerance) {
    using core::EngineVector3Ext;
    EXPECT_TRUE(EngineVector3Ext::EqualsXY({1, 2, 3}, {1, 2, 9}));
    EXPECT_FALSE(EngineVector3Ext::EqualsXY({1, 2, 3}, {1, 2, 3}, 0));
    EXPECT_FALSE(EngineVector3Ext::EqualsXYZ({1, 2, 3}, {1, 2, 9}));
    EXPECT_TRUE(EngineVector3Ext::EqualsZ({0, 0, 1}, {5, 5, 1 + 5e-6f}));
    EXPECT_FALSE(core::EngineVector2Ext::EqualsXY({0, 0}, {0, 2e-5f}));
}

class SceneExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(SceneExtensionsTest, TransformComponentsChangeOneAtATime) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("Child", parent);
    engine::Transform* t = child->transform();
    core::EngineTransformExt::SetPositionY(t, 4);
    core::EngineTransformExt::AddPositionX(t, 1);
    EXPECT_EQ(t->position(), (engine::Vector3{11, 4, 0}));
    EXPECT_EQ(t->localPosition(), (engine::Vector3{1, 4, 0}));
    core::EngineTransformExt::SetScaleX(t, 2);
    core::EngineTransformExt::FlipX(t);
    EXPECT_EQ(t->localScale(), (engine::Vector3{-2, 1, 1}));
    core::EngineTransformExt::FlipX(t);
    EXPECT_EQ(t->localScale(), (engine::Vector3{2, 1, 1}));
}

TEST_F(SceneExtensionsTest, DestroyingAnImagesSpriteLetsItGo) {
    engine::GameObject* object = engine::GameObject::Create("Image");
    auto* image = object->AddComponent<engine::Image>();
    core::EngineImageExt::DestroySprite(image);  // no sprite: only cleared
    EXPECT_EQ(image->sprite(), nullptr);
    auto sprite = engine::SpriteFactory::Circle(8, engine::Color::White());
    std::weak_ptr<engine::Sprite> watch = sprite;
    image->SetSprite(std::move(sprite));
    core::EngineImageExt::DestroySprite(image);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_TRUE(watch.expired());
    core::EngineImageExt::DestroySprite(nullptr);
}

}  // namespace
