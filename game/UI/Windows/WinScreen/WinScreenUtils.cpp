/*
 * Fills a new palette object on each call and hands it out as shared and const, so holders cannot
 * recolour it; both outer gradient stops match the overlays, around a lighter centre.
 */
#include "game/UI/Windows/WinScreen/WinScreenUtils.hpp"

namespace game {

std::shared_ptr<const EventWinScreenData> WinScreenUtils::GetEventData() {
    using engine::Color;
    auto data = std::make_shared<EventWinScreenData>();
    data->GradientTop = Color::Rgba(0, 130, 249, 255);
    data->GradientCenter = Color::Rgba(0, 188, 254, 255);
    data->GradientBottom = Color::Rgba(0, 130, 249, 255);
    data->OverlayTop = Color::Rgba(0, 130, 249, 255);
    data->OverlayBottom = Color::Rgba(0, 130, 249, 255);
    data->ButtonFill = Color::Rgba(255, 255, 255, 255);
    data->Shadow = Color::Rgba(0, 0, 0, 255);
    return data;
}

}  // namespace game
