#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {

class IJsonProvider;

// The listing a packed folder carries as its resource "qvr_content" (the package readers hold
// the same records; the packer writes them here so the foundation needs no package reader).
struct QvrContentCategory {
    std::string category;
    int count = 0;
    friend bool operator==(const QvrContentCategory&, const QvrContentCategory&) = default;
};
struct QvrContentResource {
    std::string name;
    std::string path;
    friend bool operator==(const QvrContentResource&, const QvrContentResource&) = default;
};
struct QvrContentData {
    QvrContentData() = default;
    QvrContentData(std::string packageName, bool compressData)
        : package_name(std::move(packageName)), compress(compressData) {}

    std::string package_name;
    bool compress = true;
    std::vector<QvrContentCategory> categories;
    std::vector<QvrContentResource> resources;
    friend bool operator==(const QvrContentData&, const QvrContentData&) = default;
};
void to_json(nlohmann::json& j, const QvrContentCategory& c);
void from_json(const nlohmann::json& j, QvrContentCategory& c);
void to_json(nlohmann::json& j, const QvrContentResource& r);
void from_json(const nlohmann::json& j, QvrContentResource& r);
void to_json(nlohmann::json& j, const QvrContentData& d);
void from_json(const nlohmann::json& j, QvrContentData& d);

// Turns a folder into a resource package: writes the folder's listing "qvr_content.json" into
// it, then runs the packer program on the folder and the listing. Failures are false results
// with a message; the message is empty on success.
class QVRDataPacker {
public:
    static constexpr std::string_view ContentFile = "qvr_content.json";
    static constexpr bool CompressData_ = true;
    static constexpr std::string_view PackerFileName_ = "qvrpacker";

    // A null codec is an argument-null error.
    explicit QVRDataPacker(std::shared_ptr<IJsonProvider> jsonProvider, bool skipContentFile = false);

    // "Wrong QvrData Directory" when `dataPath` is no folder. Entries are walked in name order,
    // files before subfolders, so a listing is the same on every machine. An I/O error while
    // writing the listing raises.
    [[nodiscard]] bool CreateQvrDataContentFileData(const std::filesystem::path& dataPath, std::string& message) const;

    // Writes the listing, then runs the program at `packerPath` (that exact file, never found by
    // name) with the arguments -i <dataPath> -o <outputPath> -c <listing> as separate words, no
    // shell, and waits for it. "Wrong QvrPacker Directory" when the program's folder does not
    // exist, "Can't Find QvrPacker" when the program does not, "Output directory was not
    // selected" for an empty output path; a non-zero exit gives what the program printed.
    [[nodiscard]] bool PackData(const std::filesystem::path& packerPath, const std::filesystem::path& dataPath,
                                const std::filesystem::path& outputPath, std::string& message) const;

private:
    std::shared_ptr<IJsonProvider> jsonProvider_;
    bool skipContentFile_;
};

// The path functions of the packer.
class DataUtils {
public:
    DataUtils() = delete;

    // The folder's own name (its last path component).
    static std::string GetDirectoryName(const std::filesystem::path& contentDirectoryPath);
    // The part from the first "Assets/" on; a path without it is an argument error.
    static std::string ToAssetsPath(std::string_view path);
    // For two or more characters, the part after the last "/" (all of it without one); else "".
    static std::string FileName(std::string_view path);
    // For two or more characters, the parts before and after the last "/", which must be there
    // (an argument error otherwise); else two empty texts.
    static std::pair<std::string, std::string> SeparatePath(std::string_view path);
};

}  // namespace core
