// Authoring tool: turns a JSON language file into the binary form the game ships.
//   localization_pack_language_file <in.json> <out.bytes>
#include <cstdio>
#include <fstream>

#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"

// Exits with 2 for a wrong argument count and 1 when reading, parsing or opening the output fails;
// the last of these prints no message.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.json> <out.bytes>\n", argv[0]);
        return 2;
    }
    auto text = localization::ReadSettingsFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s\n", text.error().message.c_str());
        return 1;
    }
    std::optional<localization::LocalizationData> data;
    std::string error;
    if (!localization::LocalizationTextFileUtils::TryParse(*text, false, false, data, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const auto bytes = localization::LocalizationDataSerializerFacade::Serialize(*data);
    // Opened only after the input has parsed, so a bad source file leaves an existing output as it
    // was. Binary mode keeps newline bytes from being translated on Windows.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
