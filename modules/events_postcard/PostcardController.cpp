/*
 * Ties the postcard event type to the live-events framework: it builds the stored data, the
 * processor and the sub-controllers, and routes framework calls to them. The processor holds the
 * live events, CommonData_ their records, and the framework's package store the files, so ending
 * an event has to touch all three. Construction only creates these objects; OnInitialize starts
 * them and then clears out events due for termination. Methods that need stored records first test
 * CommonData_->IsInitialized() and do nothing, or leave those records out, when it is false.
 */
#include "modules/events_postcard/PostcardController.hpp"

#include <algorithm>

#include "engine/core/JsonFloat.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Features/PostcardFeatures.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"

namespace events_postcard {

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it. The
// function-local static is ready on first use, whatever the order in which other globals are
// initialized.
PostcardController*& LastConstructed() {
    static PostcardController* instance = nullptr;
    return instance;
}

// Reads one typed value without throwing on a wrong type and without converting: UseOpenFade given
// as 1 is not a boolean, so the fallback true is returned. It serves bool, float and std::string;
// another T would end in the string branch and not compile.
template <class T>
T Setting(const nlohmann::json& data, const char* key, T fallback) {
    if (!data.is_object()) return fallback;
    const auto it = data.find(key);
    if (it == data.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, float>) {
        // A number past float's range is as unusable as a text.
        return engine::JsonFloat(*it, key).value_or(fallback);
    } else {
        return it->is_string() ? it->template get<std::string>() : fallback;
    }
}

}  // namespace

std::string PostcardSettingsAsset::ClickSoundId() const { return Setting<std::string>(Data, "ClickSoundId", ""); }
bool PostcardSettingsAsset::UseOpenFade() const { return Setting(Data, "UseOpenFade", true); }
// The fallback 0 counts as valid, as IsValid rejects only values below 0.
float PostcardSettingsAsset::PostcardWinDelay() const { return Setting(Data, "PostcardWinDelay", 0.0f); }

// Collects all problems instead of stopping at the first. Each text ends in ", ", and the final
// cut of two characters removes the last separator.
bool PostcardSettingsAsset::IsValid(std::string& error) const {
    error.clear();
    if (ClickSoundId().empty()) error += "ClickSoundId didn't setted up, ";
    if (PostcardWinDelay() < 0) error += "PostcardWinDelay less than 0, ";
    // The test for empty matters: with no problem, size() - 2 would wrap around to a huge length.
    if (!error.empty()) error.resize(error.size() - 2);
    return error.empty();
}

PostcardController::PostcardController(PostcardControllerInitializationData initializationData,
                                       std::function<std::uint32_t()> nowLocal)
    : _initializationData(std::move(initializationData)) {
    // First, so that whatever the sub-controllers create can reach the controller.
    LastConstructed() = this;
    // Calling an empty std::function throws, so the app clock is put in before anyone can ask for
    // the time.
    if (!nowLocal) nowLocal = [] { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); };
    // Copied here before the next line moves it away, so the controller and the common data share
    // the same clock source.
    nowLocal_ = nowLocal;
    CommonData_ = std::make_unique<SubControllerCommonData>(std::move(nowLocal));
    // Both of these constructors get a controller that is still being built. The common data
    // exists by now, and the processor does too when the sub-controllers are made, but
    // SubControllers_ stays null until their constructor has returned.
    Processor_ = std::make_shared<SubControllerProcessor>(*this);
    SubControllers_ = std::make_unique<PostcardSubControllers>(*this);
    // These are the default parts; a later SetEventParts call replaces them for events made after
    // it.
    SetEventParts(SubControllers_->EventParts());
}

// This and the next two providers dereference SubControllers_, so they must not be called while
// the sub-controllers are still being constructed.
std::shared_ptr<events_core::IEventTypeProviderBanner> PostcardController::ProviderBanner() const {
    return SubControllers_->Banner();
}

std::shared_ptr<events_core::IEventTypeProviderUi> PostcardController::ProviderUi() const {
    return SubControllers_->Ui();
}

std::shared_ptr<events_core::IEventTypeProviderLevels> PostcardController::ProviderLevels() const {
    return SubControllers_->Levels();
}

PostcardController::~PostcardController() {
    // Only the controller constructed last clears the pointer. With A built before B, destroying A
    // leaves B in place; destroying B leaves none, even if A still lives.
    if (LastConstructed() == this) LastConstructed() = nullptr;
}

PostcardController* PostcardController::Instance() { return LastConstructed(); }

std::optional<std::string> PostcardController::ModuleDirectory() const {
    return std::string("com.quorvanta.events.postcard");
}

std::shared_ptr<events_core::IEventTypeProviderEventsStates> PostcardController::ProviderEventsStates() const {
    return Processor_;
}

bool PostcardController::CheckIsEnabled() {
    const int fallback = _initializationData.IsEnabledByDefault ? 1 : 0;
    const auto& config = _initializationData.ConfigController;
    int value = fallback;
    try {
        if (config) value = config->GetConfigValue<std::int32_t>(EnabledKey, fallback);
    } catch (const std::exception&) {
        // The remote configuration has not arrived yet: the default decides.
        value = fallback;
    }
    // Only 1 enables the type; 0, 2 or another number turns it off.
    return value == 1;
}

