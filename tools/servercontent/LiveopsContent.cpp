// The live events' fixtures: the event templates the loopback back-end dates at serve time, and
// the package files its CDN serves for them.
#include <string>
#include <vector>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

// A placeholder package body: its bytes only have to stay the same from run to run.
std::string PackageBody(const std::string& name, std::size_t size) {
    std::string body;
    body.reserve(size);
    std::uint32_t x = 2166136261u;
    for (const char c : name) x = (x ^ static_cast<std::uint8_t>(c)) * 16777619u;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        body.push_back(static_cast<char>(x >> 24));
    }
    return body;
}

// A placeholder package: an asset archive with nothing the event asks for, padded to `size` bytes.
// The game opens every package it downloads as an archive, so random bytes would be reported as a
// damaged download at each start; an archive without the event's assets only fails its checks.
base::Result<std::string> PlaceholderPackage(const std::string& name, std::size_t size) {
    qvr::QvrContentData listing;
    listing.package_name = "liveops_map_" + name;
    listing.compress = false;
    listing.resources.push_back({"padding", "/padding.bin"});
    listing.categories.push_back({"", 1});
    const std::string listed = listing.ToJson();
    const auto write = [&](std::size_t padding) {
        const std::string pad = PackageBody(name, padding);
        const std::vector<qvr::QvrPackageWriter::Resource> resources = {
            {"padding", std::vector<std::uint8_t>(pad.begin(), pad.end())},
            {std::string(qvr::Constants::QvrContentName), std::vector<std::uint8_t>(listed.begin(), listed.end())}};
        return qvr::QvrPackageWriter::Write(resources, false);
    };
    auto bare = write(0);
    if (!bare) return base::Fail(bare.error().message);
    if (bare->size() > size) return base::Fail("placeholder package " + name + " cannot fit in its size");
    auto padded = write(size - bare->size());
    if (!padded) return base::Fail(padded.error().message);
    if (padded->size() != size) return base::Fail("placeholder package " + name + " missed its size");
    return std::string(padded->begin(), padded->end());
}

}  // namespace

base::Status WriteLiveops(const std::filesystem::path& root) {
    // Dates are left to the server: each event starts at the server's local midnight of the day
    // before the request and runs for its days; its id moves on every period of that length.
    const char* events = R"({
  "events": [
    {
      "EventType": 108,
      "IdBase": 108000,
      "AnalyticsId": "map_loopback",
      "DurationDays": 14,
      "SpecificConfigData": "",
      "Awards": [{"AwardId": 2001, "Value": 1}],
      "Packages": [
        {"PackageType": 1, "PackageId": 1, "Url": "liveops/map/banner.bin"},
        {"PackageType": 2, "PackageId": 2, "Url": "liveops/map/resources.bin"},
        {"PackageType": 3, "PackageId": 3, "Url": "liveops/map/localization.bin"},
        {"PackageType": 4, "PackageId": 4, "Url": "liveops/map/levels.bin"}
      ]
    }
  ]
}
)";
    if (auto written = WriteFile(root, "liveops/events.json", std::string_view(events)); !written) return written;
    const std::pair<const char*, std::size_t> packages[] = {
        {"banner", 512}, {"resources", 2048}, {"localization", 768}, {"levels", 1024}};
    for (const auto& [name, size] : packages) {
        const std::string relative = std::string("cdn/liveops/map/") + name + ".bin";
        auto body = PlaceholderPackage(name, size);
        if (!body) return base::Fail(body.error().message);
        if (auto written = WriteFile(root, relative, std::string_view(*body)); !written) return written;
    }
    return {};
}

}  // namespace servercontent
