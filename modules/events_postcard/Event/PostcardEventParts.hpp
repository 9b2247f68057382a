#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_postcard/Balance/PostcardBalance.hpp"

// What one postcard event object asks of the parts built around it: its progress, its packages,
// its awards and screen opener (one of each per event), and the type's screens, banners and level
// traffic (one of each per type). The event holds none of them by its concrete class, so each
// part can be built and tested on its own, and an event without a part simply goes without.
namespace events_postcard {

class PostcardEvent;

// The event's progress through its postcards.
class IPostcardEventProgress {
public:
    virtual ~IPostcardEventProgress() = default;

    // Raised when the last stage completes, and again by `CompleteCall`.
    base::Event<> Complete;

    virtual bool IsComplete() const = 0;
    // Raises `Complete` again (the reward popup of the last step has closed).
    virtual void CompleteCall() = 0;
    // The stage open now, counted from 0.
    virtual std::uint32_t OpenStageIndex() const = 0;

    // The rewards, award and avatar of the step the player has not watched yet, in list order.
    virtual std::vector<events_core::EventsReward> GetUnwatchedRewards() = 0;
    virtual std::optional<std::uint32_t> GetUnwatchedAwardId() = 0;
    virtual std::optional<std::uint32_t> GetUnwatchedAvatarId() = 0;
    virtual void ApplyWatchedStep() = 0;

    // The play request of one level; none when that level cannot be played.
    virtual std::optional<events_core::EventPlayRequest> GetPlayRequest(std::uint32_t globalIndex,
                                                                        std::uint32_t stageIndex,
                                                                        std::uint32_t localIndex) = 0;
    // Takes the levels package's balance and rebuilds what it derives from it, without forcing.
    virtual void SetBalance(const PostcardEventBalanceData& balance) = 0;
};

// One award image of the postcard sprites asset: the stage it belongs to and its sprite.
struct PostcardQualityAward {
    std::uint32_t Quality = 0;
    std::shared_ptr<engine::Sprite> Award;
};

// What the registrations tell the event; set once by the event's initialization.
struct PostcardRegistrarCallbacks {
    std::function<void(std::shared_ptr<base::Object> banner)> SetBanner;
    std::function<void(std::shared_ptr<base::Object> bundle)> SetBundle;
    std::function<void(const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment)>
        SetBalance;
    // After each of the four registrations (banner, resources, localization, levels).
    std::function<void()> Registered;
    std::function<void()> Unregistered;
};

// The event's four packages: their downloads, checks and registrations.
class IPostcardEventPackages {
public:
    virtual ~IPostcardEventPackages() = default;

    virtual void Wire(PostcardRegistrarCallbacks callbacks) = 0;
    virtual void StartDownload() = 0;
    virtual void StopDownload() = 0;
    // Downloaded packages may be checked and registered from now on.
    virtual void AllowValidations() = 0;
    virtual void UnregisterAll() = 0;
    // Hands a changed configuration's packages on (waiting updates of the record).
    virtual void UpdatePackages(const events_core::MasterConfigEvent& config) = 0;

    virtual bool IsBannerRegistered() const = 0;
    virtual bool IsAllRegistered() const = 0;
    virtual bool IsAllDownloaded() const = 0;
    // Per package, in the order banner, resources, levels, localization.
    virtual std::array<bool, 4> Downloaded() const = 0;
    virtual std::array<bool, 4> Valid() const = 0;

    // The award images of the resources package's postcard sprites asset; none when it has none.
    virtual std::optional<std::vector<PostcardQualityAward>> LoadPostcardSprites() = 0;
};

// The configured awards and avatars of the event.
class IPostcardEventAwards {
public:
    virtual ~IPostcardEventAwards() = default;
    virtual void SetConfig(const events_core::MasterConfigEvent& config) = 0;
    // The framework keeps the configured awards' images ready.
    virtual void Cache() = 0;
};

// Decides whether the event's screen may open; told when the event is gone.
class IPostcardEventScreenOpener {
public:
    virtual ~IPostcardEventScreenOpener() = default;
    virtual void OnEventTerminated() = 0;
};

// The type's screens and popups.
class IPostcardUi {
public:
    virtual ~IPostcardUi() = default;
    // False when the popup could not open; `onClosed` then never runs.
    virtual bool ShowRewardPopup(PostcardEvent& ev, const std::string& placement, std::optional<std::uint32_t> awardId,
                                 const std::vector<events_core::EventsReward>& rewards, std::function<void()> onOpen,
                                 std::function<void()> onClosed, bool animated, std::uint32_t firstPage) = 0;
    virtual bool ShowFinishPopup(PostcardEvent& ev, bool isWin, const std::string& placement,
                                 std::function<void()> onOpen, std::function<void()> onClosed, bool animated) = 0;
    // Shows the popup the type has waiting, when it may.
    virtual void RequestShowPopup() = 0;
    virtual void CloseFinishPopup(PostcardEvent& ev) = 0;
    // Closes the event's screen when it is open; then the start screen shows.
    virtual void CloseEventScreen(PostcardEvent& ev) = 0;
};

// The type's banners in the main menu's carousel.
class IPostcardBanners {
public:
    virtual ~IPostcardBanners() = default;
    virtual void RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate,
                                   const std::shared_ptr<base::Object>& banner) = 0;
    virtual void RequestHideBanner(std::uint32_t eventId) = 0;
};

// The type's play requests to the game.
class IPostcardLevels {
public:
    virtual ~IPostcardLevels() = default;
    virtual void InvokeRequestLevelStart(PostcardEvent& ev, events_core::EventPlayRequest request) = 0;
};

// How the controller equips each event, and the type-wide parts. Every member may be empty.
struct PostcardEventParts {
    std::function<std::unique_ptr<IPostcardEventProgress>(PostcardEvent&)> CreateProgress;
    std::function<std::unique_ptr<IPostcardEventPackages>(PostcardEvent&)> CreatePackages;
    std::function<std::unique_ptr<IPostcardEventAwards>(PostcardEvent&)> CreateAwards;
    std::function<std::unique_ptr<IPostcardEventScreenOpener>(PostcardEvent&)> CreateScreenOpener;
    std::shared_ptr<IPostcardUi> Ui;
    std::shared_ptr<IPostcardBanners> Banners;
    std::shared_ptr<IPostcardLevels> Levels;
};

}  // namespace events_postcard
