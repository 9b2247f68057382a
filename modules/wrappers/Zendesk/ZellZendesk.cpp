/*
 * Runs the support desk in two layers: one keeps the custom ticket fields and guards calls, the
 * other turns them into static calls on the Android module. Calls go down with the fields as one
 * JSON text. Counts come back as messages, hop to the main thread, pass through the polling
 * controller and end in an event. A regained focus after a desk screen takes a similar way up and
 * triggers a fresh poll. Screen and send calls throw until initialization has built the polling
 * controller.
 */
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {

// The protected Token keeps outside code from constructing the object directly, so it starts out
// owned by a shared_ptr, which weak_from_this in OnInitialize relies on.
std::shared_ptr<ZellZendesk> ZellZendesk::Create(std::shared_ptr<IZellZendeskImplementation> implementation,
                                                 std::shared_ptr<WrapperSaveHelper> saveHelper) {
    auto zendesk = std::make_shared<ZellZendesk>(Token{}, std::move(implementation), std::move(saveHelper));
    WrapperContext::Bind<IZellZendesk>(zendesk);
    return zendesk;
}

ZellZendesk::ZellZendesk(Token, std::shared_ptr<IZellZendeskImplementation> implementation,
                         std::shared_ptr<WrapperSaveHelper> saveHelper)
    : _implementation(std::move(implementation)), saveHelper_(std::move(saveHelper)) {}

// Ends the waits for other controllers that OnInitialize started. Their handlers hold only weak
// references, so one that still runs finds no object and does nothing.
ZellZendesk::~ZellZendesk() {
    for (const auto& wait : waits_) wait->Stop();
}

void ZellZendesk::OnInitialize() {
    if (!_implementation) _implementation = std::make_shared<ZellZendeskAndroid>();
    // Handlers capture this weak pointer, not a shared one: the object owns the polling controller
    // and the native side that store them, and a strong capture would form a cycle that never
    // frees it.
    const std::weak_ptr<ZellZendesk> weak = weak_from_this();
    // Must exist before the native side is initialized, because the count and close handlers below
    // use it without a null check.
    _zendeskRequestMessagesController = std::make_unique<ZendeskRequestMessagesController>(
        _implementation,
        [weak](std::int32_t count) {
            if (auto self = weak.lock()) self->UpdateMessagesCount.Raise(count);
        },
        saveHelper_);
    _implementation->Initialize(
        [weak](std::int32_t count) {
            if (auto self = weak.lock()) self->_zendeskRequestMessagesController->RequestCallback(count);
        },
        [weak] {
            if (auto self = weak.lock()) self->OnZendeskClosed();
        });
    SetInitialized();

    waits_.push_back(WrapperContext::AddCallback<IZellAbController>([weak](std::shared_ptr<IZellAbController> ab) {
        auto self = weak.lock();
        if (!self) return;
        {
            // The lock covers only this block. SetAbGroups takes the same non-recursive mutex
            // through SetCustomParameter, so calling it in here would deadlock.
            std::lock_guard lock(self->mutex_);
            self->_abController = ab;
            self->abConnection_ = ab->ActualGroupsUpdated.Connect([weak](const std::vector<std::string>& groups) {
                if (auto owner = weak.lock()) owner->SetAbGroups(groups);
            });
        }
        // The current groups are read after subscribing, so a change that follows the read still
        // arrives through the handler.
        self->SetAbGroups(ab->ActualGroups());
    }));
    waits_.push_back(WrapperContext::AddCallback<IConfigController>([weak](std::shared_ptr<IConfigController> config) {
        if (auto self = weak.lock()) self->_zendeskRequestMessagesController->SetConfigController(std::move(config));
    }));
    waits_.push_back(WrapperContext::AddCallback<IZellUtils>([weak](std::shared_ptr<IZellUtils> utils) {
        if (auto self = weak.lock()) {
            std::lock_guard lock(self->mutex_);
            self->_zellUtils = std::move(utils);
        }
    }));

    // Without an app controller these two fields are simply not added, and the payload goes out
    // without them.
    if (const auto app = WrapperContext::GetInstance<IZellAppController>()) {
        SetCustomParameter(InstallDate(), app->InstallDate().ToRoundTripString());
        SetCustomParameter(QuidKey(), app->Quid());
    }
}

// Guards the calls that need the polling controller, which is null until OnInitialize has run.
void ZellZendesk::EnsureInitialized() const {
    if (!IsInitialized()) throw core::QNotInitializedException("ZellZendesk");
}

std::int32_t ZellZendesk::MessagesCount() const {
    // Unlike the screen calls this doesn't throw early: before initialization the count reads as
    // 0.
    return IsInitialized() ? _zendeskRequestMessagesController->MessagesCount() : 0;
}

// An empty list still stores the field with an empty text, which also replaces groups set earlier.
void ZellZendesk::SetAbGroups(const std::vector<std::string>& groups) {
    std::string joined;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) joined += ',';
        joined += groups[i];
    }
    SetCustomParameter(AbGroupsKey_(), joined);
}

