/*
 * Runs the life of start conditions: a date, level, session or tutorial condition checks its
 * requirement when started, is reached at once if that is already met, and otherwise waits for a
 * timer or an event. Reach then ends the wait and raises Reached. CommonEventStartConditions
 * listens to its conditions, rescans them after each signal and raises its own event when none is
 * left unmet. GetConditions builds the objects from the controller and adapters given to
 * Initialize, which therefore has to run first.
 */
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"

#include <chrono>

#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"

namespace events_core {

void EventStartConditionBase::Start() {
    if (isStarted_) return;
    // Set before OnStart, which may reach at once: listeners then already see a started condition,
    // and a nested Start does nothing.
    isStarted_ = true;
    OnStart();
}

void EventStartConditionBase::Abort() {
    // Neither flag changes here, so a later Start on an aborted condition has no effect.
    if (isStarted_ && !isReached_) OnAbort();
}

void EventStartConditionBase::Reach() {
    if (isReached_) return;
    // The flag goes first so that a nested Reach stops above; the timer or subscription is
    // released before listeners run.
    isReached_ = true;
    OnReachedCustomLogic();
    Reached.Raise();
}

void EventStartConditionDateBase::OnStart() {
    required_ = RequiredDate();
    if (core::QTime::Now() >= required_) {
        Reach();
        return;
    }
    // Without a timer host no timer is set, and the condition stays started but unreached.
    if (auto* host = EventsTimerBehaviour::Instance())
        timer_ = host->SetupTimer(
            required_, [this] { Reach(); }, this);
}

void EventStartConditionDateBase::StopTimer() {
    if (!timer_) return;
    // The member is cleared before the host is called, so a repeated StopTimer finds nothing to
    // stop.
    auto timer = std::move(timer_);
    timer_.reset();
    if (auto* host = EventsTimerBehaviour::Existing()) host->StopTimer(timer);
}

bool EventStartConditionDateBase::TryGetStartDate(DateTime& startDate) const {
    if (!IsStarted()) {
        startDate = DateTime{};
        return false;
    }
    startDate = required_;
    return true;
}

DateTime EventStartConditionDateUtc::RequiredDate() const {
    // The offset is taken for the present moment, not for the target date. A value meaning 12:00
    // UTC on a device at +2 hours gives 14:00, which OnStart compares with QTime::Now.
    const auto offset = core::QTime::UtcOffsetAt(core::QTime::UtcNow());
    return DateTimeExt::FromUnixTimestamp(value_) + std::chrono::duration_cast<core::QTime::Ticks>(offset);
}

DateTime EventStartConditionDays::RequiredDate() const {
    // The greatest date stands for "not in reach" when there is no app controller.
    if (!app_) return DateTime::max();
    const core::DateTime install = app_->InstallDate();
    // Rebases the install ticks to the Unix epoch. The time of day is then cut off: an install on
    // 5 March at 17:40 with days_ = 2 is due on 7 March at StartHour.
    const DateTime installed{core::QTime::Ticks(install.Ticks() - core::DateTime::UnixEpochTicks)};
    const auto day = std::chrono::floor<std::chrono::days>(installed);
    return DateTime{day} + std::chrono::hours(Constants::Conditions::StartHour) + std::chrono::days(days_);
}

void EventStartConditionLevels::OnStart() {
    if (!adapter_) return;
    if (adapter_->CompletedLevelsCount() >= count_) {
        Reach();
        return;
    }
    token_ = adapter_->CompletedLevelsCountChanged.Add([this](std::uint32_t count) {
        // Uses the count the event delivers. With count_ = 10 and 7 levels done, a change to 9 is
        // ignored and a change to 10 reaches.
        if (count >= count_) Reach();
    });
}

void EventStartConditionLevels::Unsubscribe() {
    if (token_ && adapter_) adapter_->CompletedLevelsCountChanged.Remove(*token_);
    token_.reset();
}

bool EventStartConditionSessions::Enough() const {
    // Widening both sides avoids a signed-to-unsigned conversion: a session number of -1 would
    // stay below a count of 3. The caller has to make sure app_ is not null.
    return static_cast<std::int64_t>(app_->SessionNumber()) >= static_cast<std::int64_t>(count_);
}

void EventStartConditionSessions::OnStart() {
    if (!app_) return;
    if (Enough()) {
        Reach();
        return;
    }
    token_ = app_->SessionStateChanged.Add([this](wrappers::ZellSessionState state) {
        if (state == wrappers::ZellSessionState::started && Enough()) Reach();
    });
}

void EventStartConditionSessions::Unsubscribe() {
    if (token_ && app_) app_->SessionStateChanged.Remove(*token_);
    token_.reset();
}

void EventStartConditionTutorial::OnStart() {
    if (!adapter_) return;
    if (adapter_->IsTutorialCompleted()) {
        Reach();
        return;
    }
    token_ = adapter_->TutorialCompleted.Add([this] { Reach(); });
}

void EventStartConditionTutorial::Unsubscribe() {
    if (token_ && adapter_) adapter_->TutorialCompleted.Remove(*token_);
    token_.reset();
}

void SubControllerStartConditions::Initialize(std::shared_ptr<wrappers::IZellAppController> appController,
                                              std::shared_ptr<IEventsAdapterTutorial> adapterTutorial,
                                              std::shared_ptr<IEventsAdapterLevels> adapterLevels) {
    app_ = std::move(appController);
    tutorial_ = std::move(adapterTutorial);
    levels_ = std::move(adapterLevels);
}

// An absent or empty input gives nullopt and leaves `unknown` empty; any other input engages
// `unknown`, even if every key is known. The two arguments must be different objects, because
// `unknown` is reset before the input is read.
std::optional<StartConditionsList> SubControllerStartConditions::GetConditions(const Input& input, Input& unknown,
                                                                               std::uint32_t eventType,
                                                                               std::uint32_t eventId) const {
    unknown.reset();
    if (!input || input->empty()) return std::nullopt;
    StartConditionsList list;
    auto& other = unknown.emplace();
    for (const auto& [key, value] : *input) {
        switch (static_cast<EventConditionType>(key)) {
            case EventConditionType::DateLocal:
                list.push_back(std::make_shared<EventStartConditionDateLocal>(value, eventType, eventId));
                break;
            case EventConditionType::DateUtc:
                list.push_back(std::make_shared<EventStartConditionDateUtc>(value, eventType, eventId));
                break;
            case EventConditionType::Levels:
                list.push_back(std::make_shared<EventStartConditionLevels>(value, levels_, eventType, eventId));
                break;
            case EventConditionType::Sessions:
                list.push_back(std::make_shared<EventStartConditionSessions>(value, app_, eventType, eventId));
                break;
            case EventConditionType::Tutorial:
                list.push_back(std::make_shared<EventStartConditionTutorial>(tutorial_, eventType, eventId));
                break;
            case EventConditionType::Days:
                list.push_back(std::make_shared<EventStartConditionDays>(value, app_, eventType, eventId));
                break;
            case EventConditionType::ImpossibleToLaunch:
                list.push_back(std::make_shared<EventStartConditionImpossibleToLaunch>(eventType, eventId));
                break;
            // With unknown keys alone, such as {7: 3}, the returned list is empty, and a condition
            // set built from it counts as met on Start. The caller can tell this case by looking
            // at `unknown`.
            default: other.emplace(key, value); break;
        }
    }
    return list;
}

CommonEventStartConditions::CommonEventStartConditions(std::optional<StartConditionsList> conditions,
                                                       std::uint32_t eventTypeId, std::uint32_t eventId)
    : eventTypeId_(std::to_string(eventTypeId)),
      eventId_(std::to_string(eventId)),
      conditions_(std::move(conditions)),
      isEmpty_(!conditions_ || conditions_->empty()) {}

// The conditions are shared and may outlive this set, while their handlers hold a pointer to it.
CommonEventStartConditions::~CommonEventStartConditions() { Unsubscribe(); }

void CommonEventStartConditions::Start() {
    if (isStarted_) return;
    isStarted_ = true;
    // An empty set is met at once and raises inside Start, so listeners have to be attached before
    // the call.
    if (isEmpty_) {
        isReached_ = true;
        Reached.Raise();
        return;
    }
    // The list may be replaced while a condition reaches inside its own start; walk a copy.
    const StartConditionsList conditions = *conditions_;
    tokens_.clear();
    // Subscribe to all before starting any: a condition may reach inside its own Start, and that
    // signal would otherwise be missed.
    for (const auto& condition : conditions) tokens_.push_back(condition->Reached.Add([this] { OnOneReached(); }));
    for (const auto& condition : conditions) {
        if (isReached_ || !isStarted_) break;
        condition->Start();
    }
}

void CommonEventStartConditions::OnOneReached() {
    if (isReached_ || isEmpty_) return;
    // The signal does not say who sent it, so all conditions are scanned; with two of three
    // reached this returns.
    for (const auto& condition : *conditions_)
        if (!condition->IsReached()) return;
    isReached_ = true;
    Reached.Raise();
}

void CommonEventStartConditions::Unsubscribe() {
    // Tokens match conditions by index, so this has to run while conditions_ is still the list
    // that was subscribed to.
    if (conditions_)
        for (std::size_t i = 0; i < tokens_.size() && i < conditions_->size(); ++i)
            (*conditions_)[i]->Reached.Remove(tokens_[i]);
    tokens_.clear();
}

// The set stays marked as started, so Start does not revive it; Restart does.
void CommonEventStartConditions::Abort() {
    if (!isStarted_ || isReached_ || isEmpty_) return;
    Unsubscribe();
    for (const auto& condition : *conditions_) condition->Abort();
}

void CommonEventStartConditions::Restart(std::optional<StartConditionsList> conditions) {
    // A set already reached stays so, and the new list is discarded.
    if (isReached_) return;
    Abort();
    Unsubscribe();
    conditions_ = std::move(conditions);
    isEmpty_ = !conditions_ || conditions_->empty();
    isStarted_ = false;
    isReached_ = false;
    // Starts the set even if it had not been started before. The list should hold fresh
    // conditions, as ones already started ignore Start.
    Start();
}

bool CommonEventStartConditions::TryGetStartDate(DateTime& startDate) const {
    startDate = DateTime{};
    if (!isStarted_ || isEmpty_) return false;
    bool any = false;
    for (const auto& condition : *conditions_) {
        DateTime date;
        if (!condition->TryGetStartDate(date)) continue;
        // The earliest date offered wins: 3 May and 9 May give 3 May. Conditions without a date
        // are skipped.
        if (!any || date < startDate) startDate = date;
        any = true;
    }
    return any;
}

}  // namespace events_core
