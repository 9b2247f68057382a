#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

namespace game {

// Keeps room in a layout for the banner's expected height: 90 units on tablets, on phones the
// banner's share of the root's height.
class AdaptiveBannerLayoutSpacing : public engine::Component {
public:
    // The rectangle whose height the banner's share is taken of; the safe-area content is kept
    // for the template and not read.
    void Bind(engine::RectTransform* root, engine::RectTransform* safeAreaContent = nullptr);

    // Applies the height again (the root's height or the screen changed).
    void UpdateHeight();
    // The height applied last.
    float AppliedHeight() const { return appliedHeight_; }

protected:
    void Start() override;

private:
    float CalculateHeight() const;

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> _safeAreaContent;
    engine::RectTransform* _rectTransform = nullptr;
    engine::LayoutElement* _layoutElement = nullptr;
    bool lookedUp_ = false;
    float appliedHeight_ = 0;
};

}  // namespace game
