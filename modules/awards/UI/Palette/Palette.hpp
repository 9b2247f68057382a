#pragma once

#include <array>
#include <string_view>

#include "engine/render/Color.hpp"

namespace awards {

// The theme key of each palette colour: the colour's own name.
struct PaletteKeys {
    static constexpr std::string_view MainColor = "MainColor";
    static constexpr std::string_view Label = "Label";
    static constexpr std::string_view Label2 = "Label2";
    static constexpr std::string_view awards_cell_no_wifi = "awards_cell_no_wifi";
    static constexpr std::string_view awards_cell_skeleton = "awards_cell_skeleton";
    static constexpr std::string_view awards_cell_skeleton_light = "awards_cell_skeleton_light";
    static constexpr std::string_view awards_toast_bg = "awards_toast_bg";
    static constexpr std::string_view awards_toast_icon_bg = "awards_toast_icon_bg";
    static constexpr std::string_view awards_toast_icon = "awards_toast_icon";
    static constexpr std::string_view awards_toast_title = "awards_toast_title";
    static constexpr std::string_view awards_toast_description = "awards_toast_description";
    static constexpr std::string_view awards_toast_btn_bg = "awards_toast_btn_bg";
    static constexpr std::string_view awards_toast_btn_icon = "awards_toast_btn_icon";
    static constexpr std::string_view awards_dc_locked_cup = "awards_dc_locked_cup";
    static constexpr std::string_view awards_dc_progress_background = "awards_dc_progress_background";
    static constexpr std::string_view awards_dc_progress_bar = "awards_dc_progress_bar";
    static constexpr std::string_view awards_dc_complete_mark = "awards_dc_complete_mark";
    static constexpr std::string_view awards_dc_background_row_top = "awards_dc_background_row_top";
    static constexpr std::string_view awards_dc_background_row_down = "awards_dc_background_row_down";
};

// The awards colours, read from the current theme and read again on every theme change. The
// cells read them when they are filled. Process-wide, main thread only.
class Palette {
public:
    using Color = engine::Color;

    static inline Color MainColor{}, Label{}, Label2{};
    static inline Color awards_cell_no_wifi{}, awards_cell_skeleton{}, awards_cell_skeleton_light{};
    static inline Color awards_toast_bg{}, awards_toast_icon_bg{}, awards_toast_icon{}, awards_toast_title{},
        awards_toast_description{}, awards_toast_btn_bg{}, awards_toast_btn_icon{};
    static inline Color awards_dc_locked_cup{}, awards_dc_progress_background{}, awards_dc_progress_bar{},
        awards_dc_complete_mark{};
    static inline Color awards_dc_background_row_top{}, awards_dc_background_row_down{};

    static constexpr std::size_t kColorCount = 19;

    // The first call subscribes to theme changes and reads every colour; later calls do nothing.
    static void Configure();
    // Reads every colour again; a key no theme knows gives transparent black.
    static void ConfigureInternal();
    static bool IsConfigured() noexcept;

    // Forgets the subscription and the colours, as at start (for tests and a fresh start-up).
    static void ResetStatic();
};

}  // namespace awards
