/*
 * Turns a JSON settings file into button layouts, button styles and emoji templates, and resolves
 * a style's theme keys into colours on demand. LoadShipped picks the path, Load reads the text and
 * Parse builds the settings object, which the service then holds for its users. Inside Parse the
 * helpers report bad input by throwing ParseError, which becomes a failed result before Parse
 * returns. Colour lookup happens later, per style and state, and is cached until the theme index
 * changes.
 */
#include "modules/uielements/Controller/UiElementsController.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/UI/Animations/ZellButtonAnimations.hpp"

namespace uielements {

// ---- styles ----------------------------------------------------------------------------------

const ZellButtonStyle::ButtonColorsData& ZellButtonStyle::GetButtonColorsData(ZellButtonState state) const {
    // A pressed button may borrow the normal keys; GetButtonColors then sets the alpha that tells
    // the two apart. None falls through to the normal colours.
    switch (state) {
        case ZellButtonState::Pressed: return UseNormalColorsWithAlpha ? NormalColors : PressedColors;
        case ZellButtonState::Disabled: return DisabledColors;
        default: return NormalColors;
    }
}

// The result is shared with every other caller, so a change made to it shows everywhere until the
// theme changes. Objects handed out before a theme change stay alive for their holders but keep
// the old colours, so a holder has to ask again.
std::shared_ptr<ZellButtonColors> ZellButtonStyle::GetButtonColors(ZellButtonState state, int actualTheme) {
    if (actualTheme != CachedTheme) {
        CachedTheme = actualTheme;
        ButtonColorsCached.clear();
    }
    // The cache is keyed by state alone. Editing the style's keys or its alpha after a state was
    // read has no effect on that state until the cache is cleared.
    if (auto found = ButtonColorsCached.find(state); found != ButtonColorsCached.end()) return found->second;
    const ButtonColorsData& data = GetButtonColorsData(state);
    auto colors = std::make_shared<ZellButtonColors>();
    // A key found nowhere reads as transparent black.
    auto themed = [](const std::string& key, engine::Color& into) {
        if (!themes::ThemeManager::GetColorStatic(key, into)) into = engine::Color::Clear();
    };
    themed(data.BackgroundColorKey, colors->Background);
    themed(data.TextColorKey, colors->Text);
    // Without a shadow key no lookup is made, and the shadow keeps its default, white with alpha
    // 0.
    const bool hasShadow = !data.ShadowColorKey.empty();
    if (hasShadow) themed(data.ShadowColorKey, colors->Shadow);
    if (state == ZellButtonState::Pressed && UseNormalColorsWithAlpha) {
        // Background and text take the alpha outright, but the shadow is only capped so that a
        // faint one does not grow stronger. With 0.8, a shadow of 0.3 stays 0.3 and one of 1
        // becomes 0.8.
        colors->Background.a = PressedColorsAlpha;
        colors->Text.a = PressedColorsAlpha;
        if (hasShadow) colors->Shadow.a = std::min(colors->Shadow.a, PressedColorsAlpha);
    }
    ButtonColorsCached[state] = colors;
    return colors;
}

// ---- settings --------------------------------------------------------------------------------

std::shared_ptr<ZellButtonLayout> UiElementsControllerAssetSettings::GetButtonLayouts(ButtonLayoutType type) const {
    // Parse accepts repeated types, so file order decides between them. An entry without a Layout
    // field keeps the default, Large, and can therefore answer a search for Large.
    for (const auto& layout : ButtonLayouts)
        if (layout && layout->Layout == type) return layout;
    return nullptr;
}

std::shared_ptr<ZellButtonStyle> UiElementsControllerAssetSettings::GetButtonStyle(ButtonStyle style) const {
    // An entry without a Style field stays None, so only a search for None finds it.
    for (const auto& entry : ButtonStyles)
        if (entry && entry->Style == style) return entry;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// Carries a message from the nested readers up to the catch in Parse. It is not a JSON exception,
// so the handler in Read does not intercept it.
struct ParseError {
    std::string message;
};

// Accepts a member by name or by number, so "Large" and 3 give the same layout type. Names must
// match exactly, including case. A number that is rejected or matches no member falls through to
// the throw, as does a value of another type.
template <class E>
E EnumByName(const Json& value, std::initializer_list<std::pair<const char*, E>> names, const std::string& where) {
    if (value.is_number_integer()) {
        if (const auto number = engine::JsonInteger<int>(value, where))
            for (const auto& [name, member] : names)
                if (static_cast<int>(member) == *number) return member;
    } else if (value.is_string()) {
        for (const auto& [name, member] : names)
            if (value.get<std::string>() == name) return member;
    }
    throw ParseError{where + ": unknown value " + value.dump()};
}

// A missing key leaves the target untouched, which is how the defaults in the settings types
// survive. A key that is present with null is not missing and fails as a wrong type.
template <class T>
void Read(const Json& object, const char* key, T& into, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) return;
    // Integers take a stricter path because the JSON library's own conversion would silently cut
    // 50.7 to 50. Bool counts as an integral type in C++, so it has to be excluded by name.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        auto number = engine::JsonInteger<T>(*found, key);
        if (!number) throw ParseError{where + "." + key + ": wrong type: " + number.error().message};
        into = *number;
    } else {
        // The library's type error is replaced by one that names the full path of the field.
        try {
            into = found->template get<T>();
        } catch (const Json::exception&) { throw ParseError{where + "." + key + ": wrong type"}; }
    }
}

