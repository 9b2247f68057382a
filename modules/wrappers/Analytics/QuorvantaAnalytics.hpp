#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "modules/core/Extensions/SystemStringExt.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/wrappers/Analytics/HandledExceptionReason.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace wrappers {

// One analytics event under construction: an event id and a JSON object written straight into
// a reused text buffer. Builders come from a lock-guarded pool: `Create` takes one, parameters
// are added in a chain, `Send` hands the event to the native analytics module and puts the
// builder back. A builder belongs to one thread from `Create` to `Send`; the reference stays
// valid for the whole process.
class QuorvantaAnalytics {
public:
    QuorvantaAnalytics(const QuorvantaAnalytics&) = delete;
    QuorvantaAnalytics& operator=(const QuorvantaAnalytics&) = delete;

    // Any thread.
    static QuorvantaAnalytics& Create(std::string_view eventId);
    static QuorvantaAnalytics& Create(const char* eventId) { return Create(std::string_view(eventId ? eventId : "")); }
    static QuorvantaAnalytics& Create(const std::string& eventId) { return Create(std::string_view(eventId)); }
    // An absent id is refused at `Send` ("event_id is null").
    static QuorvantaAnalytics& Create(const std::optional<std::string>& eventId);
    // The member's declared name is the event id.
    template <class E>
        requires core::NamedEnum<E>
    static QuorvantaAnalytics& Create(E eventId) {
        return Create(std::string_view(NameOf(eventId)));
    }

    // Keys and text values are written as the JSON library writes strings; an empty key drops
    // the pair and sends an "invalid_value" report instead.
    QuorvantaAnalytics& AddParam(std::string_view key, std::string_view value);
    QuorvantaAnalytics& AddParam(std::string_view key, const std::string& value) {
        return AddParam(key, std::string_view(value));
    }
    // A null text is absent: written as an empty text.
    QuorvantaAnalytics& AddParam(std::string_view key, const char* value);
    QuorvantaAnalytics& AddParam(std::string_view key, const std::optional<std::string>& value);
    QuorvantaAnalytics& AddParam(std::string_view key, bool value);
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    QuorvantaAnalytics& AddParam(std::string_view key, T value) {
        if constexpr (std::is_signed_v<T>) return AddSigned(key, static_cast<std::int64_t>(value));
        else return AddUnsigned(key, static_cast<std::uint64_t>(value));
    }
    QuorvantaAnalytics& AddParam(std::string_view key, double value);
    QuorvantaAnalytics& AddParam(std::string_view key, float value);
    // Quoted "MM/dd/yyyy HH:mm:ss".
    QuorvantaAnalytics& AddParam(std::string_view key, const core::DateTime& value);
    // The member's declared name, quoted.
    template <class E>
        requires core::NamedEnum<E>
    QuorvantaAnalytics& AddParam(std::string_view key, E value) {
        return AddParam(key, std::string_view(NameOf(value)));
    }

    // Appends only a present value (an empty text is appended).
    QuorvantaAnalytics& AddParamIfNotNull(std::string_view key, const std::optional<std::string>& value);
    // A non-empty value first loses the characters JSON text can't carry (see
    // RemoveInvalidJsonFieldSymbols).
    QuorvantaAnalytics& AddParamWithValidation(std::string_view key, std::string_view value);
    template <class T>
    QuorvantaAnalytics& AddOptionalParam(std::string_view key, bool isNeedToAdd, const T& value) {
        return isNeedToAdd ? AddParam(key, value) : *this;
    }
    template <class T, class Predicate>
        requires std::predicate<Predicate, const T&>
    QuorvantaAnalytics& AddOptionalParam(std::string_view key, Predicate predicate, const T& value) {
        return predicate(value) ? AddParam(key, value) : *this;
    }
    // The value as the JSON library writes it (invalid UTF-8 replaced); null or an empty text is
    // written as an empty object.
    QuorvantaAnalytics& AddJson(std::string_view key, const nlohmann::json& json);

