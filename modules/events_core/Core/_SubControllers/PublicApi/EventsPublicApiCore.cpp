/*
 * Carries the calls of the game to the event types and their answers back. Calls that concern one
 * event find its type through Sub, while general ones walk EnabledSubs in host order and either
 * tell each type that has the matching feature, collect the answers, or stop at the first type
 * that accepts. The level object also works the other way: after Initialize it passes level start
 * requests of the types to the game's adapter. Enabled state is read from the host anew at each
 * call, so nothing here has to be refreshed when it changes.
 */
#include "modules/events_core/Core/_SubControllers/PublicApi/EventsPublicApiCore.hpp"

#include "base/Utf.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetByName.hpp"
#include "modules/qvr/HashValue.hpp"

namespace events_core {

// Without a host the list is empty. Entries may be null and disabled, so callers that need more go
// through EnabledSubs.
std::vector<std::shared_ptr<IEventTypeController>> EventsPublicApiDispatch::AllSubs() const {
    return host_ ? host_->Subs() : std::vector<std::shared_ptr<IEventTypeController>>{};
}

// The framework's own switch is tested first, so the types are not even asked while it is off.
// Null entries are dropped here, which is why the walks below use sub without a check.
std::vector<std::shared_ptr<IEventTypeController>> EventsPublicApiDispatch::EnabledSubs() const {
    std::vector<std::shared_ptr<IEventTypeController>> enabled;
    if (!IsEnabled()) return enabled;
    // The loop runs over a list returned by value, so moving a pointer out of it takes nothing
    // from the host.
    for (auto& sub : AllSubs())
        if (sub && sub->IsEnabled()) enabled.push_back(std::move(sub));
    return enabled;
}

// Returns the first enabled type with that id. The shared pointer keeps the controller alive while
// the caller uses it, even if the host lets go of it meanwhile.
std::shared_ptr<IEventTypeController> EventsPublicApiDispatch::Sub(std::uint32_t eventType) const {
    for (auto& sub : EnabledSubs())
        if (sub->EventTypeId() == eventType) return sub;
    return nullptr;
}

// ---- levels -------------------------------------------------------------------------------------

void CoreEventsPublicApiLevels::Initialize(std::shared_ptr<IEventsAdapterLevels> adapter) {
    adapter_ = std::move(adapter);
    // Drops the connections of an earlier call; kept, they would forward each request once more
    // for every repeated Initialize.
    connections_.clear();
    // Walks all types and not just the enabled ones, because a type may be enabled later and
    // nothing connects it then. Types the host adds after this call are not connected until
    // Initialize runs again.
    for (const auto& sub : AllSubs()) {
        const auto levels = sub ? sub->ProviderLevels() : nullptr;
        if (!levels) continue;
        // The adapter is read when the request arrives, not captured, so the handler uses the
        // current one; with a null adapter the request is dropped.
        connections_.push_back(levels->RequestLevelStart.Connect([this](const EventPlayRequest& request) {
            if (adapter_) adapter_->RequestLevelStart(request);
        }));
    }
}

namespace {
// No data becomes an any without a value, and a string becomes an any holding std::string. A
// receiver has to cast to exactly that type, and an empty string still counts as data.
std::any Additional(const std::optional<std::string>& data) { return data ? std::any(*data) : std::any(); }
}  // namespace

// Tells each enabled type that has the any-levels feature; types without it are skipped. The walk
// uses its own list of shared pointers, so a change to the host's list during a callback does not
// disturb it.
void CoreEventsPublicApiLevels::AnyLevelStarted(const std::optional<std::string>& id, int mode, int difficulty) {
    for (const auto& sub : EnabledSubs())
        if (auto feature = sub->GetFeature<IEventTypeFeatureAnyLevels>())
            feature->AnyLevelStarted(id, mode, difficulty);
}

// The optional text is wrapped afresh for each type, so one receiver can't alter what the next one
// gets.
void CoreEventsPublicApiLevels::AnyLevelCompleted(const std::optional<std::string>& id, int mode, int difficulty,
                                                  const std::optional<std::string>& additionalSubsData) {
    for (const auto& sub : EnabledSubs())
        if (auto feature = sub->GetFeature<IEventTypeFeatureAnyLevels>())
            feature->AnyLevelCompleted(id, mode, difficulty, Additional(additionalSubsData));
}

void CoreEventsPublicApiLevels::AnyLevelLose(const std::optional<std::string>& id, int mode, int difficulty,
                                             const std::optional<std::string>& additionalSubsData) {
    for (const auto& sub : EnabledSubs())
        if (auto feature = sub->GetFeature<IEventTypeFeatureAnyLevels>())
            feature->AnyLevelLose(id, mode, difficulty, Additional(additionalSubsData));
}

// Goes only to the type named in the request. If that type is unknown, disabled or has no levels
// provider, the call is dropped without a sign to the caller, as in the event level calls that
// follow.
void CoreEventsPublicApiLevels::EventLevelStarted(const EventPlayRequest& request) {
    if (auto sub = Sub(request.EventType))
        if (auto levels = sub->ProviderLevels()) levels->EventLevelStarted(request);
}

// additionalSubData is passed on as the caller made it, unlike the any-level calls, where optional
// text is wrapped first.
void CoreEventsPublicApiLevels::EventLevelCompleted(const EventPlayRequest& request, std::uint32_t timeSec,
                                                    const std::optional<std::map<std::string, std::string>>& boosters,
                                                    const std::any& additionalSubData) {
    if (auto sub = Sub(request.EventType))
        if (auto levels = sub->ProviderLevels())
            levels->EventLevelCompleted(request, timeSec, boosters, additionalSubData);
}

void CoreEventsPublicApiLevels::EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec,
                                               const std::any& additionalSubData) {
    if (auto sub = Sub(request.EventType))
        if (auto levels = sub->ProviderLevels()) levels->EventLevelLose(request, timeSec, additionalSubData);
}

