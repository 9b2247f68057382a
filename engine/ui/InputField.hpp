#pragma once

#include <functional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A multi-line plain-text field: while selected it takes the frame's typed text at its caret
// (each character through the validator), Backspace deletes before the caret and Return breaks
// the line. Its text shows in `textComponent` without rich-text tags; `placeholder` shows while
// the text is empty. Selecting it brings up the keyboard and deselecting puts it away.
class InputField : public Selectable {
public:
    // The character to insert for `added` at UTF-8 byte index `position` of `text`; 0 refuses it.
    using Validator = std::function<char32_t(const std::string& text, int position, char32_t added)>;
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;

    base::Event<const std::string&> onValueChanged;
    Validator onValidateInput;

    const std::string& text() const noexcept { return text_; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    Label* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    // The caret as a UTF-8 byte index, always at a character boundary.
    int caretPosition() const noexcept { return caret_; }
    void SetCaretPosition(int position);
    Color caretColor() const noexcept { return caretColor_; }
    void SetCaretColor(Color color) { caretColor_ = color; }
    bool customCaretColor() const noexcept { return customCaretColor_; }
    void SetCustomCaretColor(bool value) { customCaretColor_ = value; }
    bool isFocused() const noexcept { return focused_; }
    // A thin graphic, a child of the text component anchored at its pivot, that the field places
    // at the caret and blinks while focused.
    Graphic* caretGraphic() const { return caretGraphic_.Get(); }
    void SetCaretGraphic(Graphic* graphic) { caretGraphic_ = Ref<Graphic>(graphic); }
    static constexpr float kCaretBlinkSeconds = 0.5f;

    // The line of the caret's character index in the text component's layout.
    int CaretLine();

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(bool notify);
    bool Insert(char32_t character);

    std::string text_;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> caretGraphic_;
    float blinkStart_ = 0;
    int caret_ = 0;
    Color caretColor_ = Color::Rgba(50, 50, 50);
    bool customCaretColor_ = false;
    bool focused_ = false;
};

}  // namespace engine