    // Closes the object, sends it (an empty event id sends an "invalid_value" report instead)
    // and puts the builder back into the pool; do not touch it afterwards. `callerName` only
    // names the caller in that report. A failing native call reaches the caller; the builder is
    // back in the pool all the same.
    void Send(bool withConsentParams, std::string_view callerName);

    // The dictionary form: the entries in their order, keys not validated, always without
    // consent parameters; no entries send an empty object.
    static void SendEvent(const std::optional<std::string>& eventId, const AnalyticsArgs& args,
                          std::string_view callerName);
    // Writes one entry's value as `AddParam` does (used by the dictionary form).
    static void AppendValue(std::string& builder, const AnalyticsValue& value);

    // The JSON text written so far (for tests and the debug log).
    const std::string& Json() const noexcept { return builder_; }
    const std::string& EventId() const noexcept { return eventId_; }

    static void SetCommonParam(std::string_view key, std::string_view value);
    static void RemoveCommonParam(std::string_view key);
    static void LogToFirebase(std::string_view log);
    static void SetFirebaseCustomValue(std::string_view key, std::string_view value);

    // "game_handled_exception" with "module", "source", "reason" (always), then "object",
    // "message" and "version", each only when present.
    static void HandledException(std::string_view module, std::string_view source, std::string_view reason,
                                 const std::optional<std::string>& version, const std::optional<std::string>& obj,
                                 const std::optional<std::string>& message);
    static void HandledException(std::string_view module, std::string_view source, HandledExceptionReason reason,
                                 const std::optional<std::string>& version, const std::optional<std::string>& obj,
                                 const std::optional<std::string>& message);
    // Module "game", no version.
    static void GameHandledException(std::string_view source, std::string_view reason,
                                     const std::optional<std::string>& obj, const std::optional<std::string>& message);
    // Module "wrapper", version "2.11.0".
    static void WrappersException(std::string_view source, HandledExceptionReason reason,
                                  const std::optional<std::string>& obj, const std::optional<std::string>& message);

    // Removes backspace, tab, line feed, carriage return, double quote and backslash; a text made
    // only of those is returned unchanged.
    static std::string RemoveInvalidJsonFieldSymbols(std::string_view parameter);

    // Creates the platform implementation ahead of first use.
    static void OnBeforeSplashScreen();

    // Replaces the platform implementation (tests); null restores the platform's own.
    static void SetImplementation(std::shared_ptr<IAnalytics> implementation);

    // How many builders the pool holds (taken and free), and how many are taken.
    static std::size_t PoolCapacity();
    static std::size_t PoolTaken();

    template <class E>
        requires core::NamedEnum<E>
    static std::string_view NameOf(E value) {
        const auto& values = core::EnumValues<E>::values;
        const auto& names = core::EnumNames<E>::names;
        for (std::size_t i = 0; i < values.size() && i < names.size(); ++i)
            if (values[i] == value) return names[i];
        return {};
    }

private:
    friend class EventsPool;
    QuorvantaAnalytics();

    void Reset(std::optional<std::string_view> eventId);
    QuorvantaAnalytics& AddSigned(std::string_view key, std::int64_t value);
    QuorvantaAnalytics& AddUnsigned(std::string_view key, std::uint64_t value);
    // False (and reported) for an empty key; else the separator and the quoted key are written.
    [[nodiscard]] bool BeginParam(std::string_view key, std::string_view wrapperCaller);

    std::string builder_;
    std::string eventId_;
    bool eventIdAbsent_ = false;
    bool isFirst_ = true;
};

// Texts of the events the sender's own validation reports.
namespace analytics_constants {
inline constexpr std::string_view HandledExceptionEvent = "game_handled_exception";
inline constexpr std::string_view WrapperVersion = "2.11.0";
}  // namespace analytics_constants

}  // namespace wrappers
