/*
 * Builds analytics events as JSON text and passes them to the current IAnalytics implementation.
 * The builder path takes a pooled object through Create, appends pairs straight to its text, then
 * closes, validates and sends it in Send, which also returns the object to the pool. The
 * dictionary path builds its text in a local string and uses no pooled builder. Both share the
 * key, value and number writers, so the two forms agree on how a value looks. The pool and the
 * implementation slot are process-wide, each behind its own mutex, and neither lock is held while
 * an event is sent.
 */
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

#include <charconv>
#include <deque>
#include <mutex>
#include <variant>
#include <vector>

#include "modules/wrappers/Analytics/AnalyticsAndroid.hpp"
#include "modules/wrappers/Analytics/JsonEscape.hpp"

namespace wrappers {

// A value outside the enum yields an empty view, which HandledException then sends as an empty
// "reason".
std::string_view ToString(HandledExceptionReason reason) noexcept {
    switch (reason) {
        case HandledExceptionReason::no_data: return "no_data";
        case HandledExceptionReason::invalid_value: return "invalid_value";
        case HandledExceptionReason::parse_error: return "parse_error";
        case HandledExceptionReason::no_file: return "no_file";
        case HandledExceptionReason::read_exception: return "read_exception";
        case HandledExceptionReason::write_exception: return "write_exception";
        case HandledExceptionReason::download_error: return "download_error";
    }
    return {};
}

// The pool of builders. `pool_` holds the free builders at `index_` and above; every builder
// ever made is owned by `all_`, so a builder that is never sent is only lost to reuse.
class EventsPool {
public:
    EventsPool() { Grow(4); }

    // Entries below `index_` are stale until a return overwrites them. With all 4 builders out,
    // `index_` is 4, Grow(8) appends four new ones at 4 to 7, and the caller gets entry 4. Growth
    // happens just when nothing is free, so appended builders land exactly in the free part.
    QuorvantaAnalytics& GetFromPool(std::optional<std::string_view> eventId) {
        std::lock_guard lock(lock_);
        if (index_ == pool_.size()) Grow(pool_.size() * 2);
        QuorvantaAnalytics* builder = pool_[index_++];
        builder->Reset(eventId);
        return *builder;
    }

    // Builders may come back in a different order than they were taken, because the returned one
    // is written over whatever entry sits just below the free part. The check keeps `index_` from
    // wrapping below zero.
    void ReturnToPool(QuorvantaAnalytics& builder) {
        std::lock_guard lock(lock_);
        if (index_ > 0) pool_[--index_] = &builder;
    }

    std::size_t Capacity() {
        std::lock_guard lock(lock_);
        return pool_.size();
    }

    std::size_t Taken() {
        std::lock_guard lock(lock_);
        return index_;
    }

private:
    // Expects `lock_` to be held, except in the constructor. Plain `new` is used because the
    // builder's constructor is private and open to this friend class, but not to std::make_unique.
    void Grow(std::size_t capacity) {
        while (pool_.size() < capacity) {
            all_.emplace_back(new QuorvantaAnalytics());
            pool_.push_back(all_.back().get());
        }
    }

