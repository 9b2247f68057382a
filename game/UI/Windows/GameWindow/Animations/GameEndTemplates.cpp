/*
 * Builds the canvas for the end of a match in code and registers that builder as a template. The
 * root carries a disabled canvas, a slanted band made of two mirrored gradients, and an empty
 * object that marks where the band's sweep ends. GameEndCanvasView on the root exposes these
 * parts, so the animation can be wired without searching the children by name.
 */
#include "game/UI/Windows/GameWindow/Animations/GameEndTemplates.hpp"

#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/Elements/GameUiKit.hpp"

namespace game {

namespace {

// One half of the band: clear at its outer edge, full at the middle of the band.
engine::Image* BandHalf(engine::GameObject* shine, const char* name, bool left) {
    // The anchors give each half 50% of the band's width, and the zero size delta adds nothing to
    // that: 110 units each for a band of 220. The full-colour ends meet in the middle, so no seam
    // shows.
    auto* half = GameUiKit::Child(name, shine);
    engine::RectTransform* rect = GameUiKit::Rect(half);
    rect->SetAnchorMin({left ? 0.0f : 0.5f, 0});
    rect->SetAnchorMax({left ? 0.5f : 1.0f, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = half->AddComponent<engine::Image>();
    const engine::Color clear = engine::Color::Rgba(255, 255, 255, 0);
    const engine::Color full = engine::Color::White();
    image->SetSprite(left ? engine::SpriteFactory::HorizontalGradient(32, 4, clear, full)
                          : engine::SpriteFactory::HorizontalGradient(32, 4, full, clear));
    // The band passes over the screen as decoration and must not catch touches.
    image->SetRaycastTarget(false);
    GameUiKit::Themed(image, "game_end_shine");
    return image;
}

engine::GameObject* BuildGameEndCanvas() {
    auto* root = engine::GameObject::Create("GameEndCanvas");
    GameUiKit::Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // With its own sorting order the canvas is drawn by that number instead of by its place in the
    // parent's hierarchy.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(GameEndTemplates::SortingOrder);
    canvas->SetEnabled(false);

    auto* shine = GameUiKit::Child("Shine", root);
    engine::RectTransform* shineRect = GameUiKit::Rect(shine);
    // Taller than the area so the slanted band covers it from top to bottom.
    shineRect->SetAnchorMin({0, -0.25f});
    shineRect->SetAnchorMax({0, 1.25f});
    // With the pivot on the right edge and the anchor at the area's left edge, the band starts
    // just outside: slant aside, it spans x -220 to 0.
    shineRect->SetPivot({1, 0.5f});
    shineRect->SetSizeDelta({GameEndTemplates::ShineWidth, 0});
    shineRect->SetAnchoredPosition({0, 0});
    shine->transform()->SetLocalRotationZ(GameEndTemplates::ShineSlantDegrees);
    BandHalf(shine, "Left", true);
    BandHalf(shine, "Right", false);

    auto* target = GameUiKit::Child("ShineTarget", root);
    engine::RectTransform* targetRect = GameUiKit::Rect(target);
    targetRect->SetAnchorMin({1, 0.5f});
    targetRect->SetAnchorMax({1, 0.5f});
    targetRect->SetSizeDelta({0, 0});
    // The sweep brings the band's right edge here, one band width past the area. In an area 1000
    // wide the pivot travels from 0 to 1220 and the left edge stops at 1000, so the band leaves
    // completely. Both points sit at half height, which keeps the movement horizontal.
    targetRect->SetAnchoredPosition({GameEndTemplates::ShineWidth, 0});

    auto* view = root->AddComponent<GameEndCanvasView>();
    view->Canvas = canvas;
    view->Shine = shineRect;
    view->ShineMoveTarget = targetRect;
    return root;
}

}  // namespace

void GameEndTemplates::Register() { engine::Resources::RegisterTemplate(GameEndCanvas, BuildGameEndCanvas); }

}  // namespace game