// Stored records are loaded before the processor and the sub-controllers start, and old events are
// terminated only after both are running.
void PostcardController::OnInitialize(bool& needClearConfig) {
    needClearConfig = false;
    // Without local storage this is skipped, and later calls that need records return early.
    if (_initializationData.LocalStorage)
        CommonData_->Initialize(*_initializationData.LocalStorage, _initializationData.AppController, needClearConfig);
    Processor_->Initialize();
    SubControllers_->Initialize();
    AddFeature<events_core::IEventTypeFeatureNotifications>(std::make_shared<PostcardFeatureNotifications>(*this));
    // The callback keeps a plain pointer to this controller, so it must not run after the
    // controller is gone.
    AddFeature<events_core::IEventTypeFeatureDeeplink>(
        std::make_shared<PostcardFeatureDeeplink>(*this, [this](PostcardEvent& ev, const std::string& placement) {
            return SubControllers_->Ui()->TryOpenEventScreen(ev, false, placement);
        }));
    TerminateEvents();
}

void PostcardController::TerminateEvents() {
    if (!CommonData_->IsInitialized()) return;
    // The records are terminated even when there is no package store; only the deletion of the
    // returned packages depends on it.
    const auto packages = CommonData_->TerminateEvents();
    const auto& store = CoreInitializationData().Packages;
    if (!store) return;
    for (const auto& package : packages) store->RemovePackage(&package);
}

void PostcardController::RemovePackages(const PostcardEventMetaData& meta) {
    const auto& store = CoreInitializationData().Packages;
    if (!store || !meta.PackagesData) return;
    if (meta.PackagesData->Current)
        for (const auto& package : *meta.PackagesData->Current) store->RemovePackage(&package);
    // Waiting updates are removed through a call of their own, separate from the one for current
    // packages.
    if (meta.PackagesData->Update)
        for (const auto& package : *meta.PackagesData->Update) store->RemovePackageUpdate(&package);
}

void PostcardController::TerminateEvent(PostcardEvent& ev) {
    ev.DoTerminate();
    // Compares the object, not just the id: the processor may hold another object for the same
    // event, which must not be dropped in place of this one. held also keeps the event alive
    // during the move.
    if (auto held = Processor_->GetEvent(ev.EventId()); held.get() == &ev) {
        Processor_->MoveToFullyFinished(held);
        return;
    }
    // An object the processor no longer holds still hands its record over.
    TerminateEvent(ev.MetaData());
}

std::optional<events_core::StartConditionsList> PostcardController::GetConditions(
    const std::optional<std::map<std::uint32_t, std::uint32_t>>& configConditions, std::uint32_t eventId) const {
    const auto& service = CoreInitializationData().StartConditions;
    if (!service) return std::nullopt;
    events_core::SubControllerStartConditions::Input unknown;
    return service->GetConditions(configConditions, unknown, EventTypeIdConst, eventId);
}

void PostcardController::TerminateEvent(const PostcardEventMetaData& meta) {
    if (!CommonData_->IsInitialized()) return;
    const PostcardEventMetaData copy = meta;  // the lists change under `meta`
    CommonData_->TerminateEvent(copy);
    // Works from the copy, because meta may refer to a record that the call above has just moved
    // or removed.
    RemovePackages(copy);
}

void PostcardController::SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) {
    // The framework never feeds a disabled type; a type without storage has nothing to keep.
    if (!CommonData_->IsInitialized()) return;
    Processor_->SetEvents(events);
}

// Joins the live events with the stored records that came from a sync. With events 5 and 7 held
// and flagged records 7 and 9, the result is 5, 7, 9. A record without the flag is left out, and
// with nothing to list the result is an empty list, not nullopt.
std::optional<std::vector<std::uint32_t>> PostcardController::GetCachedEvents() {
    std::vector<std::uint32_t> ids;
    for (const auto& ev : Processor_->Events())
        if (ev) ids.push_back(ev->EventId());
    if (CommonData_->IsInitialized())
        for (const PostcardEventMetaData& meta : CommonData_->GetCachedEvents())
            if (meta.HasFlag(PostcardEventFlags::AppearedFromSync) &&
                std::find(ids.begin(), ids.end(), meta.EventId) == ids.end())
                ids.push_back(meta.EventId);
    return ids;
}

void PostcardController::OnSessionStateChanged(wrappers::ZellSessionState state) {
    // The providers save themselves on may_stop and stopped.
    if (state != wrappers::ZellSessionState::started) return;
    const auto events = Processor_->Events();  // a report may change nothing, but stay safe
    for (const auto& ev : events)
        if (ev) ev->BannerAnalytics().ResetSessionFlag();
}

std::uint8_t PostcardController::GetSegment() const {
    const auto& client = CoreInitializationData().Client;
    if (!client) return 0;
    const int segment = client->GetSegmentationParameter(EventTypeIdConst);
    // Clamped before the narrowing, which would otherwise wrap: 300 becomes 255 instead of 44, and
    // -1 becomes 0 instead of 255.
    return static_cast<std::uint8_t>(std::clamp(segment, 0, 255));
}

}  // namespace events_postcard
