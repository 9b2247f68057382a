/*
 * Draws one strip item from its record, either at once or with a cross-fade, and builds the ring
 * and gift timelines that the strip plays. Configure only stores the record; UpdateView or
 * UpdateViewWithAnimation has to follow to show it, and both do nothing before Start. The record
 * drawn last is kept beside the current one, and comparing the two pointers tells whether there is
 * something new to draw. The item holds its state fade itself, while the ring and gift timelines
 * are handed to the caller.
 */
#include "modules/event_preparation/ui/EventPreparationLevelItem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"

namespace event_preparation {
namespace {

bool Contains(const std::vector<engine::Graphic*>& list, const engine::Graphic* g) {
    return std::find(list.begin(), list.end(), g) != list.end();
}
}  // namespace

void EventPreparationLevelItem::Awake() {
    // A second call would add another hit area and button, so the flag lets the body run once.
    if (_isInitialized) return;
    _isInitialized = true;
    auto* hitArea = gameObject()->AddComponent<ui::EmptyGraphic>();
    auto* button = gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hitArea);
    _button = button;
}

void EventPreparationLevelItem::Start() {
    // Set before UpdateView, which ignores calls until the item has started; a record configured
    // earlier gets its first drawing here.
    _isStarted = true;
    if (_radialProgressBar) _radialProgressBar->Setup();
    UpdateView();
}

engine::Transform* EventPreparationLevelItem::GiftTransform() const {
    return _giftBox ? _giftBox->transform() : nullptr;
}

void EventPreparationLevelItem::Configure(std::uint32_t eventId, EventPreparationLevelDataPtr levelData) {
    _levelData = std::move(levelData);
    if (auto* list = _commonEventsThemedColorList.Get()) {
        list->Initialize(kPreparationEventType, eventId);
        if (!list->enabled()) list->SetEnabled(true);
    }
}

void EventPreparationLevelItem::Subscribe(std::function<void(EventPreparationLevelItem*)> onClick) {
    if (!_button || !onClick) return;
    clickConnection_ = _button->onClick.Connect([this, onClick = std::move(onClick)] { onClick(this); });
}

void EventPreparationLevelItem::UpdateView() {
    // A running fade is left to finish: a new record that comes meanwhile is not drawn here and
    // still counts as new on the next call.
    if (_isStarted && _levelData && _levelData != _lastLevelData && !IsAnimating()) UpdateViewForce();
}

void EventPreparationLevelItem::UpdateGiftShown() {
    // A won group's gift has flown: only groups still to win show theirs.
    const bool shown = _levelData && _levelData->State != EventPreparationLevelState::Completed &&
                       _levelData->State != EventPreparationLevelState::CompletedLast;
    if (_giftBox && _giftBox->gameObject()->activeSelf() != shown) _giftBox->gameObject()->SetActive(shown);
}

void EventPreparationLevelItem::UpdateViewForce() {
    if (!_isStarted || !_levelData) return;
    _lastLevelData = _levelData;
    UpdateGiftShown();
    if (_number) _number->SetText(_levelData->Text);
    const EventPreparationLevelItemStateData* matching = nullptr;
    // Graphics of the other states go off before the matching ones go on, so a graphic listed
    // under both Current and Locked ends up shown when the state is Locked.
    for (const auto& entry : _statesData) {
        if (entry.State == _levelData->State) {
            matching = &entry;
            continue;
        }
        for (const auto& graphic : entry.Graphics)
            if (graphic) graphic->gameObject()->SetActive(false);
    }
    if (!matching) return;
    for (const auto& graphic : matching->Graphics)
        if (graphic) {
            // An earlier fade-out leaves alpha at 0, so activation alone would show nothing.
            graphic->SetColor(graphic->color().WithAlpha(1));
            graphic->gameObject()->SetActive(true);
        }
}

