// Remakes the loopback back-end's fixtures and the shipped packs:
// servercontent [--out DIR] [--shipped DIR] (defaults content/server and content).
// The output is committed; servercontent_tests checks that a fresh run gives the same files.
#include <iostream>
#include <string_view>

#include "base/BrokenPipe.hpp"
#include "tools/servercontent/ServerContent.hpp"

int main(int argc, char** argv) {
    base::HandleBrokenPipes();
    std::filesystem::path out = servercontent::DefaultOutputDirectory();
    std::filesystem::path shipped = servercontent::ShippedContentDirectory();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--shipped" && i + 1 < argc) {
            shipped = argv[++i];
        } else {
            std::cerr << "usage: servercontent [--out DIR] [--shipped DIR]\n";
            return 2;
        }
    }
    if (auto written = servercontent::WriteAll(out); !written) {
        std::cerr << "servercontent: " << written.error().message << "\n";
        return 1;
    }
    if (auto written = servercontent::WriteShipped(shipped); !written) {
        std::cerr << "servercontent: " << written.error().message << "\n";
        return 1;
    }
    std::cout << "wrote " << out.string() << " and " << shipped.string() << "\n";
    return 0;
}
