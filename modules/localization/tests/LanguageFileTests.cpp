/*
 * Checks how language files are read, in binary and JSON form, into a LocalizationData table, and
 * how file entries declare their codes and report failures. Binary inputs are mostly built with
 * the Binary helper, which runs the real serializer, then patched, cut or left whole and handed
 * back to TryParse. A parse yields either a filled optional or an empty one with an error text, so
 * tests assert success before they dereference the data. The byte offsets used for patching, 0 and
 * 30, depend on the container layout that the first test pins down.
 */
#include <gtest/gtest.h>

#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

// Parses with both flags, Arabic and default, set to false. The round-trip test calls TryParse
// directly instead because it needs them true to see them carried into the data.
bool ParseBinary(const std::vector<std::uint8_t>& bytes, std::optional<LocalizationData>& data, std::string& error) {
    return LocalizationTextFileUtils::TryParse(serializer::ConstBytes(bytes), false, false, data, error);
}

TEST(LanguageFileTest, BinaryFileHasTheContainerLayoutAndRoundTrips) {
    const auto bytes = Binary({{"hi", "Hello"}, {"e", ""}});
    const std::vector<std::uint8_t> head = {1, 1, 0, 1, 0, 19, 0, 0, 0, 11, 0, 30, 0, 0, 0};
    // The header and the checks below read up to index 30, so a shorter result has to stop the
    // test here, before those reads run past the end.
    ASSERT_GE(bytes.size(), 31u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 15), head);
    // The content length is stored low byte first: bytes 44, 1, 0, 0 would give 44 + 1 * 256 =
    // 300. The top byte is widened to unsigned before its shift, because as a promoted int a value
    // of 128 or more would not fit after moving 24 bits. Content starts at offset 31, hence the
    // size check that follows.
    const std::uint32_t contentLength =
        bytes[15] | bytes[16] << 8 | bytes[17] << 16 | static_cast<std::uint32_t>(bytes[18]) << 24;
    EXPECT_EQ(bytes.size(), 31 + contentLength);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 19, bytes.begin() + 31),
              (std::vector<std::uint8_t>{1, 1, 1, 210, 2, 2, 2, 1, 208, 2, 208, 1}));

    std::optional<LocalizationData> data;
    std::string error;
    // Both flags go in as true and are expected back in the data, which shows that they come from
    // the caller's arguments. ASSERT is needed since the next lines dereference the optional.
    ASSERT_TRUE(LocalizationTextFileUtils::TryParse(serializer::ConstBytes(bytes), true, true, data, error)) << error;
    EXPECT_EQ(data->LocalizationDictionary, (std::map<std::string, std::string>{{"hi", "Hello"}, {"e", ""}}))
        << "a value written empty reads back as \"\"";
    EXPECT_TRUE(data->IsArabic);
    EXPECT_TRUE(data->IsDefault);
}

