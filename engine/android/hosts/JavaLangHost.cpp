#include <memory>
#include <mutex>

#include "engine/android/DesktopHost.hpp"

// The few classes of the Java runtime the app builds objects of: exceptions with stack traces
// for the crash reporter.
namespace engine::android {
namespace {

constexpr std::string_view kStringConstructor = "(Ljava/lang/String;)V";
constexpr std::string_view kFrameConstructor = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

std::shared_ptr<JavaHost> MakeFrame(JavaArgs args) {
    if (args.size() != 4) throw JavaException("StackTraceElement takes four arguments");
    auto frame = std::make_shared<JavaHost>("java.lang.StackTraceElement");
    const JavaValue className = args[0].As<std::string>(), method = args[1].As<std::string>();
    // A null file name is allowed, as on the device.
    const JavaValue file = args[2].IsNull() ? JavaValue() : JavaValue(args[2].As<std::string>());
    const JavaValue line = args[3].As<std::int32_t>();
    frame->DefineMethod("getClassName", [className](JavaArgs) { return className; });
    frame->DefineMethod("getMethodName", [method](JavaArgs) { return method; });
    frame->DefineMethod("getFileName", [file](JavaArgs) { return file; });
    frame->DefineMethod("getLineNumber", [line](JavaArgs) { return line; });
    return frame;
}

std::shared_ptr<JavaHost> MakeException(JavaArgs args) {
    if (args.size() != 1) throw JavaException("Exception takes one argument");
    struct State {
        std::mutex mutex;
        std::shared_ptr<JavaObjectArray> trace = std::make_shared<JavaObjectArray>();
    };
    auto state = std::make_shared<State>();
    state->trace->elementClass = "java.lang.StackTraceElement";
    auto exception = std::make_shared<JavaHost>("java.lang.Exception");
    const JavaValue message = args[0].IsNull() ? JavaValue() : JavaValue(args[0].As<std::string>());
    exception->DefineMethod("getMessage", [message](JavaArgs) { return message; });
    exception->DefineMethod("setStackTrace", [state](JavaArgs given) -> JavaValue {
        if (given.size() != 1) throw JavaException("setStackTrace takes one argument");
        auto array = given[0].As<std::shared_ptr<JavaObjectArray>>();
        if (!array) throw JavaException("setStackTrace needs an array");
        for (const auto& element : array->elements)
            if (element.IsNull()) throw JavaException("setStackTrace: null element");
        // The exception keeps its own copy, as Java clones the array.
        auto copy = std::make_shared<JavaObjectArray>(*array);
        std::lock_guard lock(state->mutex);
        state->trace = std::move(copy);
        return {};
    });
    exception->DefineMethod("getStackTrace", [state](JavaArgs) -> JavaValue {
        std::lock_guard lock(state->mutex);
        return std::make_shared<JavaObjectArray>(*state->trace);
    });
    return exception;
}

}  // namespace
}  // namespace engine::android

DUEL_DESKTOP_HOST_FILE(JavaLangHost) {
    using namespace engine::android;
    seeds.Define("java.lang.Exception",
                 [](DesktopHost& host) { host.DefineConstructor(std::string(kStringConstructor), &MakeException); });
    seeds.Define("java.lang.StackTraceElement",
                 [](DesktopHost& host) { host.DefineConstructor(std::string(kFrameConstructor), &MakeFrame); });
}
