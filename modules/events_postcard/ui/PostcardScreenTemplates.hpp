#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace events_postcard {

class PostcardPlayButton;
class PostcardViewer;
class PostcardParticleMaker;

// The postcard screen's piece templates as builders, under the names the event packages use.
// Each builds the phone or the tablet look for the device it runs on. Sizes are layout units
// (points of a 360-point phone or a 768-point tablet): the cards take their side from the
// viewer and the cells from the card's grid.
struct PostcardScreenTemplates {
    static constexpr const char* StageView = "postcard_stage_view";
    static constexpr const char* LevelView = "postcard_level_view";
    static constexpr const char* LevelProgressBar = "postcard_level_progress_bar";
    static constexpr const char* ParticleMaker = "postcard_particle_maker";

    // The event theme keys the pieces take their colours from (a key the theme lacks keeps our
    // own colour).
    static constexpr const char* KeyCardBackground = "um_ev_postcard_card_bg";
    static constexpr const char* KeyCardLocked = "um_ev_postcard_card_locked";
    static constexpr const char* KeyCardLockedIcon = "um_ev_postcard_card_locked_icon";
    static constexpr const char* KeyCounterText = "um_ev_postcard_counter_text";
    static constexpr const char* KeyCounterPlate = "um_ev_postcard_counter_bg";
    static constexpr const char* KeyCellBorder = "um_ev_postcard_cell_border";
    static constexpr const char* KeyPlayButton = "um_ev_postcard_play_bg";
    static constexpr const char* KeyPlayButtonText = "um_ev_postcard_play_text";

    // Registers every builder (again: replaces them).
    static void RegisterBuilders();

    // The screen's card row under `parent` (stretched over it): a scroll view one card wide,
    // centred, whose content row starts at the left; the viewer is on the returned object.
    static PostcardViewer* BuildViewer(engine::GameObject* parent);
    // The play button under `parent`, bottom-centred, with its three text keys.
    static PostcardPlayButton* BuildPlayButton(engine::GameObject* parent, const std::string& keyGoNext,
                                               const std::string& keyCurrent, const std::string& keyGoBack);
};

}  // namespace events_postcard
