#pragma once

#include <string>

#include "base/Object.hpp"

namespace game {

// A feature that can open one of its screens for a deep link. A link only navigates: it opens a
// window of the feature's own, never grants, claims or changes saved data.
class IDeeplinkController : public virtual base::Object {
public:
    // True when the feature opened something for the link.
    virtual bool TryOpenDeeplink(const std::string& deeplink) = 0;
};

}  // namespace game
