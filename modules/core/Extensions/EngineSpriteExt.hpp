#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace core {

// Freeing sprites made from the caller's own (downloaded) textures. Sprites and textures are
// shared here, so destroying means letting go of this holder's references: the texture's pixels
// go as soon as no other sprite holds them.
class EngineSpriteExt {
public:
    EngineSpriteExt() = delete;
    // A missing sprite does nothing.
    static void DestroyWithTexture(std::shared_ptr<engine::Sprite>& sprite) { sprite.reset(); }
};

class EngineImageExt {
public:
    EngineImageExt() = delete;
    // A missing image does nothing; otherwise its sprite is freed and set to none.
    static void DestroySprite(engine::Image* image) {
        if (image == nullptr || !image->IsAlive()) return;
        std::shared_ptr<engine::Sprite> sprite = image->sprite();
        image->SetSprite(nullptr);
        EngineSpriteExt::DestroyWithTexture(sprite);
    }
};

}  // namespace core
