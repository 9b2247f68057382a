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

// Which paint a point of an award picture takes, in coordinates from -1 to 1 with y upwards.
enum class Paint { None, Face, Rim };

// A five-pointed star of outer radius `r` around (cx, cy), one point up.
bool InStar(float x, float y, float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    std::array<std::array<float, 2>, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? r : r * 0.4f;
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        corners[static_cast<std::size_t>(i)] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto& [xi, yi] = corners[i];
        const auto& [xj, yj] = corners[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// A round medal: a face with a star inside a rim.
Paint MedalAt(float x, float y) {
    const float r2 = x * x + y * y;
    if (r2 > 0.9f) return Paint::None;
    if (r2 > 0.62f || InStar(x, y, 0, -0.02f, 0.52f)) return Paint::Rim;
    return Paint::Face;
}

// A cup: a bowl with a rim and handles, a star on it, a stem and a base.
Paint CupAt(float x, float y) {
    // The bowl: the lower half of an ellipse under the rim, outlined.
    const float bx = x / 0.6f, by = (y - 0.75f) / 0.95f;
    const float bowl = bx * bx + by * by;
    if (y <= 0.75f && bowl <= 1) {
        if (bowl > 0.8f || y > 0.63f) return Paint::Rim;
        return InStar(x, y, 0, 0.3f, 0.26f) ? Paint::Rim : Paint::Face;
    }
    // The handles: rings at either side of the bowl.
    for (const float side : {-1.0f, 1.0f}) {
        const float hx = x - side * 0.58f, hy = y - 0.42f;
        const float h2 = hx * hx + hy * hy;
        if (side * x > 0.45f && h2 <= 0.28f * 0.28f && h2 >= 0.16f * 0.16f) return Paint::Rim;
    }
    if (std::abs(x) <= 0.1f && y <= -0.15f && y >= -0.6f) return Paint::Rim;
    if (std::abs(x) <= 0.46f && y < -0.6f && y >= -0.9f)
        return std::abs(x) <= 0.36f && y < -0.68f && y >= -0.82f ? Paint::Face : Paint::Rim;
    return Paint::None;
}

// An RGBA PNG of `side` pixels of a shape in `face` and `rim` colours, smoothed at its edges; the
// same bytes on every run.
Bytes AwardPng(int side, Paint (*shape)(float, float), std::array<std::uint8_t, 3> face,
               std::array<std::uint8_t, 3> rim) {
    constexpr int kSamples = 4;
    Bytes raw;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) {
            int faces = 0, rims = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                         static_cast<float>(side) * 2 -
                                     1;
                    const float py = 1 - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                             static_cast<float>(side) * 2;
                    const Paint paint = shape(px, py);
                    faces += paint == Paint::Face;
                    rims += paint == Paint::Rim;
                }
            const int covered = faces + rims;
            std::array<std::uint8_t, 4> pixel{0, 0, 0, 0};
            if (covered > 0) {
                for (std::size_t k = 0; k < 3; ++k)
                    pixel[k] = static_cast<std::uint8_t>((face[k] * faces + rim[k] * rims) / covered);
                pixel[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
            }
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
    Paint (*shape)(float, float) = MedalAt;
};
constexpr Palette kBronze{{0xCD, 0x7F, 0x32}, {0x8B, 0x4F, 0x1A}};
constexpr Palette kSilver{{0xD5, 0xD9, 0xE0}, {0x8C, 0x93, 0x9E}};
constexpr Palette kGold{{0xF6, 0xC8, 0x3A}, {0xB0, 0x82, 0x10}};
// Pale, for the daily challenge tints its cups with the theme's locked and won colours.
constexpr Palette kCup{{0xFF, 0xF7, 0xE0}, {0xE2, 0xC0, 0x6E}, CupAt};

// Both images of one award under "cdn/awards/<res>/"; their CRCs, thumbnail first.
base::Result<std::vector<std::uint32_t>> WriteImages(const std::filesystem::path& root, const std::string& res,
                                                     const Palette& palette) {
    std::vector<std::uint32_t> crcs;
    const std::pair<const char*, int> kinds[] = {{"thumbnail", 64}, {"full_screen", 256}};
    for (const auto& [kind, side] : kinds) {
        auto archive = OneSpriteArchive(kind, AwardPng(side, palette.shape, palette.face, palette.rim));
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
