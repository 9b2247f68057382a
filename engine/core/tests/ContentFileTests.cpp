/*
 * Checks that ContentFile reads regular files up to a byte limit given by the caller, and that a
 * relative path stays inside its folder. The file tests share a fixture that gives them an empty
 * temporary folder, where Write puts their inputs. The path test makes no files and needs no
 * fixture. Failures come back as results with a message, so each test checks the result before
 * using its value.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ContentFile.hpp"
#include "engine/testing/FifoWithWriter.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ContentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("content-file-test-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files behind if it ended before
        // TearDown.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }

    fs::path folder_;
};

TEST_F(ContentFileTest, ReadsARegularFileUpToItsLimit) {
    const auto file = Write("a.json", "{\"a\":1}");
    // The text is exactly 7 bytes long, so the limit itself is still allowed.
    auto text = ContentFile::ReadText(file, 7);
    ASSERT_TRUE(text) << text.error().message;
    EXPECT_EQ(*text, "{\"a\":1}");
    auto bytes = ContentFile::Read(Write("empty", ""), 0);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_TRUE(bytes->empty());
}

TEST_F(ContentFileTest, RefusesWhatIsNotABoundedRegularFileNamingIt) {
    fs::create_directories(folder_ / "folder");
    testing::FifoWithWriter fifo(folder_ / "fifo", "{}");
    ASSERT_TRUE(fifo.made());
    Write("big", "12345678");
    fs::create_symlink(folder_ / "big", folder_ / "link");
    struct Case {
        const char* name;
        std::size_t limit;
        const char* message;
    };
    const Case cases[] = {
        {"missing", 100, "cannot open"},   {"folder", 100, "not a regular file"}, {"fifo", 100, "not a regular file"},
        {"big", 7, "larger than 7 bytes"}, {"link", 7, "larger than 7 bytes"},
    };
    for (const Case& c : cases) {
        auto read = ContentFile::Read(folder_ / c.name, c.limit);
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.error().message.find((folder_ / c.name).string()), std::string::npos) << read.error().message;
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
    }
    // The limit counts the bytes of the link's target: 8 bytes pass here, while the same link was
    // refused above at 7.
    auto followed = ContentFile::ReadText(folder_ / "link", 8);
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(*followed, "12345678");
}

TEST(ContentPathTest, KeepsAPathNamedBySettingsInsideItsFolder) {
    struct Case {
        const char* relative;
        const char* inside;  // null: refused
    };
    // "levels/../../a" goes down one folder and up two, so it ends outside. "./a" stays inside and
    // keeps its dot, since paths compare part by part without being simplified.
    const Case cases[] = {
        {"levels/easy_00.bytes", "/content/levels/easy_00.bytes"},
        {"a", "/content/a"},
        {"./a", "/content/./a"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"..", nullptr},
        {"../content-other/a", nullptr},
        {"levels/../../a", nullptr},
    };
    for (const Case& c : cases) {
        const auto path = ContentFile::Inside("/content", c.relative);
        if (c.inside) {
            ASSERT_TRUE(path) << c.relative;
            EXPECT_EQ(*path, fs::path(c.inside));
        } else {
            EXPECT_FALSE(path) << c.relative;
        }
    }
    // The length is given because a view made from the literal alone would end at the null and
    // become the accepted "a".
    EXPECT_FALSE(ContentFile::Inside("/content", std::string_view("a\0b", 3))) << "a name the system would cut";
}

}  // namespace
}  // namespace engine