void EventPreparationLevelItem::UpdateViewWithAnimation() {
    if (!_isStarted || !_levelData || _levelData == _lastLevelData) return;
    if (_number) _number->SetText(_levelData->Text);
    // With the same state the new label is enough and no fade runs. _lastLevelData stays as it
    // was, so a later UpdateView still redraws from this record.
    if (_lastLevelData && _lastLevelData->State == _levelData->State) return;
    // Completing the old fade first puts its graphics in their end state, which the activeSelf
    // tests below rely on.
    StopAnimation();
    _lastLevelData = _levelData;
    UpdateGiftShown();
    std::vector<engine::Graphic*> show, hide;
    for (const auto& entry : _statesData)
        if (entry.State == _levelData->State)
            for (const auto& graphic : entry.Graphics)
                if (graphic && !Contains(show, graphic.Get())) show.push_back(graphic.Get());
    // A graphic shared with the new state is kept out of the hide list; otherwise it would fade
    // out and be switched off at the end.
    for (const auto& entry : _statesData)
        if (entry.State != _levelData->State)
            for (const auto& graphic : entry.Graphics)
                if (graphic && !Contains(show, graphic.Get()) && !Contains(hide, graphic.Get()))
                    hide.push_back(graphic.Get());
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Joined fades run side by side, 0.4 s in and 0.2 s out, so the old look is gone halfway
    // through. Graphics already active are not faded in again.
    for (engine::Graphic* graphic : show)
        if (!graphic->gameObject()->activeSelf()) {
            graphic->SetColor(graphic->color().WithAlpha(0));
            graphic->gameObject()->SetActive(true);
            sequence.Join(engine::DOFade(graphic, 1, 0.4f));
        }
    for (engine::Graphic* graphic : hide)
        if (graphic->gameObject()->activeSelf()) sequence.Join(engine::DOFade(graphic, 0, 0.2f));
    std::vector<engine::Ref<engine::Graphic>> shown(show.begin(), show.end()), hidden(hide.begin(), hide.end());
    sequence.OnComplete([this, shown, hidden] {
        for (const auto& g : shown)
            if (g) {
                g->SetColor(g->color().WithAlpha(1));
                g->gameObject()->SetActive(true);
            }
        for (const auto& g : hidden)
            if (g) {
                g->SetColor(g->color().WithAlpha(0));
                g->gameObject()->SetActive(false);
            }
        _sequence.reset();
    });
    sequence.SetLink(gameObject());
    _sequence = std::move(sequence);
}

void EventPreparationLevelItem::UpdateProgress() {
    if (_radialProgressBar && _levelData) _radialProgressBar->SetProgress(_levelData->Progress);
}

std::optional<engine::Sequence> EventPreparationLevelItem::GetChangeProgressSequence() {
    if (!_levelData || !(_levelData->Progress > 0.01f) || !_radialProgressBar) return std::nullopt;
    const float target = _levelData->Progress;
    engine::Ref<RadialProgressBar> ring(_radialProgressBar.Get());
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::To([ring] { return ring ? ring->Progress() : 0.0f; },
                                       [ring](float v) {
                                           if (ring) ring->SetProgress(v);
                                       },
                                       target, 0.4f)
                        .OnComplete([ring, target] {
                            if (ring) ring->SetProgress(target);
                        }));
    sequence.SetLink(gameObject());
    return sequence;
}

engine::Sequence EventPreparationLevelItem::GetShowGiftSequence() {
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (engine::Transform* gift = GiftTransform()) {
        // OutBack overshoots 1 before settling; the callback then sets the scale to exactly 1.
        // Without a gift box the timeline is returned empty, so the caller gets a sequence either
        // way.
        sequence.Append(engine::DOScale(gift, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
        sequence.AppendCallback([ref = engine::Ref<engine::Transform>(gift)] {
            if (ref) ref->SetLocalScale({1, 1, 1});
        });
    }
    sequence.SetLink(gameObject());
    return sequence;
}

void EventPreparationLevelItem::UpdateGiftScale(float scale) {
    if (engine::Transform* gift = GiftTransform()) gift->SetLocalScale({scale, scale, scale});
}

void EventPreparationLevelItem::StopAnimation() {
    if (_sequence) {
        // The sequence leaves the member before Kill(true) runs its end action, as that action
        // resets _sequence and would otherwise destroy the sequence being killed.
        auto running = std::move(*_sequence);
        _sequence.reset();
        if (running.IsActive()) running.Kill(true);
    }
}

}  // namespace event_preparation
