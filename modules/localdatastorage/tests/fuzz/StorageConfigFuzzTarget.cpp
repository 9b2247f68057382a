// Fuzz entry point: the local storage's configuration asset. The reader never raises or crashes,
// and a configuration it accepts keeps a count of copies the storage can use as it stands.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = localdatastorage::LocalStorageConfig::Parse(text, "LocalStorageConfig.json");
    if (!config) {
        if (config.error().message.find("LocalStorageConfig.json") == std::string::npos) fuzz::Broken();
        return 0;
    }
    const int keep = config->BackupsToKeep();
    if (keep < 0 || keep > localdatastorage::LocalStorageConstants::MaxBackupsToKeep) fuzz::Broken();
    if (localdatastorage::LocalStorage::ExtractAndValidateSaveFilesCount(*config) != keep + 1) fuzz::Broken();
    return 0;
}
