/*
 * Fills the static awards colours from the current theme and keeps them up to date. Configure
 * subscribes to the theme manager once and does the first read; after that each theme change runs
 * ConfigureInternal, which overwrites every colour. ResetStatic undoes both, so a later Configure
 * starts afresh. A new colour has to be added to the reads and to the reset list.
 */
#include "modules/awards/UI/Palette/Palette.hpp"

#include <string>
#include <utility>

#include "base/Event.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace awards {
namespace {

bool _IsConfigured = false;
// Kept so that ResetStatic can remove the handler; meaningful only while _IsConfigured is true.
base::EventToken subscription{};

// Reads into a local first, so a failed lookup replaces the old theme's colour instead of leaving
// it in place.
void Read(std::string_view key, engine::Color& color) {
    engine::Color read{};
    // A key that no theme knows reads as transparent black, which GetColorStatic leaves.
    if (!themes::ThemeManager::GetColorStatic(std::string(key), read)) read = engine::Color::Clear();
    color = read;
}

}  // namespace

bool Palette::IsConfigured() noexcept { return _IsConfigured; }

void Palette::Configure() {
    // A second subscription would overwrite the token, and the first handler could then no longer
    // be removed.
    if (_IsConfigured) return;
    _IsConfigured = true;
    subscription = themes::ThemeManager::OnThemeChanged().Add([] { ConfigureInternal(); });
    // The event only reports later changes, so the theme already in force is read here.
    ConfigureInternal();
}

void Palette::ConfigureInternal() {
    Read(PaletteKeys::MainColor, MainColor);
    Read(PaletteKeys::Label, Label);
    Read(PaletteKeys::Label2, Label2);
    Read(PaletteKeys::awards_cell_no_wifi, awards_cell_no_wifi);
    Read(PaletteKeys::awards_cell_skeleton, awards_cell_skeleton);
    Read(PaletteKeys::awards_cell_skeleton_light, awards_cell_skeleton_light);
    Read(PaletteKeys::awards_toast_bg, awards_toast_bg);
    Read(PaletteKeys::awards_toast_icon_bg, awards_toast_icon_bg);
    Read(PaletteKeys::awards_toast_icon, awards_toast_icon);
    Read(PaletteKeys::awards_toast_title, awards_toast_title);
    Read(PaletteKeys::awards_toast_description, awards_toast_description);
    Read(PaletteKeys::awards_toast_btn_bg, awards_toast_btn_bg);
    Read(PaletteKeys::awards_toast_btn_icon, awards_toast_btn_icon);
    Read(PaletteKeys::awards_dc_locked_cup, awards_dc_locked_cup);
    Read(PaletteKeys::awards_dc_progress_background, awards_dc_progress_background);
    Read(PaletteKeys::awards_dc_progress_bar, awards_dc_progress_bar);
    Read(PaletteKeys::awards_dc_complete_mark, awards_dc_complete_mark);
    Read(PaletteKeys::awards_dc_background_row_top, awards_dc_background_row_top);
    Read(PaletteKeys::awards_dc_background_row_down, awards_dc_background_row_down);
}

void Palette::ResetStatic() {
    // Without this removal the old handler would keep refilling the colours, and the next
    // Configure would add a second one.
    if (_IsConfigured) themes::ThemeManager::OnThemeChanged().Remove(subscription);
    _IsConfigured = false;
    subscription = {};
    for (Color* color : {&MainColor, &Label, &Label2, &awards_cell_no_wifi, &awards_cell_skeleton,
                         &awards_cell_skeleton_light, &awards_toast_bg, &awards_toast_icon_bg, &awards_toast_icon,
                         &awards_toast_title, &awards_toast_description, &awards_toast_btn_bg, &awards_toast_btn_icon,
                         &awards_dc_locked_cup, &awards_dc_progress_background, &awards_dc_progress_bar,
                         &awards_dc_complete_mark, &awards_dc_background_row_top, &awards_dc_background_row_down})
        *color = {};
}

}  // namespace awards