    std::mutex lock_;
    // Owns the builders through pointers, so growing either container leaves the references handed
    // out by Create valid.
    std::deque<std::unique_ptr<QuorvantaAnalytics>> all_;
    std::vector<QuorvantaAnalytics*> pool_;
    std::size_t index_ = 0;
};

namespace {

EventsPool& ThePool() {
    static EventsPool pool;
    return pool;
}

struct ImplementationSlot {
    std::mutex mutex;
    std::shared_ptr<IAnalytics> implementation;
};

ImplementationSlot& TheSlot() {
    static ImplementationSlot slot;
    return slot;
}

// Returns a shared copy, so a call in progress keeps its implementation alive even if
// SetImplementation replaces it meanwhile. The lock covers the lazy creation, so concurrent first
// callers get the same object.
std::shared_ptr<IAnalytics> Implementation() {
    ImplementationSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.implementation) slot.implementation = std::make_shared<AnalyticsAndroid>();
    return slot.implementation;
}

// Events validator: a value is valid when it is neither absent nor empty.
bool IsParamValueValid(std::string_view value, bool absent, std::string_view paramName, std::string_view clientCaller,
                       std::string_view wrapperCaller) {
    if (!absent && !value.empty()) return true;
    // Gives texts such as "key is empty, caller: AddParam" or, with a client caller Shop,
    // "event_id is null, caller: Shop/SendEvent".
    std::string message(paramName);
    message += absent ? " is null, caller: " : " is empty, caller: ";
    if (!clientCaller.empty()) {
        message += clientCaller;
        message += '/';
    }
    message += wrapperCaller;
    // The report is itself an event that passes through this check again. It can't recurse
    // further, because its event id and keys are non-empty constants.
    QuorvantaAnalytics::HandledException("wrapper", "analytic", HandledExceptionReason::invalid_value,
                                         std::string(analytics_constants::WrapperVersion), std::nullopt, message);
    return false;
}

// Other control characters, form feed for one, are not matched here; they stay in the text and are
// escaped when it is written.
bool IsInvalidJsonSymbol(char c) { return c == '\b' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\\'; }

template <class T>
void AppendNumber(std::string& out, T value) {
    // Shortest round-trip text, a point as separator whatever the locale.
    char buffer[64];
    // The result's error code is not looked at, because 64 characters are ample: a 64-bit integer
    // takes at most 20 and the shortest form of a double at most 24.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Writes the last two decimal digits of a non-negative value: 7 gives "07" and 2024 would give
// "24", so a year has to be passed in halves.
void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The comma goes before each pair but the first, so the text needs no trimming at the end. The
// caller must write exactly one value next.
void AppendKey(std::string& out, bool& isFirst, std::string_view key) {
    if (!isFirst) out += ',';
    isFirst = false;
    AppendJsonString(out, key);
    out += ':';
}

}  // namespace

// Entries a = 1 and b absent give {"a":1,"b":""} with the default BeginEvent and CompleteBuilder.
// Keys go straight to AppendKey, so an empty one is written as it is.
void IAnalytics::SendEvent(std::string_view eventId, const AnalyticsArgs& args) {
    std::string json;
    BeginEvent(json, eventId);
    bool isFirst = true;
    for (const auto& [key, value] : args) {
        AppendKey(json, isFirst, key);
        QuorvantaAnalytics::AppendValue(json, value);
    }
    CompleteBuilder(json);
    SendEvent(eventId, json, false);
}

// Clearing the text in Reset keeps this room, so a reused builder seldom has to allocate.
QuorvantaAnalytics::QuorvantaAnalytics() { builder_.reserve(1024); }

QuorvantaAnalytics& QuorvantaAnalytics::Create(std::string_view eventId) {
    return ThePool().GetFromPool(std::optional<std::string_view>(eventId));
}

QuorvantaAnalytics& QuorvantaAnalytics::Create(const std::optional<std::string>& eventId) {
    return ThePool().GetFromPool(eventId ? std::optional<std::string_view>(*eventId) : std::nullopt);
}

// The id is copied, so the caller's string need not outlive Create. Absence is kept apart from
// emptiness, since Send reports "is null" for one and "is empty" for the other.
void QuorvantaAnalytics::Reset(std::optional<std::string_view> eventId) {
    builder_.clear();
    eventIdAbsent_ = !eventId;
    eventId_.assign(eventId ? *eventId : std::string_view());
    isFirst_ = true;
    builder_ += '{';
}

// The key is checked before anything is written, so a refused pair leaves no stray comma or key
// behind. On false the caller must not write a value.
bool QuorvantaAnalytics::BeginParam(std::string_view key, std::string_view wrapperCaller) {
    if (!IsParamValueValid(key, false, "key", {}, wrapperCaller)) return false;
    AppendKey(builder_, isFirst_, key);
    return true;
}

void QuorvantaAnalytics::AppendValue(std::string& builder, const AnalyticsValue& value) {
    std::visit(
        [&builder](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // An absent value still needs something after the colon, so it becomes an empty text.
            // The boolean has its own branch because std::to_chars does not accept bool.
            if constexpr (std::is_same_v<T, std::monostate>) builder += "\"\"";
            else if constexpr (std::is_same_v<T, bool>) builder += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) AppendJsonString(builder, v);
            else AppendNumber(builder, v);
        },
        value);
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, std::string_view value) {
    if (BeginParam(key, "AddParam")) AppendJsonString(builder_, value);
    return *this;
}

// Without this overload a string literal would pick the bool one, as pointer to bool is a built-in
// conversion and beats the one to string_view. Null is tested first because a string_view can't be
// made from a null pointer.
QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, const char* value) {
    return AddParam(key, value ? std::string_view(value) : std::string_view());
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, const std::optional<std::string>& value) {
    return AddParam(key, value ? std::string_view(*value) : std::string_view());
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, bool value) {
    if (BeginParam(key, "AddParam")) builder_ += value ? "true" : "false";
    return *this;
}

