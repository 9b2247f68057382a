/*
 * Builds the map event type's sub-controllers, joins them to the framework's services and passes
 * the framework's calls on to them. The constructor creates the parts, and OnInitialize later
 * gives them storage and services. Event data lives in two places: the processor holds the live
 * event objects and the common data holds the stored records, so listing or ending events has to
 * consider both. Ending a stored event changes the record first and removes its packages
 * afterwards. Taking in new events and ending stored ones do nothing until the common data is
 * initialized.
 */
#include "modules/events_map/MapSimpleController.hpp"

#include <algorithm>

#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimple/Features/MapSimpleFeatures.hpp"
#include "modules/events_map/MapSimple/Levels/SubControllerLevels.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleUiControllers.hpp"

namespace events_map {

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it. The
// pointer does not own the controller.
MapSimpleController*& LastConstructed() {
    static MapSimpleController* instance = nullptr;
    return instance;
}

// Reads one typed value and gives the fallback when the data is not an object, the key is missing
// or the value has another type. Nothing is converted: {"UseOpenFade": 0} holds a number, not a
// boolean, so UseOpenFade() still returns its fallback, true.
template <class T>
T Setting(const nlohmann::json& data, const char* key, T fallback) {
    if (!data.is_object()) return fallback;
    const auto it = data.find(key);
    if (it == data.end()) return fallback;
    // The branch that does not fit T is discarded at compile time, so the bool version need not
    // compile a string result. T has to be bool or std::string.
    if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->template get<bool>() : fallback;
    else return it->is_string() ? it->template get<std::string>() : fallback;
}

}  // namespace

// The type is spelled out because the literal alone would make T a const char*, which cannot hold
// the string read from the JSON.
std::string MapSimpleSettingsAsset::ClickSoundId() const { return Setting<std::string>(Data, "ClickSoundId", ""); }
bool MapSimpleSettingsAsset::UseOpenFade() const { return Setting(Data, "UseOpenFade", true); }

MapSimpleController::MapSimpleController(MapSimpleControllerInitializationData initializationData)
    : _initializationData(std::move(initializationData)) {
    // First, so that whatever the sub-controllers create can reach the controller.
    LastConstructed() = this;
    CommonData_ = std::make_unique<SubControllerCommonData>();
    // The parts receive *this while the controller is still being built. Their constructors may
    // keep the reference but must not ask for parts created further down, whose pointers are still
    // null.
    Processor_ = std::make_shared<SubControllerProcessor>(*this);
    // One object is stored under two interfaces, for the framework and for the map. The local
    // pointer of the concrete type is what allows both assignments; the same holds for ui.
    auto banner = std::make_shared<SubControllerBanner>(*this);
    auto ui = std::make_shared<SubControllerUi>(*this, _initializationData.Settings.UseOpenFade());
    providerBanner_ = banner;
    providerUi_ = ui;
    Banner_ = std::move(banner);
    Ui_ = std::move(ui);
    Levels_ = std::make_shared<SubControllerLevels>(*this);
    Localization_ = std::make_shared<SubControllerLocalization>();
    Sounds_ = std::make_shared<MapCommonSubControllerSounds>();
    Themes_ = std::make_shared<events_core::CommonEventThemesController>(EventTypeIdConst);
}

// Clears the pointer only if it still names this object. With A built before B, destroying A
// leaves Instance() at B, while destroying B sets it to null and does not bring A back.
MapSimpleController::~MapSimpleController() {
    if (LastConstructed() == this) LastConstructed() = nullptr;
}

MapSimpleController* MapSimpleController::Instance() { return LastConstructed(); }

std::optional<std::string> MapSimpleController::ModuleDirectory() const {
    return std::string("com.quorvanta.events.map-simple");
}

std::shared_ptr<events_core::IEventTypeProviderBanner> MapSimpleController::ProviderBanner() const {
    return providerBanner_;
}
std::shared_ptr<events_core::IEventTypeProviderUi> MapSimpleController::ProviderUi() const { return providerUi_; }
std::shared_ptr<events_core::IEventTypeProviderLevels> MapSimpleController::ProviderLevels() const { return Levels_; }
std::shared_ptr<events_core::IEventTypeProviderEventsStates> MapSimpleController::ProviderEventsStates() const {
    return Processor_;
}

