#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/Application.hpp"

namespace engine::testing {

// "<prefix>-<pid>-<suite>-<test>" in the temporary folder: apart from every other test and from
// the same test in another process. A parameterized test's "/" is kept out of the name, so the
// folder is one and goes whole.
inline std::filesystem::path TestFolderPath(std::string_view prefix) {
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / name;
}

// The running test's own profile folder, made empty and made the application's: what a fixture
// saves without naming a folder (the theme, an event's progress) never reaches the player's
// profile, nor a folder a test running beside it uses. Removed when it goes.
class ScratchProfile {
public:
    explicit ScratchProfile(std::string_view prefix) : path_(TestFolderPath(prefix)) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        Application::SetProfileDirectory(path_);
    }
    ~ScratchProfile() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