TEST(LanguageFileTest, BadBinaryFilesFailAsAWholeWithTheirReasons) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // Returns a fresh one-item file with a single byte replaced, so each case has exactly one
    // defect. Offset 0 holds the container version and offset 30 the marker in front of the
    // content; both are 1 in a good file, as the layout test shows.
    auto patched = [](std::size_t at, std::uint8_t value) {
        auto b = Binary({{"a", "b"}});
        b[at] = value;
        return b;
    };
    // Dropping the last three bytes leaves the stored content length larger than what remains in
    // the buffer.
    auto truncated = Binary({{"key", "value"}});
    truncated.resize(truncated.size() - 3);
    // Repeated and empty keys can be encoded, because Binary writes a plain list of items and not
    // a map. They are refused on reading, each with its own message, while the other four cases
    // share the serializer failure.
    const Case cases[] = {
        {"repeated key", Binary({{"a", "1"}, {"a", "2"}}), "An item with the same key has already been added. Key: a"},
        {"empty key", Binary({{"", "1"}}), "Value cannot be null."},
        {"version 2", patched(0, 2), "Can't deserialize bytes with zell serializer"},
        {"marker 3", patched(30, 3), "Can't deserialize bytes with zell serializer"},
        {"truncated", truncated, "Can't deserialize bytes with zell serializer"},
        {"empty", {}, "Can't deserialize bytes with zell serializer"},
    };
    for (const Case& c : cases) {
        std::optional<LocalizationData> data;
        std::string error;
        EXPECT_FALSE(ParseBinary(c.bytes, data, error)) << c.name;
        EXPECT_FALSE(data.has_value()) << c.name;
        // A substring match is enough here, so the reader may add context around the reason. The
        // optional must stay empty too: the item read before a repeated key is not kept as a
        // partial table.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// The container stores an empty list as it stores none, so a language file packed from
// {"LocalizationList":[]} must still read back, as an empty table.
TEST(LanguageFileTest, AnEmptyListPacksToAFileThatReadsBackEmpty) {
    std::optional<LocalizationData> parsed;
    std::string error;
    ASSERT_TRUE(LocalizationTextFileUtils::TryParse(std::string_view(R"({"LocalizationList":[]})"), false, false,
                                                    parsed, error))
        << error;
    const auto bytes = LocalizationDataSerializerFacade::Serialize(*parsed);
    ASSERT_FALSE(bytes.empty());
    std::optional<LocalizationData> data;
    ASSERT_TRUE(ParseBinary(bytes, data, error)) << error;
    // The list must be present and empty, not absent. An absent optional would make the next
    // line's dereference undefined, so this check has to stop the test.
    ASSERT_TRUE(data->LocalizationList.has_value());
    EXPECT_TRUE(data->LocalizationList->empty());
    EXPECT_TRUE(data->LocalizationDictionary.empty());
}

TEST(LanguageFileTest, FileEntryReportsTheSerializersErrorThenItsOwn) {
    struct Case {
        std::size_t at;
        std::uint8_t value;
        std::string serializerMessage;
    };
    const Case cases[] = {
        {0, 2, "[Serializer] Required version not equal to supported. required 2"},
        {30, 3, "LocalizationDataGeneratedContainer. DeserializeContent. wrong marker. has: 3, wait: 1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts with no events, which is what makes the exact count
        // of two below meaningful. It has to exist before CreateData, since that call sends the
        // reports.
        ScopedAnalytics analytics;
        auto bytes = Binary({{"a", "b"}});
        bytes[c.at] = c.value;
        LocalizationTextLabelFile file({Lang("en")}, "en",
                                       TextAssetReference(std::make_shared<TextAsset>(TextAsset{"en_file", bytes})),
                                       false, true);
        EXPECT_FALSE(file.CreateData().has_value());
        const auto& events = analytics.events();
        ASSERT_EQ(events.size(), 2u) << c.serializerMessage;
        EXPECT_EQ(events[0].params.value("module", ""), "serializer");
        EXPECT_NE(events[0].params.dump().find(c.serializerMessage), std::string::npos) << events[0].params.dump();
        // The serializer's own report is searched for its message only, but the second one is
        // compared whole. Equality of ordered_json objects also depends on key order, so
        // reordering the report's fields fails this check.
        const nlohmann::ordered_json expected = {{"module", "localization"},
                                                 {"version", "2.4.1"},
                                                 {"source", "LocalizationTextLabelFile"},
                                                 {"reason", "parse_error"},
                                                 {"subject", "en_file"},
                                                 {"message", "Can't deserialize bytes with zell serializer"}};
        EXPECT_EQ(events[1].params, expected);
    }
}

// Language files may be downloaded: no cut or damaged byte may crash the reader or pass as a
// table it did not hold.
TEST(LanguageFileTest, EveryTruncationFailsAndNoDamagedByteCrashes) {
    const auto bytes = Binary({{"title", "Puzzle"}, {"body", "{0} tiles are left"}, {"k", ""}});
    // Lengths run from 0 to one byte short of the full file; the full length is left out because
    // it parses.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        std::optional<LocalizationData> data;
        std::string error;
        EXPECT_FALSE(ParseBinary(cut, data, error)) << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            auto damaged = bytes;
            damaged[at] = value;
            std::optional<LocalizationData> data;
            std::string error;
            // Success is allowed, since the new byte may equal the old one or merely alter a
            // character of text. What may not happen is a table larger than the three items
            // written. A failed parse must leave no data and must give a reason.
            if (ParseBinary(damaged, data, error)) {
                EXPECT_LE(data->LocalizationDictionary.size(), 3u) << at;
            } else {
                EXPECT_FALSE(data.has_value());
                EXPECT_FALSE(error.empty());
            }
        }
}

// A newer writer's item with a third field: the reader steps over it.
struct NewerItem {
    // Fields 1 and 2 line up with the key and value that the current reader takes; field 3 is the
    // one it has no place for.
    std::optional<std::string> Key, Value, Note;
    static constexpr auto SerializerSchema() {
        return serializer::Class("LocalizationItem", 2, serializer::Field<1>(&NewerItem::Key),
                                 serializer::Field<2>(&NewerItem::Value), serializer::Field<3>(&NewerItem::Note));
    }
};
struct NewerData {
    std::optional<serializer::List<NewerItem>> LocalizationList;
    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("LocalizationData", 1, serializer::Field<1>(&NewerData::LocalizationList));
    }
};

