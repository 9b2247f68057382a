// What a save of a record costs: a synchronous write of a 4 KB record kept with three copies,
// durable (fsync) before it counts, against a bare write+fsync+rename of the same bytes; and a
// read whose newest copy is damaged, so it falls back to the next one.
#include <benchmark/benchmark.h>

#include "bench/BenchSummary.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using namespace localdatastorage;
using Clock = std::chrono::steady_clock;

// Free space aplenty (the fake's default).
using PlentyOfSpace = wrappers::testing::FakeZellUtils;

// Times the flushes the storage asks for.
class TimedFileSystem final : public IFileSystem {
public:
    // Sum of the time spent in flushes, in nanoseconds. It is public so that a benchmark can zero
    // it after seeding, and atomic so that flushes from different threads would add up correctly.
    std::atomic<std::int64_t> syncNanos{0};

    // Everything but the two flush calls goes straight to the real file system, so the storage
    // does its real disk work and the clock is read only around the flushes.
    std::vector<DirectoryEntry> ListEntries(const std::string& d) override { return real_.ListEntries(d); }
    bool DirectoryExists(const std::string& d) override { return real_.DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { real_.CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return real_.FileExists(p); }
    Bytes ReadFile(const std::string& p, std::size_t n) override { return real_.ReadFile(p, n); }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> b) override { real_.WriteFile(p, b); }
    void SyncFile(const std::string& p) override {
        Timed([&] { real_.SyncFile(p); });
    }
    void SyncDirectory(const std::string& d) override {
        Timed([&] { real_.SyncDirectory(d); });
    }
    void Link(const std::string& f, const std::string& t) override { real_.Link(f, t); }
    void Rename(const std::string& f, const std::string& t) override { real_.Rename(f, t); }
    void Remove(const std::string& p) override { real_.Remove(p); }

private:
    // Adds the time `fn` took to the sum. If `fn` throws, the exception passes through and nothing
    // is added. The steady clock keeps changes of the system time out of it.
    template <class F>
    void Timed(F&& fn) {
        const auto start = Clock::now();
        fn();
        syncNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    }
    RealFileSystem real_;
};