// A null argument keeps the current part, so Banner() can dereference without a check. Only the
// map's side changes; the framework goes on using the provider until SetProviders replaces it.
void MapSimpleController::SetBanner(std::shared_ptr<IMapSimpleBannerController> banner) {
    if (banner) Banner_ = std::move(banner);
}
void MapSimpleController::SetUi(std::shared_ptr<IMapSimpleUiController> ui) {
    if (ui) Ui_ = std::move(ui);
}
void MapSimpleController::SetLocalization(std::shared_ptr<IMapSimpleLocalization> localization) {
    if (localization) Localization_ = std::move(localization);
}
// The click sound id is handed out once, in OnInitialize, to the object held at that moment. A
// replacement has to be set before then to receive it.
void MapSimpleController::SetSounds(std::shared_ptr<IMapSimpleSounds> sounds) {
    if (sounds) Sounds_ = std::move(sounds);
}
// Nulls are stored as given, unlike in the setters above. Both arguments must therefore be passed
// together: SetProviders(nullptr, ui) leaves ProviderBanner() returning null.
void MapSimpleController::SetProviders(std::shared_ptr<events_core::IEventTypeProviderBanner> banner,
                                       std::shared_ptr<events_core::IEventTypeProviderUi> ui) {
    providerBanner_ = std::move(banner);
    providerUi_ = std::move(ui);
}

// The reference leads into the framework's initialization data and the pointer in it may be null,
// so the callers in this class test it before use.
const std::shared_ptr<events_core::SubControllerPackages>& MapSimpleController::Packages() const {
    return CoreInitializationData().Packages;
}
const std::shared_ptr<events_core::SubControllerAwards>& MapSimpleController::Awards() const {
    return CoreInitializationData().Awards;
}
const std::shared_ptr<events_core::SubControllerRewards>& MapSimpleController::Rewards() const {
    return CoreInitializationData().Rewards;
}

// Only the exact value 1 means enabled, so a configured 2 or -1 switches the type off. Without a
// configuration controller, or when reading throws, IsEnabledByDefault decides.
bool MapSimpleController::CheckIsEnabled() {
    const int fallback = _initializationData.IsEnabledByDefault ? 1 : 0;
    int value = fallback;
    try {
        if (const auto& config = _initializationData.ConfigController)
            value = config->GetConfigValue<std::int32_t>(EnabledKey, fallback);
    } catch (const std::exception&) {
        // The remote configuration has not arrived yet: the default decides.
        value = fallback;
    }
    return value == 1;
}

// The order matters. The common data is initialized first and TerminateEvents runs last, because
// it returns at once without that data and also needs the framework's package store.
void MapSimpleController::OnInitialize(bool& needClearConfig) {
    // Set before the storage test, so the caller gets a definite false even when there is no
    // storage.
    needClearConfig = false;
    if (_initializationData.LocalStorage)
        CommonData_->Initialize(*_initializationData.LocalStorage, _initializationData.AppController, needClearConfig);
    const auto& core = CoreInitializationData();
    Processor_->Initialize(_initializationData.LocalStorage);
    Levels_->Initialize(core.Packages);
    if (core.Themes) Themes_->Initialize(core.Themes);
    // SetLocalization may have put in another class. The cast then yields null, the step is
    // skipped, and that object has to obtain its texts by itself.
    if (auto* texts = dynamic_cast<SubControllerLocalization*>(Localization_.get()))
        texts->Initialize(core.Localization);
    // Casting a null pointer also yields null, so a provider cleared through SetProviders is
    // skipped in the same way.
    if (auto* ui = dynamic_cast<SubControllerUi*>(providerUi_.get())) ui->Initialize(core.Ui);
    Sounds_->SetClickSoundId(_initializationData.Settings.ClickSoundId());
    AddFeature<events_core::IEventTypeFeatureNotifications>(std::make_shared<MapSimpleFeatureNotifications>(*this));
    AddFeature<events_core::IEventTypeFeatureDeeplink>(std::make_shared<MapSimpleFeatureDeeplink>(*this));
    TerminateEvents();
}

