// The live events' package paths: the size and CRC check of a downloaded 64 MiB package and its
// copy-then-delete move into place (against a plain file copy), and one resource by name hash
// from a package of 2,000 resources.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesDownloader.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/QvrReader.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace {

namespace fs = std::filesystem;
using namespace events_core;

// 67,108,864 bytes. The shift is done in `std::size_t`, and the value still fits the 32-bit
// `SizeBytes` it is cast to below.
constexpr std::size_t kPackageBytes = std::size_t{64} << 20;

// Beside the program (the build folder), never in the shared temporary folder.
fs::path Scratch() {
    // Worked out once and kept for the whole process, so every caller gets the same folder. The
    // process id keeps two runs at the same time apart. `/proc/self/exe` ties this to Linux, and
    // `read_symlink` throws if the link can't be read.
    static const fs::path dir =
        fs::read_symlink("/proc/self/exe").parent_path() / ("live-packages-" + std::to_string(getpid()));
    return dir;
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // An output stream creates a file but not its folders, so these come first. The temporary
    // stream closes at the end of the statement, before a caller opens the file.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Repeatable filler: the start value is fixed, so each run gets the same bytes and the same CRC.
// The product wraps modulo 2^32, which is well defined for unsigned values. The top byte is taken
// because the low bits of such a generator repeat after short cycles.
std::vector<std::uint8_t> Body(std::size_t size) {
    std::vector<std::uint8_t> body(size);
    std::uint32_t x = 2166136261u;
    for (auto& b : body) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return body;
}

// Gives a benchmark an empty profile folder and deletes it on every way out, early returns
// included. It has to be declared first, before a path is asked for or a file written, as its
// constructor wipes the folder.
struct Profile {
    Profile() {
        fs::remove_all(Scratch());
        engine::Application::SetProfileDirectory(Scratch());
    }
    ~Profile() { fs::remove_all(Scratch()); }
};

// The expected size and CRC are taken from the very bytes written to the file, so the check must
// succeed and has to go through the whole package. Making the body and its CRC is left outside the
// loop.
void BM_CheckSizeAndCrcOf64MiB(benchmark::State& state) {
    Profile profile;
    const auto body = Body(kPackageBytes);
    const fs::path file = PathFilesUtils::GetRootDirectoryDownloadable() / "packages-update" / "4_17_1";
    WriteBytes(file, body);
    MasterConfigEventPackage package;
    package.PackageType = 4;
    package.PackageId = 17;
    package.SizeBytes = static_cast<std::uint32_t>(body.size());
    package.Crc = core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(body));
    std::string error;
    for (auto _ : state) {
        const bool good = PackagesDownloader::CheckFile(file, package, error);
        if (!good) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(good);
    }
}
BENCHMARK(BM_CheckSizeAndCrcOf64MiB)->Unit(benchmark::kMillisecond);

void BM_MoveIntoPlace64MiB(benchmark::State& state) {
    Profile profile;
    WriteBytes(PathFilesUtils::GetRootDirectoryDownloadable() / "packages-update" / "4_17_1", Body(kPackageBytes));
    // Tells which end holds the file. The first pass moves update to save, the second save to
    // update, and so on; it flips after each move.
    bool there = false;
    PathFilesUtils::Error error;
    for (auto _ : state) {
        // Back and forth, so every move has its source.
        const std::string update = "packages-update/4_17_1";
        const std::string save = "packages-save/4_17";
        const bool moved = there ? PathFilesUtils::TryMoveDownloadable(save, update, error)
                                 : PathFilesUtils::TryMoveDownloadable(update, save, error);
        if (!moved) state.SkipWithError(error.value_or("move failed").c_str());
        there = !there;
    }
}
BENCHMARK(BM_MoveIntoPlace64MiB)->Unit(benchmark::kMillisecond);

// The yardstick for the move: the same number of bytes copied within the same scratch folder.
void BM_PlainCopy64MiB(benchmark::State& state) {
    Profile profile;
    const fs::path from = Scratch() / "copy-from";
    const fs::path to = Scratch() / "copy-to";
    WriteBytes(from, Body(kPackageBytes));
    for (auto _ : state) {
        // A fresh target each time, as the move's is.
        std::error_code ec;
        // On the first pass there is no target, which `remove` does not count as an error.
        // `copy_file` then sets `ec` anew, so the check below sees the copy's result alone. The
        // delete is inside the timed pass.
        fs::remove(to, ec);
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) state.SkipWithError(ec.message().c_str());
    }
}
BENCHMARK(BM_PlainCopy64MiB)->Unit(benchmark::kMillisecond);

void BM_OneResourceByHashOf2000(benchmark::State& state) {
    Profile profile;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (int i = 0; i < 2000; ++i) {
        // Each resource is a small JSON text; number 1777 comes to 225 bytes, 200 of them the
        // filler.
        const std::string text = R"({"Level":)" + std::to_string(i) + R"(,"Cells":")" + std::string(200, 'x') + "\"}";
        resources.push_back({"level_" + std::to_string(i), std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    const auto package = qvr::QvrPackageWriter::Write(resources, true);
    if (!package) {
        state.SkipWithError("package not written");
        return;
    }
    // The file name has to agree with the type 4 and id 17 that the reader is given below.
    WriteBytes(PathFilesUtils::GetRootDirectoryDownloadable() / "packages-save" / "4_17", *package);
    QvrReader reader;
    // Hashed before the loop, so the time covers the read and not the hashing. The name must be
    // one of those written above, `level_0` to `level_1999`.
    const std::uint32_t hash = qvr::HashValue::Hash("level_1777");
    for (auto _ : state) {
        auto bytes = reader.GetBytesReal(4, 17, hash);
        if (!bytes) state.SkipWithError("resource not found");
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["package_bytes"] = static_cast<double>(package->size());
}
BENCHMARK(BM_OneResourceByHashOf2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto check = reporter.Time("BM_CheckSizeAndCrcOf64MiB");
        const auto move = reporter.Time("BM_MoveIntoPlace64MiB");
        const auto copy = reporter.Time("BM_PlainCopy64MiB");
        const auto read = reporter.Time("BM_OneResourceByHashOf2000");
        // All four times are needed. The plain copy has no bound of its own and serves as the
        // divisor: a move of 60 ms against a copy of 40 ms prints 1.50x.
        if (!check || !move || !copy || !read) return;
        std::printf(
            "64 MiB size and CRC check %.2f ms (bound 30 ms, %.2f of it); move into place %.2f ms, plain copy %.2f ms "
            "(bound 2x, %.2fx); one resource by hash of 2,000 %.1f us (bound 200 us, %.2f of it)\n",
            *check, *check / 30.0, *move, *copy, *move / *copy, *read, *read / 200.0);
    });
}
