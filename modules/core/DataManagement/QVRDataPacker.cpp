#include "modules/core/DataManagement/QVRDataPacker.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/core/DataManagement/FileBytes.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"

extern char** environ;

namespace core {

namespace fs = std::filesystem;

void to_json(nlohmann::json& j, const QvrContentCategory& c) { j = {{"category", c.category}, {"count", c.count}}; }
void from_json(const nlohmann::json& j, QvrContentCategory& c) {
    j.at("category").get_to(c.category);
    c.count = engine::ValueOrThrow(engine::JsonMemberInteger<int>(j, "count"));
}
void to_json(nlohmann::json& j, const QvrContentResource& r) { j = {{"name", r.name}, {"path", r.path}}; }
void from_json(const nlohmann::json& j, QvrContentResource& r) {
    j.at("name").get_to(r.name);
    j.at("path").get_to(r.path);
}
void to_json(nlohmann::json& j, const QvrContentData& d) {
    j = {{"package_name", d.package_name},
         {"compress", d.compress},
         {"categories", d.categories},
         {"resources", d.resources}};
}
void from_json(const nlohmann::json& j, QvrContentData& d) {
    j.at("package_name").get_to(d.package_name);
    j.at("compress").get_to(d.compress);
    j.at("categories").get_to(d.categories);
    j.at("resources").get_to(d.resources);
}

namespace {

// The extension as the listing has always taken it: from the last dot of the file name on, so
// ".gitignore" is all extension and "a.b.json" has ".json".
std::string ExtensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string RemoveAll(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::ranges::sort(entries, {}, [](const fs::directory_entry& e) { return e.path().filename().string(); });
    return entries;
}

void Walk(const fs::path& folder, const fs::path& root, QvrContentData& listing) {
    const bool inner = folder != root;
    QvrContentCategory category{inner ? folder.lexically_relative(root).generic_string() : std::string(), 0};
    std::vector<fs::path> subfolders;
    for (const auto& entry : SortedEntries(folder)) {
        if (entry.is_directory()) {
            subfolders.push_back(entry.path());
            continue;
        }
        if (!entry.is_regular_file()) continue;
        const std::string fileName = entry.path().filename().string();
        if (!inner && fileName == QVRDataPacker::ContentFile) continue;
        ++category.count;
        const std::string extension = ExtensionOf(fileName);
        if (extension == fileName) continue;  // a name that is all extension (".gitignore")
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        listing.resources.push_back({RemoveAll(relative, extension), "/" + relative});
    }
    listing.categories.push_back(std::move(category));
    for (const auto& subfolder : subfolders) Walk(subfolder, root, listing);
}

// Runs the program with its arguments as they are and collects what it prints on standard
// output. The exit code, or -1 when it could not be started (the reason then in `output`).
int RunProgram(const fs::path& program, const std::vector<std::string>& arguments, std::string& output) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        output = std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        output = std::strerror(spawned);
        return -1;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count > 0) output.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) break;
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

QVRDataPacker::QVRDataPacker(std::shared_ptr<IJsonProvider> jsonProvider, bool skipContentFile)
    : jsonProvider_(std::move(jsonProvider)), skipContentFile_(skipContentFile) {
    if (!jsonProvider_) throw base::ArgumentNullException("jsonProvider");
}

bool QVRDataPacker::CreateQvrDataContentFileData(const fs::path& dataPath, std::string& message) const {
    message.clear();
    std::error_code ec;
    if (dataPath.empty() || !fs::is_directory(dataPath, ec)) {
        message = "Wrong QvrData Directory";
        return false;
    }
    QvrContentData listing(DataUtils::GetDirectoryName(dataPath), CompressData_);
    const fs::path root = fs::absolute(dataPath).lexically_normal();
    const fs::path cleanRoot = root.has_filename() ? root : root.parent_path();
    if (!skipContentFile_) {
        const std::string file(ContentFile);
        listing.resources.push_back({file.substr(0, file.rfind('.')), "/" + file});
    }
    Walk(cleanRoot, cleanRoot, listing);
    const std::string json = jsonProvider_->ToJson(listing);
    FileBytes::Write(cleanRoot / ContentFile, {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    return true;
}

bool QVRDataPacker::PackData(const fs::path& packerPath, const fs::path& dataPath, const fs::path& outputPath,
                             std::string& message) const {
    if (!CreateQvrDataContentFileData(dataPath, message)) return false;
    std::error_code ec;
    const fs::path folder = packerPath.has_parent_path() ? packerPath.parent_path() : fs::path(".");
    if (packerPath.empty() || !fs::is_directory(folder, ec)) {
        message = "Wrong QvrPacker Directory";
        return false;
    }
    if (!fs::is_regular_file(packerPath, ec)) {
        message = "Can't Find QvrPacker";
        return false;
    }
    if (outputPath.empty()) {
        message = "Output directory was not selected";
        return false;
    }
    std::string output;
    const int exitCode = RunProgram(
        packerPath, {"-i", dataPath.string(), "-o", outputPath.string(), "-c", (dataPath / ContentFile).string()},
        output);
    if (exitCode == 0) return true;
    message = output;
    return false;
}

std::string DataUtils::GetDirectoryName(const fs::path& contentDirectoryPath) {
    const fs::path clean = contentDirectoryPath.lexically_normal();
    return (clean.has_filename() ? clean : clean.parent_path()).filename().string();
}

std::string DataUtils::ToAssetsPath(std::string_view path) {
    const auto at = path.find("Assets/");
    if (at == std::string_view::npos)
        throw base::ArgumentException("the path has no Assets/ part: " + std::string(path), "path");
    return std::string(path.substr(at));
}

std::string DataUtils::FileName(std::string_view path) {
    if (path.size() < 2) return {};
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::pair<std::string, std::string> DataUtils::SeparatePath(std::string_view path) {
    if (path.size() < 2) return {};
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        throw base::ArgumentException("the path has no folder part: " + std::string(path), "path");
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

}  // namespace core
