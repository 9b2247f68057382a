/*
 * Keeps two choices out of the event itself: what happens around its finish, and which level
 * signals move its progress. Each family has a base that fixes the strategy's type and
 * collaborators at construction and offers virtual hooks for derived classes to fill. Level
 * signals arrive on two separate sets of hooks: EventLevelsStrategy turns the event-level ones
 * into progress, AnyLevelStrategy the any-level ones, and a signal of the other kind lands in an
 * empty hook. The strategies refer to the event without owning it, so it must outlive them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"

// How a preparation event ends and which finish popup it offers, and how its levels are asked
// for and counted. The balance chooses them; the dummy ones stand until it is set.
namespace event_preparation {

// Forward declarations suffice because the strategies hold these types by reference, raw pointer
// or weak_ptr, none of which needs the full type here.
class EventPreparationController;
class PreparationEvent;
class SubControllerProcessorAutoFinish;
class SubControllerLevels;

enum class FinishEventStrategyType : std::uint8_t { Dummy = 0, ByTimeAndWin = 1, ByTime = 2 };
// These numbers are not the balance's mode numbers: the balance tests use levelsMode 1 for
// any-level mode, while AnyLevel is 2 here, so a mode must be mapped and not cast.
enum class LevelsStrategyType : std::uint8_t { Dummy = 0, EventLevels = 1, AnyLevel = 2 };

// The const and reference members rule out assignment, so an event changes its strategy by getting
// a new object, not by overwriting the old one.
class BaseFinishEventStrategy {
public:
    BaseFinishEventStrategy(FinishEventStrategyType type, EventPreparationController& controller,
                            PreparationEvent& event,
                            std::weak_ptr<SubControllerProcessorAutoFinish> autoFinishController)
        : Type(type), Controller(controller), Event(event), AutoFinishController(std::move(autoFinishController)) {}
    // Virtual so that a derived strategy can be deleted through a pointer to this base.
    virtual ~BaseFinishEventStrategy() = default;

    const FinishEventStrategyType Type;
    EventPreparationController& Controller;
    PreparationEvent& Event;
    // Weak: the keeper goes with the processor, which an event may outlive.
    const std::weak_ptr<SubControllerProcessorAutoFinish> AutoFinishController;

    // The finish time plus two days; the zero date while no finish time is set.
    virtual events_core::DateTime AutoFinishDateTime() const;
    virtual void ResetState();
    virtual void UpdateState();
    virtual void SetFinishedState(bool onInit);
    // The callback is taken by value, so an override can move it on or keep it until the popup
    // closes.
    virtual bool TryShowFinishWinPopup(std::function<void()> onPopupClosed);
    virtual bool TryShowFinishLosePopup(std::function<void()> onPopupClosed);
    // The four popup hooks are empty by default, so a strategy overrides just the moments it
    // reacts to: ByTimeAndWin takes all four, ByTime the lose pair, Dummy none.
    virtual void FinishWinPopupOpened() {}
    virtual void FinishWinPopupClosed() {}
    virtual void FinishLosePopupOpened() {}
    virtual void FinishLosePopupClosed() {}

    std::uint32_t FinishTime() const;
    bool IsFinishedByTime() const;
    bool IsAutoFinishedByTime() const;
};

class DummyFinishEventStrategy final : public BaseFinishEventStrategy {
public:
    DummyFinishEventStrategy(EventPreparationController& controller, PreparationEvent& event,
                             std::weak_ptr<SubControllerProcessorAutoFinish> autoFinish)
        : BaseFinishEventStrategy(FinishEventStrategyType::Dummy, controller, event, std::move(autoFinish)) {}
    // Adds the configuration's extra time.
    events_core::DateTime AutoFinishDateTime() const override;
};

class ByTimeAndWinFinishEventStrategy final : public BaseFinishEventStrategy {
public:
    ByTimeAndWinFinishEventStrategy(EventPreparationController& controller, PreparationEvent& event,
                                    std::weak_ptr<SubControllerProcessorAutoFinish> autoFinish)
        : BaseFinishEventStrategy(FinishEventStrategyType::ByTimeAndWin, controller, event, std::move(autoFinish)) {}
    // The one override of the win attempt in this header; the other two strategies keep the base's
    // version. The lose attempt comes from the base in all three.
    bool TryShowFinishWinPopup(std::function<void()> onPopupClosed) override;
    void FinishWinPopupOpened() override;
    void FinishWinPopupClosed() override;
    void FinishLosePopupOpened() override;
    void FinishLosePopupClosed() override;
};

class ByTimeFinishEventStrategy final : public BaseFinishEventStrategy {
public:
    ByTimeFinishEventStrategy(EventPreparationController& controller, PreparationEvent& event,
                              std::weak_ptr<SubControllerProcessorAutoFinish> autoFinish)
        : BaseFinishEventStrategy(FinishEventStrategyType::ByTime, controller, event, std::move(autoFinish)) {}
    void FinishLosePopupOpened() override;
    void FinishLosePopupClosed() override;
};

// Splits when from what: derived classes decide which signals count, and the shared LevelStarted
// and LevelCompleted hold what then happens to the event.
class BaseLevelsStrategy {
public:
    BaseLevelsStrategy(LevelsStrategyType type, PreparationEvent& event, SubControllerLevels* levels)
        : Type(type), Event(event), Levels(levels) {}
    virtual ~BaseLevelsStrategy() = default;

    const LevelsStrategyType Type;
    PreparationEvent& Event;
    // The const fixes the pointer, not the object behind it, so a strategy can still call
    // non-const methods such as RequestLevel. The pointer is borrowed and never deleted here.
    SubControllerLevels* const Levels;

    // Pure, unlike the hooks below, so each strategy must state its answer to the play button,
    // even if that is to do nothing.
    virtual void RequestLevel(engine::Ref<engine::RectTransform> playButton) = 0;
    virtual void EventLevelStarted(const events_core::EventPlayRequest&) {}
    virtual void EventLevelProgressChanged(float) {}
    virtual void EventLevelCompleted() {}
    virtual void AnyLevelStarted() {}
    virtual void AnyLevelCompleted() {}
    virtual void ClearEventsLevelsProgress(bool) {}

    // Not virtual: both working strategies share one progress rule and differ only in the hook
    // that calls it.
    void LevelStarted();
    // The progress rule: the next level of the list, or the win after the last.
    void LevelCompleted();
};

class DummyLevelsStrategy final : public BaseLevelsStrategy {
public:
    DummyLevelsStrategy(PreparationEvent& event, SubControllerLevels* levels)
        : BaseLevelsStrategy(LevelsStrategyType::Dummy, event, levels) {}
    void RequestLevel(engine::Ref<engine::RectTransform>) override {}
};

class EventLevelsStrategy final : public BaseLevelsStrategy {
public:
    EventLevelsStrategy(PreparationEvent& event, SubControllerLevels* levels)
        : BaseLevelsStrategy(LevelsStrategyType::EventLevels, event, levels) {}
    void RequestLevel(engine::Ref<engine::RectTransform> playButton) override;
    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    void EventLevelProgressChanged(float progress) override;
    // Reached from SubControllerLevels::EventLevelCompleted, which has already sent the analytics
    // by then.
    void EventLevelCompleted() override { LevelCompleted(); }
    void ClearEventsLevelsProgress(bool onlyLevelsInProgress) override;
};

class AnyLevelStrategy final : public BaseLevelsStrategy {
public:
    AnyLevelStrategy(PreparationEvent& event, SubControllerLevels* levels)
        : BaseLevelsStrategy(LevelsStrategyType::AnyLevel, event, levels) {}
    void RequestLevel(engine::Ref<engine::RectTransform> playButton) override;
    // Only the any-level hooks are wired up here. The event-level ones stay empty, so a level
    // reported through both routes is counted once.
    void AnyLevelStarted() override { LevelStarted(); }
    void AnyLevelCompleted() override { LevelCompleted(); }
};

}  // namespace event_preparation