// A folder for one benchmark, named after it and the process id. Leftovers are cleared before use,
// so old copies can't be taken for seeded ones. Declare it before the `Storage` that uses it:
// locals are destroyed in reverse, so the storage goes before its files do.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const char* name)
        : path(std::filesystem::temp_directory_path() /
               (std::string("lds-bench-") + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// A fixed pattern, cut to eight bits: 7, 138, then 13 (269 - 256). As 131 is odd, each run of 256
// bytes holds every byte value once.
Bytes Record4K() {
    Bytes bytes(4096);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

struct Storage {
    // Work posted to this scheduler waits until `RunPending` is called, so a benchmark decides
    // when it is done and whether it is timed.
    std::shared_ptr<base::ManualScheduler> main = std::make_shared<base::ManualScheduler>();
    // Kept here as well as in the environment, which is moved into the storage; the benchmark
    // reads `syncNanos` through this pointer.
    std::shared_ptr<TimedFileSystem> fileSystem = std::make_shared<TimedFileSystem>();
    std::unique_ptr<LocalStorage> storage;

    explicit Storage(const Folder& folder) {
        LocalStorageEnvironment environment;
        environment.mainThreadScheduler = main;
        environment.fileSystem = fileSystem;
        environment.persistentDataPath = folder.path.string();
        // Hands out a null controller, so the storage runs without a configuration service.
        environment.configSource = [] { return std::shared_ptr<wrappers::IConfigController>(); };
        storage = std::make_unique<LocalStorage>(LocalStorageConfig::Create(2), std::make_shared<PlentyOfSpace>(),
                                                 std::move(environment));
    }

    // Saves the record `times` times before the clock starts; false when a save fails, which
    // would leave the measured saves or reads without the copies they are meant to find.
    bool Seed(const std::string& record, const Bytes& bytes, int times) {
        for (int i = 0; i < times; ++i)
            if (!storage->GetIO()->Write(record, bytes).IsSuccess()) return false;
        return true;
    }
};

// The yardstick for the save: one file, one flush and one rename per pass. Only the file itself is
// flushed, not its folder.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    Folder folder("bare");
    const Bytes bytes = Record4K();
    const std::string temp = (folder.path / "rec.tmp").string();
    const std::string target = (folder.path / "rec").string();
    for (auto _ : state) {
        // The rename takes the temporary name away, so each pass creates a new file rather than
        // overwriting the last one.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The conditions run left to right, so nothing is written without a descriptor or flushed
        // after a bad write. A short write counts as a failure. The flush has to come before the
        // rename, so that the target's name gets only flushed bytes.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("rename failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond);

// Three saves come first, so the measured ones already find earlier copies to deal with, as in
// steady use.
void BM_SaveWith3Backups(benchmark::State& state) {
    Folder folder("save");
    Storage s(folder);
    const std::string record = (folder.path / "rec").string();
    const Bytes bytes = Record4K();
    if (!s.Seed(record, bytes, 3)) state.SkipWithError("seeding the copies failed");
    // Drops the flush time of the seeding saves; otherwise it would count towards the share worked
    // out below.
    s.fileSystem->syncNanos = 0;
    // A clock of its own beside the benchmark's, since the share needs the loop's total time
    // inside this function.
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!s.storage->GetIO()->Write(record, bytes).IsSuccess()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    const double total =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    // The part of the loop spent in flushes: 8 ms of flushing in 10 ms of saving gives 0.8. The
    // test guards the division against a total of zero.
    state.counters["fsync_share"] = total > 0 ? static_cast<double>(s.fileSystem->syncNanos.load()) / total : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveWith3Backups)->Unit(benchmark::kMicrosecond);

void BM_ReadWithCorruptNewest(benchmark::State& state) {
    Folder folder("read");
    Storage s(folder);
    const std::string record = (folder.path / "rec").string();
    const Bytes bytes = Record4K();
    // The newest copy is empty: every read reports it and falls back to the one before.
    if (!s.Seed(record, bytes, 4)) state.SkipWithError("seeding the copies failed");
    // The fixed name goes with the four seeding saves above: change their number and this may no
    // longer be the newest copy.
    const std::string newest = (folder.path / "rec_back03").string();
    // Written through a separate file system object, past the storage, so the storage meets the
    // damage only when it reads.
    RealFileSystem().WriteFile(newest, {});
    std::int64_t n = 0;
    for (auto _ : state) {
        const ReadResult read = s.storage->GetIO()->Read(record);
        // The size check shows that the fallback worked: the emptied copy would give 0 bytes, the
        // one before it 4,096.
        if (!read.IsSuccess() || read.GetBytes().size() != bytes.size()) {
            state.SkipWithError("read failed");
            break;
        }
        // Reports pile up on the main-thread queue; send them now and then, as frames would.
        if (++n % 256 == 0) {
            state.PauseTiming();
            s.main->RunPending();
            engine::android::DesktopAnalyticsHost::Clear();
            state.ResumeTiming();
        }
    }
    // Sends what has queued up since the last multiple of 256 while the storage still exists, and
    // leaves the static analytics host empty for the next run.
    s.main->RunPending();
    engine::android::DesktopAnalyticsHost::Clear();
}
BENCHMARK(BM_ReadWithCorruptNewest)->Unit(benchmark::kMicrosecond);

}  // namespace

// Compares the save with the bare write and leaves the damaged read to the normal report. A save
// of 3,000 us against 1,000 us prints 3.00x; if a filter left either out, nothing is printed.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto bare = r.Time("BM_BareWriteFsyncRename"), save = r.Time("BM_SaveWith3Backups");
        if (!bare || !save) return;
        std::printf("A save with three copies %.0f us: %.2fx a bare write, fsync and rename (%.0f us)\n", *save,
                    *save / *bare, *bare);
    });
}