// The common data ends its events and returns the packages to drop. The store is tested only after
// that, so the records are ended even when there is no store to remove packages from.
void MapSimpleController::TerminateEvents() {
    if (!CommonData_->IsInitialized()) return;
    const auto packages = CommonData_->TerminateEvents();
    const auto& store = Packages();
    if (!store) return;
    for (const auto& package : packages) store->RemovePackage(&package);
}

// Current and updated packages are separate optional lists with separate store calls. Current {A,
// B} and Update {C} lead to RemovePackage for A and B and RemovePackageUpdate for C; an unset list
// is skipped.
void MapSimpleController::RemovePackages(const MapSimpleEventMetaData& meta) {
    const auto& store = Packages();
    if (!store) return;
    if (meta.PackagesData.Current)
        for (const auto& package : *meta.PackagesData.Current) store->RemovePackage(&package);
    if (meta.PackagesData.Update)
        for (const auto& package : *meta.PackagesData.Update) store->RemovePackageUpdate(&package);
}

// Compares addresses, not just ids. If the processor holds no event under this id, or a different
// object, only the stored record is ended, through the overload below.
void MapSimpleController::TerminateEvent(MapSimpleEvent& ev) {
    if (auto held = Processor_->GetEvent(ev.EventId()); held.get() == &ev) Processor_->MoveToFullyFinished(held);
    else TerminateEvent(ev.MetaData());
}

// Without initialized common data this returns before touching the packages too.
void MapSimpleController::TerminateEvent(const MapSimpleEventMetaData& meta) {
    if (!CommonData_->IsInitialized()) return;
    const MapSimpleEventMetaData copy = meta;  // the lists change under `meta`
    CommonData_->TerminateEvent(copy);
    RemovePackages(copy);
}

void MapSimpleController::SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) {
    // The framework never feeds a disabled type; a type without storage has nothing to keep.
    if (!CommonData_->IsInitialized()) return;
    // Runs before the new list is taken in, so it releases what was retired earlier and not what
    // this call may retire.
    Processor_->ReleaseRetired();
    Processor_->SetEvents(events);
}

// Live events come first, then stored ones that carry the AppearedFromSync flag and are not listed
// yet. Live 5 and 7 with stored 7 and 9 flagged and 11 unflagged give 5, 7, 9. With no events the
// result is an empty list, not an unset one.
std::optional<std::vector<std::uint32_t>> MapSimpleController::GetCachedEvents() {
    std::vector<std::uint32_t> ids;
    for (const auto& ev : Processor_->Events())
        if (ev) ids.push_back(ev->EventId());
    if (CommonData_->IsInitialized())
        for (const MapSimpleEventMetaData& meta : CommonData_->GetCachedEvents())
            if (meta.HasFlag(MapSimpleEventFlags::AppearedFromSync) &&
                std::find(ids.begin(), ids.end(), meta.EventId) == ids.end())
                ids.push_back(meta.EventId);
    return ids;
}

// Just the start of a session matters: it resets the session flag in the banner analytics of the
// live events. Stored records without a live object are not touched.
void MapSimpleController::OnSessionStateChanged(wrappers::ZellSessionState state) {
    if (state != wrappers::ZellSessionState::started) return;
    for (const auto& ev : Processor_->Events())
        if (ev) ev->BannerAnalytics().ResetSessionFlag();
}

// Unset when the framework supplied no condition factory; otherwise the factory's own result is
// returned as it is.
std::optional<events_core::StartConditionsList> MapSimpleController::GetConditions(
    const std::optional<std::map<std::uint32_t, std::uint32_t>>& configConditions, std::uint32_t eventId) const {
    const auto& factory = CoreInitializationData().StartConditions;
    if (!factory) return std::nullopt;
    events_core::SubControllerStartConditions::Input unknown;
    return factory->GetConditions(configConditions, unknown, EventTypeIdConst, eventId);
}

// Values from 0 to 255 pass unchanged and the rest become 0. A bare cast would turn 300 into 44, a
// valid but unrelated segment. A missing client also gives 0.
std::uint8_t MapSimpleController::GetSegment() const {
    const auto& client = CoreInitializationData().Client;
    if (!client) return 0;
    const int segment = client->GetSegmentationParameter(EventTypeIdConst);
    // A value a byte cannot hold would pick some other segment's balance.
    return segment < 0 || segment > 255 ? 0 : static_cast<std::uint8_t>(segment);
}

}  // namespace events_map
