// Fuzz entry point: the theme index's save file and the older key-value record it is migrated
// from. The first byte picks the reader, the rest is its input. Neither raises or crashes; an
// index that reads is never negative, and one that is saved reads back the same from the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/themes/Models/ThemesDataController.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

const fuzz::ScratchFolder& Profile() {
    static const fuzz::ScratchFolder folder("themes-fuzz");
    return folder;
}

// What a new start reads from the save file.
int ReadBack() {
    themes::ThemesDataController controller(nullptr);
    controller.Load(nullptr);
    return controller.CurrentTheme();
}

void ReadSaveFile(std::span<const std::uint8_t> bytes) {
    themes::ThemesDataController controller(nullptr);
    std::string error;
    const bool ok = controller.TryFromBytes(bytes, error);
    if (ok != error.empty() || controller.CurrentTheme() < 0) fuzz::Broken();
    if (!ok) return;
    const auto written = controller.GetBytes();
    if (!std::equal(written.begin(), written.end(), bytes.begin())) fuzz::Broken();
    // The same bytes as the file a start reads.
    std::filesystem::create_directories(controller.SaveDirectoryPath());
    {
        std::ofstream out(controller.FileSavePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    if (ReadBack() != controller.CurrentTheme()) fuzz::Broken();
}

void ReadMigration(std::string_view text) {
    static const auto json = std::make_shared<core::LibraryJsonProvider>();
    static const auto store = std::make_shared<core::FilePreferencesStore>(Profile().Path() / "never.json");
    static core::PrefsDataProvider provider(json, store);
    store->SetString(themes::ThemesDataController::MigrationKey, std::string(text));
    themes::ThemesDataController controller(nullptr);
    std::filesystem::remove(controller.FileSavePath());
    if (!controller.TryMigrate(&provider)) return;
    if (controller.CurrentTheme() < 0 || ReadBack() != controller.CurrentTheme()) fuzz::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool profiled = [] {
        fuzz::QuietReports();
        engine::Application::SetProfileDirectory(Profile().Path());
        return true;
    }();
    (void)profiled;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    if (data[0] % 2 == 0) ReadSaveFile(input);
    else ReadMigration(fuzz::AsText(input));
    return 0;
}
