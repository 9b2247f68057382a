#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Object.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersScroller/IBannersScrollController.hpp"

namespace game {

// One feature's banner in the main menu's carousel: creates its view from the feature's template
// and then follows the menu's calls.
class BannersControllerBase : public virtual base::Object {
public:
    // `bannerTemplate`: the name of the registered template of the banner's view.
    explicit BannersControllerBase(std::string bannerTemplate) : template_(std::move(bannerTemplate)) {}

    // Instantiates the template under the scroll view's content and initializes it. A missing
    // template is the engine's argument error; a carousel without content creates nothing.
    virtual void CreateAndInit(zellbanners::IBannersScrollController* scrollController);
    virtual void Init(engine::GameObject* view) = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    virtual void Show(std::optional<bool> withAnimation = std::nullopt) = 0;
    virtual void Hide(std::optional<bool> withAnimation = std::nullopt) = 0;

    const std::string& Template() const noexcept { return template_; }

protected:
    // The carousel's observer bound in the contexts; null while none is (the contexts go away).
    static std::shared_ptr<zellbanners::SimpleBannersActivityObserver> Observer();

private:
    std::string template_;
};

}  // namespace game
