#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/Texture.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace qvr::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Bytes PngBytes(int width, int height, engine::Color fill) {
    // The process id keeps test binaries that run side by side off each other's files.
    const auto file = std::filesystem::temp_directory_path() /
                      ("asset_archive_kit_" + std::to_string(::getpid()) + "_" + std::to_string(width) + ".png");
    EXPECT_TRUE(engine::Texture::Create(width, height, fill)->SavePng(file).has_value());
    auto bytes = ReadBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

inline Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// One listed file of an archive: its path relative to the archive's root and its bytes.
struct ArchiveFile {
    std::string relativePath;
    Bytes bytes;
};

// An asset archive as the packer makes it: each file named by its relative path without its last
// extension, and the listing "qvr_content".
inline Bytes ArchiveOf(const std::vector<ArchiveFile>& files, const std::string& packageName = "archive") {
    QvrContentData listing;
    listing.package_name = packageName;
    std::vector<QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        const auto dot = file.relativePath.find_last_of('.');
        const std::string name = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        listing.resources.push_back({name, "/" + file.relativePath});
        resources.push_back({name, file.bytes});
    }
    resources.push_back({std::string(Constants::QvrContentName), TextBytes(listing.ToJson())});
    auto bytes = QvrPackageWriter::Write(resources, true);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? *bytes : Bytes{};
}

// A PNG, a font and a JSON settings asset.
inline Bytes SampleArchive() {
    return ArchiveOf({
        {"icons/star.png", PngBytes(4, 3, engine::Color(1, 1, 0, 1))},
        {"fonts/Main.ttf", ReadBytes(engine::Application::ContentPath() / "fonts" / "DejaVuSans.ttf")},
        {"MapSimpleEventBannerData.asset.json", TextBytes(R"({"type":"MapSimpleEventBannerData","title":"Map"})")},
        {"Other.asset.json", TextBytes(R"({"type":"OtherData","n":1})")},
    });
}

}  // namespace qvr::testing
