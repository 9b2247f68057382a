#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace uielements {

// The authored templates of the composite elements, as builders registered with the engine's
// resources. Sizes are in points of a 360-wide reference screen; colours follow the theme's
// element keys.
struct UiElementsCompositeTemplates {
    static constexpr const char* SegmentedControls = "SegmentedControls";
    static constexpr const char* SegmentedControlsItem = "SegmentedControlsItem";
    static constexpr const char* SegmentedControlsSeparator = "SegmentedControlsSeparator";
    static constexpr const char* SegmentedControlsV2 = "SegmentedControlsV2";
    static constexpr const char* SegmentedControlsV2Item = "SegmentedControlsV2Item";
    static constexpr const char* SegmentedControlsV2Badge = "SegmentedControlsV2Badge";
    static constexpr const char* SegmentedControlsV2Separator = "SegmentedControlsV2Separator";
    static constexpr const char* TabBar = "TabBar";
    static constexpr const char* Toast = "Toast";
    static constexpr const char* BoosterButton = "ZellBoosterButton";
    static constexpr const char* ToggleButton = "ZellToggleButton";
    static constexpr const char* EmojiBase = "ZellEmojiBase";
    static constexpr const char* LoaderRotation = "LoaderRotation";
    static constexpr const char* DynamicTimer = "DynamicTimer";
    static constexpr const char* ResultParticles = "ResultParticles";
    static constexpr const char* ResultParticlesLandscape = "ResultParticles-landscape";

    // "ZellEmoji1" ... "ZellEmoji11".
    static std::string Emoji(int emojiId);
    // "TabBarButton-Main", "TabBarButton-Main-tablet", ...
    static std::string TabButton(TabBarButtonType type, bool tablet);

    // Registers the builders (again replaces them).
    static void Register();

    // The common parts of a paged tutorial popup on `root` (which carries the popup component):
    // a backdrop, a card with the draggable strip of pages, the dots row and the action button
    // with its Next and OK captions. Returns the popup component.
    template <class TPopup>
    static TPopup* BuildSlidedPopUp(engine::GameObject* root);

private:
    struct SlidedParts {
        engine::Button* button;
        engine::GameObject* nextText;
        engine::GameObject* okText;
        engine::RectTransform* strip;
        DragListener* dragListener;
        engine::GameObject* activeDot;
        engine::GameObject* firstDot;
    };
    static SlidedParts BuildSlidedParts(engine::GameObject* root);
    static engine::GameObject* MakeDot(engine::GameObject* row, bool active);
};

template <class TPopup>
TPopup* UiElementsCompositeTemplates::BuildSlidedPopUp(engine::GameObject* root) {
    const SlidedParts parts = BuildSlidedParts(root);
    auto* popup = root->AddComponent<TPopup>();
    popup->_activeButton = parts.button;
    popup->_activeButtonNextText = parts.nextText;
    popup->_activeButtonOkText = parts.okText;
    popup->_slidesContentLayoutRectTransform = parts.strip;
    popup->_dragListener = parts.dragListener;
    popup->_pageActiveDot = parts.activeDot;
    popup->_notActiveDots = {parts.firstDot};
    popup->_notActiveDotFactory = [](engine::GameObject* row) { return MakeDot(row, false); };
    return popup;
}

}  // namespace uielements
