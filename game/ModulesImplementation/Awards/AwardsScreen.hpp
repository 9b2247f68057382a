#pragma once

#include <string>

#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace game {

// The awards module's screen as the menu opens it; its content is the module's.
class AwardsScreenView : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};

class AwardsScreenVc : public ui::AbstractWindowController<AwardsScreenView>,
                       public virtual ui::IOpen<AwardsScreenData> {
public:
    std::string ScreenId() const override { return "awards_screen"; }
    void Open(AwardsScreenData) override {}

protected:
    void OnSubscribe() override {}
};

}  // namespace game
