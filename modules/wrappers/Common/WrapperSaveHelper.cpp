#include "modules/wrappers/Common/WrapperSaveHelper.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "base/Exceptions.hpp"
#include "base/File.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace wrappers {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSource = "WrapperSaveHelper";
constexpr std::string_view kExtension = ".bytes";
constexpr int kCopies = 2;

void Report(HandledExceptionReason reason, std::string_view object, std::optional<std::string> message) {
    QuorvantaAnalytics::WrappersException(kSource, reason, std::string(object), std::move(message));
}

std::string CopyName(int index) { return std::to_string(index) + std::string(kExtension); }

bool IsValueFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return name.size() >= kExtension.size() && name.ends_with(kExtension);
}

// The value files of a folder in name order.
std::vector<fs::path> ListValueFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsValueFile(*it)) files.push_back(it->path());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

fs::file_time_type WriteTime(const fs::path& file) {
    std::error_code error;
    const auto time = fs::last_write_time(file, error);
    return error ? fs::file_time_type::min() : time;
}

// Copies are told apart by their write times, which file systems keep coarsely (a clock tick of a
// few milliseconds, or seconds on some), so two saves in a row can carry one time and a read would
// take the older copy. The copy just written is moved past every other copy of its key.
void MakeNewest(const fs::path& written) {
    fs::file_time_type others = fs::file_time_type::min();
    for (const fs::path& other : ListValueFiles(written.parent_path()))
        if (other.filename() != written.filename()) others = std::max(others, WriteTime(other));
    if (others == fs::file_time_type::min()) return;
    using Step = fs::file_time_type::duration;
    using namespace std::chrono_literals;
    // The smallest step the file system keeps: a step below its resolution is rounded away.
    for (const Step step : {Step(1ns), std::chrono::duration_cast<Step>(1us), std::chrono::duration_cast<Step>(1ms),
                            std::chrono::duration_cast<Step>(1s), std::chrono::duration_cast<Step>(2s)}) {
        if (WriteTime(written) > others) return;
        std::error_code error;
        fs::last_write_time(written, others + step, error);
        if (error) return;
    }
}

}  // namespace

fs::path WrapperSaveHelper::SaveFolder() { return core::ApplicationUtils::SaveDirectory() / FolderName; }

bool WrapperSaveHelper::IsValidKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    return key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path WrapperSaveHelper::GetFileNameToSave(std::string_view key) {
    const fs::path folder = SaveFolder() / std::string(key);
    fs::create_directories(folder);
    const std::vector<fs::path> files = ListValueFiles(folder);
    std::optional<fs::path> oldest;
    fs::file_time_type oldestTime{};
    for (int i = 0; i < kCopies; ++i) {
        const std::string name = CopyName(i);
        const auto index = static_cast<std::size_t>(i);
        if (index >= files.size() || files[index].filename().string() != name) return folder / name;
        const auto time = WriteTime(files[index]);
        if (!oldest || time < oldestTime) {
            oldest = files[index];
            oldestTime = time;
        }
    }
    return *oldest;
}

void WrapperSaveHelper::Save(std::string_view key, const std::optional<Bytes>& value) {
    if (!IsValidKey(key)) {
        Report(HandledExceptionReason::invalid_value, key, "Save. invalid key");
        return;
    }
    if (!value || value->empty()) {
        Delete(key);
        return;
    }
    try {
        const fs::path file = GetFileNameToSave(key);
        // The oldest copy is replaced only by a whole new one: a failed write leaves both copies.
        if (auto written = base::File::WriteAtomically(file, *value); !written)
            throw base::IOException(written.error().message);
        MakeNewest(file);
    } catch (const std::exception& error) { Report(HandledExceptionReason::write_exception, key, error.what()); }
}

void WrapperSaveHelper::Save(std::string_view key, const core::DateTime& dateTime) {
    const auto packed = static_cast<std::uint64_t>(dateTime.ToBinary());
    Bytes bytes(8);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(packed >> (8 * i));
    Save(key, bytes);
}

bool WrapperSaveHelper::TryToRead(std::string_view key, std::optional<Bytes>& bytes) {
    bytes.reset();
    if (!IsValidKey(key)) {
        Report(HandledExceptionReason::invalid_value, key, "TryToRead. invalid key");
        return false;
    }
    const fs::path folder = SaveFolder() / std::string(key);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return true;
    std::vector<fs::path> files = ListValueFiles(folder);
    std::stable_sort(files.begin(), files.end(),
                     [](const fs::path& a, const fs::path& b) { return WriteTime(a) > WriteTime(b); });
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // A folder or a FIFO named like a copy is refused at once, as an unreadable copy.
        auto read = base::File::Read(file);
        if (!read) {
            Report(HandledExceptionReason::read_exception, name, "Could not read " + name);
            continue;
        }
        if (read->empty()) {
            Report(HandledExceptionReason::no_data, name, std::nullopt);
            continue;
        }
        bytes = std::move(*read);
        return true;
    }
    return false;
}

bool WrapperSaveHelper::TryToRead(std::string_view key, core::DateTime& value) {
    value = core::DateTime();
    std::optional<Bytes> bytes;
    if (!TryToRead(key, bytes)) return false;
    if (!bytes || bytes->empty()) return true;
    if (bytes->size() != 8) return false;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < 8; ++i) packed |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
    try {
        value = core::DateTime::FromBinary(static_cast<std::int64_t>(packed));
        return true;
    } catch (const base::ArgumentException& error) {
        // Eight bytes that form no date are as unreadable as a copy of the wrong length.
        Report(HandledExceptionReason::read_exception, key, error.what());
        return false;
    }
}

void WrapperSaveHelper::Delete(std::string_view key) {
    if (!IsValidKey(key)) {
        Report(HandledExceptionReason::invalid_value, key, "Delete. invalid key");
        return;
    }
    const fs::path folder = SaveFolder() / std::string(key);
    try {
        if (!fs::is_directory(folder))
            throw base::IOException("Could not find a part of the path '" + folder.string() + "'.");
        for (const auto& entry : fs::directory_iterator(folder))
            if (!entry.is_directory()) fs::remove(entry.path());
    } catch (const std::exception& error) {
        Report(HandledExceptionReason::write_exception, key, std::string("Delete. ") + error.what());
    }
}

}  // namespace wrappers
