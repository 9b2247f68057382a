#pragma once

#include <memory>
#include <string>

#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFeatureConfig.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "game/ModulesImplementation/Features/IAwardsFeature.hpp"
#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"
#include "modules/core/Time/DateTime.hpp"

namespace game {

class DailyChallengeAppStateSender;

// The shell's entry to the daily challenge.
class IDailyChallengeFacade : public virtual IAwardsFeature,
                              public virtual IFeature,
                              public virtual IAwardsAdapterChallenges {
public:
    // The method bears its type's name, so the type needs the `game::` prefix: inside the class
    // the bare name means the method.
    virtual std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const = 0;
    virtual std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const = 0;
    virtual std::shared_ptr<DailyChallengeFeatureConfig> FeatureConfig() const = 0;
    // Declaring these overloads hides the inherited OpenCalendar, hence the using-declaration
    // after them. A scoped enum does not convert to int, so the two sets cannot be confused.
    virtual void OpenCalendar(ShowCalendarPlacement placement) = 0;
    virtual void OpenCalendar(ShowCalendarPlacement placement, core::DateTime dateTime) = 0;
    using IAwardsAdapterChallenges::OpenCalendar;
    // The main menu's popup provider; false and null while the feature is absent.
    virtual bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& provider) = 0;
    virtual void ResetPopUpProvider() = 0;
};

// Bound while the daily-challenge settings asset is absent.
class DummyDailyChallengeFacade final : public IDailyChallengeFacade {
public:
    bool IsEnabled() const override { return false; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::None; }
    // Null even though the facade itself exists: test the result before use.
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return nullptr; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return nullptr;
    }
    std::shared_ptr<DailyChallengeFeatureConfig> FeatureConfig() const override { return nullptr; }
    // The main-menu banner's template name; offered by the daily-challenge facades only.
    std::string DcBannerTemplate() const { return {}; }
    void OpenCalendar(ShowCalendarPlacement) override {}
    void OpenCalendar(ShowCalendarPlacement, core::DateTime) override {}
    // False tells the awards side that no calendar was opened.
    bool OpenCalendar(int, int) override { return false; }
    bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& provider) override {
        // Overwrites whatever the caller's pointer held, so no earlier provider survives next to a
        // false result.
        provider = nullptr;
        return false;
    }
    void ResetPopUpProvider() override {}
};

}  // namespace game
