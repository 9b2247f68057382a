#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"

namespace game {

// The calendar's and the result screen's level pictures: three shipped sprites, one per day mod 3,
// each loaded once and shared while any cell shows it.
class DailyChallengeLevelPreviewProvider final : public IDailyChallengeLevelPreviewProvider {
public:
    // Loads a sprite of the app's resources by name; null when there is none.
    using SpriteLoader = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;

    // Without a loader, "sprites/dailychallenge/<name>.png" of the content folder.
    explicit DailyChallengeLevelPreviewProvider(SpriteLoader loader = {});

    // "test_vexa_preview" and the day of the month mod 3.
    static std::string PreviewName(core::DateTime date);

    void GetCalendarDayLevelPreview(core::DateTime date, SpriteCallback onComplete) override;
    void GetWinScreenLevelPreview(core::DateTime date, SpriteCallback onComplete) override;
    // Releases the image's sprite once; the last release drops it.
    void UnloadSprite(core::DateTime date, engine::Image* image) override;

    // How many holders share the named sprite; 0 when it is not loaded.
    int UseCount(const std::string& name) const;

private:
    struct SpriteDescription {
        std::shared_ptr<engine::Sprite> Sprite;
        int UseCount = 0;
    };

    void Provide(core::DateTime date, const SpriteCallback& onComplete);

    SpriteLoader loader_;
    std::map<std::string, SpriteDescription> _sprites;
};

}  // namespace game
