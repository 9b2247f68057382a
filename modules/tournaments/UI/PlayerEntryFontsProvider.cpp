/*
 * Picks a normal and a bold face once, at construction, and puts the one asked for on a label,
 * with Default() sharing a single instance among its callers.
 */
#include "modules/tournaments/UI/PlayerEntryFontsProvider.hpp"

#include "engine/ui/Label.hpp"
#include "modules/tournaments/TournamentsSettings.hpp"

namespace tournaments {

PlayerEntryFontsProvider::PlayerEntryFontsProvider(std::shared_ptr<engine::Font> normal,
                                                   std::shared_ptr<engine::Font> bold) {
    normal_.font = normal ? std::move(normal) : engine::Font::Default();
    if (bold) {
        bold_.font = std::move(bold);
    } else {
        // With no bold font both faces share one font and differ only in style.
        bold_.font = normal_.font;
        bold_.style = engine::kFontBold;
    }
}

PlayerEntryFontsProvider::PlayerEntryFontsProvider(const TournamentsSettings& settings)
    : PlayerEntryFontsProvider(settings.DefaultEngineFont(), settings.MediumEngineFont()) {}

std::shared_ptr<const PlayerEntryFontsProvider> PlayerEntryFontsProvider::Default() {
    static const auto fonts = std::make_shared<const PlayerEntryFontsProvider>(nullptr, nullptr);
    return fonts;
}

void PlayerEntryFontsProvider::Apply(engine::Label& label, bool isBold) const {
    const Face& face = GetLabelFont(isBold);
    if (face.font && label.font() != face.font) label.SetFont(face.font);
    // Set even when the font was already right, so a reused label doesn't keep its former bold
    // style.
    label.SetFontStyle(face.style);
}

}  // namespace tournaments
