/*
 * Exercises the two generations of container wrappers, the facade over them and the catalogue of
 * containers. The generations are compared on the same inputs: for a null root the second refuses
 * and the first writes a default record, and for unreadable bytes both fail but only the first
 * reports an analytics event. Two versions of a holder record are then read as each other to show
 * fields being dropped and added. The last tests parse a container's class description by hand and
 * check catalogue ids for clashes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/SerializationFacade.hpp"
#include "modules/serializer/SerializerCatalogue.hpp"
#include "modules/serializer/tests/TestRecords.hpp"
#include "modules/serializer/tests/TestSupport.hpp"

namespace {

using namespace serializer_test;
using serializer::GeneratedContainerV1;
using serializer::GeneratedContainerV2;

// The order of the root types is the order SupportedTypes returns, and FacadeName is the name that
// appears in the "is not supported by" messages.
class TestFacade : public serializer::SerializationFacade<TestFacade, RateUsData, Everything> {
public:
    static constexpr std::string_view FacadeName = "TestFacade";
};

TEST(GeneratedCode, ASecondGenerationContainerWithoutItsRootIsRefused) {
    ScopedAnalyticsCapture analytics;
    // Filled beforehand, so that finding it empty afterwards proves the failed call cleared it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    std::optional<base::Error> error;
    // The cast gives the null pointer a type, which selects the overload taking a pointer to the
    // root; other tests pass the record itself.
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::SerializeContainerSafe(static_cast<const RateUsData*>(nullptr),
                                                                          bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(Message(error), "[Serializer] Try serialize null object of type 'RateUsData'");
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error->exception), base::NullReferenceException);
    // The second generation reports nothing of what its wrappers catch.
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(GeneratedCode, AFirstGenerationContainerWithoutItsRootWritesTheDefaultRecordAndReportsTwice) {
    ScopedAnalyticsCapture analytics;
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    ASSERT_TRUE(GeneratedContainerV1<RateUsData>::SerializeContainerSafe(static_cast<const RateUsData*>(nullptr), bytes,
                                                                         error));
    // Comparing with the second generation's output also shows that both generations write
    // identical bytes for a default record.
    EXPECT_EQ(bytes, GeneratedContainerV2<RateUsData>::SerializeContainer(RateUsData{}));

    const auto events = analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event.id, "game_handled_exception");
        EXPECT_NE(event.json.find("\"module\":\"serializer\""), std::string::npos) << event.json;
        EXPECT_NE(event.json.find("\"version\":\"1.4.0\""), std::string::npos) << event.json;
        EXPECT_NE(event.json.find("\"source\":\"[ZellSerializer] NullRef type: RateUsData\""), std::string::npos)
            << event.json;
        EXPECT_NE(event.json.find("\"reason\":\"serialize_error\""), std::string::npos) << event.json;
        // This report carries no "object" entry, unlike the one for a caught exception in the next
        // test, which puts the message there.
        EXPECT_EQ(event.json.find("\"object\""), std::string::npos) << event.json;
    }
}

TEST(GeneratedCode, FirstGenerationWrappersReportWhatTheyCatch) {
    ScopedAnalyticsCapture analytics;
    std::optional<RateUsData> item;
    std::optional<base::Error> error;
    // A single byte is enough: the first byte is the format version, and 2 is refused before
    // anything else is needed.
    const std::vector<std::uint8_t> bytes{2};
    EXPECT_FALSE(GeneratedContainerV1<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    ASSERT_EQ(analytics.Events().size(), 1u);
    const auto json = analytics.Events()[0].json;
    EXPECT_NE(json.find("\"source\":\"[ZellSerializer] Exception:\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"object\":\"[Serializer] Required version not equal to supported. required 2\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"reason\":\"serialize_error\""), std::string::npos) << json;

    // The same bytes fail here too, but the capture still holds just the one event from the first
    // generation.
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_EQ(analytics.Events().size(), 1u);
}

TEST(GeneratedCode, TooLongValuesFailTheWholeContainerThroughTheSafeWrapper) {
    RateUsData record;
    // 70000 bytes is over the limit of 65535, the largest length two bytes can hold. One such
    // string fails the whole container and leaves no partial output.
    record.PreferredLanguageCode = std::string(70000, 'x');
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::SerializeContainerSafe(record, bytes, error));
    EXPECT_EQ(Message(error), "Try serialize too long string. length (bytes): 70000. limit: 65535");
    EXPECT_TRUE(bytes.empty());
}

TEST(GeneratedCode, TheFacadeDispatchesItsRootsAndRefusesOtherTypes) {
    const TestFacade facade;
    const std::vector<std::type_index> expected{typeid(RateUsData), typeid(Everything)};
    EXPECT_EQ(TestFacade::SupportedTypes(), expected);
    EXPECT_TRUE(facade.IsTypeSupported(typeid(Everything)));
    // Leaf has a schema but is not among the facade's roots; being a stored class does not make it
    // a supported type.
    EXPECT_FALSE(TestFacade::IsTypeSupportedStatic(typeid(Leaf)));

    const RateUsData record{7, true, 0, 0, std::nullopt, 0, std::string("fr")};
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    ASSERT_TRUE(facade.TrySerialize(record, bytes, error));
    std::optional<RateUsData> back;
    ASSERT_TRUE(facade.TryDeserializeGeneric(bytes, back, error));
    EXPECT_EQ(back, record);
    // Everything is a supported root, so this fails because the bytes hold a RateUsData, not
    // because the facade turns the type away.
    std::optional<Everything> wrongRoot;
    EXPECT_FALSE(facade.TryDeserialize(bytes, wrongRoot, error));

    std::optional<Leaf> leaf;
    EXPECT_FALSE(facade.TryDeserializeGeneric(bytes, leaf, error));
    EXPECT_FALSE(leaf);
    EXPECT_EQ(Message(error), "Type 'Leaf' is not supported by 'TestFacade' facade");
    // A type without a schema takes the same refusal path as Leaf and is named 'int' in the
    // message.
    std::optional<int> number;
    EXPECT_FALSE(TestFacade::TryDeserializeGenericStatic(bytes, number, error));
    EXPECT_EQ(Message(error), "Type 'int' is not supported by 'TestFacade' facade");
    // bytes still holds the record serialized above, so the check that follows shows a refused
    // call empties its output.
    EXPECT_FALSE(facade.TrySerializeGeneric(Leaf{}, bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(Message(error), "Type 'Leaf' is not supported by 'TestFacade' facade");
}

// A later version of Leaf: field 1 dropped, field 7 added.
struct LeafV2 {
    std::uint16_t Value = 0;
    // A non-zero default tells "not stored, default kept" from "read as zero".
    std::int32_t Added = 42;
    friend bool operator==(const LeafV2&, const LeafV2&) = default;
    static constexpr auto SerializerSchema() {
        // Name, id 21 and field number 0 match Leaf, which lets either type read the other's
        // elements. The new member takes 7 and does not reuse 1, which Leaf stores as a string.
        return serializer::Class("Leaf", 21, serializer::Field<0>(&LeafV2::Value),
                                 serializer::Field<7>(&LeafV2::Added));
    }
};
struct HolderV1 {
    std::optional<std::vector<Leaf>> Leaves;
    // Follows the list in the schema, so a reader that skipped an element's unknown field by the
    // wrong length would be likely to spoil this value as well.
    std::optional<std::string> After;
    static constexpr serializer::ContainerAttribute SerializerContainer{3};
    static constexpr auto SerializerSchema() {
        return serializer::Class("Holder", 30, serializer::Field<1>(&HolderV1::Leaves),
                                 serializer::Field<2>(&HolderV1::After));
    }
};
struct HolderV2 {
    std::optional<std::vector<LeafV2>> Leaves;
    std::optional<std::string> After;
    static constexpr serializer::ContainerAttribute SerializerContainer{3};
    static constexpr auto SerializerSchema() {
        // Same class name, id and field numbers as HolderV1; only the element type of the list
        // differs.
        return serializer::Class("Holder", 30, serializer::Field<1>(&HolderV2::Leaves),
                                 serializer::Field<2>(&HolderV2::After));
    }
};

TEST(GeneratedCode, RecordTypesGainAndLoseFieldsBetweenVersions) {
    HolderV1 old;
    old.Leaves = std::vector<Leaf>{{1, "one"}, {2, "two"}};
    old.After = "end";
    const auto newer =
        GeneratedContainerV2<HolderV2>::DeserializeContainer(GeneratedContainerV2<HolderV1>::SerializeContainer(old));
    ASSERT_TRUE(newer.Leaves);
    // The labels "one" and "two" are skipped, and Added, which the old bytes lack, stays at 42.
    EXPECT_EQ(*newer.Leaves, (std::vector<LeafV2>{{1, 42}, {2, 42}}));
    EXPECT_EQ(newer.After, "end");

    HolderV2 fresh;
    fresh.Leaves = std::vector<LeafV2>{{5, 6}};
    fresh.After = "tail";
    const auto older =
        GeneratedContainerV1<HolderV1>::DeserializeContainer(GeneratedContainerV1<HolderV2>::SerializeContainer(fresh));
    // The first generation returns something that can be empty, so it is tested before use; the
    // second generation's result above is used directly. Element {5, 6} comes back as value 5 with
    // no label, its field 7 being skipped.
    ASSERT_TRUE(older && older->Leaves);
    EXPECT_EQ(*older->Leaves, (std::vector<Leaf>{{5, std::nullopt}}));
    EXPECT_EQ(older->After, "tail");
}

TEST(GeneratedCode, AnEmptyListOfRecordsStillDescribesTheElementClass) {
    const auto bytes = GeneratedContainerV2<HolderV1>::SerializeContainer(HolderV1{});
    // Starts at 1 to step over the version byte. The two calls share this offset and must run in
    // this order: the header moves it on to the description and supplies the length the second
    // call needs.
    std::size_t o = 1;
    const auto header = serializer::ZellSerializer::DeserializeHeaderV2(bytes, o);
    const auto classes = serializer::ZellSerializer::DeserializeDescriptionV2(bytes, o, header.DescriptionLength);
    // Leaves is absent in this record, yet its element class is listed after the root, because the
    // description follows the types and not the values.
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[1].Id, 21);
}

TEST(Catalogue, NoModuleGivesTwoRootsOneContainerId) {
    const auto& table = serializer::kContainerCatalogue;
    for (std::size_t i = 0; i < std::size(table); ++i)
        for (std::size_t j = i + 1; j < std::size(table); ++j) {
            // Ids need to be unique only within a module. Starting j at i + 1 visits each pair
            // once and never compares an entry with itself.
            if (table[i].Module != table[j].Module) continue;
            if (table[i].HasContainerId && table[j].HasContainerId) {
                EXPECT_NE(table[i].ContainerId, table[j].ContainerId) << table[i].Root << " / " << table[j].Root;
            }
            EXPECT_NE(table[i].Root, table[j].Root);
        }
    EXPECT_EQ(serializer::Catalogued("game", "GameInstancesStorageData").ContainerId, 6);
    EXPECT_EQ(serializer::Catalogued("dailychallenge", "DailyChallengeBackendResponseModel").RootClassId, 101);
}

}  // namespace
