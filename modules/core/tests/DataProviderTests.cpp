/*
 * Checks the stores that keep values under a key: preferences, byte files, JSON files with and
 * without compression, and their encrypted forms, together with the binary serializer. The fixture
 * points the profile, content folder and settings file into a fresh temporary directory and
 * records log lines. Tests write through a provider, then inspect or damage the stored form
 * directly, and read again to see whether a value, the default or an exception comes back. The
 * encrypted tests share one crypto provider for the whole suite.
 */
#include "modules/core/Crypto/AesCryptoProvider.hpp"
#include "modules/core/Crypto/CryptographicException.hpp"
#include "modules/core/DataManagement/BinarySerializer.hpp"
#include "modules/core/DataManagement/FileBinaryDataProvider.hpp"
#include "modules/core/DataManagement/FileDataProviders.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Blue is 7 rather than 1, so the stored text shows that the numeric value is written and not the
// position in the list.
enum class Color { Red = 0, Blue = 7 };

struct Record {
    std::string name;
    std::vector<int> scores;
    friend bool operator==(const Record&, const Record&) = default;
};
// This pair must stay in the same namespace as Record, because the JSON library finds it by
// argument-dependent lookup.
void to_json(nlohmann::json& j, const Record& r) { j = {{"name", r.name}, {"scores", r.scores}}; }
void from_json(const nlohmann::json& j, Record& r) {
    // at() throws when a member is missing, so incomplete JSON is an error and not a half-filled
    // Record.
    j.at("name").get_to(r.name);
    j.at("scores").get_to(r.scores);
}

