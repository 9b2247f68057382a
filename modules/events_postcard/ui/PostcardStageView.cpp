/*
 * Builds one postcard card and runs its fade, win pop and picture animation.
 * PostcardCardsSource::Of wraps a live event in functions, and Initialize uses such a source to
 * set the picture, the counter and one of three states. A playing card gets level cells from
 * ConfigurePlaying, sized by ConfigureLevelsLayout and sized again by Resize. The state also
 * decides later calls: Resize acts on a playing card, SetupAnimation on a complete one. The fade
 * and the win pop have a handle each, and the old tween is killed before a new one is stored.
 */
#include "modules/events_postcard/ui/PostcardStageView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardStageCounter.hpp"
#include "modules/events_postcard/ui/PostcardThemedColorList.hpp"
#include "modules/events_postcard/ui/PostcardTweenUtils.hpp"
#include "modules/events_postcard/ui/PostcardUiServices.hpp"

namespace events_postcard {

// The functions stored here hold a plain progress pointer and a reference to ev, so the source
// must not be used after the event is gone.
PostcardCardsSource PostcardCardsSource::Of(PostcardController& controller, PostcardEvent& ev) {
    PostcardCardsSource source;
    source.EventId = ev.EventId();
    auto* progress = dynamic_cast<PostcardEventProgressController*>(ev.Progress());
    source.CurrentStage = progress ? progress->CurrentStageIndex() : 0;
    source.StageLevels = [progress](std::uint32_t stage) {
        return progress ? progress->GetStageLevelProgressDatas(stage) : std::vector<PostcardLevelProgressData>{};
    };
    source.Picture = [&ev](std::uint32_t stage) { return ev.GetCustomAward(stage); };
    source.AnimationHook =
        std::dynamic_pointer_cast<IPostcardAnimationController>(controller.InitializationData().PostcardAnimation);
    return source;
}

PostcardLevelView* PostcardStageView::Initialize(
    const PostcardCardsSource& source, std::vector<PostcardLevelProgressData> stageLevels, std::uint32_t stageNumber,
    std::function<void(PostcardLevelView*)> onLevelClick, std::function<void()> onMissClick, bool alreadySelected,
    float cardSize, const PostcardEventScreenCreateSettings& screenSettings) {
    _postcardAnimationController = source.AnimationHook;
    _screenSettings = screenSettings;
    onLevelClick_ = std::move(onLevelClick);
    stage_ = stageNumber;
    _animationData = {_background, levelImage, 107, source.EventId, stageNumber};
    if (_counter) _counter->Initialize(source.EventId);
    if (auto* themed = GetComponent<PostcardThemedColorList>()) themed->SetEventId(source.EventId);
    if (_missClickButton && onMissClick) _missClickButton->onClick.Add([onMissClick] { onMissClick(); });
    if (levelImage && source.Picture) {
        if (auto picture = source.Picture(stageNumber)) levelImage->SetSprite(std::move(picture));
    }
    // The card's own animation takes precedence over the host's hook. Start, Stop and Finalize
    // repeat the same choice, so the one initialized here is the one driven later.
    if (_postcardAnimation) _postcardAnimation->Initialize({source.EventId, stageNumber});
    else if (_postcardAnimationController) _postcardAnimationController->Initialize();

    const auto total = static_cast<std::uint32_t>(stageLevels.size());
    const auto solved =
        static_cast<std::uint32_t>(std::count_if(stageLevels.begin(), stageLevels.end(), [](const auto& r) {
            return r.State() == PostcardLevelState::Complete;
        }));
    // A later stage can stand in as the playing card while no card is selected yet. With current
    // stage 2, stage 2 plays, and stage 3 plays too if alreadySelected is false; if it is true,
    // stage 3 goes on to the complete or locked check.
    if (stageNumber == source.CurrentStage || (!alreadySelected && stageNumber > source.CurrentStage)) {
        _state = StageState::Playing;
        if (_counter) _counter->Activate(solved, total);
        return ConfigurePlaying(stageLevels, cardSize);
    }
    if (cardLockedObject) cardLockedObject->SetActive(false);
    if (cardUnlockedObject) cardUnlockedObject->SetActive(true);
    // Zero levels also gives solved == total, so the total > 0 test keeps a stage without records
    // locked.
    if (total > 0 && solved == total) {
        _state = StageState::Complete;
        if (_counter) _counter->Activate(total, total);
    } else {
        _state = StageState::Locked;
        if (_counter) _counter->SetActiveState(false);
        if (cardLockedObject) cardLockedObject->SetActive(true);
        if (cardUnlockedObject) cardUnlockedObject->SetActive(false);
    }
    return nullptr;
}

PostcardLevelView* PostcardStageView::ConfigurePlaying(const std::vector<PostcardLevelProgressData>& stageLevels,
                                                       float cardSize) {
    if (cardLockedObject) cardLockedObject->SetActive(false);
    if (cardUnlockedObject) cardUnlockedObject->SetActive(true);
    PostcardLevelView* selected = nullptr;
    const std::string& cellTemplate = _screenSettings.PostcardLevelViewTemplate;
    // Without a grid or a known template the card stays in the playing state with no cells and
    // returns null.
    if (gridLayout && engine::Resources::HasTemplate(cellTemplate)) {
        _levelViews.reserve(stageLevels.size());
        for (const auto& record : stageLevels) {
            engine::GameObject* cell = engine::Resources::Instantiate(cellTemplate, gridLayout->gameObject());
            auto* view = cell ? cell->GetComponent<PostcardLevelView>() : nullptr;
            if (!view) continue;
            view->Initialize(record, this, onLevelClick_);
            _levelViews.emplace_back(view);
            // The first level not complete is selected: with complete, complete, open, open it is
            // the third cell. When all are complete the result is null.
            if (!selected && record.State() != PostcardLevelState::Complete) selected = view;
        }
    }
    ConfigureLevelsLayout(cardSize);
    return selected;
}

void PostcardStageView::ConfigureLevelsLayout(float cardSize) {
    if (!gridLayout || _levelViews.empty()) return;
    // The root of the cell count, rounded: 9 cells give 3 columns, 7 give 2.65 and so 3, 5 give
    // 2.24 and so 2.
    const float columns = std::max(1.0f, std::round(std::sqrt(static_cast<float>(_levelViews.size()))));
    const float faceAdjust =
        cardUnlockedObject ? cardUnlockedObject->GetComponent<engine::RectTransform>()->sizeDelta().x : 0;
    const float gridAdjust = gridLayoutRectTransform ? gridLayoutRectTransform->sizeDelta().x : 0;
    const engine::Padding padding = gridLayout->padding();
    // Width left for cells after the gaps. With card size 320, face adjust -20, grid adjust 0, 3
    // columns and spacing 6, W is 320 - 20 - 12 = 288; side paddings of 6 each leave 276, so a
    // cell is 92 wide. The max with 0 keeps a very small card from giving negative sizes.
    const float W = cardSize + faceAdjust + gridAdjust - (columns - 1) * gridLayout->spacing().x;
    const engine::Vector2 cell{std::max(0.0f, (W - (padding.left + padding.right)) / columns),
                               std::max(0.0f, (W - (padding.top + padding.bottom)) / columns)};
    gridLayout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    gridLayout->SetConstraintCount(static_cast<int>(columns));
    gridLayout->SetCellSize(cell);
    for (const auto& view : _levelViews)
        if (view) view->Resize(cell);
}

void PostcardStageView::Resize(float cardSize) {
    if (_state == StageState::Playing) ConfigureLevelsLayout(cardSize);
}

void PostcardStageView::StartWinAnimation(std::function<void()> onAnimationFinished) {
    // The old sequence must go before the new one is stored at the end: its OnKill empties
    // _winSequence and would otherwise wipe the new handle.
    KillTween(_winSequence);
    engine::Transform* root = _winAnimationRoot ? _winAnimationRoot->transform() : transform();
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (const float delay = PostcardUiServices::WinDelay(); delay > 0) sequence.AppendInterval(delay);
    sequence.Append(engine::DOScale(root, 0.4f, 0.33f).SetEase(engine::Ease::OutQuad));
    sequence.Append(engine::DOScale(root, 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    sequence.SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Fixed, true)
        .SetLink(gameObject())
        .OnComplete([this, onAnimationFinished = std::move(onAnimationFinished)] {
            // Emptied before the callback, so the callback does not find this finished sequence in
            // the handle.
            _winSequence = {};
            if (onAnimationFinished) onAnimationFinished();
        })
        .OnKill([this] { _winSequence = {}; });
    _winSequence = sequence;
}

void PostcardStageView::SetUpAlpha(bool isShow) {
    KillTween(_tween, true);
    if (!_canvasGroup) return;
    // A dimmed card keeps catching the finger (the row still drags) but its cells take no taps.
    _canvasGroup->SetInteractable(isShow);
    const float target = isShow ? 1.0f : _DimmedAlpha;
    // Nothing to fade when the alpha is there already; the interactable flag was set above either
    // way.
    if (_canvasGroup->alpha() == target) return;
    _tween = engine::DOFade(_canvasGroup.Get(), target, _FadeDuration)
                 .SetEase(engine::Ease::OutQuad)
                 .SetUpdate(true)
                 .SetLink(gameObject())
                 .OnComplete([this] { _tween = {}; })
                 .OnKill([this] { _tween = {}; });
}

void PostcardStageView::SetupAlphaToCounter(bool isShow, bool withAnimation) {
    if (_counter) _counter->SetupAlphaToCounter(isShow, withAnimation);
}

void PostcardStageView::SetupAnimation(bool isShow) {
    if (_state != StageState::Complete) return;
    if (isShow) StartAnimation();
    else StopAnimation();
}

void PostcardStageView::StartAnimation() {
    if (_postcardAnimation) _postcardAnimation->StartAnimation();
    else if (_postcardAnimationController) _postcardAnimationController->StartAnimation(_animationData);
}

void PostcardStageView::StopAnimation() {
    if (_postcardAnimation) _postcardAnimation->StopAnimation();
    else if (_postcardAnimationController) _postcardAnimationController->StopAnimation(_animationData);
}

// Runs for a card in any state, unlike SetupAnimation, so both kinds of animation must accept a
// stop without a start before it.
void PostcardStageView::OnDisable() { StopAnimation(); }

void PostcardStageView::OnDestroy() {
    // The animation is stopped before it is finalized, and the tweens are killed because their
    // callbacks write to this object's handles.
    StopAnimation();
    KillTween(_tween);
    KillTween(_winSequence);
    if (_postcardAnimation) _postcardAnimation->FinalizeAnimation();
    else if (_postcardAnimationController) _postcardAnimationController->FinalizeAnimation(_animationData);
}

}  // namespace events_postcard
