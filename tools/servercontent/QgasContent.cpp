/*
 * Packs the shipped Latin fonts into an archive under "cdn/" and keeps the JSON manifest that
 * lists resources by id. WriteQgas starts a new manifest with the font entry; AddQgasResource,
 * which other sections also call, reads the manifest from disk, changes it for one resource and
 * writes it back. That file is the only state the calls share, so WriteQgas must run before the
 * sections that add entries.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "qgas/resources.json";
constexpr const char* kLatinFile = "qgas/fonts/latin.bytes";

base::Result<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return base::Fail("cannot read " + file.string());
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped Latin set, its faces named by the archive's own entries.
base::Result<std::vector<std::uint8_t>> LatinFontSet() {
    const fs::path content = DefaultOutputDirectory().parent_path();
    auto set = ReadAll(content / "localization" / "Fonts" / "LatinFontSet.json");
    if (!set) return std::unexpected(set.error());
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next test.
    auto json = nlohmann::ordered_json::parse(set->begin(), set->end(), nullptr, false);
    if (!json.is_object() || !json.contains("LabelFonts")) return base::Fail("LatinFontSet.json has no LabelFonts");
    std::vector<localization::FontArchive::File> files;
    const auto addFace = [&](nlohmann::ordered_json& entry, const char* key) -> base::Status {
        if (!entry.contains(key)) return {};
        const fs::path shipped = entry[key].get<std::string>();
        const std::string name = shipped.stem().string();
        // Entries may share a face: matching by file name packs its bytes once, while each entry
        // is still renamed below.
        const bool known = std::any_of(files.begin(), files.end(), [&](const auto& file) {
            return file.relativePath == shipped.filename().string();
        });
        if (!known) {
            auto bytes = ReadAll(content / shipped);
            if (!bytes) return std::unexpected(bytes.error());
            files.push_back({shipped.filename().string(), std::move(*bytes)});
        }
        // The path gives way to the bare stem: "fonts/A.ttf" is packed as "A.ttf" and the entry
        // then says "A".
        entry[key] = name;
        return {};
    };
    for (auto& entry : json["LabelFonts"]) {
        if (auto added = addFace(entry, "Font"); !added) return std::unexpected(added.error());
        if (auto added = addFace(entry, "Bold"); !added) return std::unexpected(added.error());
    }
    return localization::FontArchive::Pack("latin_fonts", files, json.dump());
}

// Plain "/"-joined segments: no empty, "." or ".." one, no backslash or NUL, not absolute.
bool PlainRelative(std::string_view path) {
    if (path.empty() || path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash show up as an empty last segment: for "a/", start becomes 2,
    // equal to the size, and the path is refused.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.find(':') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// A file that cannot be read leaves the CRC at 0 and yields "crc-00000000" with no error, so write
// the file first. The bytes "123456789" give "crc-cbf43926".
std::string QgasEtagOf(const fs::path& file) {
    auto bytes = ReadAll(file);
    uLong crc = crc32(0L, Z_NULL, 0);
    if (bytes) crc = crc32(crc, bytes->data(), static_cast<uInt>(bytes->size()));
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", crc & 0xffffffffUL);
    return std::string("crc-") + text;
}

base::Status AddQgasResource(const fs::path& root, const QgasResource& resource) {
    // The game refuses such ids and the service such files: a fixture with one would test nothing.
    if (!PlainRelative(resource.id) || resource.id.ends_with(".qvm") || resource.id == "coord")
        return base::Fail("'" + resource.id + "' is no resource id the game can cache");
    if (!PlainRelative(resource.file)) return base::Fail("'" + resource.file + "' is no plain path under cdn/");
    nlohmann::ordered_json manifest = {{"resources", nlohmann::ordered_json::array()}};
    if (fs::exists(root / kManifest)) {
        auto text = ReadAll(root / kManifest);
        if (!text) return std::unexpected(text.error());
        manifest = nlohmann::ordered_json::parse(text->begin(), text->end(), nullptr, false);
        // Indexing a missing "resources" adds it as null, which is no array, so such a manifest is
        // refused rather than overwritten.
        if (!manifest.is_object() || !manifest["resources"].is_array())
            return base::Fail(std::string(kManifest) + " is not a resource list");
    }
    const nlohmann::ordered_json entry = {
        {"id", resource.id}, {"file", resource.file}, {"etag", resource.etag}, {"expiration", resource.expiration}};
    auto& list = manifest["resources"];
    bool replaced = false;
    // A replaced entry keeps its place in the list, so running a section again adds no second
    // entry.
    for (auto& existing : list)
        if (existing.value("id", "") == resource.id) {
            existing = entry;
            replaced = true;
        }
    if (!replaced) list.push_back(entry);
    return WriteFile(root, kManifest, manifest.dump(1) + "\n");
}

base::Status WriteQgas(const fs::path& root) {
    auto latin = LatinFontSet();
    if (!latin) return std::unexpected(latin.error());
    const std::string cdnFile = std::string("cdn/") + kLatinFile;
    if (auto written = WriteFile(root, cdnFile, *latin); !written) return written;
    // A fresh list each run: the sections after this one add theirs.
    std::error_code ignored;
    // Removed only after the font set is packed and written, so a failure there leaves the old
    // list. A missing file is no error for remove.
    fs::remove(root / kManifest, ignored);
    // The etag hashes the file just written, hence the order; 604800 seconds is 7 * 24 * 3600, one
    // week.
    return AddQgasResource(root, {"fonts/latin", kLatinFile, QgasEtagOf(root / cdnFile), 604800});
}

}  // namespace servercontent
