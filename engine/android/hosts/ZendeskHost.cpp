#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/DesktopSupportDeskPage.hpp"
#include "engine/android/NativeClasses.hpp"

namespace {

using engine::android::JavaArgs;
using engine::android::JavaException;
using engine::android::JavaValue;

constexpr std::string_view kDeskFile = "support_desk.jsonl";

// The payload argument: a JSON text or null; anything else is the caller's fault.
std::optional<std::string> PayloadOf(JavaArgs args, std::string_view method) {
    if (args.empty()) throw JavaException(std::string(method) + " takes the ticket fields");
    if (args[0].IsNull()) return std::nullopt;
    if (args[0].GetKind() != JavaValue::Kind::String)
        throw JavaException(std::string(method) + ": the ticket fields are not a text");
    return args[0].As<std::string>();
}

// What was sent, as a line of the desk's file: the fields as an object when they read as one,
// else the text as it came.
nlohmann::json Line(std::string_view method, const std::optional<std::string>& payload) {
    nlohmann::json line{{"method", method}};
    if (!payload) {
        line["payload"] = nullptr;
    } else {
        auto parsed = nlohmann::ordered_json::parse(*payload, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) line["payload"] = nlohmann::json::parse(parsed.dump());
        else line["payload_text"] = *payload;
    }
    return line;
}

}  // namespace

// The support-desk module of a phone with no tickets: the count is always 0, what the app sends
// goes to "support_desk.jsonl", and each screen is a placeholder page over the app.
DUEL_DESKTOP_HOST_FILE(ZendeskHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Zendesk, [](DesktopHost& host) {
        host.DefineMethod("Initialize", [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("Initialize takes no arguments");
            return {};
        });
        host.DefineMethod("CheckTickets", [&host](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("CheckTickets takes no arguments");
            host.PostAutomatic("QTicketsCountUpdated", "0");
            return {};
        });
        for (const char* screen : {"ShowHelpCenter", "ShowUserTickets", "StartNewRequest"}) {
            host.DefineMethod(screen, [screen](JavaArgs args) -> JavaValue {
                if (args.size() != 1) throw JavaException(std::string(screen) + " takes one argument");
                const auto payload = PayloadOf(args, screen);
                DesktopJsonLines::Append(kDeskFile, Line(screen, payload));
                DesktopSupportDeskPage::Open(screen, payload);
                return {};
            });
        }
        host.DefineMethod("SendTicketWithoutUI", [](JavaArgs args) -> JavaValue {
            if (args.size() != 2) throw JavaException("SendTicketWithoutUI takes two arguments");
            const auto payload = PayloadOf(args, "SendTicketWithoutUI");
            if (args[1].GetKind() != JavaValue::Kind::String && !args[1].IsNull())
                throw JavaException("SendTicketWithoutUI: the description is not a text");
            auto line = Line("SendTicketWithoutUI", payload);
            line["description"] = args[1].IsNull() ? std::string() : args[1].As<std::string>();
            DesktopJsonLines::Append(kDeskFile, line);
            return {};
        });
    });
}