void CoreEventsPublicApiLevels::EventsLevelProgressChanged(const EventPlayRequest& request, float progress) {
    if (auto sub = Sub(request.EventType))
        if (auto levels = sub->ProviderLevels()) levels->EventLevelProgressChanged(request, progress);
}

// None covers an unknown or disabled type, a type without levels and whatever the provider itself
// answers with none; the caller can't tell these apart.
std::optional<std::vector<std::uint8_t>> CoreEventsPublicApiLevels::GetBytesFromLevelPack(std::uint32_t eventType,
                                                                                          std::uint32_t eventId,
                                                                                          std::uint32_t fileHash) {
    auto sub = Sub(eventType);
    auto levels = sub ? sub->ProviderLevels() : nullptr;
    return levels ? levels->GetBytesFromLevelPack(eventId, fileHash) : std::nullopt;
}

// Takes type and event from the request and hashes the file name, so it finds the same file as the
// hash overload.
std::optional<std::vector<std::uint8_t>> CoreEventsPublicApiLevels::GetBytesFromLevelPack(
    const EventPlayRequest& playRequest, const std::string& fileName) {
    return GetBytesFromLevelPack(playRequest.EventType, playRequest.EventId, qvr::HashValue::Hash(fileName));
}

std::optional<std::string> CoreEventsPublicApiLevels::GetStringFromLevelPack(const EventPlayRequest& playRequest,
                                                                             const std::string& fileName) {
    // Needs its own test: with the framework off the byte lookup gives none, just as for a missing
    // file, and the result below would be an empty string instead of none.
    if (!IsEnabled()) return std::nullopt;
    const auto bytes = GetBytesFromLevelPack(playRequest, fileName);
    // A missing file and a file of zero length both end up as empty text.
    if (!bytes) return std::string();
    // Damaged text shows replacement characters, never broken sequences.
    return base::Utf32ToUtf8(
        base::Utf8ToUtf32(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
}

// onlyLevelsInProgress is left to the provider to interpret. Nothing happens for an unknown or
// disabled type.
void CoreEventsPublicApiLevels::ClearEventsLevelsProgress(std::uint32_t eventType, bool onlyLevelsInProgress) {
    if (auto sub = Sub(eventType))
        if (auto levels = sub->ProviderLevels()) levels->ClearEventsLevelsProgress(onlyLevelsInProgress);
}

// ---- UI -----------------------------------------------------------------------------------------

bool CoreEventsPublicApiUi::TryShowPopup(std::function<void()> onClose) {
    // Asks the types in order and stops at the first that shows its popup, so an earlier type
    // takes precedence and at most one reports success per call. onClose is passed to each type
    // asked until then.
    for (const auto& sub : EnabledSubs())
        if (auto ui = sub->ProviderUi(); ui && ui->TryShowPopup(onClose)) return true;
    return false;
}

// Same first-come rule as TryShowPopup, but through the provider's separate win screen call.
bool CoreEventsPublicApiUi::TryShowPopupOnWinScreen(std::function<void()> onClose) {
    for (const auto& sub : EnabledSubs())
        if (auto ui = sub->ProviderUi(); ui && ui->TryShowPopupOnWinScreen(onClose)) return true;
    return false;
}

// With the framework off, or with no cards, this is an empty list and not none, in contrast to
// GetNotifications.
std::optional<std::vector<EventWinScreenWidgetPair>> CoreEventsPublicApiUi::GetWinScreenWidgets(int gameMode) {
    std::vector<EventWinScreenWidgetPair> all;
    for (const auto& sub : EnabledSubs()) {
        auto feature = sub->GetFeature<IEventTypeFeatureWinScreenWidgets>();
        if (!feature) continue;
        for (auto& pair : feature->GetWidgets(gameMode)) {
            // The pointer form of any_cast gives null for another type where the reference form
            // would throw, so one unsuitable card does not cost the others.
            auto* named = std::any_cast<EventWinScreenWidgetByName>(&pair.Data);
            if (!named || named->TemplateName.empty()) continue;
            // The id comes from the controller that supplied the card, whatever the card itself
            // held. Name and data are moved, so named must not be read after this.
            all.push_back({sub->EventTypeId(), std::move(named->TemplateName), std::move(named->Data)});
        }
    }
    return all;
}

// None when the type can't be reached, has no UI provider, or has no title for the event.
std::optional<std::string> CoreEventsPublicApiUi::GetEventTitle(const EventPlayRequest& request) {
    auto sub = Sub(request.EventType);
    auto ui = sub ? sub->ProviderUi() : nullptr;
    return ui ? ui->GetEventTitle(request.EventId) : std::nullopt;
}

// Null has the same causes as a missing title, so callers must test it before use.
std::shared_ptr<EventWinScreenData> CoreEventsPublicApiUi::GetWinScreenData(const EventPlayRequest& request) {
    auto sub = Sub(request.EventType);
    auto ui = sub ? sub->ProviderUi() : nullptr;
    return ui ? ui->GetWinScreenData(request.EventId) : nullptr;
}

// True only if the provider was reached and reports that it opened the screen; a missing type or
// provider gives false.
bool CoreEventsPublicApiUi::OpenEventScreen(const EventPlayRequest& request,
                                            const std::optional<std::string>& placement, bool isBackToWinScreen) {
    auto sub = Sub(request.EventType);
    auto ui = sub ? sub->ProviderUi() : nullptr;
    return ui && ui->OpenEventScreen(request.EventId, placement, isBackToWinScreen);
}

// ---- events -------------------------------------------------------------------------------------

std::optional<std::vector<EventNotificationData>> CoreEventsPublicApiEvents::GetNotifications() {
    const auto subs = EnabledSubs();
    // None says that no type is enabled; an empty list says that types were asked and had nothing.
    // With two enabled types, one giving 2 notifications and the other none, the result holds 2.
    if (subs.empty()) return std::nullopt;
    std::vector<EventNotificationData> all;
    for (const auto& sub : subs)
        if (auto feature = sub->GetFeature<IEventTypeFeatureNotifications>())
            if (auto notifications = feature->GetNotifications())
                all.insert(all.end(), notifications->begin(), notifications->end());
    return all;
}

// The link is parsed once and an invalid one is turned down before a type sees it. After that the
// first type to accept it ends the walk, so host order decides between types that could both open
// it.
bool CoreEventsPublicApiEvents::TryOpenByDeeplink(const std::string& deeplink) {
    const EventDeeplink parsed(deeplink);
    if (!parsed.IsValid) return false;
    for (const auto& sub : EnabledSubs())
        if (auto feature = sub->GetFeature<IEventTypeFeatureDeeplink>(); feature && feature->TryOpenByDeeplink(parsed))
            return true;
    return false;
}

// Keeps the same distinction as GetNotifications: none without an enabled type, otherwise a list
// that may be empty. Types without a states provider, or whose provider answers none, add nothing.
std::optional<std::vector<EventPlayInfo>> CoreEventsPublicApiEvents::GetEventsInfos() {
    const auto subs = EnabledSubs();
    if (subs.empty()) return std::nullopt;
    std::vector<EventPlayInfo> all;
    for (const auto& sub : subs)
        if (auto states = sub->ProviderEventsStates())
            if (auto infos = states->GetEventsInfos()) all.insert(all.end(), infos->begin(), infos->end());
    return all;
}

// The three objects share ownership of the host and see the same enabled state. The level object
// comes without an adapter; until its Initialize is called, level start requests of the types do
// not reach the game through it.
SubControllerPublicApi MakeCorePublicApi(const std::shared_ptr<IEventsPublicApiHost>& host) {
    SubControllerPublicApi api;
    api.Levels = std::make_shared<CoreEventsPublicApiLevels>(host);
    api.Ui = std::make_shared<CoreEventsPublicApiUi>(host);
    api.Events = std::make_shared<CoreEventsPublicApiEvents>(host);
    return api;
}

}  // namespace events_core
