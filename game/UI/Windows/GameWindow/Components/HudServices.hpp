#pragma once

#include <memory>

namespace game {

class PendraAnalytics;
class SaveDataManager;
class SoundManager;

// The app's services the hint and swap buttons use beside the match's own. What is not given
// is looked up in the project context at initialization; a service found nowhere is skipped
// (sounds are then played by a manager of the behaviour's own, as the sound manager holds no
// state).
struct HudServices {
    std::shared_ptr<SoundManager> Sound;
    std::shared_ptr<PendraAnalytics> Analytics;
    std::shared_ptr<SaveDataManager> SaveData;

    void FillFromProjectContext();
};

}  // namespace game