TEST(LanguageFileTest, UnknownFieldsOfANewerWriterAreSkipped) {
    NewerData newer;
    // One note is filled and the other absent, so skipping is tried on both forms. The second item
    // also shows that the reader resumes at the right place: a wrong step over "note" would spoil
    // "b".
    newer.LocalizationList = serializer::List<NewerItem>{{"a", "A", "note"}, {"b", "B", std::nullopt}};
    const auto bytes = serializer::GeneratedContainerV1<NewerData>::SerializeContainer(newer);
    std::optional<LocalizationData> data;
    std::string error;
    ASSERT_TRUE(ParseBinary(bytes, data, error)) << error;
    EXPECT_EQ(data->LocalizationDictionary, (std::map<std::string, std::string>{{"a", "A"}, {"b", "B"}}));
}

TEST(LanguageFileTest, JsonFiles) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::map<std::string, std::string> table;
    };
    // A missing list and a null list differ: the first gives an empty table, the second is an
    // error. A null value becomes "", whereas an absent key is refused. The table column is
    // compared only for cases that succeed.
    const Case cases[] = {
        {"list",
         R"({"LocalizationList":[{"Key":"a","Value":"A"},{"Key":"b","Value":null}],"IsArabic":true})",
         true,
         {{"a", "A"}, {"b", ""}}},
        {"no list", R"({"Other":1})", true, {}},
        {"null list", R"({"LocalizationList":null})", false, {}},
        {"empty text", "", false, {}},
        {"repeated key", R"({"LocalizationList":[{"Key":"a","Value":"1"},{"Key":"a","Value":"2"}]})", false, {}},
        {"absent key", R"({"LocalizationList":[{"Value":"1"}]})", false, {}},
        {"not an object", R"([1,2])", false, {}},
        {"wrong type", R"({"LocalizationList":[{"Key":5,"Value":"1"}]})", false, {}},
        {"list not an array", R"({"LocalizationList":{"Key":"a","Value":"1"}})", false, {}},
        {"item not an object", R"({"LocalizationList":["a"]})", false, {}},
        {"truncated", R"({"LocalizationList":[{"Key":"a","Val)", false, {}},
        {"too large", std::string(Constants::MaxJsonFileBytes + 1, ' '), false, {}},
    };
    for (const Case& c : cases) {
        std::optional<LocalizationData> data;
        std::string error;
        // The string_view argument selects the JSON overload; binary input goes through
        // ConstBytes.
        EXPECT_EQ(LocalizationTextFileUtils::TryParse(std::string_view(c.text), false, false, data, error), c.ok)
            << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(data->LocalizationDictionary, c.table) << c.name;
            // The "list" case has IsArabic true in its text while the caller passes false, and the
            // caller's flag wins.
            EXPECT_FALSE(data->IsArabic) << "flags come from the file entry";
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(LanguageFileTest, EntriesDeclareTheirCodesAndValidity) {
    LocalizationTextFile json("en,en-GB", TextAssetReference(), false, false);
    EXPECT_EQ(json.LanguageCode(), "en");
    // The declared string is split at the comma, keeping case and hyphen, and the first piece
    // serves as the main code.
    EXPECT_EQ(json.LanguageCodes(), (std::vector<std::string>{"en", "en-GB"}));

    auto label = File({Lang("pt", "br"), Lang("pt")}, "ptbr", {{"a", "b"}});
    EXPECT_EQ(label->LanguageCodes(), (std::vector<std::string>{"ptbr", "pt"}));
    EXPECT_EQ(label->LanguageCodeFull(), "ptbr,pt");

    struct Case {
        LocalizationTextLabelFile file;
        std::string error;
    };
    const auto asset = TextAssetReference(std::make_shared<TextAsset>());
    // The first four entries each spoil one argument of the valid last one: the language list, a
    // language's code, the entry's code, then the asset. The shared asset has no content, yet the
    // last entry is valid, so IsValid looks at whether an asset is present and not at whether it
    // parses.
    const Case cases[] = {
        {LocalizationTextLabelFile({}, "en", asset, false, false), "Languages list is null or empty"},
        {LocalizationTextLabelFile({Lang("")}, "en", asset, false, false),
         "Language [] is not valid: Code is null or empty"},
        {LocalizationTextLabelFile({Lang("en")}, "", asset, false, false), "Language code is empty"},
        {LocalizationTextLabelFile({Lang("en")}, "en", TextAssetReference(), false, false),
         "Binary or json file is null"},
        {LocalizationTextLabelFile({Lang("en")}, "en", asset, false, false), ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(c.file.IsValid(error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace localization_test
