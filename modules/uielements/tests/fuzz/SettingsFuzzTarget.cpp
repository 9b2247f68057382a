// Fuzz entry point: the settings and language files the UI modules read from content and
// downloads. The first byte picks the reader, the rest is its input. No reader raises or
// crashes; a language file that reads writes to a binary file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Application.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Tutorial/SlidedPages.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The binary form of what was read reads back to the same table.
void CheckRepacks(const localization::LocalizationData& data) {
    // The binary form stores an empty text as absent, so an empty key does not survive packing.
    if (data.LocalizationList)
        for (const auto& item : *data.LocalizationList)
            if (item.Key && item.Key->empty()) return;
    const auto packed = localization::LocalizationDataSerializerFacade::Serialize(data);
    std::optional<localization::LocalizationData> again;
    std::string error;
    if (!localization::LocalizationTextFileUtils::TryParse(serializer::ConstBytes(packed), false, false, again,
                                                           error) ||
        again->LocalizationDictionary != data.LocalizationDictionary)
        std::abort();
}

void ReadLanguageFile(Bytes input, bool binary) {
    std::optional<localization::LocalizationData> data;
    std::string error;
    const bool ok =
        binary ? localization::LocalizationTextFileUtils::TryParse(serializer::ConstBytes(input), false, false, data,
                                                                   error)
               : localization::LocalizationTextFileUtils::TryParse(fuzz::AsText(input), true, true, data, error);
    if (ok != data.has_value() || ok == !error.empty()) std::abort();
    if (ok) CheckRepacks(*data);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The themes catalog reads its theme files from the content folder: the input is the catalog, a
// zero byte, then the one theme file "t.json" it may name. Entries may name any path; the loader
// keeps them inside the content folder.
void ReadThemesCatalog(std::string_view input) {
    const auto split = input.find('\0');
    const std::string_view catalog = input.substr(0, split);
    const std::string_view theme = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const fuzz::ScratchFolder content("themes-content");
    WriteFile(content.Path() / "catalog.json", catalog);
    WriteFile(content.Path() / "t.json", theme);
    const auto previous = engine::Application::ContentPath();
    engine::Application::SetContentPath(content.Path());
    const auto loaded = themes::ThemesCatalogLoader::Load("catalog.json");
    engine::Application::SetContentPath(previous);
    if (loaded && (!*loaded || (*loaded)->Themes.empty())) std::abort();
}

void ReadSettings(std::uint8_t which, std::string_view text) {
    // Fonts and language files named by the settings are looked up in an empty folder.
    static const fuzz::ScratchFolder empty("settings-content");
    switch (which) {
        case 0: (void)localization::LocalizationLabelFiles::FromJson(text, empty.Path()); break;
        case 1: (void)localization::CultureInfoConfig::FromJson(text); break;
        case 2: (void)localization::LabelFontsControllerSettings::FromJson(text); break;
        case 3: (void)localization::LabelFontFile::FromJson(text, empty.Path()); break;
        case 4: (void)localization::FontArchive::Parse(text); break;
        case 5: (void)themes::ThemesCatalogLoader::ParseTheme(text, "theme"); break;
        case 6: (void)themes::ThemesCatalogLoader::ParseColor(text); break;
        case 7: ReadThemesCatalog(text); break;
        case 8: (void)uielements::UiElementsControllerAssetSettings::Parse(text, "settings"); break;
        default: (void)uielements::SlidedPages::Parse(text, "pages"); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    const std::uint8_t which = data[0] % 12;
    if (which == 0) ReadLanguageFile(input, true);
    else if (which == 1) ReadLanguageFile(input, false);
    else ReadSettings(static_cast<std::uint8_t>(which - 2), fuzz::AsText(input));
    return 0;
}
