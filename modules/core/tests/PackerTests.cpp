/*
 * Checks how QVRDataPacker lists a data folder in qvr_content.json and then runs an external
 * packer program on it, along with the path helpers of DataUtils and the JSON reading of the
 * listing. The fixture gives each test its own temporary folder, with the data in a subfolder and
 * small shell scripts beside it standing in for the packer. Tests create files, call the packer,
 * then read back the listing, the arguments the script recorded or the message. The scripts need a
 * POSIX shell.
 */
#include "modules/core/DataManagement/QVRDataPacker.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "modules/core/Utils/LibraryJsonProvider.hpp"

namespace {

namespace fs = std::filesystem;
using core::DataUtils;
using core::QvrContentCategory;
using core::QvrContentData;
using core::QvrContentResource;
using core::QVRDataPacker;

// Scripts and outputs go in root and listed files in data, so the helper files do not appear in
// the listing.
class Packer : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the final
        // folder name is read from that same string.
        std::string pattern = (fs::temp_directory_path() / "packer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The space in the name is deliberate: it must survive both as the package name and as a
        // single program argument.
        data = root / "My Levels";
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }

    void Touch(const fs::path& relative, const std::string& text = "x") {
        fs::create_directories((data / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the packer looks at it.
        std::ofstream(data / relative) << text;
    }
    // Reads the file again on each call, so a test that packs twice sees the latest listing.
    QvrContentData Listing() {
        std::ifstream in(data / "qvr_content.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str()).get<QvrContentData>();
    }
    // Writes an executable shell script. The stream must be closed before the script is run, since
    // Linux refuses to execute a file that is still open for writing; the temporary takes care of
    // that.
    fs::path Script(const std::string& name, const std::string& body) {
        const fs::path path = root / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    std::shared_ptr<core::IJsonProvider> json = std::make_shared<core::LibraryJsonProvider>();
    fs::path root, data;
    // Starts non-empty so that an expected "" shows that a successful call clears the old text.
    std::string message = "stale";
};

// The folder a.json sorts before b.bytes but is listed after it, because a folder's files come
// before its subfolders. The listing's own entry comes first and appears once, even though an old
// copy is on disk. Folder extensions are dropped in the resource name ("a/b") but kept in the path
// and the category.
TEST_F(Packer, ListsFilesThenFoldersDepthFirstWithExtensionsRemoved) {
    Touch("b.bytes");
    Touch("c.json");
    Touch("qvr_content.json", "old listing");
    Touch("a.json/b.json");
    Touch("sub/.gitignore");
    Touch("sub/deep/17.bytes");
    ASSERT_TRUE(QVRDataPacker(json).CreateQvrDataContentFileData(data, message));
    EXPECT_EQ(message, "");
    const QvrContentData listing = Listing();
    EXPECT_EQ(listing.package_name, "My Levels");
    EXPECT_TRUE(listing.compress);
    EXPECT_EQ(listing.resources, (std::vector<QvrContentResource>{{"qvr_content", "/qvr_content.json"},
                                                                  {"b", "/b.bytes"},
                                                                  {"c", "/c.json"},
                                                                  {"a/b", "/a.json/b.json"},
                                                                  {"sub/deep/17", "/sub/deep/17.bytes"}}));
    // Counts cover the files directly in a folder. The root has 2, leaving out qvr_content.json
    // and the two subfolders. "sub" has 1 for .gitignore, which is counted here although it gets
    // no resource entry.
    EXPECT_EQ(listing.categories,
              (std::vector<QvrContentCategory>{{"", 2}, {"a.json", 1}, {"sub", 1}, {"sub/deep", 1}}));
}

TEST_F(Packer, AnEmptyRootListsOnlyItselfUnlessSkipped) {
    Touch("qvr_content.json");
    ASSERT_TRUE(QVRDataPacker(json).CreateQvrDataContentFileData(data, message));
    EXPECT_EQ(Listing().categories, (std::vector<QvrContentCategory>{{"", 0}}));
    EXPECT_EQ(Listing().resources.size(), 1u);
    // Passing true leaves out the listing's own entry. Appending "" gives the path a trailing
    // slash, which must not turn the package name into an empty string.
    ASSERT_TRUE(QVRDataPacker(json, true).CreateQvrDataContentFileData(data / "", message));
    EXPECT_TRUE(Listing().resources.empty());
    EXPECT_EQ(Listing().package_name, "My Levels");
}

TEST_F(Packer, AMissingFolderIsRefused) {
    EXPECT_FALSE(QVRDataPacker(json).CreateQvrDataContentFileData(root / "none", message));
    EXPECT_EQ(message, "Wrong QvrData Directory");
    EXPECT_FALSE(QVRDataPacker(json).CreateQvrDataContentFileData("", message));
    EXPECT_EQ(message, "Wrong QvrData Directory");
}

TEST_F(Packer, RunsTheExactProgramWithSeparateArguments) {
    Touch("1.bytes");
    const fs::path record = root / "args.txt";
    // The script writes each argument in brackets on its own line, so a path split at a space
    // would show up as two lines. Its own name has a space too.
    const fs::path packer =
        Script("my packer", "for a in \"$@\"; do echo \"[$a]\" >> '" + record.string() + "'; done\n");
    const fs::path output = root / "out dir" / "levels.qvr";
    // The script exits with 0 but writes no levels.qvr, so success here follows the exit status
    // and not the presence of an output file.
    ASSERT_TRUE(QVRDataPacker(json).PackData(packer, data, output, message)) << message;
    EXPECT_EQ(message, "");
    std::ifstream in(record);
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "[-i]\n[" + data.string() + "]\n[-o]\n[" + output.string() + "]\n[-c]\n[" +
                              (data / "qvr_content.json").string() + "]\n");
}

TEST_F(Packer, AFailingProgramGivesWhatItPrinted) {
    // "$2" is the data folder, because the arguments begin with -i and that folder. The newline
    // added by echo is kept in the message.
    const fs::path packer = Script("qvrpacker", "echo \"cannot pack: $2\"\nexit 1\n");
    EXPECT_FALSE(QVRDataPacker(json).PackData(packer, data, root / "out.qvr", message));
    EXPECT_EQ(message, "cannot pack: " + data.string() + "\n");
}

TEST_F(Packer, ProgramAndOutputChecksComeInOrder) {
    const fs::path packer = Script("qvrpacker", "exit 0\n");
    struct Case {
        fs::path packer, data, output;
        const char* message;
    };
    // Each row has one bad argument. A packer path that is empty or whose folder is missing gives
    // "Wrong QvrPacker Directory". If the folder exists but the path is no file, as with
    // qvrpacker-old or with root itself, which is a directory, the answer is "Can't Find
    // QvrPacker".
    const Case cases[] = {
        {packer, root / "none", root / "o", "Wrong QvrData Directory"},
        {"", data, root / "o", "Wrong QvrPacker Directory"},
        {root / "no folder" / "qvrpacker", data, root / "o", "Wrong QvrPacker Directory"},
        {root / "qvrpacker-old", data, root / "o", "Can't Find QvrPacker"},
        {root, data, root / "o", "Can't Find QvrPacker"},
        {packer, data, "", "Output directory was not selected"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(QVRDataPacker(json).PackData(c.packer, c.data, c.output, message)) << c.message;
        EXPECT_EQ(message, c.message);
    }
    // A name merely containing "qvrpacker" is not taken for the program.
    Script("not-the-qvrpacker", "exit 0\n");
    EXPECT_FALSE(QVRDataPacker(json).PackData(root / "qvrpacker2", data, root / "o", message));
}

// Text of one character is a special case: FileName and SeparatePath return empty results for "a",
// while "ab" is returned whole by FileName and "abc", which has no slash, makes SeparatePath
// throw.
TEST(PackerPaths, PathFunctionsSplitOnTheLastSlash) {
    EXPECT_EQ(DataUtils::GetDirectoryName("/a/b/levels"), "levels");
    EXPECT_EQ(DataUtils::GetDirectoryName("/a/b/levels/"), "levels");
    EXPECT_EQ(DataUtils::ToAssetsPath("/home/x/Assets/Data/1.bytes"), "Assets/Data/1.bytes");
    EXPECT_THROW(DataUtils::ToAssetsPath("/home/x/Data"), base::ArgumentException);
    EXPECT_EQ(DataUtils::FileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(DataUtils::FileName("ab"), "ab");
    EXPECT_EQ(DataUtils::FileName("a"), "");
    EXPECT_EQ(DataUtils::SeparatePath("a/b/c.txt"), (std::pair<std::string, std::string>{"a/b", "c.txt"}));
    EXPECT_EQ(DataUtils::SeparatePath("a"), (std::pair<std::string, std::string>{}));
    EXPECT_THROW(DataUtils::SeparatePath("abc"), base::ArgumentException);
}

// 2^32 + 2 would read as the count 2.
TEST(PackerListing, ACategoryCountThatIsNotAnIntIsRefused) {
    const core::LibraryJsonProvider json;
    // The count is pasted in as raw text, so values that no int could hold reach the parser
    // unchanged.
    const auto listing = [&](const std::string& count) {
        return json.FromJson<QvrContentData>(R"({"package_name":"p","compress":true,"categories":[{"category":"",)"
                                             R"("count":)" +
                                             count + R"(}],"resources":[]})");
    };
    // Shows that the rest of the text is accepted, so the failures below can only come from the
    // count.
    ASSERT_TRUE(listing("2"));
    // Too large, one below the smallest 32-bit int, and a fraction that would be cut to 2. The
    // error must name the field.
    for (const char* count : {"4294967298", "-2147483649", "2.5"}) {
        const auto read = listing(count);
        ASSERT_FALSE(read) << count;
        EXPECT_NE(read.error().message.find("\"count\""), std::string::npos) << read.error().message;
    }
}

}  // namespace
