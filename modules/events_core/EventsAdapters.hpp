#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

// What the framework asks of the app it runs in; the app implements these.
namespace events_core {

class IEventsAdapterUi : public virtual base::Object {
public:
    // The current scene's windows manager; null while there is none.
    virtual std::shared_ptr<ui::IWindowsManager> GetWindowsManager() = 0;
    virtual void OpenStartScreen() = 0;
    virtual void ReturnToWinScreen() = 0;
};

class IEventsAdapterLevels : public virtual base::Object {
public:
    // Raised with the new count after it changed.
    base::Event<std::uint32_t> CompletedLevelsCountChanged;

    virtual std::uint32_t CompletedLevelsCount() const = 0;
    virtual int GetSegment() = 0;
    virtual int GetSegmentationParameter(std::uint32_t eventTypeId) = 0;
    virtual void RequestLevelStart(const EventPlayRequest& request) = 0;
};

class IEventsAdapterTutorial : public virtual base::Object {
public:
    base::Event<> TutorialCompleted;

    virtual bool IsTutorialCompleted() const = 0;
};

class IEventsAdapterBannerType : public virtual base::Object {
public:
    // None for the framework's default banners.
    virtual std::optional<std::string> GetBannerType() = 0;
};

class IEventsAdapterRewards : public virtual base::Object {
public:
    virtual bool CanShowReward(EventsRewardType rewardType) = 0;
    virtual void ClaimRewards(const std::vector<EventsReward>& rewards) = 0;
};

}  // namespace events_core
