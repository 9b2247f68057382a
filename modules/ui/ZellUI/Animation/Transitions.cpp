/*
 * Moves windows in and out by tweening the anchored position of a rect whose rest place is {0, 0}.
 * Each transition finds its rects, puts the incoming one away from rest or sends the outgoing one
 * off, and leaves the caller's completion to the end of the tween; with no rect to move,
 * completion runs at once. On the way back the outgoing window is raised above its siblings first,
 * and its rect returns to rest only after completion has run. Slides and panels take their timing
 * from a curve on unscaled time, swipes from a built-in ease.
 */
#include "modules/ui/ZellUI/Animation/Transitions.hpp"

#include <memory>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace ui {

// Asks the slide interface first, then the modal one. An interface that returns no content falls
// through to the next choice, so the result is null only when the window is null or has no rect of
// its own either.
engine::RectTransform* WindowContent(engine::GameObject* window) {
    if (!window) return nullptr;
    if (auto* slide = window->GetComponent<IAnimatedTransitionWindow>())
        if (auto* content = slide->GetContent()) return content;
    if (auto* modal = window->GetComponent<IAnimatedModalWindow>())
        if (auto* content = modal->GetContent()) return content;
    return engine::RectTransform::Of(window->transform());
}

namespace {

// Ignores any content the window declares. The swipes move this rect, and the modal panels read
// their vertical travel from it.
engine::RectTransform* OwnRect(engine::GameObject* window) {
    return window ? engine::RectTransform::Of(window->transform()) : nullptr;
}

// Runs the callback synchronously and accepts an empty one.
void Finish(const Action& onComplete) {
    if (onComplete) onComplete();
}

// Where the incoming rect starts, one full size away from rest with y growing upward. For a 400
// wide window FromRightToLeft gives {400, 0}; Back negates the same value to find the exit.
engine::Vector2 SlideIn(ZellTransitionDirection direction, float w, float h) {
    switch (direction) {
        case ZellTransitionDirection::FromLeftToRight: return {-w, 0};
        case ZellTransitionDirection::FromRightToLeft: return {w, 0};
        case ZellTransitionDirection::UpToDown: return {0, h};
        case ZellTransitionDirection::DownToUp: return {0, -h};
    }
    // Reached only by a value outside the enumerators: no offset, so the rect stays at rest.
    return {0, 0};
}

// The swipe counterpart of SlideIn, with vertical signs of its own: Down starts one height below
// rest and DownUp one height above. The two helpers cannot stand in for each other.
engine::Vector2 SwipeIn(QSwipeAnimationType type, float w, float h) {
    switch (type) {
        case QSwipeAnimationType::FromLeftToRight: return {-w, 0};
        case QSwipeAnimationType::FromRightToLeft: return {w, 0};
        case QSwipeAnimationType::Down: return {0, -h};
        case QSwipeAnimationType::DownUp: return {0, h};
    }
    return {0, 0};
}

// Runs before anything moves. Without it the slide would treat an unknown value as Forward and the
// modal panel would treat it as a close.
void CheckType(ZellTransitionType type) {
    if (type != ZellTransitionType::Forward && type != ZellTransitionType::Back)
        throw base::ArgumentOutOfRangeException("type");
}

// A window without a content rect cannot move; its caller still goes on.
auto Move(engine::RectTransform* rect, engine::Vector2 to, float duration, const engine::AnimationCurve& curve) {
    // Callers chain their own OnComplete on the returned tween.
    return engine::DOAnchorPos(rect, to, duration).SetEase(curve).SetUpdate(true);
}

}  // namespace

// ---- slides ----------------------------------------------------------------------------------

ZellTransition::ZellTransition(ZellTransitionType type, ZellTransitionDirection direction)
    : _type(type), _direction(direction), _curve(AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1)) {}

// Back needs only the old window; the new one is left where it is.
void ZellTransition::Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) {
    CheckType(_type);
    if (_type == ZellTransitionType::Back) Back(oldWindow, std::move(onComplete));
    else Forward(oldWindow, newWindow, std::move(onComplete));
}

