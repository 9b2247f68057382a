/*
 * Hands out the level pictures for the calendar and the win screen from one cache that both share,
 * keyed by sprite name. Provide loads a picture on the first request and counts one holder per
 * delivered sprite; UnloadSprite takes one holder away, so requests and releases have to balance.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeLevelPreviewProvider.hpp"

namespace game {

DailyChallengeLevelPreviewProvider::DailyChallengeLevelPreviewProvider(SpriteLoader loader)
    : loader_(std::move(loader)) {
    if (!loader_) {
        loader_ = [](const std::string& name) -> std::shared_ptr<engine::Sprite> {
            auto sprite = engine::Sprite::Load("sprites/dailychallenge/" + name + ".png");
            return sprite ? *sprite : nullptr;
        };
    }
}

// Day 17 gives 17 % 3 = 2, so test_vexa_preview2; days 14 and 20 share that entry.
std::string DailyChallengeLevelPreviewProvider::PreviewName(core::DateTime date) {
    return "test_vexa_preview" + std::to_string(date.Day() % 3);
}

void DailyChallengeLevelPreviewProvider::GetCalendarDayLevelPreview(core::DateTime date, SpriteCallback onComplete) {
    Provide(date, onComplete);
}

void DailyChallengeLevelPreviewProvider::GetWinScreenLevelPreview(core::DateTime date, SpriteCallback onComplete) {
    Provide(date, onComplete);
}

void DailyChallengeLevelPreviewProvider::Provide(core::DateTime date, const SpriteCallback& onComplete) {
    const std::string name = PreviewName(date);
    std::shared_ptr<engine::Sprite> sprite;
    if (auto it = _sprites.find(name); it != _sprites.end()) {
        ++it->second.UseCount;
        sprite = it->second.Sprite;
    } else if ((sprite = loader_(name))) {
        // The name is how a released image finds its entry again.
        sprite->SetName(name);
        _sprites.emplace(name, SpriteDescription{sprite, 1});
    }
    // A missing picture is not counted: nothing will release it.
    if (onComplete) onComplete(sprite);
}

void DailyChallengeLevelPreviewProvider::UnloadSprite(core::DateTime, engine::Image* image) {
    if (!image || !image->sprite()) return;
    // The date plays no part: the entry is found by the name Provide set on the sprite, so a
    // sprite whose name is not cached is ignored.
    auto it = _sprites.find(image->sprite()->name());
    if (it == _sprites.end()) return;
    // Erasing gives up the cache's shared pointer, so the next request for this name goes to the
    // loader again.
    if (--it->second.UseCount <= 0) _sprites.erase(it);
}

int DailyChallengeLevelPreviewProvider::UseCount(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? 0 : it->second.UseCount;
}

}  // namespace game
