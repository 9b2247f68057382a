/*
 * Feeds simulated typing and key presses to a text field and checks its text, caret, placeholder
 * and change notifications. Input queued through InputFeed takes effect when the driver steps, so
 * the typing helpers queue one input and step one frame. A field takes input only while the
 * EventSystem has it selected, which is why tests select it first. Caret positions are byte
 * offsets into the UTF-8 text, not character counts.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

class InputFieldTest : public UiTest {
protected:
    // The field sits on the box itself, and its text and placeholder labels are children of that
    // box. The connection is kept in the fixture so that the handler goes on recording after this
    // function returns.
    InputField* MakeField() {
        Canvas* canvas = MakeCanvas();
        Image* box = ImageBox("Field", canvas->gameObject(), {100, 100, 400, 300});
        auto* field = box->gameObject()->AddComponent<InputField>();
        GameObject* textObject = GameObject::Create("Text", box->gameObject());
        auto* textRect = textObject->AddComponent<RectTransform>();
        // Anchors on opposite corners with a zero size delta make the text as large as the box, so
        // lines wrap at the box's width.
        textRect->SetAnchorMin({0, 0});
        textRect->SetAnchorMax({1, 1});
        textRect->SetSizeDelta({0, 0});
        auto* text = textObject->AddComponent<Label>();
        text->SetFont(Font::Default());
        text->SetEnableWordWrapping(true);
        GameObject* hint = GameObject::Create("Placeholder", box->gameObject());
        hint->AddComponent<RectTransform>();
        placeholder = hint->AddComponent<Label>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        changed = field->onValueChanged.Connect([this](const std::string& value) { changes.push_back(value); });
        return field;
    }
    void Type(std::string_view text) {
        InputFeed::Text(text);
        driver.Step();
    }
    void Press(Key key) {
        InputFeed::KeyDown(key);
        driver.Step();
    }

    Label* placeholder = nullptr;
    // Values delivered by onValueChanged, oldest first: back() is the latest and size() counts the
    // notifications.
    std::vector<std::string> changes;
    // Declared after changes, so it is destroyed before the vector its handler writes to.
    base::ScopedConnection changed;
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileSelectedAndShowsItsPlaceholderWhenEmpty) {
    InputField* field = MakeField();
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());

    EventSystem::current()->SetSelectedGameObject(field->gameObject());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    Type("Grüße");
    // Return adds a line break and leaves the field selected, so the next text lands on the second
    // line.
    Press(Key::Return);
    Type("ok");
    EXPECT_EQ(field->text(), "Grüße\nok");
    EXPECT_EQ(field->textComponent()->text(), "Grüße\nok");
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    EXPECT_EQ(field->textComponent()->textInfo().lineCount, 2);
    // Caret lines count from zero, so 1 is the second line.
    EXPECT_EQ(field->CaretLine(), 1);
    // Deletion takes whole characters, never half of one.
    for (int i = 0; i < 5; ++i) Press(Key::Backspace);
    // The five presses removed k, o, the line break, e and ß; the ß went in one press although it
    // is two bytes long.
    EXPECT_EQ(field->text(), "Grü");
    EXPECT_EQ(changes.back(), "Grü");

    EventSystem::current()->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    Type("after");
    EXPECT_EQ(field->text(), "Grü");
}

TEST_F(InputFieldTest, TheValidatorAndTheCaretDecideWhatGoesWhere) {
    InputField* field = MakeField();
    // Returning 0 drops the character and any other value replaces it: in "axbxc" both x vanish
    // and a becomes A, giving "Abc".
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        if (c == U'x') return 0;
        return c == U'a' ? U'A' : c;
    };
    EventSystem::current()->SetSelectedGameObject(field->gameObject());
    Type("axbxc");
    EXPECT_EQ(field->text(), "Abc");
    field->SetCaretPosition(1);
    Type("é");
    EXPECT_EQ(field->text(), "Aébc");
    // The é takes two bytes, so inserting it at 1 leaves the caret at 1 + 2 = 3.
    EXPECT_EQ(field->caretPosition(), 3);
    // A caret inside a character moves to its start.
    field->SetCaretPosition(2);
    EXPECT_EQ(field->caretPosition(), 1);
    // Positions outside the text are clamped to 0 and to its byte length, here 1 + 2 + 1 + 1 = 5.
    field->SetCaretPosition(-5);
    EXPECT_EQ(field->caretPosition(), 0);
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 5);

    const std::size_t before = changes.size();
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(changes.size(), before);
    field->SetText("loud");
    EXPECT_EQ(changes.size(), before + 1);
    // The new text is 4 bytes long, and a caret left over from the longer one must not lie past
    // its end.
    EXPECT_LE(field->caretPosition(), 4);
}

TEST_F(InputFieldTest, TheCaretGraphicFollowsTheCaretWhileFocused) {
    InputField* field = MakeField();
    GameObject* caretObject = GameObject::Create("Caret", field->textComponent()->gameObject());
    caretObject->AddComponent<RectTransform>();
    auto* caret = caretObject->AddComponent<Image>();
    field->SetCaretGraphic(caret);
    driver.Step();
    EXPECT_FALSE(caretObject->activeSelf());
    EventSystem::current()->SetSelectedGameObject(field->gameObject());
    driver.Step();
    ASSERT_TRUE(caretObject->activeSelf());
    auto* rect = RectTransform::Of(caretObject->transform());
    // With no text the caret marks the left edge, the reference for the comparisons below.
    const Vector2 empty = rect->anchoredPosition();
    Type("abc");
    const Vector2 typed = rect->anchoredPosition();
    EXPECT_GT(typed.x, empty.x);
    // An empty field has no line to measure: its caret stands near where the first line will be.
    EXPECT_NEAR(typed.y, empty.y, field->textComponent()->currentFontSize() / 3);
    // After a line break the caret starts the next line, below and back at the left.
    Press(Key::Return);
    EXPECT_LT(rect->anchoredPosition().y, typed.y);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, empty.x);
    // Offset 1 lies between a and b on the first line, so the caret must stand between the left
    // edge and the end of "abc".
    field->SetCaretPosition(1);
    driver.Step();
    EXPECT_GT(rect->anchoredPosition().x, empty.x);
    EXPECT_LT(rect->anchoredPosition().x, typed.x);
    // It blinks: off for the second half of each second.
    driver.StepSeconds(InputField::kCaretBlinkSeconds);
    EXPECT_FALSE(caretObject->activeSelf());
}

TEST_F(InputFieldTest, HostileTypedBytesAreDroppedAndTheTextIsBounded) {
    InputField* field = MakeField();
    EventSystem::current()->SetSelectedGameObject(field->gameObject());
    // The literals are split after \xff and \x7f because a hex escape would otherwise swallow the
    // b or d that follows. Stray bytes, cut sequences and control characters go, while the
    // complete four-byte character at the end stays.
    const std::string broken[] = {std::string("a\xff"
                                              "b"),
                                  std::string("\xc3"),
                                  std::string("c\x01\x7f"
                                              "d"),
                                  std::string("\xe2\x82"), std::string("\xf0\x9f\x98\x80")};
    for (const auto& bytes : broken) Type(bytes);
    EXPECT_EQ(field->text(), "abcd\xf0\x9f\x98\x80");
    field->SetTextWithoutNotify("");
    // This offers 40000 bytes, so the check needs a limit no higher than that.
    for (int i = 0; i < 40; ++i) Type(std::string(1000, 'z'));
    EXPECT_EQ(field->text().size(), InputField::kMaxTextBytes);
}

}  // namespace
}  // namespace engine::uitest
