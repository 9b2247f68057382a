#pragma once

#include "base/Object.hpp"

namespace tournaments {

// The running tournament as the app reads it; tests of the app stand in for it.
class ITournamentsEventController : public virtual base::Object {
public:
    virtual bool HasActiveAndVisibleTournament() const = 0;
};

}  // namespace tournaments
