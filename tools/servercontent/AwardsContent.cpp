// The awards fixtures: the catalog source the devserver dates and encodes at serve time, one
// asset archive per award image, the seeded player and the legacy-id map.

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0L, typed.data(), static_cast<uInt>(typed.size()))));
}

// An RGBA PNG of a round medal in `rim` and `face` colours with a ribbon notch, the same bytes on
// every run.
Bytes MedalPng(int side, std::array<std::uint8_t, 3> face, std::array<std::uint8_t, 3> rim) {
    Bytes raw;
    const float c = static_cast<float>(side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float r2 = (dx * dx + dy * dy) / (c * c);
            std::array<std::uint8_t, 4> pixel{0, 0, 0, 0};
            if (r2 <= 0.62f) pixel = {face[0], face[1], face[2], 255};
            else if (r2 <= 0.9f) pixel = {rim[0], rim[1], rim[2], 255};
            // A star-like cross on the face.
            if (r2 <= 0.25f && (std::abs(dx) < c * 0.08f || std::abs(dy) < c * 0.08f))
                pixel = {rim[0], rim[1], rim[2], 255};
            raw.insert(raw.end(), pixel.begin(), pixel.end());
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(side));
    PutBigEndian(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

// An asset archive holding one sprite, as the packer makes it.
base::Result<Bytes> OneSpriteArchive(const std::string& name, const Bytes& png) {
    qvr::QvrContentData listing;
    listing.package_name = name;
    listing.compress = false;
    listing.resources.push_back({name, "/" + name + ".png"});
    const std::string json = listing.ToJson();
    const std::vector<qvr::QvrPackageWriter::Resource> resources = {
        {name, png}, {std::string(qvr::Constants::QvrContentName), Bytes(json.begin(), json.end())}};
    return qvr::QvrPackageWriter::Write(resources, false);
}

struct Palette {
    std::array<std::uint8_t, 3> face, rim;
};
constexpr Palette kBronze{{0xCD, 0x7F, 0x32}, {0x8B, 0x4F, 0x1A}};
constexpr Palette kSilver{{0xD5, 0xD9, 0xE0}, {0x8C, 0x93, 0x9E}};
constexpr Palette kGold{{0xF6, 0xC8, 0x3A}, {0xB0, 0x82, 0x10}};
constexpr Palette kCup{{0x4F, 0xA3, 0xE8}, {0x1E, 0x5E, 0x9A}};

// Both images of one award under "cdn/awards/<res>/"; their CRCs, thumbnail first.
base::Result<std::vector<std::uint32_t>> WriteImages(const std::filesystem::path& root, const std::string& res,
                                                     const Palette& palette) {
    std::vector<std::uint32_t> crcs;
    const std::pair<const char*, int> kinds[] = {{"thumbnail", 64}, {"full_screen", 256}};
    for (const auto& [kind, side] : kinds) {
        auto archive = OneSpriteArchive(kind, MedalPng(side, palette.face, palette.rim));
        if (!archive) return std::unexpected(archive.error());
        if (auto written = WriteFile(root, "cdn/awards/" + res + "/" + kind, *archive); !written)
            return std::unexpected(written.error());
        crcs.push_back(static_cast<std::uint32_t>(crc32(0L, archive->data(), static_cast<uInt>(archive->size()))));
    }
    return crcs;
}

}  // namespace

base::Status WriteAwards(const std::filesystem::path& root) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    nlohmann::ordered_json catalog;
    // Cups are dated by the server's clock when it answers: 24 months back to 1 ahead. Their
    // images are one per calendar month.
    catalog["cups"]["monthsBack"] = 24;
    catalog["cups"]["monthsAhead"] = 1;
    catalog["cups"]["titles"]["en"] = kMonths;
    for (int month = 1; month <= 12; ++month) {
        char res[16];
        std::snprintf(res, sizeof res, "cups/%02d", month);
        auto crcs = WriteImages(root, res, kCup);
        if (!crcs) return std::unexpected(crcs.error());
        catalog["cups"]["images"].push_back({{"res", res}, {"crc", *crcs}});
    }
    // Event trophies and tournament medals: sets of three by weight (bronze, silver, gold).
    static const char* kRanks[] = {"Bronze", "Silver", "Gold"};
    const Palette palettes[] = {kBronze, kSilver, kGold};
    std::uint32_t id = 2000;
    for (std::uint32_t set = 1; set <= 4; ++set) {
        const bool medal = set % 2 == 1;
        for (int weight = 1; weight <= 3; ++weight, ++id) {
            const std::string res = "events/" + std::to_string(id);
            auto crcs = WriteImages(root, res, palettes[weight - 1]);
            if (!crcs) return std::unexpected(crcs.error());
            nlohmann::ordered_json award;
            award["id"] = id;
            award["set"] = set;
            award["weight"] = weight;
            award["type"] = medal ? "tournaments" : "liveops";
            award["res"] = res;
            award["crc"] = *crcs;
            award["titles"]["en"] =
                std::string(kRanks[weight - 1]) + (medal ? " medal " : " trophy ") + std::to_string(set);
            catalog["awards"].push_back(std::move(award));
        }
    }
    if (auto written = WriteFile(root, "awards/catalog.json", catalog.dump(1) + "\n"); !written) return written;

    nlohmann::ordered_json seeded;
    // The seeded player won every other month of the last year, relative to the server's clock.
    seeded["cupsMonthsBack"] = {11, 9, 7, 5, 3, 1};
    seeded["awards"].push_back({{"id", 2001}, {"type", "liveops"}, {"daysAgo", 5}});
    // A silver crown (200) with rank 3, as tournaments claim it.
    seeded["awards"].push_back(
        {{"id", 2005}, {"type", "tournaments"}, {"daysAgo", 3}, {"additional_params", {{"1", 200}, {"2", 3}}}});
    if (auto written = WriteFile(root, "awards/seeded.json", seeded.dump(1) + "\n"); !written) return written;

    nlohmann::ordered_json legacy = {{"liveops_1", 2000}, {"liveops_2", 2001}, {"tournament_gold", 2005}};
    return WriteFile(root, "awards/legacy.json", legacy.dump(1) + "\n");
}

}  // namespace servercontent
