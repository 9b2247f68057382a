/*
 * Answers for the desktop's "device": the languages the environment names, the free bytes of a
 * disk, and a lasting record of identifiers, install date and session count. The language and disk
 * functions keep no state. The rest share one DeviceState behind its mutex: Install picks the
 * folder, and the first Current or Update after it has Load read, mend or make the record, which
 * then stays in memory. Update changes that copy and writes it back, unless no folder is set or
 * the old file had to be left in place. Settings sit in the same state but are not written to
 * disk.
 */
#include "engine/android/DesktopDevice.hpp"

#include <sys/statvfs.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/File.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/JsonInteger.hpp"

namespace engine::android {
namespace {

// Keeps empty parts: "a::b" gives "a", "" and "b", and an empty text gives one empty part. The
// result has at least one element, which ParseLanguageList relies on when it takes parts[0].
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::vector<DesktopLanguage> DesktopDevice::ParseLanguageList(const std::string& list) {
    std::vector<DesktopLanguage> languages;
    for (std::string item : Split(list, ':')) {
        // The cut comes before the comparison, so "C.UTF-8" becomes "C" and is skipped like a bare
        // "C". From "pt_BR.UTF-8:C:sr_RS@latin" come pt/BR and sr/RS, with variant and script left
        // empty.
        if (const auto at = item.find_first_of(".@"); at != std::string::npos) item.resize(at);
        if (item.empty() || item == "C" || item == "POSIX") continue;
        const auto parts = Split(item, '_');
        DesktopLanguage language;
        language.code = parts[0];
        if (parts.size() > 1) language.country = parts[1];
        languages.push_back(std::move(language));
    }
    return languages;
}

std::vector<DesktopLanguage> DesktopDevice::EnvironmentLanguages() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            // A variable that is set but names no language, such as LANGUAGE=C, does not end the
            // search; the next one is tried.
            auto parsed = ParseLanguageList(value);
            if (!parsed.empty()) return parsed;
        }
    return {};
}

std::string DesktopDevice::LanguagesJson(const std::vector<DesktopLanguage>& languages) {
    nlohmann::json list = nlohmann::json::array();
    for (const DesktopLanguage& language : languages)
        list.push_back({{"Code", language.code},
                        {"Country", language.country},
                        {"Variant", language.variant},
                        {"Script", language.script}});
    return nlohmann::json{{"Languages", std::move(list)}}.dump();
}