// Smaller signed types arrive here already widened, so a signed char is written as a number and
// not as a character.
QuorvantaAnalytics& QuorvantaAnalytics::AddSigned(std::string_view key, std::int64_t value) {
    if (BeginParam(key, "AddParam")) AppendNumber(builder_, value);
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddUnsigned(std::string_view key, std::uint64_t value) {
    if (BeginParam(key, "AddParam")) AppendNumber(builder_, value);
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, double value) {
    if (BeginParam(key, "AddParam")) AppendNumber(builder_, value);
    return *this;
}

// Kept apart from double so that the shortest text is found for a float: 0.1f is written as 0.1,
// while widened to double it would become 0.10000000149011612.
QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, float value) {
    if (BeginParam(key, "AddParam")) AppendNumber(builder_, value);
    return *this;
}

// 7 March 2024, 9:05:03 becomes "03/07/2024 09:05:03". The text holds just digits and fixed
// separators, so it needs no escaping.
QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, const core::DateTime& value) {
    if (!BeginParam(key, "AddParam")) return *this;
    builder_ += '"';
    AppendTwoDigits(builder_, value.Month());
    builder_ += '/';
    AppendTwoDigits(builder_, value.Day());
    builder_ += '/';
    AppendTwoDigits(builder_, value.Year() / 100);
    AppendTwoDigits(builder_, value.Year() % 100);
    builder_ += ' ';
    AppendTwoDigits(builder_, value.Hour());
    builder_ += ':';
    AppendTwoDigits(builder_, value.Minute());
    builder_ += ':';
    AppendTwoDigits(builder_, value.Second());
    builder_ += '"';
    return *this;
}

// With an absent value the key isn't looked at either, so an empty key goes unreported in that
// case.
QuorvantaAnalytics& QuorvantaAnalytics::AddParamIfNotNull(std::string_view key,
                                                          const std::optional<std::string>& value) {
    return value ? AddParam(key, std::string_view(*value)) : *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParamWithValidation(std::string_view key, std::string_view value) {
    if (value.empty()) return AddParam(key, value);
    // The temporary string lives until the end of this statement, by which time AddParam has
    // copied its characters.
    return AddParam(key, std::string_view(RemoveInvalidJsonFieldSymbols(value)));
}

QuorvantaAnalytics& QuorvantaAnalytics::AddJson(std::string_view key, const nlohmann::json& json) {
    if (!BeginParam(key, "AddJson")) return *this;
    // The type test must come before get_ref, which throws when the value is not a string.
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) builder_ += "{}";
    else builder_ += json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The replacing handler matters because the key is already in the text: the strict one would
    // throw on invalid UTF-8 and leave a key without a value.
    return *this;
}

void QuorvantaAnalytics::Send(bool withConsentParams, std::string_view callerName) {
    // The builder goes back even when the native call fails; the error still reaches the caller.
    struct Return {
        QuorvantaAnalytics& builder;
        ~Return() { ThePool().ReturnToPool(builder); }
    } giveBack{*this};
    // Declared after `giveBack`, so it is destroyed first and the builder goes back last, once
    // nothing here reads its text or id any more.
    const std::shared_ptr<IAnalytics> implementation = Implementation();
    implementation->CompleteBuilder(builder_);
    // A refused id is reported through a second builder while this one is still taken, so the
    // report can't overwrite this event.
    if (IsParamValueValid(eventId_, eventIdAbsent_, "event_id", callerName, "SendEvent"))
        implementation->SendEvent(eventId_, builder_, withConsentParams);
}

