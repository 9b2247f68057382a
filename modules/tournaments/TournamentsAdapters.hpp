#pragma once

#include <cstdint>

#include "base/Object.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace tournaments {

// What the module asks of the app's windows and popup chain; the app implements it.
class ITournamentsUiAdapter : public virtual base::Object {
public:
    virtual ui::IWindowsManager* GetWindowsManager() = 0;
    virtual void RequestShowPopUp() = 0;
    virtual void CancelRequestShowPopup() = 0;
    virtual void OnLeaderboardsOpened() = 0;
    virtual void OnLeaderboardsClosed() = 0;
};

enum class TournamentsSoundPlacement : std::int32_t { click = 0 };

class ITournamentsSoundsAdapter : public virtual base::Object {
public:
    virtual void SoundRequested(TournamentsSoundPlacement placement) = 0;
};

}  // namespace tournaments
