#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tools/servercontent/ServerContent.hpp"

namespace {

namespace fs = std::filesystem;

// Every regular file below `root`, by its "/"-joined relative path, with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (!fs::exists(root)) { return files; }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) { continue; }
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(ServerContent, AFreshRunGivesExactlyTheCommittedFixtures) {
    const fs::path out = fs::temp_directory_path() / ("servercontent-" + std::to_string(getpid()));
    fs::remove_all(out);
    ASSERT_TRUE(servercontent::WriteAll(out).has_value());
    const auto fresh = ReadTree(out);
    const auto committed = ReadTree(servercontent::DefaultOutputDirectory());
    for (const auto& [path, bytes] : fresh) {
        const auto found = committed.find(path);
        ASSERT_NE(found, committed.end()) << path << " is not committed: run build/tools/servercontent/servercontent";
        EXPECT_TRUE(found->second == bytes) << path << " differs from a fresh run: run the generator";
    }
    for (const auto& [path, bytes] : committed) {
        EXPECT_TRUE(fresh.contains(path)) << path << " is committed but no longer generated";
    }
    fs::remove_all(out);
}

TEST(ServerContent, TheSectionsWriteTheSameBytesTwice) {
    const fs::path base = fs::temp_directory_path() / ("servercontent-twice-" + std::to_string(getpid()));
    fs::remove_all(base);
    ASSERT_TRUE(servercontent::WriteAll(base / "a").has_value());
    ASSERT_TRUE(servercontent::WriteAll(base / "b").has_value());
    EXPECT_EQ(ReadTree(base / "a"), ReadTree(base / "b"));
    fs::remove_all(base);
}

}  // namespace
