/*
 * Turns holes given in layout space into screen pixels and hands them to the overlay's wrapper,
 * whose slot indices are returned as they are. Init must have supplied the safe area before holes
 * can be added or moved; removing, showing and hiding need only the wrapper.
 */
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

namespace game {

void TutorialBlackoutController::Init(engine::RectTransform* safeAreaRectTransform, const engine::Camera* camera) {
    _safeAreaRectTransform = engine::MakeRef(safeAreaRectTransform);
    _camera = camera;
}

ShapeInfo TutorialBlackoutController::OnScreen(const TutorialShapeSetup& setup) const {
    // (x, y) is the top-left corner on screen, y upward.
    const engine::Rect r =
        LayoutRectTransformExtensions::LocalToScreenRect(*_safeAreaRectTransform, _camera, setup.Rect);
    ShapeInfo shape;
    // r.y is the top edge and y grows upward, so half the height is subtracted: a 200 by 80
    // rectangle at (100, 500) has its centre at (200, 460).
    shape.Position = {r.x + r.width / 2, r.y - r.height / 2};
    shape.Size = {r.width, r.height};
    shape.CornerRadius = setup.CornerRadius;
    shape.Smoothness = setup.Smoothness;
    shape.ShapeType = setup.ShapeType;
    return shape;
}

int TutorialBlackoutController::AddShape(const TutorialShapeSetup& setup) {
    // OnScreen dereferences the safe area without a test, so it is checked here first.
    if (!_materialWrapper || !_safeAreaRectTransform) return -1;
    return _materialWrapper->AddShape(OnScreen(setup));
}

void TutorialBlackoutController::MoveShape(int index, const TutorialShapeSetup& setup) {
    if (!_materialWrapper || !_safeAreaRectTransform) return;
    _materialWrapper->MoveShape(index, OnScreen(setup));
}

void TutorialBlackoutController::RemoveShape(int index) {
    if (_materialWrapper) _materialWrapper->RemoveShape(index);
}

void TutorialBlackoutController::ShowBlackout() {
    if (_materialWrapper) _materialWrapper->Show(BlackoutAppearTime);
}

engine::Tween TutorialBlackoutController::HideBlackout() {
    if (_materialWrapper) _materialWrapper->Hide(BlackoutDisappearTime);
    return {};
}

}  // namespace game
