#pragma once

#include <any>

#include "engine/core/Component.hpp"

namespace uielements {

// A block of a window's content; the window forwards its own lifecycle to its blocks.
class AbstractWindowContent : public engine::Component {
public:
    virtual void OnInit(const std::any& data) = 0;
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
    virtual void ShowLogic() = 0;
    virtual void HideLogic() = 0;
    virtual void OnUnload() = 0;
    virtual void OnOrientationChanged() = 0;
};

}  // namespace uielements