void QuorvantaAnalytics::SendEvent(const std::optional<std::string>& eventId, const AnalyticsArgs& args,
                                   std::string_view callerName) {
    if (!IsParamValueValid(eventId ? std::string_view(*eventId) : std::string_view(), !eventId, "event_id", callerName,
                           "SendEvent"))
        return;
    // Dereferencing is fine here, because an absent id has already returned above.
    Implementation()->SendEvent(*eventId, args);
}

void QuorvantaAnalytics::SetCommonParam(std::string_view key, std::string_view value) {
    Implementation()->SetCommonParam(key, value);
}
void QuorvantaAnalytics::RemoveCommonParam(std::string_view key) { Implementation()->RemoveCommonParam(key); }
void QuorvantaAnalytics::LogToFirebase(std::string_view log) { Implementation()->LogToFirebase(log); }
void QuorvantaAnalytics::SetFirebaseCustomValue(std::string_view key, std::string_view value) {
    Implementation()->SetFirebaseCustomValue(key, value);
}

// Uses a builder of its own, so it can be called while another event is under construction on the
// same thread.
void QuorvantaAnalytics::HandledException(std::string_view module, std::string_view source, std::string_view reason,
                                          const std::optional<std::string>& version,
                                          const std::optional<std::string>& obj,
                                          const std::optional<std::string>& message) {
    QuorvantaAnalytics& event = Create(analytics_constants::HandledExceptionEvent);
    event.AddParam("module", module).AddParam("source", source).AddParam("reason", reason);
    if (obj) event.AddParam("object", std::string_view(*obj));
    if (message) event.AddParam("message", std::string_view(*message));
    if (version) event.AddParam("version", std::string_view(*version));
    event.Send(false, "HandledException");
}

void QuorvantaAnalytics::HandledException(std::string_view module, std::string_view source,
                                          HandledExceptionReason reason, const std::optional<std::string>& version,
                                          const std::optional<std::string>& obj,
                                          const std::optional<std::string>& message) {
    HandledException(module, source, ToString(reason), version, obj, message);
}

void QuorvantaAnalytics::GameHandledException(std::string_view source, std::string_view reason,
                                              const std::optional<std::string>& obj,
                                              const std::optional<std::string>& message) {
    HandledException("game", source, reason, std::nullopt, obj, message);
}

void QuorvantaAnalytics::WrappersException(std::string_view source, HandledExceptionReason reason,
                                           const std::optional<std::string>& obj,
                                           const std::optional<std::string>& message) {
    HandledException("wrapper", source, reason, std::string(analytics_constants::WrapperVersion), obj, message);
}

std::string QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(std::string_view parameter) {
    std::string cleaned;
    cleaned.reserve(parameter.size());
    for (char c : parameter)
        if (!IsInvalidJsonSymbol(c)) cleaned += c;
    // A text made only of such characters would vanish; it is kept as it came.
    if (cleaned.empty()) return std::string(parameter);
    return cleaned;
}

// Does nothing more when an implementation is already set, whether created earlier or given by
// SetImplementation.
void QuorvantaAnalytics::OnBeforeSplashScreen() { (void)Implementation(); }

void QuorvantaAnalytics::SetImplementation(std::shared_ptr<IAnalytics> implementation) {
    ImplementationSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    // Null empties the slot, and the next call that needs an implementation creates the platform
    // one. Calls already under way finish on the old object.
    slot.implementation = std::move(implementation);
}

// Both counts are snapshots, each taken under the lock on its own, so other threads may change the
// pool between two calls.
std::size_t QuorvantaAnalytics::PoolCapacity() { return ThePool().Capacity(); }
std::size_t QuorvantaAnalytics::PoolTaken() { return ThePool().Taken(); }

}  // namespace wrappers
