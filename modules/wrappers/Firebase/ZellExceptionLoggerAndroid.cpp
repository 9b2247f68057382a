/*
 * Converts an engine error into a java.lang.Exception whose stack trace is rebuilt from text, then
 * passes it to the crash-report class. LogException drives the work: ExceptionText makes the
 * message, ParseStackTraceString turns the trace into frames, and each frame becomes a
 * StackTraceElement. The Java references kept on the way are held by a References object and
 * released when the call ends. A trace that can't be parsed still gets reported, because its raw
 * text is also part of the message.
 */
#include "modules/wrappers/Firebase/ZellExceptionLoggerAndroid.hpp"

#include <charconv>
#include <regex>

#include "engine/android/JavaBridge.hpp"

namespace wrappers {
namespace {

using engine::android::JavaClass;
using engine::android::JavaEnv;
using engine::android::JavaObject;
using engine::android::JavaValue;

// Groups: 1 class, 2 method, 3 file, 4 line (the library's patterns have no named groups).
const std::regex& WithoutFileInfo() {
    // On "Game.Player.Move (Int32 x)" the first group greedily runs to the last dot before the
    // method: class "Game.Player", method "Move".
    static const std::regex pattern(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\))");
    return pattern;
}

const std::regex& WithFileInfo() {
    // On "Game.Player.Move () (at Assets/Scripts/Player.cs:42)" this gives class "Game.Player",
    // method "Move", file "Player.cs" and line "42"; the directories are swallowed up to the last
    // separator.
    static const std::regex pattern(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+))");
    return pattern;
}

// The regular-expression engine recurses per character: longer lines are not read as frames, so a
// hostile trace cannot exhaust the stack.
constexpr std::size_t kMaxFrameLine = 2048;

std::size_t CountMatches(const std::string& line, const std::regex& pattern) {
    // An overlong line counts as no match, so as a first line it selects no pattern.
    if (line.size() > kMaxFrameLine) return 0;
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(line.begin(), line.end(), pattern), std::sregex_iterator()));
}

// The result is a view into the caller's text and must not outlive it; text of blanks alone gives
// an empty view.
std::string_view TrimStackLine(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Returns at least one line, since empty text gives one empty line; ParseStackTraceString relies
// on this when it takes the front.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The whole text must be a number: "42" gives 42, while "12a" and empty text give 0.
std::int32_t LineNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A line number too long for an int is no line number.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The references one report makes, deleted together when it is done, also when it fails.
class References {
public:
    ~References() {
        for (const auto& reference : references_) {
            // An exception leaving a destructor would end the process, so each failure is
            // swallowed and the remaining references are still deleted.
            try {
                JavaEnv::DeleteLocalRef(reference);
            } catch (...) {}
        }
    }
    // Records the reference and hands the value back, so that a creating call can be wrapped in
    // place.
    template <class T>
    T Keep(T value) {
        references_.push_back(JavaValue(value));
        return value;
    }

private:
    std::vector<JavaValue> references_;
};

}  // namespace

std::string ZellExceptionLoggerAndroid::ExceptionText(std::string_view message, std::string_view stacktrace) {
    std::string_view name = "Exception";
    std::string_view reason = message;
    // Only the first colon splits: "Error: a: b" gives "Error : a: b. " followed by the trace.
    if (const auto colon = message.find(':'); colon != std::string_view::npos) {
        name = TrimStackLine(message.substr(0, colon));
        reason = TrimStackLine(message.substr(colon + 1));
    } else {
        reason = TrimStackLine(message);
    }
    std::string text(name);
    text += " : ";
    text += reason;
    text += ". ";
    text += stacktrace;
    return text;
}

std::vector<ZellExceptionLoggerAndroid::Frame> ZellExceptionLoggerAndroid::ParseStackTraceString(
    std::string_view stacktrace) {
    const std::vector<std::string> lines = SplitLines(stacktrace);
    const std::regex* pattern = nullptr;
    // The stricter pattern goes first. A line with file information also fits the looser one,
    // which would lose the file and line.
    if (CountMatches(lines.front(), WithFileInfo()) == 1) pattern = &WithFileInfo();
    else if (CountMatches(lines.front(), WithoutFileInfo()) == 1) pattern = &WithoutFileInfo();
    if (!pattern) return {};
    const bool withFile = pattern == &WithFileInfo();
    std::vector<Frame> frames;
    for (const std::string& line : lines) {
        std::smatch match;
        // The pattern chosen from the first line serves for all of them, so lines of another form
        // are left out.
        if (line.size() > kMaxFrameLine || !std::regex_search(line, match, *pattern)) continue;
        Frame frame{match[1].str(), match[2].str(), {}, "0"};
        // Without a file name the class name stands in, so the Java element always gets a file
        // text.
        frame.file = withFile && match[3].matched ? match[3].str() : frame.className;
        if (withFile && match[4].matched) frame.line = match[4].str();
        if (frame.file == FilenameUnknown) frame.file = frame.className;
        frames.push_back(std::move(frame));
    }
    return frames;
}

void ZellExceptionLoggerAndroid::LogException(std::string_view message, std::string_view stacktrace) {
    // Every frame adds four references, three strings and the element; 50 frames make 200, plus
    // the text, the exception and the array.
    References references;
    const JavaClass exceptionClass("java/lang/Exception");
    const JavaValue text = references.Keep(JavaEnv::NewStringUTF(ExceptionText(message, stacktrace)));
    const JavaValue args[] = {text};
    const JavaObject exception = references.Keep(JavaEnv::NewObject(exceptionClass, "(Ljava/lang/String;)V", args));

    const std::vector<Frame> frames = ParseStackTraceString(stacktrace);
    const JavaClass frameClass("java/lang/StackTraceElement");
    // With no frames the array is empty, and setting it clears the frames the exception got when
    // it was created.
    auto array = references.Keep(
        JavaEnv::NewObjectArray(static_cast<std::int32_t>(frames.size()), "java/lang/StackTraceElement"));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        // The order must follow the constructor signature below: class, method, file, line number.
        const JavaValue frameArgs[] = {references.Keep(JavaEnv::NewStringUTF(frame.className)),
                                       references.Keep(JavaEnv::NewStringUTF(frame.method)),
                                       references.Keep(JavaEnv::NewStringUTF(frame.file)),
                                       JavaValue(LineNumber(frame.line))};
        JavaObject element = references.Keep(
            JavaEnv::NewObject(frameClass, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", frameArgs));
        JavaEnv::SetObjectArrayElement(array, static_cast<std::int32_t>(i), element);
    }
    // Has to precede the hand-over, or the report would show where the Java object was made
    // instead of the engine's trace.
    exception.Call("setStackTrace", array);
    const JavaClass crashlytics(CrashlyticsClassPath);
    crashlytics.CallStatic("LogEngineException", exception);
}

}  // namespace wrappers
