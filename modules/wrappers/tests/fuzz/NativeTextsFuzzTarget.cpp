// Fuzz entry point: the texts the native plugins hand the platform services (remote
// configuration, A/B group lists, preferred languages) and the asset references of settings
// files. The first byte picks the reader, the rest is its input. None
// raises past its reader or crashes, and what they keep stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/DataUpdater.hpp"
#include "modules/wrappers/Common/LazyLoadReferenceWithType.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

namespace {

// Discards the events, so reports about bad input cost nothing and gather nowhere.
class Quiet final : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view, std::string_view, bool) override {}
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

// Lets the fuzz target play the native side: the protected receive step becomes callable with
// chosen text.
class Manual final : public wrappers::DataUpdater {
public:
    void Deliver(const std::string& data) { OnDataReceived(data); }

protected:
    void OnInitialize() override {}
};

void Configuration(const std::string& text) {
    // Drops the wrappers of the previous input, so a finding depends on the current input alone.
    wrappers::WrapperContext::Reset();
    auto updater = std::make_shared<Manual>();
    auto config = wrappers::ZellConfig::Create(updater);
    config->Initialize();
    updater->Deliver(text);
    if (!config->IsInitialized()) return;  // no version match and no time-out without a frame loop
    int number = 0;
    bool flag = false;
    std::string value;
    double real = 0;
    // Each key is read as four types, so a value of one kind is also asked for as another. The
    // results are ignored; what counts is that no read raises.
    for (const char* key : {"config_app_version", "n", "", "a"}) {
        (void)config->TryGetValue(key, number);
        (void)config->TryGetValue(key, flag);
        (void)config->TryGetValue(key, value);
        (void)config->TryGetValue(key, real);
    }
}

// Delivers two lists in turn to one controller, to exercise the update as well as the first load.
void Groups(const std::string& first, const std::string& second) {
    wrappers::WrapperContext::Reset();
    auto updater = std::make_shared<Manual>();
    auto controller = wrappers::ZellAbController::Create(updater);
    controller->Initialize();
    updater->Deliver(first);
    if (!controller->IsInitialized()) fuzz::Broken();  // the first list always initializes
    // The count after the first list is the floor: with three tests known, a second list may leave
    // three or more, but two is a failure.
    const auto before = controller->TestsAndGroups().size();
    updater->Deliver(second);
    if (controller->TestsAndGroups().size() < before) fuzz::Broken();  // tests are never forgotten
    (void)controller->ActualGroups();
}

void Languages(std::string_view text) {
    std::vector<wrappers::Language> languages;
    std::string error;
    // A failed parse must leave the output empty, not half filled with the languages read before
    // the error.
    if (!wrappers::ZellUtilsAndroid::ParsePreferredLanguages(text, languages, error) && !languages.empty())
        fuzz::Broken();
    // Formats what was kept, to show that accepted languages can be turned into text.
    for (const auto& language : languages) (void)language.ToString();
}

void Reference(std::string_view text) {
    // Parsing without exceptions yields a discarded value for malformed text, so just well-formed
    // JSON reaches the conversion.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return;
    // JSON exceptions are an accepted way to refuse a wrong shape; an exception of another kind
    // escapes and counts as a crash.
    try {
        auto reference = json.get<wrappers::LazyLoadReferenceWithType>();
        (void)reference.GetObjectType();
        (void)reference.asset();
        (void)reference.isBroken();
    } catch (const nlohmann::json::exception&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once per process, so the quiet analytics is set before the first
    // input and kept for the rest.
    static const bool quiet = [] {
        wrappers::QuorvantaAnalytics::SetImplementation(std::make_shared<Quiet>());
        return true;
    }();
    (void)quiet;
    // Without a first byte there is no reader to pick, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(std::span<const std::uint8_t>(data + 1, size - 1));
    // The remainder maps every byte value to a reader: 6 gives 2, the languages, and 7 gives 3,
    // the references.
    switch (data[0] % 4) {
        case 0: Configuration(std::string(text)); break;
        case 1: {
            const auto split = text.find('\n');
            // "ab\ncd" becomes "ab" and "cd"; later line breaks stay in the second part. Without a
            // break the second list is empty. That case needs its own branch, because npos + 1
            // wraps to 0 and would deliver the whole text twice.
            Groups(std::string(text.substr(0, split)),
                   split == std::string_view::npos ? std::string() : std::string(text.substr(split + 1)));
            break;
        }
        case 2: Languages(text); break;
        default: Reference(text); break;
    }
    return 0;
}
