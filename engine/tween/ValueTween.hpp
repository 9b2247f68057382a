#pragma once

#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenValue.hpp"
#include "engine/tween/detail/TweenCore.hpp"

namespace engine {

namespace detail {
// From and relative change how the ends are captured, so they must come before the start.
void CheckNotStarted(const TweenCore& core, const char* setting);
}  // namespace detail

// A tween of one value of type T through a getter and a setter. The start value is read when
// the tween starts (after its delay, or when its sequence reaches it).
template <Tweenable T>
class ValueTween : public TweenOptions<ValueTween<T>> {
public:
    ValueTween() = default;

    // The tween runs from the end value it was given to the value it finds now, which is shown
    // at once. Relative: from the current value plus the given one.
    ValueTween& From(bool isRelative = false) {
        if (auto* core = Lerp()) core->SetFrom(detail::LerpCore<T>::FromKind::Swap, T{}, isRelative, true);
        return *this;
    }
    // The tween runs from `fromValue` (relative: the current value plus it) to its end; the
    // start is shown at once, or when the tween starts when `setImmediately` is false.
    ValueTween& From(T fromValue, bool setImmediately = true, bool isRelative = false) {
        if (auto* core = Lerp())
            core->SetFrom(detail::LerpCore<T>::FromKind::Value, fromValue, isRelative, setImmediately);
        return *this;
    }
    // The end value counts from the start value.
    ValueTween& SetRelative(bool isRelative = true) {
        if (auto* core = Lerp()) core->relative = isRelative;
        return *this;
    }

private:
    explicit ValueTween(std::shared_ptr<detail::TweenCore> core) : TweenOptions<ValueTween<T>>(std::move(core)) {}
    friend struct TweenCoreAccess;

    detail::LerpCore<T>* Lerp() const {
        detail::TweenCore& core = this->Core();
        if (!core.active) return nullptr;
        detail::CheckNotStarted(core, "From and SetRelative");
        return static_cast<detail::LerpCore<T>*>(&core);
    }
};

}  // namespace engine
