#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// What the shell uses of the awards module. The module implements these; until it is part of the
// app, the do-nothing initializer stands in and tests use doubles.

// The awards tabs, as bits.
enum class ActiveOptions : std::int32_t { None = 0, Challenges = 1, Events = 2 };

constexpr ActiveOptions operator|(ActiveOptions a, ActiveOptions b) {
    return static_cast<ActiveOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr ActiveOptions operator&(ActiveOptions a, ActiveOptions b) {
    return static_cast<ActiveOptions>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The calendar the awards screen opens on a month of the challenges.
class IAwardsAdapterChallenges : public virtual base::Object {
public:
    virtual bool OpenCalendar(int year, int month) = 0;
};

enum class AwardsSoundPlacements : std::int32_t { click = 0 };

class IAwardsAdapterSounds : public virtual base::Object {
public:
    virtual void SoundRequest(AwardsSoundPlacements placement) = 0;
};

// The module's own settings (servers, screens); read by the module only.
struct AwardsManagerSettings {};

// The app's services and adapters the manager starts with. `adapterChallenges` is null while the
// daily challenge is absent; `network` is the app's request queue.
struct AwardsManagerSetup {
    std::shared_ptr<core::IDataProvider> dataProvider;
    std::shared_ptr<core::IJsonProvider> jsonProvider;
    std::shared_ptr<wrappers::IZellAppController> zellAppController;
    std::shared_ptr<IAwardsAdapterSounds> awardsAdapterSounds;
    std::shared_ptr<base::Object> network;
    std::shared_ptr<localization::LocalizationControllerBase> localizationController;
    std::shared_ptr<wrappers::IZellAbController> abController;
    std::shared_ptr<IAwardsAdapterChallenges> adapterChallenges;
};

class AwardsManager : public virtual base::Object {
public:
    base::Event<> UnwatchedCountChanged;

    virtual void Init(AwardsManagerSetup setup, const AwardsManagerSettings& settings) = 0;

    virtual ActiveOptions GetOptions() const = 0;
    virtual void SetOptions(ActiveOptions options) = 0;
    virtual int GetTotalUnwatched() const = 0;
};

// The awards screen's open data: its transition, or the screen's defaults when absent.
struct AwardsScreenData {};

}  // namespace game
