/*
 * Checks small game helpers one by one: short names and one-line summaries of exceptions, screen
 * unit conversions, vector and grid helpers, reads of remote configuration values, and numbers
 * written into input fields. The exception classes at the top are inputs for the naming rule, each
 * built to hit a different branch of it. There is no shared fixture, so the test that changes the
 * global screen puts it back itself and the one that creates a game object destroys it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/EngineErrors.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "game/Utils/ExceptionExtensions.hpp"
#include "game/Utils/Extensions/ConfigControllerExtensions.hpp"
#include "game/Utils/Extensions/InputFieldExtensions.hpp"
#include "game/Utils/Extensions/VectorExtensions.hpp"
#include "game/Utils/ScreenConversions.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace {

using game::ExceptionExtensions;

// A kind of the game's own whose name the reports shorten.
class LevelNotFoundException : public base::Exception {
public:
    using base::Exception::Exception;
    // The short name is made from this text, not from the C++ class name, by cutting "Exception"
    // off its end.
    std::string_view TypeName() const noexcept override { return "LevelNotFoundException"; }
};

// Derives from a common kind under a name of its own.
class BadCellException : public base::ArgumentOutOfRangeException {
public:
    BadCellException() : ArgumentOutOfRangeException("cell") {}
    // This name loses to the base kind: the report says "Arg", not "BadCell".
    std::string_view TypeName() const noexcept override { return "BadCellException"; }
};

// The class name and the returned name differ, so the expected "X" can only come from TypeName. A
// single letter left after the cut is still a valid short name.
class ShortException : public base::Exception {
public:
    using base::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "XException"; }
};

// The name lacks the "Exception" ending, and then the short name is empty rather than the whole
// name.
class BoardFault : public base::Exception {
public:
    using base::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "BoardFault"; }
};

class IndexWithMoreException : public base::IndexOutOfRangeException {
public:
    std::string_view TypeName() const noexcept override { return "IndexWithMoreException"; }
};

// A kind with a fixed short name is matched first, then the type name is tried without its ending,
// and whatever is left gives an empty text. That last group holds the plain base::Exception and
// exceptions of the standard library, which have no TypeName.
TEST(ExceptionShortName, ByKindThenByName) {
    const struct {
        // A callable rather than a stored exception, since copying into a base object would slice
        // off the derived type that the helper looks at.
        std::function<void()> raise;
        const char* expected;
    } cases[] = {
        {[] { throw base::NullReferenceException(); }, "NullRef"},
        {[] { throw engine::MissingReferenceException(); }, "MissRef"},
        {[] { throw engine::MissingComponentException(); }, "MissComp"},
        {[] { throw engine::UnassignedReferenceException(); }, "UnassRef"},
        {[] { throw base::IndexOutOfRangeException(); }, "Index"},
        // Only that exact kind is "Index"; a derived one goes by its name.
        {[] { throw IndexWithMoreException(); }, "IndexWithMore"},
        {[] { throw base::ArgumentNullException("x"); }, "ArgNull"},
        {[] { throw base::ArgumentOutOfRangeException("x"); }, "Arg"},
        {[] { throw BadCellException(); }, "Arg"},
        {[] { throw base::ArgumentException(); }, "Arg"},
        {[] { throw base::InvalidOperationException(); }, "InvOp"},
        {[] { throw engine::EngineException(); }, "Engine"},
        {[] { throw LevelNotFoundException(); }, "LevelNotFound"},
        {[] { throw base::FormatException(); }, "Format"},
        {[] { throw ShortException(); }, "X"},
        {[] { throw BoardFault(); }, ""},
        {[] { throw base::Exception(); }, ""},
        {[] { throw std::runtime_error("x"); }, ""},
    };
    // Catching by reference keeps the dynamic type. Each raise has to throw, because the check
    // sits in the handler.
    for (const auto& c : cases) {
        try {
            c.raise();
        } catch (const std::exception& e) { EXPECT_EQ(ExceptionExtensions::GetExceptionShortName(e), c.expected); }
    }
}

// FromCurrentException needs an exception that is being handled, so the pointer is rethrown and
// the error is built inside the catch block. The pointer must not be null, as
// std::rethrow_exception requires.
base::Error ErrorOf(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (...) { return base::Error::FromCurrentException(); }
}

// Only the first trace line with text is used, trimmed and put after " at ". Blank lines before it
// are skipped, and a trace of nothing but white space adds no " at ". The " | " stays even when
// the short name is empty.
TEST(ExceptionSummary, ShortNameMessageAndTheTracesFirstLine) {
    const auto error = ErrorOf(std::make_exception_ptr(base::InvalidOperationException("no board")));
    const struct {
        const char* trace;
        const char* expected;
    } cases[] = {
        {"", "InvOp | no board"},
        {"  GameWindow.Update (step 2)  \n  at Engine.Frame\n", "InvOp | no board at GameWindow.Update (step 2)"},
        {"\n  GameWindow.Update\n", "InvOp | no board at GameWindow.Update"},
        {"  single line  ", "InvOp | no board at single line"},
        {"   \n", "InvOp | no board"},
    };
    // The limit of 128 is far above the longest result here, so nothing is cut.
    for (const auto& c : cases) EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(error, 128, c.trace), c.expected);

    // An error without an exception object, like a plain "Exception", has no short name.
    EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(base::Error{"read failed", nullptr}, 128), " | read failed");
    EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(ErrorOf(std::make_exception_ptr(base::Exception("x"))), 128),
              " | x");
}

TEST(ExceptionSummary, CutToMaxLength) {
    const auto error = ErrorOf(std::make_exception_ptr(base::ArgumentException("abcdef")));
    // "Arg" is 3 units, " | " another 3 and the message 6, which makes 12. A limit of 11 drops the
    // "f" and puts no mark in its place.
    EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(error, 12), "Arg | abcdef");  // exactly the length
    EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(error, 11), "Arg | abcde");
    // Never inside a character: "é" is one unit of two bytes.
    const auto accented = ErrorOf(std::make_exception_ptr(base::ArgumentException("ééé")));
    // "Arg | " takes 6 of the 8 units and leaves room for two letters. In bytes the result is 10
    // long, so the limit does not count bytes.
    EXPECT_EQ(ExceptionExtensions::GetExceptionSummary(accented, 8), "Arg | éé");
}

TEST(ScreenConversions, AtTheScreensDensityOr72) {
    // The screen is global state, so density and size are saved here and restored at the end. The
    // checks between are EXPECT, which goes on after a failure and so still reaches the restore.
    const float savedDpi = engine::Screen::dpi();
    const int savedWidth = engine::Screen::width(), savedHeight = engine::Screen::height();
    engine::Screen::SetResolution(1000, 2000);
    engine::Screen::SetDpi(320);
    // Points relate to pixels by dpi / 160, so at 320 the 50 points are 100 pixels. That is 100 /
    // 2000 = 0.05 of the height and 100 / 1000 = 0.1 of the width. For millimetres, 320 pixels are
    // one inch, or 25.4.
    EXPECT_FLOAT_EQ(game::ScreenConversions::PointsToPixels(50), 100);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PixelsToPoints(100), 50);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PointsToScreenViewportHeight(50), 0.05f);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PointsToScreenViewportWidth(50), 0.1f);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PixelsToMillimeters(320), 25.4f);
    // A density of 0 falls back to 72, which also keeps the divisions by the density defined: 45 *
    // 160 / 72 = 100 points, and 72 pixels are one inch.
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(game::ScreenConversions::Dpi(), 72);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PixelsToPoints(45), 100);
    EXPECT_FLOAT_EQ(game::ScreenConversions::PixelsToMillimeters(72), 25.4f);
    engine::Screen::SetDpi(savedDpi);
    engine::Screen::SetResolution(savedWidth, savedHeight);
}

TEST(VectorExtensions, NearEqualityAndCells) {
    using game::Vector2Extensions;
    // One coordinate is 0.05 above and the other 0.05 below, so the sign of the difference must
    // not matter.
    EXPECT_TRUE(Vector2Extensions::EqualsXY({1, 2}, {1.05f, 1.95f}, 0.1f));
    EXPECT_FALSE(Vector2Extensions::EqualsXY({1, 2}, {1.1f, 2}, 0.1f));  // below, not at, epsilon
    EXPECT_EQ(game::Vector2IntExtensions::ToGridPosition(3, 7), game::GridPosition(3, 7));
    // Numbers out of range must not wrap: 256 cut to eight bits would be 0 and pass for a real
    // cell.
    EXPECT_EQ(game::Vector2IntExtensions::ToGridPosition(256, 0), game::GridPosition::Invalid);
    EXPECT_EQ(game::Vector2IntExtensions::ToGridPosition(0, -1), game::GridPosition::Invalid);
}

// The game reads its remote keys through the override hook; shipped builds override nothing.
TEST(ConfigControllerExtensions, ReadsTheControllersValueUnchanged) {
    using game::ConfigControllerExtensions;
    wrappers::testing::FakeConfigController config;
    // This read has to come before SetConfigJson, since a configured controller no longer throws.
    EXPECT_THROW(ConfigControllerExtensions::GetOverrideConfigValue(config, "gsinter_delay", 3),
                 wrappers::ZellInitializationException)
        << "a read before the configuration raises as the controller does";
    config.SetConfigJson(R"({"gsinter_delay": 7, "gsinter_enable": "true", "cells_limit": "many"})");
    ConfigControllerExtensions::OverrideValue("gsinter_delay", 1);
    EXPECT_EQ(ConfigControllerExtensions::GetOverrideConfigValue(config, "gsinter_delay", 3), 7);
    // The default passed in sets the type to read. The text "true" is accepted as a bool, "many"
    // is no number and gives back the default of 20, and a missing key gives back its default as
    // well.
    EXPECT_TRUE(ConfigControllerExtensions::GetOverrideConfigValue(config, "gsinter_enable", false));
    EXPECT_EQ(ConfigControllerExtensions::GetOverrideConfigValue(config, "cells_limit", 20), 20) << "unreadable";
    // The type is spelled out because a string literal would not be deduced as std::string.
    EXPECT_EQ(ConfigControllerExtensions::GetOverrideConfigValue<std::string>(config, "missing", "x"), "x");
}

TEST(InputFieldExtensionsTest, NumbersBecomeTextWithoutTheChangeEvent) {
    engine::GameObject* object = engine::GameObject::Create("Field");
    auto* field = object->AddComponent<engine::InputField>();
    int changes = 0;
    // Listens through all five writes below and must still stand at 0 afterwards.
    base::ScopedConnection counted = field->onValueChanged.Connect([&](const std::string&) { ++changes; });
    // Whole numbers lose the decimal point, and 0.1f becomes "0.1" although the float stored is
    // not exactly that.
    const std::pair<float, const char*> floats[] = {{0.5f, "0.5"}, {-2.0f, "-2"}, {1234.25f, "1234.25"}, {0.1f, "0.1"}};
    for (const auto& [value, text] : floats) {
        game::InputFieldExtensions::SetTextWithoutNotify(*field, value);
        EXPECT_EQ(field->text(), text);
    }
    // The lowest 32-bit value has no positive counterpart, so a conversion that negates first
    // would overflow. It is written as a subtraction because 2147483648 does not fit a 32-bit int
    // before the minus applies.
    game::InputFieldExtensions::SetTextWithoutNotify(*field, std::int32_t{-2147483647 - 1});
    EXPECT_EQ(field->text(), "-2147483648");
    EXPECT_EQ(changes, 0);
    engine::DestroyImmediate(object);
}

}  // namespace
