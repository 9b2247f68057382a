/*
 * Tests how the rating record is written to disk, read back and recovered from damage. Wrapper()
 * gives a writer, Stored() reads the record afresh, and Copies() lists the files in between, so
 * the tests can inspect or spoil the bytes themselves. Offsets used for the layout check are used
 * again to aim the damage, so a change of format touches both tests.
 */
#include <climits>
#include <cstring>

#include "modules/rateus/Data/RateUsSerializerFacade.hpp"
#include "modules/rateus/tests/RateUsTestSupport.hpp"

namespace rateus::testing {
namespace {

using Record = RateUsFixture;

// Copies the bytes because an offset such as 11 is not aligned for a 32-bit read. The result is in
// the machine's own byte order, and the caller must make sure that four bytes are there.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The new record on disk is the 62-byte container: version, header, the one class with its seven
// fields, the root class id, then the fields.
TEST_F(Record, ANewRecordIsWrittenAsItsSixtyTwoByteContainer) {
    // The parts add up: 1 + 2 + 2 + 4 + 2 + 4 + 4 = 19 bytes up to the description, 17 of
    // description, 1 for the root class id and 25 of content make 62.
    auto fresh = Wrapper();
    EXPECT_FALSE(fresh->IsExistsOnDisk());
    ASSERT_TRUE(fresh->Write().IsSuccess());
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].filename().string().starts_with("rateus_data")) << copies[0];
    const auto bytes = ReadBytes(copies[0]);
    // Must stop the test on failure, since the reads below do not check their offsets.
    ASSERT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(U16At(bytes, 1), 1u) << "payload type";
    EXPECT_EQ(U16At(bytes, 3), 1u) << "payload version";
    EXPECT_EQ(U32At(bytes, 5), 19u) << "description pointer";
    EXPECT_EQ(U16At(bytes, 9), 17u) << "description length";
    EXPECT_EQ(U32At(bytes, 11), 36u) << "content pointer";
    // The length leaves out the root class id: the content pointer is 36, the fields start at 37,
    // and 37 + 25 = 62.
    EXPECT_EQ(U32At(bytes, 15), 25u) << "content length: 21 + an empty array + an empty string";
    const std::vector<std::uint8_t> description(bytes.begin() + 19, bytes.begin() + 36);
    EXPECT_EQ(description,
              (std::vector<std::uint8_t>{1, 7, 1, 204, 2, 200, 3, 204, 4, 204, 5, 209, 204, 6, 206, 7, 208}));
    EXPECT_EQ(bytes[36], 1) << "root class id";
    EXPECT_EQ(RateUsDataGeneratedClass::ClassDescriptionBytesCount, 17);
}

