#pragma once

#include <memory>

#include "base/Object.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// The frame of the finished board's picture on the result window.
class IWinGameFieldRoot : public virtual base::Object {
public:
    virtual engine::RectTransform* RootTransform() const = 0;
    virtual engine::Image* Shadow() const = 0;
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite, bool handleSpriteDestroy) = 0;
    virtual int SortingOrder() const = 0;
    virtual void SetSortingOrder(int order) = 0;
    // The picture's width and height, so the preview keeps its ratio.
    virtual engine::Vector2 ContentSize() const = 0;
};

class WinGameFieldRoot final : public engine::Component, public IWinGameFieldRoot {
public:
    void Bind(engine::RectTransform* rootTransform, engine::Image* shadow, engine::Canvas* canvas,
              engine::RectTransform* sizeFitter, engine::Image* image) {
        _rootTransform = rootTransform;
        _shadow = shadow;
        _canvas = canvas;
        _sizeFitter = sizeFitter;
        _image = image;
    }

    engine::RectTransform* RootTransform() const override { return _rootTransform.Get(); }
    engine::Image* Shadow() const override { return _shadow.Get(); }
    // A sprite this frame owns is freed before the next one is shown.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite, bool handleSpriteDestroy) override;
    int SortingOrder() const override;
    // Turns the canvas's own sorting on.
    void SetSortingOrder(int order) override;
    engine::Vector2 ContentSize() const override;
    bool OwnsSprite() const noexcept { return _handleSpriteDestruction; }

protected:
    void OnDestroy() override { ReleaseOwnedSprite(); }

private:
    void ReleaseOwnedSprite();

    engine::Ref<engine::RectTransform> _rootTransform;
    engine::Ref<engine::Image> _shadow;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _sizeFitter;
    engine::Ref<engine::Image> _image;
    bool _handleSpriteDestruction = false;
};

}  // namespace game
