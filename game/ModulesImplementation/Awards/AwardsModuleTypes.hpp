#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace game {

// What the shell uses of the awards module. The module implements these; until it is part of the
// app, the do-nothing initializer stands in and tests use doubles.

// The awards tabs, as bits.
enum class ActiveOptions : std::int32_t { None = 0, Challenges = 1, Events = 2 };

constexpr ActiveOptions operator|(ActiveOptions a, ActiveOptions b) {
    return static_cast<ActiveOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

class AwardsManager : public virtual base::Object {
public:
    base::Event<> UnwatchedCountChanged;

    virtual ActiveOptions GetOptions() const = 0;
    virtual void SetOptions(ActiveOptions options) = 0;
    virtual int GetTotalUnwatched() const = 0;
};

// The calendar the awards screen opens on a month of the challenges.
class IAwardsAdapterChallenges : public virtual base::Object {
public:
    virtual bool OpenCalendar(int year, int month) = 0;
};

// The awards screen's open data: its transition, or the screen's defaults when absent.
struct AwardsScreenData {};

}  // namespace game