void ZellTransition::Forward(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) {
    engine::RectTransform* oldContent = WindowContent(oldWindow);
    engine::RectTransform* newContent = WindowContent(newWindow);
    if (!newContent) return Finish(onComplete);
    // The old content sets the distance when there is one. With an old content 1080 wide and
    // FromRightToLeft, the new one jumps to {1080, 0} and slides to {0, 0}.
    const engine::Rect size = oldContent ? oldContent->rect() : newContent->rect();
    newContent->SetAnchoredPosition(SlideIn(_direction, size.width, size.height));
    Move(newContent, {0, 0}, AnimationDuration, _curve).OnComplete(std::move(onComplete));
}

void ZellTransition::Back(engine::GameObject* oldWindow, Action onComplete) {
    engine::RectTransform* oldContent = WindowContent(oldWindow);
    if (!oldContent) return Finish(onComplete);
    // The leaving window has to be drawn over the one it uncovers. The pointer is valid here,
    // since a null window would have given no content.
    oldWindow->SetAsLastSibling();
    const engine::Rect size = oldContent->rect();
    // The exit lies opposite the entry: FromLeftToRight with a width of 400 enters from {-400, 0},
    // so it leaves to {400, 0}.
    const engine::Vector2 to = engine::Vector2{0, 0} - SlideIn(_direction, size.width, size.height);
    engine::Ref<engine::RectTransform> ref(oldContent);
    Move(oldContent, to, AnimationDuration, _curve).OnComplete([ref, onComplete = std::move(onComplete)] {
        // Completion goes first so that the caller can hide or release the window while it is
        // still away; resetting the position earlier would show it at rest again. The rect may be
        // gone afterwards, hence the check.
        Finish(onComplete);
        if (ref) ref->SetAnchoredPosition({0, 0});
    });
}

void ZellTransitionWithFading::Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow,
                                          Action onComplete) {
    // Throws on a bad type before any fade starts. When there was nothing to slide, completion has
    // already run by the time this returns.
    ZellTransition::Transition(oldWindow, newWindow, std::move(onComplete));
    engine::GameObject* shaded = _type == ZellTransitionType::Forward ? oldWindow : newWindow;
    if (!shaded) return;
    if (auto* window = shaded->GetComponent<IAnimatedTransitionWindow>())
        window->PlayContentBlackoutFade(_type, AnimationDuration, _curve);
}

// ---- modal panels ----------------------------------------------------------------------------

ModalWindowTransition::ModalWindowTransition(ZellTransitionType type, ModalOpenType openType)
    : Type(type), OpenType(openType), Curve(AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1)) {}

// Looks up both modal interfaces anew on each call and keeps them in OldModal and NewModal, which
// the four helpers read. Either may be null, when a window is missing or is not a modal one.
void ModalWindowTransition::Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow,
                                       Action onComplete) {
    CheckType(Type);
    OldModal = oldWindow ? oldWindow->GetComponent<IAnimatedModalWindow>() : nullptr;
    NewModal = newWindow ? newWindow->GetComponent<IAnimatedModalWindow>() : nullptr;
    const bool isNew = OpenType != ModalOpenType::Change;
    if (Type == ZellTransitionType::Forward) {
        if (isNew) OpenNew(oldWindow, std::move(onComplete));
        else OpenChange(newWindow, std::move(onComplete));
    } else {
        if (isNew) CloseNew(oldWindow, std::move(onComplete));
        else CloseChange(oldWindow, std::move(onComplete));
    }
}