void ZellZendesk::SetCustomParameter(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // A linear search over a vector, not a map, keeps the fields in the order they were first set,
    // and that order carries over to the JSON.
    for (auto& [name, stored] : _customKeys)
        if (name == key) {
            stored = value;
            return;
        }
    _customKeys.emplace_back(key, value);
}

std::vector<std::pair<std::string, std::string>> ZellZendesk::CustomParameters() const {
    std::lock_guard lock(mutex_);
    return _customKeys;
}

std::optional<std::string> ZellZendesk::GetPayload() {
    std::shared_ptr<IZellUtils> utils;
    {
        // Only the pointer is copied under the lock. The disk query then runs unlocked, and
        // SetCustomParameter can take the mutex itself.
        std::lock_guard lock(mutex_);
        utils = _zellUtils;
    }
    // Before the device utilities are there the field is left out, not guessed.
    if (utils) SetCustomParameter(FreeStorageBytes(), std::to_string(utils->GetAvailableDiskMemoryBytes()));
    std::lock_guard lock(mutex_);
    if (_customKeys.empty()) return std::nullopt;
    // The ordered variant keeps insertion order; the plain nlohmann type would sort the keys.
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _customKeys)
        payload[key] = QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(value);
    // Compact output with non-ASCII text left as it is. The replace handler turns invalid UTF-8
    // into the replacement character, where the default handler would throw and lose the whole
    // call.
    return payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ZellZendesk::ShowUserTickets(std::int32_t themeId) {
    EnsureInitialized();
    // Recorded before the screen opens: this restarts the days window for polling and lifts the
    // block set by known unread messages. The other two screen calls do the same.
    _zendeskRequestMessagesController->SetLastZendeskOpened(core::DateTime::FromUtc(core::QTime::UtcNow()));
    _implementation->ShowUserTickets(GetPayload(), themeId);
}

void ZellZendesk::ShowHelpCenter(std::int32_t themeId) {
    EnsureInitialized();
    _zendeskRequestMessagesController->SetLastZendeskOpened(core::DateTime::FromUtc(core::QTime::UtcNow()));
    _implementation->ShowHelpCenter(GetPayload(), themeId);
}

void ZellZendesk::StartNewRequest(std::int32_t themeId) {
    EnsureInitialized();
    _zendeskRequestMessagesController->SetLastZendeskOpened(core::DateTime::FromUtc(core::QTime::UtcNow()));
    _implementation->StartNewRequest(GetPayload(), themeId);
}

// No screen opens here, so the last opening isn't touched and a block on polling stays in place.
void ZellZendesk::SendTicketWithoutUI(std::int32_t themeId, const std::optional<std::string>& description) {
    EnsureInitialized();
    _implementation->SendTicketWithoutUI(GetPayload(), themeId, description.value_or(std::string()));
}

void ZellZendesk::RequestUnreadMessagesCount() {
    EnsureInitialized();
    _zendeskRequestMessagesController->RequestUnreadMessagesCount();
}

void ZellZendesk::OnZendeskClosed() {
    // The reset must come first, or a request made less than an interval ago would hold back the
    // poll on the next line. That poll can still be skipped while another is pending or polling is
    // blocked.
    _zendeskRequestMessagesController->ResetLastRequest();
    _zendeskRequestMessagesController->RequestUnreadMessagesCount();
    ZendeskClosed.Raise();
}

// ---- native side ----

namespace {

engine::android::JavaValue PayloadArg(const std::optional<std::string>& payload) {
    return payload ? engine::android::JavaValue(*payload) : engine::android::JavaValue();
}

}  // namespace

