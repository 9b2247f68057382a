#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace game {

// What the settings and about templates share, in the game canvas's units (1080 wide). A window
// is a page over the whole screen on a phone and a centred modal panel on a tablet; either way
// its body holds a header bar and a scrolling column of blocks.
struct MenuWindowParts {
    static constexpr float kHeaderHeight = 150;
    static constexpr float kColumnInset = 48;

    struct Frame {
        engine::GameObject* root = nullptr;
        // Where the header and the column go.
        engine::GameObject* body = nullptr;
    };

    // The window's root (inactive until the builder activates it), with its canvas, the
    // transition side for the device class and, on a phone, the safe-area fitter set on `view`.
    static Frame BuildFrame(const char* name, bool tablet, ui::AbstractWindowView* (*addView)(engine::GameObject*));

    // A text by localization key, kept up to date with the language.
    static engine::Label* KeyedLabel(engine::GameObject* object, std::string_view key, float size, bool bold,
                                     engine::TextAlignment alignment, std::string_view colorKey);
    // The header bar: the title in the middle; a text button on each side when a key is given.
    struct Header {
        engine::Button* left = nullptr;
        engine::Button* right = nullptr;
    };
    static Header BuildHeader(engine::GameObject* body, std::string_view titleKey, std::string_view leftKey,
                              std::string_view rightKey);
    // The scrolling column under the header; blocks and captions are stacked in it from the top,
    // and it follows their heights.
    static engine::GameObject* BuildColumn(engine::GameObject* body);
    // A caption above a block.
    static engine::GameObject* SectionTitle(engine::GameObject* column, const std::string& name, std::string_view key);
    // A block on a card, of the given block component.
    template <class TBlock>
    static TBlock* Block(engine::GameObject* column, const std::string& name) {
        engine::GameObject* object = BlockObject(column, name);
        return object->AddComponent<TBlock>();
    }
    // A row from the kit's template ("GameKit.ButtonRow", …) whose title shows `key`.
    template <class TRow>
    static TRow* Row(ItemsMenuBlock* block, const char* templateName, const std::string& name, std::string_view key) {
        return RowObject(block, templateName, name, key)->template GetComponent<TRow>();
    }

private:
    static engine::GameObject* BlockObject(engine::GameObject* column, const std::string& name);
    static engine::GameObject* RowObject(ItemsMenuBlock* block, const char* templateName, const std::string& name,
                                         std::string_view key);
};

}  // namespace game
