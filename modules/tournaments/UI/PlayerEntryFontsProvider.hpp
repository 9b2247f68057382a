#pragma once

#include <memory>

#include "engine/render/Font.hpp"

namespace engine {
class Label;
}

namespace tournaments {

class TournamentsSettings;

// The two fonts of the leaderboard rows. Each is a font and the style it is drawn in: a bold font
// of its own when the settings give one, else the normal font drawn bold.
class PlayerEntryFontsProvider {
public:
    struct Face {
        std::shared_ptr<engine::Font> font;
        int style = engine::kFontNormal;
    };

    PlayerEntryFontsProvider(std::shared_ptr<engine::Font> normal, std::shared_ptr<engine::Font> bold);
    // The settings' default and medium fonts.
    explicit PlayerEntryFontsProvider(const TournamentsSettings& settings);
    // The app's default font for both; bold is drawn as its bold style.
    static std::shared_ptr<const PlayerEntryFontsProvider> Default();

    const Face& GetLabelFont(bool isBold) const noexcept { return isBold ? bold_ : normal_; }
    // Gives the label the face; nothing changes when it already has it.
    void Apply(engine::Label& label, bool isBold) const;

private:
    Face normal_;
    Face bold_;
};

}  // namespace tournaments
