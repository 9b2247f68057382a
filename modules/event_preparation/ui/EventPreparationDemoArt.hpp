#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"

namespace event_preparation {

// The demo event's holiday square, drawn in code: what the loopback back-end packs into the
// event's Resources archive and what the field's pictures are made of.
struct EventPreparationDemoItem {
    EventPreparationItemSettings Settings;  // its sprite set
    std::string SpriteName;                 // the archive entry of the sprite
};

class EventPreparationDemoArt {
public:
    EventPreparationDemoArt() = delete;

    // Background pixels; the side pictures' width; the landscape part the field shows. The
    // background is wide enough to cover a phone's field when it fits its height, and the sides
    // continue it far enough to cover a turned tablet's; the landscape part is the whole scene,
    // wider than any screen is, so that the field fits its height and shows the square whole in
    // every shape.
    static constexpr int kBackgroundWidth = 1200;
    static constexpr int kBackgroundHeight = 1500;
    static constexpr int kSideWidth = 1000;
    static constexpr float kLandscapeWidth = kBackgroundWidth + 2 * kSideWidth;
    static constexpr float kLandscapeHeight = kBackgroundHeight;

    // The card's picture in the menu's carousel: the square's houses and its tree, whole, as a
    // small framed scene of its own.
    static constexpr int kBannerPictureWidth = 600;
    static constexpr int kBannerPictureHeight = 220;

    static std::shared_ptr<engine::Sprite> Background();
    static std::shared_ptr<engine::Sprite> BannerPicture();
    static std::shared_ptr<engine::Sprite> LeftSide();
    static std::shared_ptr<engine::Sprite> RightSide();
    // About twenty items of every size type, with one lighting item.
    static std::vector<EventPreparationDemoItem> Items();
    // "dusk" (Multiply, sorting index 30) and "festive" (Overlay, sorting index 60).
    static std::vector<EventPreparationLightingSettings> Lightings();
    // The ids of the items a player sees after every level (the lightings not included).
    static std::vector<std::string> AllItemIds();
};

}  // namespace event_preparation