// An absent group is allowed and gives three empty keys; a group that is present must be an
// object.
ZellButtonStyle::ButtonColorsData ReadColors(const Json& object, const char* key, const std::string& where) {
    ZellButtonStyle::ButtonColorsData data;
    auto found = object.find(key);
    if (found == object.end()) return data;
    const std::string at = where + "." + key;
    if (!found->is_object()) throw ParseError{at + ": not an object"};
    Read(*found, "BackgroundColorKey", data.BackgroundColorKey, at);
    Read(*found, "TextColorKey", data.TextColorKey, at);
    Read(*found, "ShadowColorKey", data.ShadowColorKey, at);
    return data;
}

}  // namespace

base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> UiElementsControllerAssetSettings::Parse(
    std::string_view json, std::string_view name) {
    const std::string file(name);
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
    // checks.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(file + ": not a JSON object");
    // Filled step by step but returned only on success, so a caller never receives half-read
    // settings.
    auto settings = std::make_shared<UiElementsControllerAssetSettings>();
    try {
        if (auto layouts = root.find("ButtonLayouts"); layouts != root.end()) {
            if (!layouts->is_array()) throw ParseError{file + ".ButtonLayouts: not an array"};
            for (std::size_t i = 0; i < layouts->size(); ++i) {
                const Json& entry = (*layouts)[i];
                const std::string where = file + ".ButtonLayouts[" + std::to_string(i) + "]";
                if (!entry.is_object()) throw ParseError{where + ": not an object"};
                auto layout = std::make_shared<ZellButtonLayout>();
                if (auto type = entry.find("Layout"); type != entry.end())
                    layout->Layout = EnumByName<ButtonLayoutType>(*type,
                                                                  {{"None", ButtonLayoutType::None},
                                                                   {"Small", ButtonLayoutType::Small},
                                                                   {"Medium", ButtonLayoutType::Medium},
                                                                   {"Large", ButtonLayoutType::Large}},
                                                                  where + ".Layout");
                Read(entry, "Height", layout->Height, where);
                Read(entry, "TextHeight", layout->TextHeight, where);
                Read(entry, "TextPadding", layout->TextPadding, where);
                Read(entry, "BackgroundPixelPerUnitMultiplier", layout->BackgroundPixelPerUnitMultiplier, where);
                Read(entry, "ShadowPixelPerUnitMultiplier", layout->ShadowPixelPerUnitMultiplier, where);
                if (auto font = entry.find("FontStyle"); font != entry.end()) {
                    // Only names are accepted here, unlike Layout. A value that is not a string
                    // becomes an empty optional, so it shares the error for unknown names.
                    auto style = font->is_string() ? localization::ParseProjectFontStyle(font->get<std::string>())
                                                   : std::nullopt;
                    if (!style) throw ParseError{where + ".FontStyle: unknown value " + font->dump()};
                    layout->FontStyle = *style;
                }
                settings->ButtonLayouts.push_back(std::move(layout));
            }
        }
        if (auto styles = root.find("ButtonStyles"); styles != root.end()) {
            if (!styles->is_array()) throw ParseError{file + ".ButtonStyles: not an array"};
            for (std::size_t i = 0; i < styles->size(); ++i) {
                const Json& entry = (*styles)[i];
                const std::string where = file + ".ButtonStyles[" + std::to_string(i) + "]";
                if (!entry.is_object()) throw ParseError{where + ": not an object"};
                auto style = std::make_shared<ZellButtonStyle>();
                if (auto type = entry.find("Style"); type != entry.end())
                    style->Style = EnumByName<ButtonStyle>(*type,
                                                           {{"None", ButtonStyle::None},
                                                            {"Filled", ButtonStyle::Filled},
                                                            {"Elevated", ButtonStyle::Elevated},
                                                            {"Tonal", ButtonStyle::Tonal},
                                                            {"Text", ButtonStyle::Text}},
                                                           where + ".Style");
                style->NormalColors = ReadColors(entry, "NormalColors", where);
                Read(entry, "UseNormalColorsWithAlpha", style->UseNormalColorsWithAlpha, where);
                Read(entry, "PressedColorsAlpha", style->PressedColorsAlpha, where);
                // Read even when the normal colours stand in for the pressed state, so a malformed
                // group still fails the file.
                style->PressedColors = ReadColors(entry, "PressedColors", where);
                style->DisabledColors = ReadColors(entry, "DisabledColors", where);
                settings->ButtonStyles.push_back(std::move(style));
            }
        }
        Read(root, "EnableSegmentedControlsScaleAnimation", settings->EnableSegmentedControlsScaleAnimation, file);
        if (auto emojis = root.find("Emojis"); emojis != root.end()) {
            if (!emojis->is_object()) throw ParseError{file + ".Emojis: not an object"};
            Read(*emojis, "BaseEmojiTemplate", settings->Emojis.BaseEmojiTemplate, file + ".Emojis");
            // The map converts as a whole: one template that is not a string fails the entire
            // field.
            Read(*emojis, "EmojisTemplates", settings->Emojis.EmojisTemplates, file + ".Emojis");
        }
    } catch (const ParseError& error) { return base::Fail(error.message); }
    return settings;
}

// A read error is passed on unchanged. Parse gets just the file name, so its messages leave out
// the directory.
base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> UiElementsControllerAssetSettings::Load(
    const std::filesystem::path& file) {
    auto text = localization::ReadSettingsFile(file);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

// Nothing is cached here; each call reads the file again and returns a separate settings object.
base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> UiElementsControllerAssetSettings::LoadShipped() {
    return Load(engine::Application::ContentPath() / "uielements" / "UiElementsSettings.json");
}

// ---- service ---------------------------------------------------------------------------------

UiElementsController::UiElementsController(std::shared_ptr<UiElementsControllerAssetSettings> settings,
                                           std::shared_ptr<IZellButtonAnimation> buttonAnimation)
    : settings_(std::move(settings)), buttonAnimation_(std::move(buttonAnimation)) {}

// Delegates to the full constructor with the default button animation, for callers that do not
// supply their own.
UiElementsController::UiElementsController(std::shared_ptr<UiElementsControllerAssetSettings> settings)
    : UiElementsController(std::move(settings), std::make_shared<ZellButtonDefaultAnimation>(nullptr)) {}

}  // namespace uielements