// A fresh profile (save and content folders) and a fresh settings file for each test.
class DataProviders : public testing::Test {
protected:
    void SetUp() override {
        // The old paths have to be read before they are replaced below, since TearDown puts them
        // back for whatever runs next in the process.
        previousProfile = engine::Application::ProfileDirectory();
        previousContent = engine::Application::ContentPath();
        std::string pattern = (fs::temp_directory_path() / "providers-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, which is why the pattern is a mutable
        // string and is read again as the root.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Application::SetProfileDirectory(root / "profile");
        engine::Application::SetContentPath(root / "content");
        store = std::make_shared<core::FilePreferencesStore>(root / "prefs.json");
        previousSink =
            engine::Debug::SetSink([this](engine::LogType, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        engine::Debug::SetSink(previousSink);
        engine::Application::SetProfileDirectory(previousProfile);
        engine::Application::SetContentPath(previousContent);
        fs::remove_all(root);
    }

    std::shared_ptr<core::IJsonProvider> json = std::make_shared<core::LibraryJsonProvider>();
    std::shared_ptr<core::FilePreferencesStore> store;
    fs::path root, previousProfile, previousContent;
    engine::Debug::Sink previousSink;
    std::vector<std::string> log;
};

TEST_F(DataProviders, PrefsWriteSimpleValuesAsInvariantTextAndTheRestAsJson) {
    core::PrefsDataProvider prefs(json, store);
    prefs.SetValue("b", true);
    prefs.SetValue("i", -42);
    // The largest 64-bit value does not fit a double exactly, so a detour through floating point
    // would change its digits.
    prefs.SetValue("l", std::numeric_limits<std::int64_t>::max());
    prefs.SetValue("s", std::string("héllo"));
    prefs.SetValue("e", Color::Blue);
    prefs.SetValue("r", Record{"ann", {3, 1}});
    EXPECT_EQ(store->GetString("b"), "True");
    EXPECT_EQ(store->GetString("i"), "-42");
    EXPECT_EQ(store->GetString("l"), "9223372036854775807");
    EXPECT_EQ(store->GetString("s"), "héllo");
    EXPECT_EQ(store->GetString("e"), "7");
    // The library sorts object members by name and writes no spaces by default, which makes the
    // whole text comparable.
    EXPECT_EQ(store->GetString("r"), R"({"name":"ann","scores":[3,1]})");

    EXPECT_TRUE(prefs.GetValue<bool>("b"));
    EXPECT_EQ(prefs.GetValue<int>("i"), -42);
    EXPECT_EQ(prefs.GetValue<std::int64_t>("l"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(prefs.GetValue<std::string>("s"), "héllo");
    EXPECT_EQ(prefs.GetValue<Color>("e"), Color::Blue);
    EXPECT_EQ(prefs.GetValue<Record>("r"), (Record{"ann", {3, 1}}));
    prefs.SetValue("f", 0.1);
    // Exact equality is intended: the stored text must carry enough digits to give back the very
    // same double.
    EXPECT_EQ(prefs.GetValue<double>("f"), 0.1);
}

TEST_F(DataProviders, PrefsReadAbsentAndEmptyTextsAsTheDefaultAndRaiseOnUnconvertibleText) {
    core::PrefsDataProvider prefs(json, store);
    EXPECT_EQ(prefs.GetValue<int>("absent", 5), 5);
    store->SetString("empty", "");
    // An entry that exists but is empty reads like a missing one, so the caller's default 6 comes
    // back.
    EXPECT_EQ(prefs.GetValue<int>("empty", 6), 6);
    // A null C string is stored as empty text, and therefore also reads as the default afterwards.
    prefs.SetValue("nothing", static_cast<const char*>(nullptr));
    EXPECT_EQ(store->GetString("nothing"), "");
    EXPECT_EQ(prefs.GetValue<std::string>("nothing", "dflt"), "dflt");
    EXPECT_TRUE(prefs.GetValue<bool>("x") == false);
    // Reading is looser than writing: surrounding spaces and lower case are accepted, though
    // SetValue writes "True".
    store->SetString("flag", " true ");
    EXPECT_TRUE(prefs.GetValue<bool>("flag"));

    // Each text serves as its own key. The last one is a well-formed number, but 99999999999
    // exceeds the int maximum of 2147483647, so overflow raises the same error as bad syntax.
    for (const char* bad : {"12a", "yes", "99999999999"}) store->SetString(bad, bad);
    EXPECT_THROW(prefs.GetValue<int>("12a"), base::FormatException);
    EXPECT_THROW(prefs.GetValue<bool>("yes"), base::FormatException);
    EXPECT_THROW(prefs.GetValue<int>("99999999999"), base::FormatException);
    store->SetString("broken", "{not json");
    EXPECT_ANY_THROW(prefs.GetValue<Record>("broken"));
}

TEST_F(DataProviders, PrefsDeleteHasKeyAndSaveReachTheStoreFile) {
    {
        core::PrefsDataProvider prefs(json, store);
        prefs.SetValue("keep", 1);
        prefs.SetValue("drop", 2);
        prefs.Delete("drop");
        EXPECT_TRUE(prefs.HasKey("keep"));
        EXPECT_FALSE(prefs.HasKey("drop"));
        // Needed before the file is opened a second time below; the new store object shares no
        // memory with this one and sees just what reached the disk.
        prefs.ForceSave();
    }
    auto reopened = std::make_shared<core::FilePreferencesStore>(root / "prefs.json");
    core::PrefsDataProvider again(json, reopened);
    EXPECT_EQ(again.GetValue<int>("keep"), 1);
    EXPECT_FALSE(again.HasKey("drop"));
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("keep"));
    EXPECT_THROW(core::PrefsDataProvider(nullptr, store), base::ArgumentNullException);
}

TEST_F(DataProviders, ADamagedSettingsFileStartsAnEmptyStore) {
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the store reads it.
    std::ofstream(root / "bad.json") << "{\"a\": ";
    core::FilePreferencesStore damaged(root / "bad.json");
    EXPECT_FALSE(damaged.HasKey("a"));
    // The damage is reported by one log line and not by an exception from the constructor.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DataProviders, ByteFilesAreStoredByKeyInTheirFolder) {
    core::FileBinaryDataProvider files(core::FileDataType::OpsContent, "cache");
    EXPECT_EQ(files.GetSaveKey("a.bin"), core::ApplicationUtils::OpsResources() / "cache" / "a.bin");

    // Preset to a value so that a failed read must clear it; a stale 9 would fail the check below.
    std::optional<Bytes> data = Bytes{9};
    EXPECT_FALSE(files.GetData("a.bin", data));
    EXPECT_FALSE(data.has_value());
    EXPECT_FALSE(files.RemoveData("a.bin"));  // no folder yet

    ASSERT_TRUE(files.SaveData("a.bin", Bytes{1, 2, 3}));
    ASSERT_TRUE(files.GetData("a.bin", data));
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
    // Saving no bytes replaces the three old ones and still leaves a file: the next read succeeds
    // with an empty vector, unlike a missing file, which returns false.
    EXPECT_TRUE(files.SaveData("a.bin", Bytes{}));
    ASSERT_TRUE(files.GetData("a.bin", data));
    EXPECT_EQ(data, Bytes{});

    EXPECT_TRUE(files.RemoveData("a.bin"));
    EXPECT_TRUE(files.RemoveData("a.bin"));  // missing file, existing folder
    EXPECT_FALSE(fs::exists(files.GetSaveKey("a.bin")));
}

TEST_F(DataProviders, ByteFileKeysCannotReachOutsideTheFolder) {
    core::FileBinaryDataProvider files(core::FileDataType::GameSave, "box");
    const fs::path outside = root / "outside.bin";
    std::optional<Bytes> data;
    // Keys that climb out, an absolute path, an empty key, and one that hides the climb:
    // "a/../../x" goes down one level and up two, ending one level above the folder. Save, read
    // and remove must each refuse them.
    for (std::string key :
         {std::string("../../../outside.bin"), outside.string(), std::string(""), std::string("a/../../x")}) {
        EXPECT_FALSE(files.SaveData(key, Bytes{1})) << key;
        EXPECT_FALSE(files.GetData(key, data)) << key;
        EXPECT_FALSE(files.RemoveData(key)) << key;
    }
    EXPECT_FALSE(fs::exists(outside));
    // Subfolders stay allowed, so the rule concerns where a key leads and not whether it contains
    // a slash.
    EXPECT_TRUE(files.SaveData("sub/inner.bin", Bytes{1}));
}

TEST_F(DataProviders, AByteStoreOfAnUnknownTypeIsRefused) {
    try {
        // The cast makes a value outside the ones this constructor accepts; the error has to show
        // its number.
        core::FileBinaryDataProvider bad(static_cast<core::FileDataType>(9), "x");
        FAIL();
    } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), "There is no save path for type: 9"); }
}

TEST_F(DataProviders, PlainAndCompressedFileProvidersRoundTripAndLogBadFiles) {
    core::BinaryFileDataProvider plain(root / "plain");
    core::CompressedBinaryFileDataProvider packed(root / "packed");
    // Both providers run the same steps through a base pointer. The cast gives the list a single
    // element type.
    for (core::BinaryFileDataProvider* provider : {&plain, static_cast<core::BinaryFileDataProvider*>(&packed)}) {
        provider->SetValue("rec", Record{"bo", {1}});
        provider->SetValue("n", 12);
        EXPECT_EQ(provider->GetValue<Record>("rec"), (Record{"bo", {1}}));
        EXPECT_EQ(provider->GetValue<int>("n"), 12);
        EXPECT_TRUE(provider->HasKey("n"));
        EXPECT_EQ(provider->GetValue<int>("missing", 3), 3);
        EXPECT_EQ(provider->GetValueByFullPath<int>(provider->Prepath() / "n"), 12);
        provider->Delete("n");
        EXPECT_FALSE(provider->HasKey("n"));
    }
    // The compressed file is gzip, not the text.
    std::ifstream packedFile(root / "packed" / "rec", std::ios::binary);
    // 0x1f is the first byte of the gzip signature, while the JSON text of a Record would begin
    // with a brace.
    EXPECT_EQ(packedFile.get(), 0x1f);

    // The two junk files fail at different stages: this one while unpacking, the plain one while
    // parsing. Both must end in the default value.
    std::ofstream(root / "packed" / "junk", std::ios::binary) << "not gzip";
    EXPECT_EQ(packed.GetValue<int>("junk", -1), -1);
    std::ofstream(root / "plain" / "junk") << "[1,";
    EXPECT_EQ(plain.GetValue<Record>("junk", Record{"d", {}}), (Record{"d", {}}));
    // One line for each junk file. The earlier reads of "missing" logged nothing, so an absent key
    // is not treated as a failure.
    ASSERT_EQ(log.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // reason itself open.
    EXPECT_EQ(log[0].rfind("Failed to deserialize. Reason: ", 0), 0u) << log[0];
    EXPECT_EQ(log[1].rfind("Failed to deserialize. Reason: ", 0), 0u) << log[1];
    EXPECT_THROW(core::BinaryFileDataProvider(""), base::ArgumentNullException);
}

TEST_F(DataProviders, TheBinarySerializerRoundTripsAndFallsBackOnBadBytes) {
    const core::BinarySerializer serializer;
    const auto record = serializer.Serialize(Record{"kim", {2}});
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(serializer.Deserialize<Record>(*record), (Record{"kim", {2}}));
    // Strings become their bare UTF-8 bytes, without JSON quotes; é takes the two bytes C3 A9.
    EXPECT_EQ(serializer.Serialize(std::string("hé")), (Bytes{'h', 0xC3, 0xA9}));
    EXPECT_EQ(serializer.Deserialize<std::string>(Bytes{'o', 'k'}), "ok");
    EXPECT_EQ(serializer.Deserialize<Bytes>(Bytes{0, 1}), (Bytes{0, 1}));
    // Broken JSON gives the default here, whereas PrefsDataProvider throws for the same kind of
    // damage.
    EXPECT_EQ(serializer.Deserialize<Record>(Bytes{'{', '['}, Record{"d", {}}), (Record{"d", {}}));
    EXPECT_EQ(serializer.Deserialize<int>(std::nullopt, 7), 7);
    // Text that is not UTF-8 cannot be written as JSON.
    EXPECT_FALSE(serializer.Serialize(std::vector<std::string>{"\xFF"}).has_value());
}

// Key derivation is slow on purpose: one crypto provider serves the encrypted cases.
class EncryptedProviders : public DataProviders {
protected:
    // Runs once before the first test of this suite, so the tests must not depend on state left in
    // the provider by one another.
    static void SetUpTestSuite() {
        crypto = std::make_shared<core::AesCryptoProvider>(
            core::CryptoSettings{"pw", {4, 5, 6, 7}, core::CryptoSettings::kMinimumIterations});
    }
    static void TearDownTestSuite() { crypto.reset(); }
    static std::shared_ptr<core::ICryptoProvider> crypto;
};
// A static data member that is not inline needs this one definition outside the class.
std::shared_ptr<core::ICryptoProvider> EncryptedProviders::crypto;

TEST_F(EncryptedProviders, EncryptedPrefsHideKeysAndValuesAndRoundTrip) {
    core::EncryptedPrefsDataProvider prefs(json, crypto, store);
    prefs.SetValue("coins", 250);
    prefs.SetValue("who", Record{"zed", {}});
    EXPECT_EQ(prefs.GetValue<int>("coins"), 250);
    EXPECT_EQ(prefs.GetValue<Record>("who"), (Record{"zed", {}}));
    // The plain name is not a key in the store; the provider's own HasKey must turn it into the
    // stored form first.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(prefs.HasKey("coins"));
    // Written out so that the raw file can be searched for the plain name and the plain number.
    store->Save();
    std::ifstream file(root / "prefs.json");
    const std::string saved((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(saved.find("coins"), std::string::npos);
    EXPECT_EQ(saved.find("250"), std::string::npos);
    prefs.Delete("coins");
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetValue<int>("coins", -1), -1);
    EXPECT_THROW(prefs.SetValue("", 1), base::ArgumentNullException);
    // Empty text is refused here, while the unencrypted provider stores a null string as an empty
    // entry.
    EXPECT_THROW(prefs.SetValue("k", std::string()), base::ArgumentNullException);
}

TEST_F(EncryptedProviders, AlteredEncryptedEntriesAreDetected) {
    core::EncryptedPrefsDataProvider prefs(json, crypto, store);
    prefs.SetValue("coins", 250);
    core::EncryptedFileDataProvider files(json, crypto, root / "enc", "dat");
    files.SetValue("coins", 250);
    EXPECT_EQ(files.GetValue<int>("coins"), 250);
    ASSERT_TRUE(fs::exists(root / "enc" / "coins.dat"));

    // Flip one bit of each stored cipher text.
    std::string storedKey;
    // The test does not know the stored form of the key, so it saves the store and takes the key
    // from the file. That works because exactly one entry was written.
    store->Save();
    nlohmann::json all = nlohmann::json::parse(std::ifstream(root / "prefs.json"));
    ASSERT_EQ(all.size(), 1u);
    storedKey = all.begin().key();
    std::string value = all.begin().value();
    // Picks a character that surely differs from the present one: 'A' becomes 'B', and anything
    // else becomes 'A'. The length stays the same.
    value[10] = value[10] == 'A' ? 'B' : 'A';
    store->SetString(storedKey, value);
    EXPECT_THROW(prefs.GetValue<int>("coins"), core::CryptographicException);

    std::fstream cipher(root / "enc" / "coins.dat", std::ios::in | std::ios::out | std::ios::binary);
    cipher.seekg(20);
    const char byte = static_cast<char>(cipher.get() ^ 0x40);
    // Reading moved the position to 21, so it is set back to 20 to overwrite the same byte.
    // Switching from reading to writing on one file stream also needs a seek in between.
    cipher.seekp(20);
    cipher.put(byte);
    // Closing flushes the changed byte, so that the provider reads the altered file.
    cipher.close();
    EXPECT_THROW(files.GetValue<int>("coins"), core::CryptographicException);
}

TEST_F(EncryptedProviders, EncryptedFilesInTheShippedContentAreReadOnly) {
    const fs::path shipped = root / "content" / "settings";
    fs::create_directories(shipped);
    // Writes outside the content folder, where saving is allowed. The copied file opens for the
    // reader below because both use the same crypto provider; the empty extension makes the file
    // name just "level".
    core::EncryptedFileDataProvider outsideWriter(json, crypto, root / "staging", "");
    EXPECT_FALSE(outsideWriter.IsReadOnly());
    outsideWriter.SetValue("level", 4);
    fs::copy_file(root / "staging" / "level", shipped / "level");

    core::EncryptedFileDataProvider reader(json, crypto, shipped, "");
    // Nothing passed to the constructor asks for this: the mode follows from the folder lying
    // inside ContentPath, which SetUp directed to this root.
    EXPECT_TRUE(reader.IsReadOnly());
    EXPECT_EQ(reader.GetValue<int>("level"), 4);
    // Writes are dropped without an exception: the old value 4 survives and the new key never
    // appears.
    reader.SetValue("level", 9);
    reader.SetValue("fresh", 1);
    EXPECT_EQ(reader.GetValue<int>("level"), 4);
    EXPECT_FALSE(reader.HasKey("fresh"));
    EXPECT_EQ(reader.GetValue<int>("", 8), 8);
}

TEST_F(EncryptedProviders, EncryptedProvidersNeedTheirCollaborators) {
    // Returns the parameter name from the null-argument error, or "none" if construction succeeds.
    // Any other exception type passes through and fails the test.
    auto missing = [&](auto make) -> std::string {
        try {
            make();
        } catch (const base::ArgumentNullException& e) { return e.ParamName(); }
        return "none";
    };
    // With several arguments missing at once, the reported name fixes the order of the checks:
    // JSON provider, then crypto provider, then path.
    EXPECT_EQ(missing([&] { core::EncryptedFileDataProvider(nullptr, nullptr, "", "x"); }), "jsonProvider");
    EXPECT_EQ(missing([&] { core::EncryptedFileDataProvider(json, nullptr, "", "x"); }), "cryptoProvider");
    EXPECT_EQ(missing([&] { core::EncryptedFileDataProvider(json, crypto, "", "x"); }), "prepath");
    EXPECT_EQ(missing([&] { core::EncryptedPrefsDataProvider(json, nullptr, store); }), "cryptoProvider");
}

}  // namespace
