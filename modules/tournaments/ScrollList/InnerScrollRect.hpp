#pragma once

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace tournaments {

class ScrollSnap;

// A board's vertical scroll view inside the horizontal pager of boards: a drag that starts
// mainly sideways (|dx| > |dy| from the press position) goes to the pager, any other to the board.
class InnerScrollRect : public engine::ScrollRect {
public:
    base::Event<> OnVerticalMove;

    void InitOuterScroll(engine::ScrollRect* parentScroll, ScrollSnap* parentScrollSnap);
    bool IsHorizontalDrag() const noexcept { return _isHorizontal; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    engine::Ref<engine::ScrollRect> _parentScroll;
    engine::Ref<ScrollSnap> _parentScrollSnap;
    bool _isInited = false;
    bool _isHorizontal = false;
};

}  // namespace tournaments
