// Writes the valid seeds of the preparation fuzz corpus into the folder it is given:
//   event_preparation_corpus_seeds modules/event_preparation/tests/fuzz/corpus
#include <filesystem>
#include <fstream>
#include <iostream>

#include "modules/event_preparation/tests/fuzz/PreparationCorpusSeeds.hpp"

// Exits with 2 for wrong arguments, 1 when a seed cannot be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code code;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, code);
    for (const auto& [name, bytes] : event_preparation::corpus::PreparationCorpusSeeds()) {
        // Binary mode keeps the bytes unaltered, and truncation replaces a seed left by an earlier
        // run.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << (folder / name) << "\n";
            return 1;
        }
    }
    return 0;
}
