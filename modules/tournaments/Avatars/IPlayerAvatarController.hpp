#pragma once

#include "base/Object.hpp"

namespace tournaments {

// The host's avatar store; this app provides none.
class IPlayerAvatarController : public virtual base::Object {};

}  // namespace tournaments
