/*
 * Dresses one level cell from its progress data and keeps that look in step with selection.
 * Initialize picks the scale, makes the ring for a started level and then applies colours and
 * background; Select later swaps the colours and runs the pulse, always starting from the scale
 * Initialize chose. The look comes from the assigned settings, or from the built-in defaults if
 * there are none.
 */
#include "modules/events_postcard/ui/PostcardLevelView.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/events_postcard/ui/PostcardLevelProgressBar.hpp"
#include "modules/events_postcard/ui/PostcardTweenUtils.hpp"

namespace events_postcard {

const PostcardLevelViewSettings& PostcardLevelView::Settings() const {
    return _viewSettings ? *_viewSettings : PostcardLevelViewSettings::Default();
}

void PostcardLevelView::Initialize(const PostcardLevelProgressData& levelData, PostcardStageView* parent,
                                   std::function<void(PostcardLevelView*)> onLevelClick) {
    Level_ = levelData;
    Parent_ = parent;
    _onLevelClick = std::move(onLevelClick);
    IsNewLevel_ = true;
    const auto state = levelData.State();
    // A completed cell is hidden and needs no further setup, so the button, scale, ring and
    // background are left alone.
    if (state == PostcardLevelState::Complete) {
        if (_levelAllObject) _levelAllObject->SetActive(false);
        if (_border) _border->SetActive(false);
        return;
    }
    if (_levelAllObject) _levelAllObject->SetActive(true);
    if (_border) _border->SetActive(true);
    if (_button) _button->SetInteractable(state != PostcardLevelState::Locked);
    _targetScale = Settings().IconUnlockedScale;
    // Progress below one millionth counts as none, and a locked level is not started whatever its
    // progress.
    const bool started = state != PostcardLevelState::Locked && !(std::abs(levelData.LevelProgress) < 0.000001f);
    if (started) {
        _targetScale = Settings().IconInProgressScale;
        IsNewLevel_ = false;
        // The ring is made once: a repeated Initialize finds it and just updates its progress.
        if (!_progressBar && !_progressBarTemplate.empty() && _progressBarParent &&
            engine::Resources::HasTemplate(_progressBarTemplate)) {
            engine::GameObject* ring =
                engine::Resources::Instantiate(_progressBarTemplate, _progressBarParent->gameObject());
            ring->transform()->SetLocalScale({1, 1, 1});
            _progressBar = ring->GetComponent<PostcardLevelProgressBar>();
        }
        if (_progressBar) {
            _progressBar->Initialize();
            _progressBar->SetProgress(levelData.LevelProgress);
        }
    }
    // Comes after the ring is made, since SetViewSettings also colours the ring.
    ApplyViewSettings(levelData);
}

void PostcardLevelView::ApplyViewSettings(const PostcardLevelProgressData& levelData) {
    if (_icon) _icon->transform()->SetLocalScale(_targetScale);
    SetViewSettings(levelData.Difficulty);
    SetBackground(levelData.BackgroundId);
}

void PostcardLevelView::SetViewSettings(std::uint32_t difficulty) {
    // With no entries at all the template's own colours stay.
    const PostcardLevelViewDifficultySetting* entry = Settings().Find(difficulty);
    // Find falls back to the last entry for an unknown difficulty, so null means the list is
    // empty.
    if (!entry) return;
    if (_backgroundImage) _backgroundImage->SetColor(entry->BackgroundColor);
    if (_icon) _icon->SetColor(entry->MainColor);
    if (_progressBar) {
        _progressBar->SetColor(entry->ProgressBackgroundColor, false);
        _progressBar->SetColor(entry->MainColor, true);
    }
}

void PostcardLevelView::SetBackground(std::uint32_t bgId) {
    if (!_progressBarParent) return;
    for (const auto& background : Settings().Backgrounds) {
        if (background.BackgroundId != bgId) continue;
        if (!engine::Resources::HasTemplate(background.TemplateTransform)) return;
        engine::GameObject* made =
            engine::Resources::Instantiate(background.TemplateTransform, _progressBarParent->gameObject());
        // Goes before its siblings so that the ring, already made under the same parent, is drawn
        // over it.
        made->SetAsFirstSibling();
        return;
    }
}

void PostcardLevelView::Select(bool select) {
    // Stop the old pulse and restore the scale first, or a cell deselected in mid-pulse would stay
    // at whatever size it had reached.
    KillTween(_selection);
    if (_icon) _icon->transform()->SetLocalScale(_targetScale);
    if (!select) {
        SetViewSettings(Level_.Difficulty);
        return;
    }
    // The selected look is an ordinary entry in the difficulty list, found by a reserved number;
    // deselecting goes back to the level's own difficulty.
    SetViewSettings(Settings().SelectedItemDifficult);
    if (!_icon) return;
    const float scale = Settings().SelectedAnimationScale;
    // Width and height are multiplied and depth is kept. The loop has no end of its own, so
    // KillTween has to stop it.
    _selection = engine::DOScale(_icon->transform(), {_targetScale.x * scale, _targetScale.y * scale, _targetScale.z},
                                 Settings().SelectedAnimationDuration)
                     .SetEase(engine::Ease::InOutCubic)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetUpdate(true);
}

// A cell of 120 by 100 gets scale 120 * 0.0125 = 1.5 across and 1.25 down.
void PostcardLevelView::Resize(engine::Vector2 cellSize) {
    if (_levelAllObject)
        _levelAllObject->transform()->SetLocalScale({cellSize.x * _RelativeSize, cellSize.y * _RelativeSize, 1});
}

engine::RectTransform* PostcardLevelView::LockerRt() const { return _icon ? _icon->rectTransform() : nullptr; }
engine::Transform* PostcardLevelView::ProgressBarTransform() const {
    return _progressBar ? _progressBar->transform() : nullptr;
}
float PostcardLevelView::CellScale() const {
    return _levelAllObject ? _levelAllObject->transform()->localScale().y : 1.0f;
}
PostcardLevelProgressBar* PostcardLevelView::ProgressBar() const { return _progressBar.Get(); }

void PostcardLevelView::OnEnable() {
    // OnEnable can run again each time the cell is re-enabled; the flag keeps one click from being
    // reported twice. The handler reads _onLevelClick when clicked, so a callback set by a later
    // Initialize is the one used.
    if (clickBound_ || !_button) return;
    clickBound_ = true;
    _button->onClick.Add([this] {
        if (_onLevelClick) _onLevelClick(this);
    });
}

// The endless pulse must not outlive the icon it scales.
void PostcardLevelView::OnDestroy() { KillTween(_selection); }

}  // namespace events_postcard
