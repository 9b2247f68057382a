/*
 * Shows a card's progress as text and fades it in and out. Initialize stores the event id that the
 * text lookup uses, so it comes before Activate, which shows the panel and writes the numbers. The
 * fade works on a separate canvas group and leaves the panel's active state alone.
 */
#include "modules/events_postcard/ui/PostcardStageCounter.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/events_postcard/ui/PostcardTweenUtils.hpp"
#include "modules/events_postcard/ui/PostcardUiServices.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"

namespace events_postcard {

void PostcardStageCounter::Initialize(std::uint32_t eventId) { _eventId = eventId; }

void PostcardStageCounter::SetActiveState(bool isActive) {
    if (levelsCountPanel) levelsCountPanel->SetActive(isActive);
}

void PostcardStageCounter::Activate(std::uint32_t solvedCount, std::uint32_t totalCount) {
    SetActiveState(true);
    SetupCountProgress(solvedCount, totalCount);
}

void PostcardStageCounter::SetupCountProgress(std::uint32_t count, std::uint32_t from) {
    if (!levelsCount) return;
    // An event without its own text falls back to {0}/{1}, so 3 solved of 9 reads 3/9.
    const std::string pattern = PostcardUiServices::EventText(_eventId, ProgressKey).value_or("{0}/{1}");
    const bool arabic = PostcardUiServices::IsArabic();
    const auto number = [arabic](std::uint32_t n) {
        const std::string digits = std::to_string(n);
        return arabic ? PostcardUiServices::FixArabicIfNeeded(digits) : digits;
    };
    // Only {0} and {1} are filled: the pattern is downloaded text, never a format of its own.
    levelsCount->SetText(localization::FillMask(pattern, number(count), number(from), "{2}"));
}

void PostcardStageCounter::SetupAlphaToCounter(bool isShow, bool withAnimation) {
    // The old fade ends before the instant branch too, or it would go on writing over the alpha
    // set there.
    KillTween(_tween, true);
    if (!_counterCanvasGroup) return;
    const float target = isShow ? 1.0f : 0.0f;
    if (!withAnimation) {
        _counterCanvasGroup->SetAlpha(target);
        return;
    }
    // Both endings empty the handle, so _tween does not keep a finished fade.
    _tween = engine::DOFade(_counterCanvasGroup.Get(), target, 0.33f)
                 .SetEase(engine::Ease::OutQuad)
                 .SetUpdate(true)
                 .OnComplete([this] { _tween = {}; })
                 .OnKill([this] { _tween = {}; });
}

void PostcardStageCounter::OnDestroy() { KillTween(_tween); }

}  // namespace events_postcard
