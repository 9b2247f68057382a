#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

#include <charconv>
#include <deque>
#include <mutex>
#include <vector>

#include "modules/wrappers/Analytics/AnalyticsAndroid.hpp"

namespace wrappers {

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

    QuorvantaAnalytics& GetFromPool(std::string_view eventId) {
        std::lock_guard lock(lock_);
        if (index_ == pool_.size()) Grow(pool_.size() * 2);
        QuorvantaAnalytics* builder = pool_[index_++];
        builder->Reset(eventId);
        return *builder;
    }

    void ReturnToPool(QuorvantaAnalytics& builder) {
        std::lock_guard lock(lock_);
        if (index_ > 0) pool_[--index_] = &builder;
    }

    std::size_t Capacity() {
        std::lock_guard lock(lock_);
        return pool_.size();
    }

private:
    void Grow(std::size_t capacity) {
        while (pool_.size() < capacity) {
            all_.emplace_back(new QuorvantaAnalytics());
            pool_.push_back(all_.back().get());
        }
    }

    std::mutex lock_;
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

std::shared_ptr<IAnalytics> Implementation() {
    ImplementationSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.implementation) slot.implementation = std::make_shared<AnalyticsAndroid>();
    return slot.implementation;
}

// Events validator: a value is valid when it is not empty.
bool IsParamValueValid(std::string_view value, std::string_view paramName, std::string_view clientCaller,
                       std::string_view wrapperCaller) {
    if (!value.empty()) return true;
    std::string message(paramName);
    message += " is empty, caller: ";
    if (!clientCaller.empty()) {
        message += clientCaller;
        message += '/';
    }
    message += wrapperCaller;
    QuorvantaAnalytics::HandledException("wrapper", "analytic", HandledExceptionReason::invalid_value,
                                         std::string(analytics_constants::WrapperVersion), std::nullopt, message);
    return false;
}

bool IsInvalidJsonSymbol(char c) { return c == '\b' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\\'; }

}  // namespace

QuorvantaAnalytics::QuorvantaAnalytics() { builder_.reserve(1024); }

QuorvantaAnalytics& QuorvantaAnalytics::Create(std::string_view eventId) { return ThePool().GetFromPool(eventId); }

void QuorvantaAnalytics::Reset(std::string_view eventId) {
    builder_.clear();
    eventId_.assign(eventId);
    isFirst_ = true;
    builder_ += '{';
}

bool QuorvantaAnalytics::BeginParam(std::string_view key, std::string_view wrapperCaller) {
    if (!IsParamValueValid(key, "key", {}, wrapperCaller)) return false;
    if (!isFirst_) builder_ += ',';
    isFirst_ = false;
    builder_ += '"';
    builder_ += key;
    builder_ += "\":";
    return true;
}

void QuorvantaAnalytics::AppendEscaped(std::string_view text) {
    builder_ += '"';
    for (char c : text) {
        switch (c) {
            case '\t': builder_ += "\\t"; break;
            case '\n': builder_ += "\\n"; break;
            case '\r': builder_ += "\\r"; break;
            case '"': builder_ += "\\\""; break;
            case '\\': builder_ += "\\\\"; break;
            default: builder_ += c;
        }
    }
    builder_ += '"';
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, std::string_view value) {
    if (BeginParam(key, "AddParam")) AppendEscaped(value);
    return *this;
}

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

QuorvantaAnalytics& QuorvantaAnalytics::AddSigned(std::string_view key, std::int64_t value) {
    if (BeginParam(key, "AddParam")) builder_ += std::to_string(value);
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddUnsigned(std::string_view key, std::uint64_t value) {
    if (BeginParam(key, "AddParam")) builder_ += std::to_string(value);
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, double value) {
    if (BeginParam(key, "AddParam")) {
        // Shortest round-trip text, a point as separator whatever the locale.
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        builder_.append(buffer, end);
    }
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParam(std::string_view key, float value) {
    if (BeginParam(key, "AddParam")) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        builder_.append(buffer, end);
    }
    return *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParamIfNotNull(std::string_view key,
                                                          const std::optional<std::string>& value) {
    return value ? AddParam(key, std::string_view(*value)) : *this;
}

QuorvantaAnalytics& QuorvantaAnalytics::AddParamWithValidation(std::string_view key, std::string_view value) {
    if (value.empty()) return AddParam(key, value);
    return AddParam(key, std::string_view(RemoveInvalidJsonFieldSymbols(value)));
}

QuorvantaAnalytics& QuorvantaAnalytics::AddJson(std::string_view key, std::string_view json) {
    if (BeginParam(key, "AddJson")) builder_ += json.empty() ? std::string_view("{}") : json;
    return *this;
}

void QuorvantaAnalytics::Send(bool withConsentParams, std::string_view callerName) {
    builder_ += '}';
    if (IsParamValueValid(eventId_, "event_id", callerName, "SendEvent"))
        Implementation()->SendEvent(eventId_, builder_, withConsentParams);
    ThePool().ReturnToPool(*this);
}

void QuorvantaAnalytics::SetCommonParam(std::string_view key, std::string_view value) {
    Implementation()->SetCommonParam(key, value);
}
void QuorvantaAnalytics::RemoveCommonParam(std::string_view key) { Implementation()->RemoveCommonParam(key); }
void QuorvantaAnalytics::LogToFirebase(std::string_view log) { Implementation()->LogToFirebase(log); }
void QuorvantaAnalytics::SetFirebaseCustomValue(std::string_view key, std::string_view value) {
    Implementation()->SetFirebaseCustomValue(key, value);
}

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

void QuorvantaAnalytics::OnBeforeSplashScreen() { (void)Implementation(); }

void QuorvantaAnalytics::SetImplementation(std::shared_ptr<IAnalytics> implementation) {
    ImplementationSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.implementation = std::move(implementation);
}

std::size_t QuorvantaAnalytics::PoolCapacity() { return ThePool().Capacity(); }

}  // namespace wrappers