ZellZendeskAndroid::~ZellZendeskAndroid() {
    // The listener is null when Initialize was never called.
    if (listener_) ZellDispatcher::UnregisterListener(listener_);
}

void ZellZendeskAndroid::Initialize(UnreadMessagesDelegate onMessagesCountChanged,
                                    std::function<void()> onZendeskClosed) {
    // Both handlers are stored before the listener and the focus connection exist, so an early
    // message or focus change finds them in place.
    _onCountChanged = std::move(onMessagesCountChanged);
    _onZendeskClosed = std::move(onZendeskClosed);
    const std::weak_ptr<ZellZendeskAndroid> weak = weak_from_this();
    listener_ = MakeZellMessageListener([weak](const std::string& name, const std::string& data) {
        if (auto self = weak.lock()) self->OnMessage(name, data);
    });
    ZellDispatcher::RegisterListener(listener_);
    focusConnection_ = engine::Application::FocusChanged().Connect([weak](bool hasFocus) {
        if (auto self = weak.lock()) self->OnFocusChanged(hasFocus);
    });
    // Comes last so that messages the module sends in answer already have a registered listener.
    AndroidInvoker::CallStatic(AndroidModule::Zendesk, "Initialize", ZellZendesk::Tag);
}

void ZellZendeskAndroid::OnMessage(const std::string& name, const std::string& data) {
    if (name != CountMessage) return;
    const std::int32_t count = ParseCount(data);
    // A second weak reference is taken because the object may be destroyed while the count waits
    // in the main thread's queue.
    const std::weak_ptr<ZellZendeskAndroid> weak = weak_from_this();
    // The count touches the polling state and the badges: both live on the main thread.
    core::EngineMainThreadDispatcher::EnqueueStatic([weak, count] {
        if (auto self = weak.lock())
            if (self->_onCountChanged) self->_onCountChanged(count);
    });
}

void ZellZendeskAndroid::OnFocusChanged(bool hasFocus) {
    // Losing focus returns before the exchange and leaves the flag set. Regaining it reads and
    // clears the flag in one step, so one opening followed by several focus gains reports a single
    // close.
    if (!hasFocus || !_isZendeskOpened.exchange(false)) return;
    if (_onZendeskClosed) _onZendeskClosed();
}

// Examples: " +12 " gives 12, while "12x", "3000000000" and an empty text give -1.
std::int32_t ZellZendeskAndroid::ParseCount(std::string_view text) {
    // The cast is needed because std::isspace has undefined behaviour for negative char values.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A second sign ("+-1", "++1") is no number.
        if (text.empty() || text.front() == '-' || text.front() == '+') return -1;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end pointer rejects trailing characters, which from_chars would otherwise leave
    // unread without an error.
    if (error != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

void ZellZendeskAndroid::OpenScreen(std::string_view method, const std::optional<std::string>& json) {
    // Set before the native call, so a focus change caused by the opening screen already finds the
    // flag.
    _isZendeskOpened = true;
    AndroidInvoker::CallStatic(AndroidModule::Zendesk, method, ZellZendesk::Tag, PayloadArg(json));
}

// The theme id is ignored on Android, here and in the other calls that take one.
void ZellZendeskAndroid::ShowUserTickets(const std::optional<std::string>& json, std::int32_t) {
    OpenScreen("ShowUserTickets", json);
}
void ZellZendeskAndroid::ShowHelpCenter(const std::optional<std::string>& json, std::int32_t) {
    OpenScreen("ShowHelpCenter", json);
}
void ZellZendeskAndroid::StartNewRequest(const std::optional<std::string>& json, std::int32_t) {
    OpenScreen("StartNewRequest", json);
}
void ZellZendeskAndroid::RequestUnreadMessagesCount() {
    AndroidInvoker::CallStatic(AndroidModule::Zendesk, "CheckTickets", ZellZendesk::Tag);
}
// Bypasses OpenScreen, so the next focus gain isn't taken for a closed desk screen.
void ZellZendeskAndroid::SendTicketWithoutUI(const std::optional<std::string>& json, std::int32_t,
                                             const std::string& description) {
    AndroidInvoker::CallStatic(AndroidModule::Zendesk, "SendTicketWithoutUI", ZellZendesk::Tag, PayloadArg(json),
                               description);
}

}  // namespace wrappers
