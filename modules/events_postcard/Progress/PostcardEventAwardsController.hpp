#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {
class SubControllerAwards;
}

namespace events_postcard {

// Maps a value of the balance to an award of the event's configuration, and claims awards.
class PostcardEventAwardsController {
public:
    PostcardEventAwardsController(std::shared_ptr<events_core::SubControllerAwards> awards,
                                  std::optional<std::vector<events_core::MasterConfigEventAward>> configured);

    void UseNewAwards(std::optional<std::vector<events_core::MasterConfigEventAward>> configured);
    // Asks for the thumbnail of every configured award ahead of time.
    void Cache();
    std::optional<std::uint32_t> SelectValue(std::optional<std::uint32_t> value) const;
    // The first configured award whose value is `value`; 0 when none.
    std::uint32_t GetAwardId(std::uint32_t value) const;
    void TryClaimAward(std::uint32_t value);
    // Claims an award id found before; 0 claims nothing.
    void ClaimAwardId(std::uint32_t awardId);

private:
    std::shared_ptr<events_core::SubControllerAwards> awards_;
    std::optional<std::vector<events_core::MasterConfigEventAward>> configured_;
};

// The same mapping for avatars; the postcard never grants one.
class PostcardEventAvatarsController {
public:
    explicit PostcardEventAvatarsController(std::optional<std::vector<events_core::MasterConfigEventAvatar>> avatars)
        : avatars_(std::move(avatars)) {}

    void UseNewAvatars(std::optional<std::vector<events_core::MasterConfigEventAvatar>> avatars) {
        avatars_ = std::move(avatars);
    }
    void Cache() {}
    std::optional<std::uint32_t> SelectValue(std::optional<std::uint32_t> value) const;
    std::uint32_t GetAvatarId(std::uint32_t value) const;
    void TryClaimAvatar(std::uint32_t) {}
    bool IsAvatars() const { return avatars_ && !avatars_->empty(); }

private:
    std::optional<std::vector<events_core::MasterConfigEventAvatar>> avatars_;
};

// Six first-use steps, kept in the event's stored onboarding word and reported as they happen.
class PostcardEventOnboarding {
public:
    enum Step : std::uint8_t {
        Banner = 1,
        GeScreen = 2,
        Tutorial = 3,
        GameStart = 4,
        GameFinish = 5,
        GeScreenAgain = 6
    };
    static constexpr std::uint16_t TotalSteps = 6;

    // The stored word: general step in bits 0-7, welcome step in 8-15, tutorial page in 16-23.
    PostcardEventOnboarding(events_core::AnalyticsEventMeta analyticsMeta, std::uint32_t value,
                            std::function<void(std::uint32_t)> onProgress);

    void BannerClick();
    void OpenEventScreen();
    void OpenTutorial();
    void ChangeTutorialSlide(std::uint32_t index);
    void LevelStarted();
    void LevelFinished();

    std::uint32_t Value() const { return value_; }
    std::uint8_t GeneralStep() const { return static_cast<std::uint8_t>(value_ & 0xFF); }
    std::uint8_t WelcomeStep() const { return static_cast<std::uint8_t>((value_ >> 8) & 0xFF); }
    std::uint8_t TutorialStep() const { return static_cast<std::uint8_t>((value_ >> 16) & 0xFF); }

private:
    void SetGeneral(std::uint8_t step);
    void Changed(const std::string& stepText);

    events_core::AnalyticsEventMeta analyticsMeta_;
    std::uint32_t value_;
    std::function<void(std::uint32_t)> onProgress_;
};

}  // namespace events_postcard
