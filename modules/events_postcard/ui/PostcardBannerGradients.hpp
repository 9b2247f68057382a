#pragma once

#include <cstdint>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_postcard {

// The banner's two-colour gradient in the event's banner theme: top and bottom colours, or one
// solid colour when the theme says so. Follows every theme change.
class PostcardBannerGradients : public engine::Component {
public:
    engine::Ref<uielements::UIGradient> _gradient;
    bool _isNeedSetColor = true;
    std::string _keyColorTop = "um_ev_postcard_banner_top";
    std::string _keyColorBottom = "um_ev_postcard_banner_bottom";
    std::string _keyStateSolid = "um_ev_postcard_banner_is_solid";
    std::string _keyColorSolid = "um_ev_postcard_banner_solid";

    void Initialize(std::uint32_t eventId);
    void SetColors();
    std::uint32_t EventId() const noexcept { return _eventId; }

protected:
    void OnDestroy() override { themeChanged_.Disconnect(); }

private:
    std::uint32_t _eventId = 0;
    base::ScopedConnection themeChanged_;
};

}  // namespace events_postcard
