/*
 * Runs the real packer executable on temporary folders and judges it by what it leaves behind: the
 * package, the exit status and the printed text. The first test goes through core::QVRDataPacker
 * and reads the result back with QvrAssetArchive, so packing and reading are checked against each
 * other. The second starts the executable directly with hand-written listings that must fail. Both
 * share a fixture that builds a fresh folder tree before a test and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/Font.hpp"
#include "modules/core/DataManagement/QVRDataPacker.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error, so callers that need content
// must check for it.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The built packer on folders of the test's own, one per process.
class QvrPacker : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests running in parallel out of each
        // other's folders; remove_all clears what an earlier process with the same id may have
        // left.
        root = fs::temp_directory_path() / ("qvrpacker-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The space makes paths need their quotes in Run, and the first test expects this folder
        // name as the archive's name.
        data = root / "Font Set";
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }

    void Put(const fs::path& relative, const Bytes& bytes) {
        fs::create_directories((data / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a packer can read it.
        std::ofstream(data / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

    // Runs the packer with these arguments; its exit status and what it printed.
    static std::pair<int, std::string> Run(const std::vector<std::string>& args) {
        // Single quotes keep spaces intact in the shell; an argument must not hold a single quote
        // itself.
        std::string command = "'" + std::string(QVRPACKER_PATH) + "'";
        for (const auto& arg : args) command += " '" + arg + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return {-1, "cannot start"};
        std::string output;
        std::array<char, 256> chunk{};
        while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) output += chunk.data();
        const int status = ::pclose(pipe);
        // pclose gives a wait status, not the exit code. A packer ended by a signal becomes -1,
        // which cannot pass for the expected 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    fs::path root, data;
};

TEST_F(QvrPacker, AFolderPacksIntoAnArchiveThatReadsBackEntryForEntryAndTheSameOnEveryRun) {
    const Bytes font = ReadBytes(engine::Application::ContentPath() / "fonts" / "DejaVuSans.ttf");
    ASSERT_FALSE(font.empty());
    Put("DejaVuSans.ttf", font);
    Put("LabelFontFile.json", Text(R"({"type":"LabelFontFile","LabelFonts":[]})"));
    Put("texts/deep/en.bytes", Text("hello"));
    std::string message;
    const core::QVRDataPacker packer(std::make_shared<core::LibraryJsonProvider>());
    ASSERT_TRUE(packer.PackData(QVRPACKER_PATH, data, root / "out" / "set.bytes", message)) << message;
    EXPECT_EQ(message, "");

    auto archive = qvr::QvrAssetArchive::LoadFromFile(root / "out" / "set.bytes");
    ASSERT_TRUE(archive) << archive.error().message;
    EXPECT_EQ((*archive)->name(), "Font Set");
    // Entries are looked up by path inside the folder without extension: texts/deep/en.bytes is
    // read as texts/deep/en.
    EXPECT_EQ((*archive)->LoadBytes("DejaVuSans"), font);
    EXPECT_EQ((*archive)->LoadBytes("texts/deep/en"), Text("hello"));
    EXPECT_EQ((*archive)->KindOf("DejaVuSans"), qvr::AssetKind::Font);
    ASSERT_NE((*archive)->LoadFont("DejaVuSans"), nullptr);
    auto settings = (*archive)->LoadFirstSettings("LabelFontFile");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->name, "LabelFontFile");

    // Into a folder: the listing's package name names the file.
    fs::create_directories(root / "again");
    ASSERT_TRUE(packer.PackData(QVRPACKER_PATH, data, root / "again", message)) << message;
    // Equal bytes mean that neither the output path nor the moment of packing may leak into the
    // package.
    EXPECT_EQ(ReadBytes(root / "again" / "Font Set.bytes"), ReadBytes(root / "out" / "set.bytes"));
}

TEST_F(QvrPacker, BadListingsAndArgumentsFailWithTheirReasonAndWriteNothing) {
    Put("a.txt", Text("a"));
    const std::string listing = (root / "listing.json").string();
    // Left open after the categories; a case appends its resources and the closing brace.
    const std::string good = R"({"package_name":"p","compress":true,"categories":[{"category":"","count":1}],)";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string listingText;  // written as the listing before the run
        const char* printed;
    };
    const fs::path out = root / "out.bytes";
    const std::vector<std::string> packing = {"-i", data.string(), "-o", out.string(), "-c", listing};
    const Case cases[] = {
        {"no arguments", {}, "", "usage: qvrpacker"},
        {"no listing",
         {"-i", data.string(), "-o", out.string(), "-c", (root / "none.json").string()},
         "",
         "cannot read"},
        {"not JSON", packing, "{", "cannot pack"},
        {"a path out of the folder", packing, good + R"("resources":[{"name":"x","path":"/../listing.json"}]})",
         "leaves the folder"},
        {"a listed file that is not there", packing, good + R"("resources":[{"name":"b","path":"/b.txt"}]})",
         "cannot read"},
        {"a count past 16 bits", packing,
         R"({"package_name":"p","compress":true,"categories":[{"category":"","count":70000}],"resources":[]})",
         "out of range"},
    };
    for (const Case& c : cases) {
        std::ofstream(listing, std::ios::trunc) << c.listingText;
        const auto [status, printed] = Run(c.args);
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_NE(printed.find(c.printed), std::string::npos) << c.name << ": " << printed;
        // The cases share one output path, so a file left by one would fail the later ones too.
        // The packer opens its target only after Pack has returned, so a throw there leaves
        // nothing.
        EXPECT_FALSE(fs::exists(out)) << c.name;
    }
}

}  // namespace
