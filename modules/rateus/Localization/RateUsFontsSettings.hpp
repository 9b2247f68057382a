#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"

namespace rateus {

// One downloadable font set: the language codes it serves and its asset/config resource id.
struct RateUsLabelFontFileMeta {
    std::vector<std::string> Languages;
    std::string QgasLink;
    friend bool operator==(const RateUsLabelFontFileMeta&, const RateUsLabelFontFileMeta&) = default;
};

// The font sets the module's own texts may use, per language.
class RateUsFontsSettings : public virtual base::Object {
public:
    static constexpr std::string_view AssetName = "RateUsFontsSettings.json";

    RateUsFontsSettings() = default;
    explicit RateUsFontsSettings(std::vector<RateUsLabelFontFileMeta> fonts) : _fonts(std::move(fonts)) {}

    const std::vector<RateUsLabelFontFileMeta>& Fonts() const { return _fonts; }
    // Font sets always come from the service, never from archives shipped in the app.
    bool UseLocalBundles() const { return false; }
    // Puts "u6_" before every link.
    void AddPrefixToLinks();

    // {"Fonts":[{"Languages":["de","en"],"QgasLink":"..."}]}; a bad file is an error naming it.
    [[nodiscard]] static base::Result<RateUsFontsSettings> Parse(std::string_view text);
    [[nodiscard]] static base::Result<RateUsFontsSettings> Load(const std::filesystem::path& path);

private:
    std::vector<RateUsLabelFontFileMeta> _fonts;
    bool _useLocalBundles = false;
};

}  // namespace rateus
