#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/TextLayout.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

namespace engine {

// Margins inside a label's rectangle, in canvas units.
struct TextMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TextMargins&, const TextMargins&) = default;
};

// UI text: UTF-8 with optional rich-text tags, laid out in the element's rectangle (less the
// margins). With auto size on, the font size is the largest in [fontSizeMin, fontSizeMax] (in
// steps of 0.25) at which the text fits. Its preferred width is the unwrapped text's width, its
// preferred height that of the text wrapped at the current width; both include the margins.
class Label : public Graphic, public ILayoutElement {
public:
    const std::string& text() const noexcept { return text_; }
    // An unchanged text lays nothing out again; a new one reuses the label's storage.
    void SetText(std::string_view text);
    const std::shared_ptr<Font>& font() const noexcept { return settings_.font; }
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const noexcept { return settings_.fontSize; }
    void SetFontSize(float size);
    int fontStyle() const noexcept { return settings_.fontStyle; }
    void SetFontStyle(int style);
    bool enableAutoSizing() const noexcept { return autoSize_; }
    void SetEnableAutoSizing(bool value);
    float fontSizeMin() const noexcept { return sizeMin_; }
    void SetFontSizeMin(float size);
    float fontSizeMax() const noexcept { return sizeMax_; }
    void SetFontSizeMax(float size);
    TextAlignment alignment() const noexcept { return settings_.alignment; }
    void SetAlignment(TextAlignment alignment);
    bool enableWordWrapping() const noexcept { return settings_.wrap; }
    void SetEnableWordWrapping(bool value);
    TextOverflow overflowMode() const noexcept { return settings_.overflow; }
    void SetOverflowMode(TextOverflow mode);
    float lineSpacing() const noexcept { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    float characterSpacing() const noexcept { return settings_.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    TextMargins margin() const noexcept { return margin_; }
    void SetMargin(TextMargins margin);
    bool richText() const noexcept { return settings_.richText; }
    void SetRichText(bool value);
    bool isRightToLeftText() const noexcept { return settings_.rightToLeft; }
    void SetIsRightToLeftText(bool value);
    void SetColor(Color color) override;

    // The layout as drawn (laid out again first when anything changed).
    const TextInfo& textInfo();
    // The font size in use (the auto size's choice when it is on).
    float currentFontSize();
    void ForceMeshUpdate();

    // Preferred sizes: of the whole text, and at a given width or height (0 or less: unbounded).
    float preferredWidth() const override;
    float preferredHeight() const override;
    Vector2 GetPreferredValues() const;
    Vector2 GetPreferredValues(float width, float height) const;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    const Texture* mainTexture() const override { return nullptr; }
    void Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha) override;
    void OnRectTransformDimensionsChange() override;

private:
    void MarkDirty();
    Rect TextArea() const;
    TextSettings SettingsAt(float size) const;

    std::string text_;
    TextSettings settings_;
    bool autoSize_ = false;
    float sizeMin_ = 18, sizeMax_ = 72;
    TextMargins margin_;
    TextInfo info_;
    // Kept between layouts and measurements, so a label refilled with new text allocates nothing
    // once its storage has grown to the texts it shows.
    mutable TextLayout::Scratch scratch_;
    bool dirty_ = true;
    float laidOutSize_ = 0;
    // Layout groups ask for preferred sizes many times per rebuild; they change only with the text
    // and its settings.
    struct PreferredCache {
        float width = -1;
        Vector2 value;
    };
    mutable PreferredCache preferred_[2];  // unbounded, and at the last width asked for
    Vector2 laidOutFor_{-1, -1};
};

}  // namespace engine
