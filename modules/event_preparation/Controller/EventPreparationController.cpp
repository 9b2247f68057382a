/*
 * Builds the event controller, connects its subcontrollers and features, and forwards event calls
 * to the processor, which holds the event list. The constructor makes the subcontrollers;
 * OnInitialize later registers the features and initializes the processor, sounds and themes.
 * CreateEventPreparationController also records the new object so that Instance can find it. The
 * comparison of dotted version texts stands apart and shares no state with the controller.
 */
#include "modules/event_preparation/EventPreparationController.hpp"

#include <charconv>
#include <stdexcept>

namespace event_preparation {

namespace {

// A weak reference, so this global does not keep the controller alive: once the last owner lets
// go, Instance returns null.
std::weak_ptr<EventPreparationController>& Current() {
    static std::weak_ptr<EventPreparationController> instance;
    return instance;
}

// Up to four numeric parts; none when the text is not a dotted version.
std::optional<std::vector<long>> Parts(const std::string& version) {
    std::vector<long> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        const std::string_view part =
            std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part has to be consumed as a non-negative number. This turns away 2..1 and a
        // trailing dot (empty part), 2.1b (text left over), and a number too large for long (error
        // code set).
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // A lone number such as 2 is not a version; at least major and minor are needed.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

const std::map<std::string, std::string>& Versions::MinCompatible() {
    static const std::map<std::string, std::string> table{{"2.1.0", "2.1.0"}, {"2.2.0", "2.1.0"}};
    return table;
}

bool Versions::Parses(const std::string& version) { return Parts(version).has_value(); }

// Compares part by part from the left, as numbers, so 2.10 is above 2.9. A text that does not
// parse ranks below one that does, and two such texts are equal.
int Versions::Compare(const std::string& a, const std::string& b) {
    const auto pa = Parts(a);
    const auto pb = Parts(b);
    if (!pa || !pb) return pa ? 1 : (pb ? -1 : 0);
    for (std::size_t i = 0; i < 4; ++i) {
        // A missing part is lower than any present one, 0 included.
        const long x = i < pa->size() ? (*pa)[i] : -1;
        // For 2.1 against 2.1.0 the third step compares -1 with 0, so 2.1 is the lower. Positions
        // missing on both sides compare equal.
        const long y = i < pb->size() ? (*pb)[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

EventPreparationController::EventPreparationController(EventPreparationControllerInitializationData data)
    : _appController(std::move(data.AppController)),
      _configController(std::move(data.ConfigController)),
      localStorage_(std::move(data.LocalStorage)),
      _settings(std::move(data.Settings)),
      _gameModes(std::move(data.GameModes)),
      _gameModesForDefaultWidget(std::move(data.GameModesForDefaultWidget)),
      _gameModesForPromoWidget(std::move(data.GameModesForPromoWidget)),
      _isEnabledDefaultValue(data.IsEnabledDefaultValue) {
    // Has to come before the processor is made, which dereferences the pointer. From here on the
    // members are read, since data has been moved from.
    if (!localStorage_) throw std::invalid_argument("EventPreparationController needs a local storage");
    // Records take the app controller when they are opened, so it is set before a subcontroller
    // can open one.
    SetEventPreparationAppController(_appController);
    // The subcontrollers receive this object while it is still being built; their constructors
    // cannot count on members assigned further down.
    Banner_ = std::make_shared<SubControllerBanner>(*this);
    Ui_ = std::make_shared<SubControllerUi>(*this);
    Levels_ = std::make_shared<SubControllerLevels>(*this);
    Processor_ = std::make_shared<SubControllerProcessor>(*this, *localStorage_);
    Sounds_ = std::make_shared<SubControllerSounds>();
    Themes_ = std::make_shared<events_core::CommonEventThemesController>(EventTypeId());
}

std::shared_ptr<EventPreparationController> EventPreparationController::Instance() { return Current().lock(); }

std::shared_ptr<EventPreparationController> CreateEventPreparationController(
    EventPreparationControllerInitializationData data) {
    // The caller receives the owning pointer and has to keep it. Creating another controller makes
    // Instance answer with the newer one.
    auto controller = std::make_shared<EventPreparationController>(std::move(data));
    Current() = controller;
    return controller;
}

// Only the value 1 enables the module; other numbers switch it off, whatever the default is. The
// default decides when there is no configuration controller, and is also passed on as the fallback
// for the lookup.
bool EventPreparationController::CheckIsEnabled() {
    const int fallback = _isEnabledDefaultValue ? 1 : 0;
    if (!_configController) return fallback == 1;
    try {
        return _configController->GetConfigValue<int>(EnabledConfigKey, fallback) == 1;
    } catch (const std::exception&) {
        // A configuration not read yet answers with the default.
        return fallback == 1;
    }
}

void EventPreparationController::OnInitialize(bool& needClearConfig) {
    AddFeature<events_core::IEventTypeFeatureNotifications>(
        std::make_shared<PreparationEventFeatureNotifications>(*this));
    AddFeature<events_core::IEventTypeFeatureDeeplink>(std::make_shared<SubControllerDeepLink>(*this));
    AddFeature<events_core::IEventTypeFeatureAnyLevels>(
        std::make_shared<PreparationEventFeatureAnyLevels>(*this, _gameModes));
    AddFeature<events_core::IEventTypeFeatureWinScreenWidgets>(
        std::make_shared<PreparationEventFeatureWinScreenWidgets>(*this, _gameModesForDefaultWidget,
                                                                  _gameModesForPromoWidget));
    Processor_->Initialize(_appController);
    Sounds_->Initialize(_settings);
    Themes_->Initialize(CoreInitializationData().Themes);
    // Asked only after Processor_ has been initialized above; the answer goes back to the caller
    // through the reference.
    needClearConfig = Processor_->NeedClearResources();
}

void EventPreparationController::SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) {
    Processor_->SetEvents(events);
}

std::optional<std::vector<std::uint32_t>> EventPreparationController::GetCachedEvents() {
    return Processor_->GetCachedEventsIds(PreparationEventState::Active);
}

void EventPreparationController::OnSessionStateChanged(wrappers::ZellSessionState state) {
    // The base class sees each state change first; the work below is for a started session alone.
    EventTypeControllerBase::OnSessionStateChanged(state);
    if (state != wrappers::ZellSessionState::started) return;
    // A copy: a report changes no list, but the banners are reported again for the new session.
    const auto events = Processor_->Events();
    for (const auto& ev : events)
        if (ev) ev->BannerAnalytics().ResetSessionFlag();
}

EventPreparationController::~EventPreparationController() = default;

}  // namespace event_preparation
