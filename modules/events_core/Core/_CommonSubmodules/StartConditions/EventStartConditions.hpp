/*
 * Models when an event may begin as a set of conditions on dates, levels, sessions and tutorial
 * progress. SubControllerStartConditions turns a key/value dictionary into condition objects, and
 * CommonEventStartConditions starts them and reports when they are all met.
 * EventStartConditionBase keeps the started and reached flags and calls hooks in which subclasses
 * set up or release a timer or a subscription. Results come by callback, and Start may raise
 * Reached before it returns, so listeners belong in place before Start.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

// The numbers are the dictionary keys that GetConditions casts and switches on. Renumbering an
// entry would make existing data build another condition or land among the unknown keys.
enum class EventConditionType : std::uint32_t {
    DateLocal = 1,
    DateUtc = 2,
    Levels = 3,
    Sessions = 4,
    Tutorial = 5,
    Days = 6,
    ImpossibleToLaunch = 100
};

class IEventStartCondition {
public:
    virtual ~IEventStartCondition() = default;
    virtual bool IsStarted() const = 0;
    virtual bool IsReached() const = 0;
    // Carries no payload; a listener with several conditions has to ask each one through
    // IsReached.
    base::Event<> Reached;
    virtual void Start() = 0;
    virtual void Abort() = 0;
    // The implementations here write startDate even when they return false, resetting it to a
    // default date, so a caller should not expect its old value to survive.
    virtual bool TryGetStartDate(DateTime& startDate) const = 0;
};

using StartConditionsList = std::vector<std::shared_ptr<IEventStartCondition>>;

// Started once; reached once; an aborted condition stays started and is never reached.
class EventStartConditionBase : public IEventStartCondition {
public:
    EventStartConditionBase(std::uint32_t eventType, std::uint32_t eventId, std::string diagnostic)
        : EventType(eventType), EventId(eventId), Diagnostic(std::move(diagnostic)) {}

    bool IsStarted() const override { return isStarted_; }
    bool IsReached() const override { return isReached_; }
    void Start() override;
    void Abort() override;
    // The answer for conditions not bound to a date; the set's own TryGetStartDate then passes
    // over them.
    bool TryGetStartDate(DateTime& startDate) const override {
        startDate = DateTime{};
        return false;
    }

    const std::uint32_t EventType;
    const std::uint32_t EventId;
    const std::string Diagnostic;

protected:
    // Called at most once, with IsStarted already true. It may call Reach directly if the
    // requirement is met.
    virtual void OnStart() = 0;
    // Called only while started and not reached, but again on each further Abort, so an override
    // has to tolerate repetition.
    virtual void OnAbort() = 0;
    // Runs once, after IsReached turns true and before Reached is raised; the place to release
    // what OnStart acquired.
    virtual void OnReachedCustomLogic() = 0;
    void Reach();

private:
    // Neither flag ever returns to false, so waiting again takes a new object.
    bool isStarted_ = false;
    bool isReached_ = false;
};

// Reached at a date of the app clock, through the timer host.
class EventStartConditionDateBase : public EventStartConditionBase {
public:
    using EventStartConditionBase::EventStartConditionBase;
    // The timer's callback holds a pointer to this object, so the timer must not outlive it.
    ~EventStartConditionDateBase() override { StopTimer(); }
    bool TryGetStartDate(DateTime& startDate) const override;

protected:
    // Asked once, in OnStart; later changes to its sources do not move the date.
    virtual DateTime RequiredDate() const = 0;
    void OnStart() override;
    void OnAbort() override { StopTimer(); }
    void OnReachedCustomLogic() override { StopTimer(); }

    // Holds a default date until OnStart fills it, which is why TryGetStartDate checks IsStarted
    // first.
    DateTime required_{};

private:
    void StopTimer();
    // Empty when nothing is pending: not started, already due at start, no host, or stopped.
    EventsTimerBehaviour::Timer timer_;
};

// Takes the timestamp at face value, with no offset added: a value that reads 12:00 is due at
// 12:00 on the app clock, whatever the device's UTC offset.
class EventStartConditionDateLocal final : public EventStartConditionDateBase {
public:
    explicit EventStartConditionDateLocal(std::uint32_t dateTime, std::uint32_t eventType = 0,
                                          std::uint32_t eventId = 0)
        : EventStartConditionDateBase(eventType, eventId, "DateLocal"), value_(dateTime) {}

protected:
    DateTime RequiredDate() const override { return DateTimeExt::FromUnixTimestamp(value_); }

private:
    std::uint32_t value_;
};

// A UTC instant, moved by the device's UTC offset as it stands when the condition starts.
class EventStartConditionDateUtc final : public EventStartConditionDateBase {
public:
    explicit EventStartConditionDateUtc(std::uint32_t dateTime, std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionDateBase(eventType, eventId, "DateUtc"), value_(dateTime) {}

protected:
    DateTime RequiredDate() const override;

private:
    std::uint32_t value_;
};

// The install date's day at the start hour, plus a number of days.
class EventStartConditionDays final : public EventStartConditionDateBase {
public:
    EventStartConditionDays(std::uint32_t days, std::shared_ptr<wrappers::IZellAppController> appController,
                            std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionDateBase(eventType, eventId, "Days"), days_(days), app_(std::move(appController)) {}
    // Bypasses the date base on purpose of the result: the install-based date is withheld, so a
    // set holding only this kind of condition reports no start date.
    bool TryGetStartDate(DateTime& startDate) const override {
        return EventStartConditionBase::TryGetStartDate(startDate);
    }

protected:
    DateTime RequiredDate() const override;

private:
    std::uint32_t days_;
    // May be null; the required date is then DateTime::max().
    std::shared_ptr<wrappers::IZellAppController> app_;
};

// Reached when the number of completed levels is at least count_, either at start or on a later
// change. Without an adapter it waits forever.
class EventStartConditionLevels final : public EventStartConditionBase {
public:
    EventStartConditionLevels(std::uint32_t count, std::shared_ptr<IEventsAdapterLevels> adapter,
                              std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionBase(eventType, eventId, "Levels"), count_(count), adapter_(std::move(adapter)) {}
    // The subscribed callback holds a pointer to this object, and the shared adapter may live
    // longer, so the subscription has to end here.
    ~EventStartConditionLevels() override { Unsubscribe(); }

protected:
    void OnStart() override;
    void OnAbort() override { Unsubscribe(); }
    void OnReachedCustomLogic() override { Unsubscribe(); }

private:
    void Unsubscribe();
    std::uint32_t count_;
    std::shared_ptr<IEventsAdapterLevels> adapter_;
    // Empty while not subscribed, which lets abort, reach and destruction all call Unsubscribe in
    // any order.
    std::optional<base::EventToken> token_;
};

// Reached when the session number is at least count_, checked at start and again each time a
// session enters the started state. Without an app controller it stays unreached.
class EventStartConditionSessions final : public EventStartConditionBase {
public:
    EventStartConditionSessions(std::uint32_t count, std::shared_ptr<wrappers::IZellAppController> appController,
                                std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionBase(eventType, eventId, "Sessions"), count_(count), app_(std::move(appController)) {}
    ~EventStartConditionSessions() override { Unsubscribe(); }

protected:
    void OnStart() override;
    void OnAbort() override { Unsubscribe(); }
    void OnReachedCustomLogic() override { Unsubscribe(); }

private:
    bool Enough() const;
    void Unsubscribe();
    std::uint32_t count_;
    std::shared_ptr<wrappers::IZellAppController> app_;
    std::optional<base::EventToken> token_;
};

// Needs no number: the dictionary value stored under its key is not used. It is met at once if the
// tutorial is already completed, and otherwise waits for the adapter's event.
class EventStartConditionTutorial final : public EventStartConditionBase {
public:
    explicit EventStartConditionTutorial(std::shared_ptr<IEventsAdapterTutorial> adapterTutorial,
                                         std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionBase(eventType, eventId, "Tutorial"), adapter_(std::move(adapterTutorial)) {}
    ~EventStartConditionTutorial() override { Unsubscribe(); }

protected:
    void OnStart() override;
    void OnAbort() override { Unsubscribe(); }
    void OnReachedCustomLogic() override { Unsubscribe(); }

private:
    void Unsubscribe();
    std::shared_ptr<IEventsAdapterTutorial> adapter_;
    std::optional<base::EventToken> token_;
};

// None of its hooks calls Reach, so a set containing it can never be met. Start and Abort still
// work as for any other condition.
class EventStartConditionImpossibleToLaunch final : public EventStartConditionBase {
public:
    explicit EventStartConditionImpossibleToLaunch(std::uint32_t eventType = 0, std::uint32_t eventId = 0)
        : EventStartConditionBase(eventType, eventId, "ImpossibleToLaunch") {}

protected:
    void OnStart() override {}
    void OnAbort() override {}
    void OnReachedCustomLogic() override {}
};

// Builds the conditions of an event's start-condition dictionary.
class SubControllerStartConditions {
public:
    using Input = std::optional<std::map<std::uint32_t, std::uint32_t>>;

    void Initialize(std::shared_ptr<wrappers::IZellAppController> appController,
                    std::shared_ptr<IEventsAdapterTutorial> adapterTutorial,
                    std::shared_ptr<IEventsAdapterLevels> adapterLevels);
    // None for an absent or empty dictionary; keys it does not know go to `unknown`.
    std::optional<StartConditionsList> GetConditions(const Input& input, Input& unknown) const {
        // Conditions built this way carry 0 as event type and event id.
        return GetConditions(input, unknown, 0, 0);
    }
    std::optional<StartConditionsList> GetConditions(const Input& input, Input& unknown, std::uint32_t eventType,
                                                     std::uint32_t eventId) const;

private:
    // Each condition built receives its own shared reference, so a later Initialize affects only
    // conditions made after it.
    std::shared_ptr<wrappers::IZellAppController> app_;
    std::shared_ptr<IEventsAdapterTutorial> tutorial_;
    std::shared_ptr<IEventsAdapterLevels> levels_;
};

// One event's condition set: reached once every condition is.
class CommonEventStartConditions {
public:
    explicit CommonEventStartConditions(std::optional<StartConditionsList> conditions, std::uint32_t eventTypeId = 0,
                                        std::uint32_t eventId = 0);
    ~CommonEventStartConditions();
    // Copying is ruled out because the handlers added to the conditions capture this object's
    // address.
    CommonEventStartConditions(const CommonEventStartConditions&) = delete;
    CommonEventStartConditions& operator=(const CommonEventStartConditions&) = delete;

    // Raised at most once in the life of the set, since nothing that clears isReached_ runs after
    // it is set.
    base::Event<> Reached;

    void Start();
    void Restart(std::optional<StartConditionsList> conditions);
    void Abort();
    bool TryGetStartDate(DateTime& startDate) const;
    bool IsStarted() const { return isStarted_; }
    bool IsReached() const { return isReached_; }

private:
    void OnOneReached();
    void Unsubscribe();

    std::string eventTypeId_;
    std::string eventId_;
    // Engaged whenever isEmpty_ is false; the methods rely on that when they dereference it.
    std::optional<StartConditionsList> conditions_;
    // Has to stay declared after conditions_: members are initialised in declaration order, and
    // the constructor computes this one from the list already moved in.
    bool isEmpty_ = true;
    bool isStarted_ = false;
    bool isReached_ = false;
    // One token per condition, in list order; empty before Start and after Unsubscribe.
    std::vector<base::EventToken> tokens_;
};

}  // namespace events_core
