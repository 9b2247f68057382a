#include "modules/events_core/Ui/Common/CommonEventUiHelpers.hpp"

#include <array>
#include <tuple>

namespace events_core {

namespace {

// Reads each colour of the table; the names of the missing ones make the error text.
template <std::size_t N>
bool ReadColors(CommonEventThemesController& themes, std::uint32_t eventId, const std::string& prefix,
                const std::array<std::tuple<engine::Color*, const char*, const char*>, N>& table,
                std::string& missing) {
    missing.clear();
    for (const auto& [target, key, name] : table) {
        themes::Color color;
        if (themes.GetColor(eventId, prefix + key, color, false, false)) *target = color;
        else missing += std::string(name) + ",";
    }
    if (missing.empty()) return true;
    missing.pop_back();
    return false;
}

}  // namespace

bool ReadWinScreenColors(CommonEventThemesController& themes, std::uint32_t eventId, const std::string& prefix,
                         EventWinScreenData& data, std::string& missing) {
    const std::array<std::tuple<engine::Color*, const char*, const char*>, 7> table{{
        {&data.GradientTop, "_winscreen_gradient_top", "gradient_top"},
        {&data.GradientCenter, "_winscreen_gradient_center", "gradient_center"},
        {&data.GradientBottom, "_winscreen_gradient_bottom", "gradient_bottom"},
        {&data.OverlayTop, "_winscreen_overlay_top", "overlay_top"},
        {&data.OverlayBottom, "_winscreen_overlay_bottom", "overlay_bottom"},
        {&data.Shadow, "_winscreen_shadow", "shadow"},
        {&data.ButtonFill, "_winscreen_button", "button_fill"},
    }};
    return ReadColors(themes, eventId, prefix, table, missing);
}

bool ReadActionSheetColors(CommonEventThemesController& themes, std::uint32_t eventId, const std::string& prefix,
                           EventActionSheetData& data, std::string& missing) {
    const std::array<std::tuple<engine::Color*, const char*, const char*>, 5> table{{
        {&data.TextDefault, "_action_sheet_text", "text_default"},
        {&data.TextDisabled, "_action_sheet_text_disabled", "text_disabled"},
        {&data.SheetBackground, "_action_sheet_background", "sheet_bg"},
        {&data.BackgroundPressed, "_action_sheet_pressed", "bg_pressed"},
        {&data.Separator, "_action_sheet_separator", "separator"},
    }};
    return ReadColors(themes, eventId, prefix, table, missing);
}

}  // namespace events_core
