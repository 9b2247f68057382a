// qvrpacker -i <folder> -o <package file or folder> -c <listing>
//
// Builds a resource package from a folder and its listing ("qvr_content.json"): one resource per
// listed file, named by the hash of its listed name, gzip-compressed when the listing says so,
// and one category per listed folder. Exit code 0 on success; otherwise 1 with the reason on
// standard output, which the listing side shows as its message.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/core/Utils/GZipUtils.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Failure {
    std::string message;
};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path.string()};
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t Fit32(std::size_t value, const std::string& what) {
    if (value > std::numeric_limits<std::uint32_t>::max()) throw Failure{what + " is too large for a package"};
    return static_cast<std::uint32_t>(value);
}

// A listed path must stay inside the folder being packed.
fs::path Inside(const fs::path& root, const std::string& listed) {
    const fs::path relative = fs::path(listed).relative_path();
    for (const auto& step : relative)
        if (step == "..") throw Failure{"listed path leaves the folder: " + listed};
    return root / relative;
}

Bytes Pack(const fs::path& input, const nlohmann::json& listing) {
    const bool compress = listing.at("compress").get<bool>();
    const auto& categories = listing.at("categories");
    const auto& resources = listing.at("resources");

    Bytes header;
    Put16(header, qvr::Constants::QvrResourceDefinition);
    Put16(header, qvr::Constants::QvrFormatVersion);
    header.push_back(static_cast<std::uint8_t>(compress ? qvr::QVRDataType::TYPE_COMPRESSED : qvr::QVRDataType::TYPE_UNCOMPRESSED));
    Put32(header, Fit32(categories.size(), "the category count"));
    Put32(header, Fit32(resources.size(), "the resource count"));

    for (const auto& category : categories) {
        const int count = category.at("count").get<int>();
        if (count < 0 || count > std::numeric_limits<std::uint16_t>::max())
            throw Failure{"category count out of range: " + std::to_string(count)};
        Put32(header, qvr::HashValue::Hash(category.at("category").get<std::string>()));
        Put16(header, static_cast<std::uint16_t>(count));
    }

    Bytes data;
    std::set<std::uint32_t> seen;
    for (const auto& resource : resources) {
        const std::string name = resource.at("name").get<std::string>();
        const std::uint32_t hash = qvr::HashValue::Hash(name);
        // Readers find resources by hash alone: two names with one hash would hide one of them.
        if (!seen.insert(hash).second) throw Failure{"two resources share the hash of " + name};
        const Bytes clear = ReadFile(Inside(input, resource.at("path").get<std::string>()));
        const Bytes stored = compress ? core::GZipUtils::Compress(clear).value_or(Bytes{}) : clear;
        Put32(header, hash);
        Put32(header, Fit32(data.size(), "the package"));
        Put32(header, Fit32(clear.size(), "resource " + name));
        data.insert(data.end(), stored.begin(), stored.end());
    }
    header.insert(header.end(), data.begin(), data.end());
    return header;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output, content;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "-i") input = argv[i + 1];
        else if (flag == "-o") output = argv[i + 1];
        else if (flag == "-c") content = argv[i + 1];
    }
    try {
        if (input.empty() || output.empty() || content.empty()) throw Failure{"usage: qvrpacker -i <folder> -o <output> -c <listing>"};
        const Bytes listingBytes = ReadFile(content);
        const nlohmann::json listing = nlohmann::json::parse(listingBytes.begin(), listingBytes.end());
        const Bytes package = Pack(input, listing);
        fs::path target = output;
        std::error_code ec;
        if (fs::is_directory(target, ec)) target /= listing.at("package_name").get<std::string>() + ".bytes";
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
        if (!out.flush()) throw Failure{"cannot write " + target.string()};
        return 0;
    } catch (const Failure& failure) {
        std::cout << failure.message << std::endl;
    } catch (const std::exception& error) {
        std::cout << "cannot pack: " << error.what() << std::endl;
    }
    return 1;
}