void ModalWindowTransition::OpenNew(engine::GameObject* oldWindow, Action onComplete) {
    // A panel that is not a modal window has nothing to open: the caller still goes on.
    engine::RectTransform* content = NewModal ? NewModal->GetContent() : nullptr;
    if (!content) return Finish(onComplete);
    engine::RectTransform* oldRect = OwnRect(oldWindow);
    // The travel is the height of the whole old window, not of its panel. With 2000 the new panel
    // starts at {0, -2000}.
    const float screenHeight = oldRect ? oldRect->rect().height : content->rect().height;
    // Stays off when another panel lies below. Otherwise the background fade further down switches
    // it on again, as ModalWindowBehaviour does at the start of a fade.
    NewModal->DisableBackground();
    content->SetAnchoredPosition({0, -screenHeight});
    Move(content, {0, 0}, AnimationDuration, Curve).OnComplete(std::move(onComplete));
    if (!OldModal) {
        NewModal->PlayBackgroundFade(ZellTransitionType::Forward, AnimationDuration, Curve);
        return;
    }
    if (engine::RectTransform* oldContent = OldModal->GetContent()) {
        const float h = oldContent->rect().height;
        // Shrinking about a middle pivot lowers the top edge by half the lost height, so the lift
        // makes up for that and adds the scaled offset. For h = 1000: 12 / 0.95 + (1000 - 950) / 2
        // = about 37.6.
        const float rise = Offset / ScaleFactor + (h - ScaleFactor * h) / 2;
        engine::DOScale(oldContent, engine::Vector3{ScaleFactor, ScaleFactor, 1}, AnimationDuration)
            .SetEase(Curve)
            .SetUpdate(true);
        engine::DOAnchorPosY(oldContent, oldContent->anchoredPosition().y + rise, AnimationDuration)
            .SetEase(Curve)
            .SetUpdate(true);
    }
    // The old panel may go before the delay ends; its component is reached through its object.
    auto* oldComponent = dynamic_cast<engine::Component*>(OldModal);
    engine::Ref<engine::Component> old(oldComponent);
    // Copied, so that the delayed call does not depend on this transition still existing.
    const engine::AnimationCurve curve = Curve;
    // The delay of 0.15 and the fade of 0.15 add up to the 0.3 of the slide.
    auto delayed = engine::Tweens::DelayedCall(NavigationBarColorChangedDelay, [old, curve] {
        if (auto* modal = dynamic_cast<IAnimatedModalWindow*>(old.Get()))
            modal->PlayModalFullBlackout(ZellTransitionType::Forward, NavigationBarColorChangedDuration, curve);
    });
    // A modal that is not an engine component has no object to link to; its reference is empty
    // too, so the delayed call does nothing.
    if (oldComponent) delayed.SetLink(oldComponent->gameObject());
}

void ModalWindowTransition::OpenChange(engine::GameObject* newWindow, Action onComplete) {
    engine::RectTransform* content = NewModal ? NewModal->GetContent() : nullptr;
    // Unlike OpenNew, a window that is not a modal one still slides, by its own rect.
    if (!content) content = OwnRect(newWindow);
    if (!content) return Finish(onComplete);
    content->SetAnchoredPosition({content->rect().width, 0});
    if (NewModal) {
        // The old panel's backdrop stays for the length of the slide and the new one takes over at
        // the end, so the two do not stack.
        NewModal->DisableBackground();
        NewModal->SetMask(true);
    }
    IAnimatedModalWindow* oldModal = OldModal;
    IAnimatedModalWindow* newModal = NewModal;
    // The references tell whether the components still exist, and the plain interface pointers
    // make the calls. Local copies are needed because a later Transition overwrites the members.
    engine::Ref<engine::Component> oldRef(dynamic_cast<engine::Component*>(oldModal));
    engine::Ref<engine::Component> newRef(dynamic_cast<engine::Component*>(newModal));
    Move(content, {0, 0}, AnimationDuration, Curve)
        .OnComplete([oldRef, newRef, oldModal, newModal, onComplete = std::move(onComplete)] {
            // May release either window, so both are checked after it and not before.
            Finish(onComplete);
            if (oldModal && oldRef) oldModal->DisableBackground();
            if (newModal && newRef) {
                newModal->EnableBackground();
                newModal->SetMask(false);
            }
        });
    if (OldModal) OldModal->PlayModalContentBlackout(Type, AnimationDuration, Curve);
}

