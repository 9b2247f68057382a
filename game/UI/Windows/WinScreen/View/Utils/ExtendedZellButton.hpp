#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Utils/GraphicUtils.hpp"

namespace game {

// A button with a background and a title that sizes itself to its text. Every operation prepares
// it first, so it works before its object has woken.
class ExtendedZellButton : public ZellButton {
public:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Label> _labelText;

    void Init();

    void Subscribe(const ButtonAction& onClick) override;
    using ZellButton::Subscribe;

    bool Interactable();
    void SetInteractable(bool value);
    engine::Vector2 AnchoredPosition();
    void SetAnchoredPosition(engine::Vector2 position);
    void SetActive(bool active);
    void SetSiblingIndex(int index);
    void SetTitle(const std::string& lable);
    void SetTextColor(engine::Color color);
    void SetBgColor(engine::Color color);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // The title's extent (centre and half sizes in the label's space); zero without a label.
    Bounds GetTextBounds();
    void SetSize(engine::Vector2 size);
    void SetWidth(float value);
    void SetHeight(float value);
    void SetWidthByText(float borderTextPadding);
    // As wide as the text needs, up to `maxWidth`; a longer text shrinks its font to fit.
    void SetWidthByTextConstrain(float borderTextPadding, float maxWidth);
    void SetVisible(bool isVisible);

protected:
    void Awake() override;

private:
    void ApplyWidth(float width);

    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::LayoutElement> _layoutElement;
    bool _isInitialized = false;
};

}  // namespace game
