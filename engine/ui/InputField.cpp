#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the valid UTF-8 text fed by the input (the feed checked it).
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void InputField::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    Apply(true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    Apply(false);
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = Ref<Label>(label);
    if (label) label->SetRichText(false);
    Apply(false);
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = Ref<Graphic>(graphic);
    Apply(false);
}

void InputField::SetCaretPosition(int position) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    while (position > 0 && position < static_cast<int>(text_.size()) &&
           IsContinuation(text_[static_cast<std::size_t>(position)]))
        --position;
    caret_ = position;
}

int InputField::CaretLine() {
    Label* label = textComponent_.Get();
    if (!label) return 0;
    // Characters count code points, as the layout does.
    int index = 0;
    for (int i = 0; i < caret_ && i < static_cast<int>(text_.size()); ++i)
        if (!IsContinuation(text_[static_cast<std::size_t>(i)])) ++index;
    const TextInfo& info = label->textInfo();
    int line = 0;
    for (int i = 0; i < info.lineCount && i < static_cast<int>(info.lineInfo.size()); ++i)
        if (info.lineInfo[static_cast<std::size_t>(i)].firstCharacterIndex <= index) line = i;
    return line;
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (!IsInteractable()) return;
    focused_ = true;
    blinkStart_ = Time::unscaledTime();
    TouchScreenKeyboard::Open();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!focused_) return;
    focused_ = false;
    TouchScreenKeyboard::Close();
}

void InputField::OnDisable() {
    if (focused_) {
        focused_ = false;
        TouchScreenKeyboard::Close();
    }
    Selectable::OnDisable();
}

bool InputField::Insert(char32_t character) {
    char32_t accepted = onValidateInput ? onValidateInput(text_, caret_, character) : character;
    if (accepted == 0) return false;
    std::string bytes;
    AppendUtf8(bytes, accepted);
    if (text_.size() + bytes.size() > kMaxTextBytes) return false;
    text_.insert(static_cast<std::size_t>(caret_), bytes);
    caret_ += static_cast<int>(bytes.size());
    return true;
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_ || !IsInteractable()) return;
    bool changed = false;
    if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
        int start = caret_ - 1;
        while (start > 0 && IsContinuation(text_[static_cast<std::size_t>(start)])) --start;
        text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(caret_ - start));
        caret_ = start;
        changed = true;
    }
    for (char32_t c : Decode(Input::inputString())) changed = Insert(c) || changed;
    if (Input::GetKeyDown(Key::Return)) changed = Insert(U'\n') || changed;
    if (Input::GetKeyDown(Key::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(Key::RightArrow)) {
        int next = caret_ + 1;
        while (next < static_cast<int>(text_.size()) && IsContinuation(text_[static_cast<std::size_t>(next)])) ++next;
        caret_ = std::min(next, static_cast<int>(text_.size()));
    }
    if (changed) Apply(true);
}

void InputField::LateUpdate() {
    Graphic* caret = caretGraphic_.Get();
    Label* label = textComponent_.Get();
    if (!caret) return;
    const bool on =
        focused_ && label && std::fmod(Time::unscaledTime() - blinkStart_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    caret->gameObject()->SetActive(on);
    if (!on) return;
    int index = 0;
    for (int i = 0; i < caret_ && i < static_cast<int>(text_.size()); ++i)
        if (!IsContinuation(text_[static_cast<std::size_t>(i)])) ++index;
    const TextInfo& info = label->textInfo();
    const Rect area = RectTransform::Of(label->transform())->rect();
    const float size = label->currentFontSize();
    Vector2 at{area.x, area.y + area.height - size};
    float height = size;
    const auto count = static_cast<int>(info.characterInfo.size());
    if (count > 0 && !info.lineInfo.empty()) {
        // Before the caret's character, or after the last one (on the next line after a break).
        const bool after = index >= count;
        const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(after ? count - 1 : index)];
        const LineInfo& line = info.lineInfo[static_cast<std::size_t>(
            std::clamp(c.lineNumber, 0, static_cast<int>(info.lineInfo.size()) - 1))];
        height = line.ascender - line.descender;
        at = {c.origin.x + (after ? c.advance : 0), c.origin.y + line.descender};
        if (after && c.character == U'\n') at = {area.x, c.origin.y - line.lineHeight + line.descender};
    }
    if (auto* rect = RectTransform::Of(caret->transform())) {
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({std::max(2.0f, size / 12), std::max(height, 1.0f)});
    }
    if (customCaretColor_) caret->SetColor(caretColor_);
}

void InputField::Apply(bool notify) {
    if (Label* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* shown = placeholder_.Get()) shown->gameObject()->SetActive(text_.empty());
    if (notify) onValueChanged.Raise(text_);
}

}  // namespace engine