void ModalWindowTransition::CloseNew(engine::GameObject* oldWindow, Action onComplete) {
    engine::RectTransform* oldRect = OwnRect(oldWindow);
    engine::RectTransform* oldContent = OldModal && OldModal->GetContent() ? OldModal->GetContent() : oldRect;
    if (!oldContent) return Finish(onComplete);
    const float screenHeight = oldRect ? oldRect->rect().height : oldContent->rect().height;
    oldWindow->SetAsLastSibling();
    if (NewModal) NewModal->EnableBackground();
    // When no panel lies below, the fade at the end of this method switches this backdrop on again
    // and clears it.
    if (OldModal) OldModal->DisableBackground();
    engine::Ref<engine::RectTransform> ref(oldContent);
    Move(oldContent, {0, -screenHeight}, AnimationDuration, Curve)
        .OnComplete([ref, onComplete = std::move(onComplete)] {
            Finish(onComplete);
            if (ref) ref->SetAnchoredPosition({0, 0});
        });
    if (NewModal) {
        if (engine::RectTransform* below = NewModal->GetContent()) {
            engine::DOScale(below, engine::Vector3{1, 1, 1}, AnimationDuration).SetEase(Curve).SetUpdate(true);
            // Undoes the shrink and lift of OpenNew. The target is an absolute 0, so a panel below
            // is expected to rest there.
            engine::DOAnchorPosY(below, 0.0f, AnimationDuration).SetEase(Curve).SetUpdate(true);
        }
        NewModal->PlayModalFullBlackout(ZellTransitionType::Back, NavigationBarColorChangedDuration, Curve);
    } else if (OldModal) {
        OldModal->PlayBackgroundFade(ZellTransitionType::Back, AnimationDuration, Curve);
    }
}

void ModalWindowTransition::CloseChange(engine::GameObject* oldWindow, Action onComplete) {
    engine::RectTransform* oldView = OldModal && OldModal->GetContent() ? OldModal->GetContent() : OwnRect(oldWindow);
    if (!oldView) return Finish(onComplete);
    oldWindow->SetAsLastSibling();
    if (OldModal) {
        // The backdrops change over before the slide here, while OpenChange does it afterwards;
        // either way one backdrop serves the whole move.
        OldModal->DisableBackground();
        OldModal->SetMask(true);
    }
    if (NewModal) NewModal->EnableBackground();
    IAnimatedModalWindow* oldModal = OldModal;
    // The component and the moving rect can go separately, so each has its own reference and its
    // own check.
    engine::Ref<engine::Component> oldRef(dynamic_cast<engine::Component*>(oldModal));
    engine::Ref<engine::RectTransform> ref(oldView);
    Move(oldView, {oldView->rect().width, 0}, AnimationDuration, Curve)
        .OnComplete([ref, oldRef, oldModal, onComplete = std::move(onComplete)] {
            Finish(onComplete);
            if (oldModal && oldRef) oldModal->SetMask(false);
            if (ref) ref->SetAnchoredPosition({0, 0});
        });
    if (NewModal) NewModal->PlayModalContentBlackout(Type, AnimationDuration, Curve);
}

// ---- swipes ----------------------------------------------------------------------------------

void WindowSwipeTransitionForward::Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow,
                                              Action onComplete) {
    engine::RectTransform* newRect = OwnRect(newWindow);
    if (!newRect) return Finish(onComplete);
    engine::RectTransform* oldRect = OwnRect(oldWindow);
    const engine::Rect size = oldRect ? oldRect->rect() : newRect->rect();
    newRect->SetAnchoredPosition(SwipeIn(_animationType, size.width, size.height));
    engine::DOAnchorPos(newRect, {0, 0}, _duration).SetEase(engine::Ease::OutQuart).OnComplete(std::move(onComplete));
}

void WindowSwipeTransitionBack::Transition(engine::GameObject* oldWindow, engine::GameObject*, Action onComplete) {
    engine::RectTransform* oldRect = OwnRect(oldWindow);
    if (!oldRect) return Finish(onComplete);
    oldWindow->SetAsLastSibling();
    const engine::Rect size = oldRect->rect();
    engine::Ref<engine::RectTransform> ref(oldRect);
    // Negated as in the slide: Down with a height of 800 enters from {0, -800}, so it leaves to
    // {0, 800}.
    engine::DOAnchorPos(oldRect, engine::Vector2{0, 0} - SwipeIn(_animationType, size.width, size.height), _duration)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([ref, onComplete = std::move(onComplete)] {
            Finish(onComplete);
            if (ref) ref->SetAnchoredPosition({0, 0});
        });
}

}  // namespace ui
