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
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/BrokenPipe.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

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

// A listed path must stay inside the folder being packed.
fs::path Inside(const fs::path& root, const std::string& listed) {
    const fs::path relative = fs::path(listed).relative_path();
    for (const auto& step : relative)
        if (step == "..") throw Failure{"listed path leaves the folder: " + listed};
    return root / relative;
}

Bytes Pack(const fs::path& input, const nlohmann::json& listing) {
    const bool compress = listing.at("compress").get<bool>();
    std::vector<qvr::QvrPackageWriter::Category> categories;
    for (const auto& category : listing.at("categories")) {
        const auto count = engine::JsonMemberInteger<std::uint16_t>(category, "count");
        if (!count) throw Failure{"category count out of range: " + count.error().message};
        categories.push_back({category.at("category").get<std::string>(), *count});
    }
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& resource : listing.at("resources"))
        resources.push_back(
            {resource.at("name").get<std::string>(), ReadFile(Inside(input, resource.at("path").get<std::string>()))});
    auto package = qvr::QvrPackageWriter::Write(resources, compress, categories);
    if (!package) throw Failure{package.error().message};
    return std::move(*package);
}

}  // namespace

int main(int argc, char** argv) {
    base::HandleBrokenPipes();
    std::string input, output, content;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "-i") input = argv[i + 1];
        else if (flag == "-o") output = argv[i + 1];
        else if (flag == "-c") content = argv[i + 1];
    }
    try {
        if (input.empty() || output.empty() || content.empty())
            throw Failure{"usage: qvrpacker -i <folder> -o <output> -c <listing>"};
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
    } catch (const std::exception& error) { std::cout << "cannot pack: " << error.what() << std::endl; }
    return 1;
}