TEST_F(Record, FieldsComeBackUnchangedAndEmptiesComeBackEmpty) {
    struct Case {
        const char* name;
        RateUsData record;
    };
    // The extremes use both ends of the integer ranges and a text with multi-byte UTF-8
    // characters.
    const Case cases[] = {
        {"counters and a language", {5, false, 1, 3, std::vector<std::int32_t>{2, 0, 1}, 0, std::string("de")}},
        {"empty counters and language", {0, false, 0, 0, std::vector<std::int32_t>{}, 0, std::string()}},
        {"extremes",
         {INT32_MAX, true, INT32_MIN, -1, std::vector<std::int32_t>{INT32_MIN, INT32_MAX}, INT64_MIN,
          std::string("pt-br \xd8\xb9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto writer = Wrapper();
        writer->SetNewData(c.record);
        ASSERT_TRUE(writer->Write().IsSuccess());
        const RateUsData read = Stored();
        EXPECT_EQ(read, c.record);
        // An empty list or text must come back as present and empty, not as an absent optional.
        EXPECT_TRUE(read.RateLevelFail.has_value());
        EXPECT_TRUE(read.PreferredLanguageCode.has_value());
    }
}

// A damaged newest copy falls back to the older one; with every copy damaged the record starts
// afresh, and the damaged files are not what the next write is built from.
TEST_F(Record, DamagedCopiesFallBackToOlderOnesWithoutLosingTheRest) {
    // Three writers in turn leave copies with the counters 1, 2 and 3, so the counter tells which
    // copy was read.
    for (std::int32_t counter : {1, 2, 3}) {
        auto writer = Wrapper();
        writer->Data().SuccessCounter = counter;
        ASSERT_TRUE(writer->Write().IsSuccess());
    }
    // Finds a copy by its content rather than by its file name or date. An empty path means that
    // no readable copy holds the counter.
    const auto copyHolding = [&](std::int32_t counter) {
        for (const auto& copy : Copies()) {
            std::optional<RateUsData> read;
            std::optional<base::Error> error;
            // The order matters: read is dereferenced only after the container was accepted.
            if (RateUsDataGeneratedContainer::DeserializeContainerSafe(ReadBytes(copy), read, error) &&
                read->SuccessCounter == counter)
                return copy;
        }
        return std::filesystem::path();
    };
    struct Damage {
        const char* name;
        std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t>);
    };
    // Offsets follow the 62-byte layout: 0 is the version, 19 the first description byte and 36
    // the root class id. The list's count sits at 50, because the fields start at 37 and 4 + 1 + 4
    // + 4 = 13 bytes come before it. Cutting at 40 keeps the header and description but loses most
    // of the fields.
    const Damage damages[] = {
        {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }},
        {"cut short", [](std::vector<std::uint8_t> b) { return std::vector<std::uint8_t>(b.begin(), b.begin() + 40); }},
        {"other version", [](std::vector<std::uint8_t> b) { return b[0] = 2, b; }},
        {"wrong marker", [](std::vector<std::uint8_t> b) { return b[36] = 7, b; }},
        {"no class 1", [](std::vector<std::uint8_t> b) { return b[19] = 9, b; }},
        {"huge array count", [](std::vector<std::uint8_t> b) { return b[50] = 0xff, b[51] = 0xff, b; }},
        {"text",
         [](std::vector<std::uint8_t>) {
             return std::vector<std::uint8_t>{'h', 'i'};
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const auto newest = copyHolding(3);
        ASSERT_FALSE(newest.empty());
        const auto good = ReadBytes(newest);
        // The damage is made on a copy of the bytes, so the good ones are still there to be put
        // back.
        WriteBytes(newest, damage.make(good));
        EXPECT_EQ(Stored().SuccessCounter, 2);
        // Restored so the next kind of damage again finds a copy holding 3.
        WriteBytes(newest, good);
    }

    // With no good copy left, reading must give the default record instead of failing or keeping
    // old values.
    for (const auto& copy : Copies()) WriteBytes(copy, {0xde, 0xad});
    const RateUsData fresh = Stored();
    EXPECT_EQ(fresh, (RateUsData{0, false, 0, 0, std::vector<std::int32_t>{}, 0, std::string()}));
}

TEST(RateUsSerializerFacadeTest, ServesTheRecordOnlyAndNamesAnyOtherType) {
    RateUsSerializerFacade facade;
    EXPECT_TRUE(facade.IsTypeSupported(typeid(RateUsData)));
    EXPECT_FALSE(facade.IsTypeSupported(typeid(int)));
    const RateUsData record{4, true, 1, 2, std::vector<std::int32_t>{1}, 9, std::string("en")};
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    ASSERT_TRUE(facade.TrySerialize(record, bytes, error));
    std::optional<RateUsData> back;
    ASSERT_TRUE(facade.TryDeserialize(bytes, back, error));
    EXPECT_EQ(back, record);

    // A type of the test's own shows that the error carries the name of the rejected type.
    struct Other {};
    EXPECT_FALSE(facade.TrySerializeGeneric(Other{}, bytes, error));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Type 'Other' is not supported by 'RateUsSerializerFacade' facade");
}

}  // namespace
}  // namespace rateus::testing