std::int64_t DesktopDevice::FreeSpace(std::filesystem::path folder) {
    std::error_code error;
    // The folder may not have been made yet, so the path is climbed until something exists. The
    // root is its own parent, which ends the climb; a relative path with no existing part runs out
    // to empty and gets the largest value.
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        const auto parent = folder.parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    struct statvfs info {};
    if (folder.empty() || ::statvfs(folder.c_str(), &info) != 0) return std::numeric_limits<std::int64_t>::max();
    // Blocks times their size: 1000 available blocks of 4096 bytes give 4096000.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

namespace {

struct DeviceState {
    std::mutex mutex;
    std::filesystem::path profile;
    // Empty until Load fills it, and again after Install or Reset; that emptiness is what sends
    // the next use back to the disk.
    std::optional<DesktopDevice::Record> record;
    // A record that could be neither read nor moved aside: it is never written over, and the
    // fresh device lives in memory for this run.
    bool inMemoryOnly = false;
    DesktopDevice::Settings settings;
};

DeviceState& TheState() {
    static DeviceState state;
    return state;
}

constexpr const char* kRecordFile = "device.json";

std::string MakeId() {
    // Identifiers are the device's own, not part of a repeatable run: the system's entropy.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    const std::uint64_t high = generator(), low = generator();
    char text[40];
    // The layout of a random (version 4) UUID: the third group starts with 4, and the mask and
    // 0x8000 make the fourth start with 8, 9, a or b, so top bits 0xFFFF become bfff. That is 36
    // characters and the terminator, within the 40 of the buffer.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0x0FFF),
                  static_cast<unsigned>(((low >> 48) & 0x3FFF) | 0x8000),
                  static_cast<unsigned long long>(low & 0xFFFF'FFFF'FFFFULL));
    return text;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A new device has started no session, so `sessions` keeps its default of 0.
DesktopDevice::Record Fresh() {
    DesktopDevice::Record record;
    record.quid = MakeId();
    record.appId = MakeId();
    record.installationId = MakeId();
    record.advertisingId = MakeId();
    record.installDateMs = NowMs();
    return record;
}

bool IsId(const nlohmann::json& value) {
    // The type is tested first because get_ref throws on a value that is not a string. The limit
    // counts bytes, so an identifier of 257 is replaced.
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= 256;
}

// The kept record, or none when the file is missing or holds no record at all. A record with some
// fields bad keeps every field that is good and gets fresh values for the others, named in
// `error`: its identifiers are the player's, and one bad count must not cost them.
std::optional<DesktopDevice::Record> ReadRecord(const std::filesystem::path& file, std::string& error) {
    // No record and no error: Load takes this as a first run, and moves nothing aside.
    if (base::File::KindOf(file) == base::File::EntryKind::Missing) return std::nullopt;
    // A folder, a FIFO or an unreadable file here is as unreadable as bad JSON.
    const auto text = base::File::ReadText(file, 64 * 1024);
    if (!text) {
        error = text.error().message;
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next test along with arrays and plain numbers.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Starting from fresh values means a field that fails its check below already holds its
    // replacement.
    DesktopDevice::Record record = Fresh();
    std::string bad;
    const auto Bad = [&](const char* key) { bad += std::string(bad.empty() ? "" : ", ") + '"' + key + '"'; };
    using Id = std::string DesktopDevice::Record::*;
    for (const auto& [key, field] : {std::pair<const char*, Id>{"quid", &DesktopDevice::Record::quid},
                                     {"appId", &DesktopDevice::Record::appId},
                                     {"installationId", &DesktopDevice::Record::installationId},
                                     {"advertisingId", &DesktopDevice::Record::advertisingId}}) {
        if (const auto value = json.find(key); value != json.end() && IsId(*value))
            record.*field = value->get<std::string>();
        else
            Bad(key);
    }
    // Read as a signed 64-bit number, an unsigned one past it would wrap to a date before 1970.
    if (const auto date = JsonMemberInteger<std::int64_t>(json, "installDateMs")) record.installDateMs = *date;
    else Bad("installDateMs");
    // A missing count, a fraction or one outside 0 to 2147483647 is bad and leaves 0. An unsigned
    // number too large for 64 signed bits turns negative in get and is refused by the lower bound.
    const auto sessions = json.find("sessions");
    if (sessions != json.end() && sessions->is_number_integer() && sessions->get<std::int64_t>() >= 0 &&
        sessions->get<std::int64_t>() <= INT32_MAX)
        record.sessions = static_cast<std::int32_t>(sessions->get<std::int64_t>());
    else
        Bad("sessions");
    // A record and an error can come back together: the error then names the fields made anew, as
    // in: no valid "quid", "sessions".
    if (!bad.empty()) error = "no valid " + bad;
    return record;
}

// Failures are logged and not returned, so the caller goes on with the record in memory.
void WriteRecord(const std::filesystem::path& file, const DesktopDevice::Record& record) {
    const nlohmann::json json{{"quid", record.quid},
                              {"appId", record.appId},
                              {"installationId", record.installationId},
                              {"advertisingId", record.advertisingId},
                              {"installDateMs", record.installDateMs},
                              {"sessions", record.sessions}};
    std::error_code code;
    // The error code keeps a failure from throwing; a folder that can't be made shows up as the
    // failed write below.
    std::filesystem::create_directories(file.parent_path(), code);
    // A folder in the record's place would refuse every write for good: it goes aside, kept.
    if (base::File::KindOf(file, base::File::Links::Refuse) == base::File::EntryKind::Directory) {
        const auto aside = base::File::MoveAside(file);
        if (!aside) {
            engine::Debug::LogError("device record: " + aside.error().message);
            return;
        }
        engine::Debug::LogError("device record: the folder at " + file.string() + " was moved to " + aside->string());
    }
    // Written beside and renamed over only once complete, so a full disk or a crash mid-write
    // keeps the old record.
    if (const auto written = base::File::WriteAtomically(file, json.dump(2) + "\n"); !written)
        engine::Debug::LogError("device record: " + written.error().message);
}

// The record, read or made on first use. Under the state's lock.
DesktopDevice::Record& Load(DeviceState& state) {
    if (state.record) return *state.record;
    // Set when the record in memory differs from what the file held, so a good file is read
    // without being written again.
    bool changed = false;
    if (!state.profile.empty()) {
        std::string error;
        const auto file = state.profile / kRecordFile;
        state.record = ReadRecord(file, error);
        if (!error.empty()) {
            changed = true;
            // The identifiers it holds are the player's: kept aside, never written over.
            const std::string unreadable = "device record: " + file.string() + " is unreadable (" + error + ")";
            const std::string mended = state.record ? "its valid fields are kept and the others made anew"
                                                    : "a fresh device is made";
            // This must come before the write at the end, which would otherwise replace the
            // damaged file and lose what it still holds.
            if (const auto aside = base::File::MoveAside(file)) {
                engine::Debug::LogError(unreadable + "; it is kept as " + aside->string() + " and " + mended);
            } else {
                state.inMemoryOnly = true;
                engine::Debug::LogError(unreadable + " and cannot be moved aside (" + aside.error().message +
                                        "); it is left as it is and " + mended + " for this run only");
            }
        }
    }
    if (!state.record) {
        state.record = Fresh();
        changed = true;
    }
    // A first run and a mended record are written at once, so the new identifiers are the same on
    // the next run even if Update is never called.
    if (changed && !state.profile.empty() && !state.inMemoryOnly)
        WriteRecord(state.profile / kRecordFile, *state.record);
    // The reference points into the shared state, so it may be used only while the caller holds
    // the lock.
    return *state.record;
}

}  // namespace

// Touches no disk: the old record is dropped from memory and the new folder is read on the next
// use. The settings stay as they are.
void DesktopDevice::Install(const std::filesystem::path& profileFolder) {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    state.profile = profileFolder;
    state.record.reset();
    state.inMemoryOnly = false;
}

std::filesystem::path DesktopDevice::ProfileFolder() {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.profile;
}

// Returns a copy, since the lock ends with the call. The first call may read, move and write the
// file.
DesktopDevice::Record DesktopDevice::Current() {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    return Load(state);
}

DesktopDevice::Record DesktopDevice::Update(const std::function<void(Record&)>& change) {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    Record& record = Load(state);
    // Runs under the state's lock, which is not recursive, so `change` must not call back into the
    // functions here that take it, such as Current or CurrentSettings. With an empty `change` the
    // record is still written.
    if (change) change(record);
    if (!state.profile.empty() && !state.inMemoryOnly) WriteRecord(state.profile / kRecordFile, record);
    return record;
}

DesktopDevice::Settings DesktopDevice::CurrentSettings() {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void DesktopDevice::SetSettings(Settings settings) {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}

// The file on disk stays, so installing the same folder again brings the same device back.
void DesktopDevice::Reset() {
    DeviceState& state = TheState();
    std::lock_guard lock(state.mutex);
    state.profile.clear();
    state.record.reset();
    state.inMemoryOnly = false;
    state.settings = Settings();
}

}  // namespace engine::android
