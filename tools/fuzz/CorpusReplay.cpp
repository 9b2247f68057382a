// Runs every file of the given folders, and every file given itself (a reproducer), through the
// fuzz entry point once, so the seed corpus is exercised by the ordinary build and its tests,
// without the fuzzing engine.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/BrokenPipe.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return false;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    base::HandleBrokenPipes();
    std::size_t files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        std::vector<std::filesystem::path> inputs;
        if (std::filesystem::is_directory(path, error)) {
            for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
                if (it->is_regular_file(error)) inputs.push_back(it->path());
        } else if (std::filesystem::is_regular_file(path, error)) {
            inputs.push_back(path);
        } else if (!error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        }
        if (error) {
            std::cerr << "corpus replay: cannot read " << path << ": " << error.message() << "\n";
            return 2;
        }
        for (const auto& input : inputs) {
            if (!Replay(input)) {
                std::cerr << "corpus replay: cannot read " << input << "\n";
                return 2;
            }
            ++files;
        }
    }
    std::cout << "replayed " << files << " inputs\n";
    return files == 0 ? 1 : 0;
}
