/*
 * Runs the scrolling map: it builds the layout records, keeps views only for records near the
 * viewport and plays the animations for a finished level or stage. MapScrollContentPooled builds
 * and sizes the map, then passes the records to MapScrollControllerPooled, which compares their
 * vertical spans with the window and exchanges views through its pool. The scroll position travels
 * as a normalized value, 0 at the bottom and 1 at the top. A stage unlock is driven by
 * MapScrollPooledCommonAnimator, which moves the scroll while the scroll rect is disabled. New
 * states are written to the records before any view is looked up, so they also hold for levels
 * without a view.
 */
#include "modules/events_map/MapCommon/MapScrollPooled.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace events_map {

// ---- button ----------------------------------------------------------------------------------

void MapMultiGraphicButton::Append(std::vector<engine::Ref<engine::Graphic>>& to,
                                   const std::vector<engine::Ref<engine::Graphic>>& more) {
    if (more.empty()) return;
    if (to.empty()) {
        to = more;
        return;
    }
    // The joined list is built aside, with its size reserved to allocate once. Because `to` is
    // replaced last, appending a list to itself works too: {a, b} becomes {a, b, a, b}.
    std::vector<engine::Ref<engine::Graphic>> joined;
    joined.reserve(to.size() + more.size());
    joined.insert(joined.end(), to.begin(), to.end());
    joined.insert(joined.end(), more.begin(), more.end());
    to = std::move(joined);
}

// Repeated calls accumulate and duplicates are kept, so passing one graphic twice lists it twice.
void MapMultiGraphicButton::AddGraphics(const std::vector<engine::Ref<engine::Graphic>>& graphics) {
    Append(_graphics, graphics);
}

void MapMultiGraphicButton::AddInverseGraphics(const std::vector<engine::Ref<engine::Graphic>>& graphics) {
    Append(_flippedAlphaGraphics, graphics);
}

namespace {
// The distance the content can travel: content 3000 and viewport 1000 give 2000. It is 0 without a
// scroll rect or content and negative when the content is the shorter one, so callers test for a
// value above 0 before dividing.
float Range(engine::ScrollRect* scroll) {
    if (!scroll || !scroll->content()) return 0;
    return scroll->content()->rect().height - scroll->viewport()->rect().height;
}
}  // namespace

// ---- animator --------------------------------------------------------------------------------

void MapScrollPooledCommonAnimator::Initialize(engine::ScrollRect* scrollRect, float scrollAnimationDuration,
                                               engine::Ease scrollAnimationEase, float animationBridgeOffset) {
    _scrollRect = scrollRect;
    _scrollAnimationDuration = scrollAnimationDuration;
    _scrollAnimationEase = scrollAnimationEase;
    _animationBridgeOffset = animationBridgeOffset;
}

// Plays in two phases: the bridge begins to unlock here, and its reports to OnBridgeState start
// the scroll. When a run is in progress or the bridge is null it returns false and drops both
// callbacks, so onDone is not called for a refused run.
bool MapScrollPooledCommonAnimator::RunUnlockAnimation(MapStageBridgePooledVc* bridge,
                                                       std::function<void(float)> normalizedPosYCallback,
                                                       std::function<void()> onDone) {
    if (_isAnimationPlaying || !bridge) return false;
    // Set before the bridge is told to unlock, because it may report from inside SetState and
    // OnBridgeState ignores reports while this is false.
    _isAnimationPlaying = true;
    if (auto* scroll = _scrollRect.Get()) {
        // Ends any scroll still gliding; disabling the rect then keeps the player's drags from
        // competing with the tween. OnComplete enables it again.
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
    _normalizedPosYCallback = std::move(normalizedPosYCallback);
    _onAnimationUnlockDone = std::move(onDone);
    _bridge = bridge;
    auto* rt = bridge->_rt.Get();
    // The bridge's top edge in content coordinates: y 900 and height 300 give 1200. Read once
    // here, so the target no longer depends on the view keeping its place while the map scrolls.
    _bridgePosTopY = rt ? rt->anchoredPosition().y + rt->rect().height : 0;
    bridge->SetState(true, true,
                     [self = std::weak_ptr<MapScrollPooledCommonAnimator*>(self_)](StageBridgeAnimationState state) {
                         // The weak pointer expires together with the animator, so a report that
                         // arrives later does nothing.
                         if (auto alive = self.lock()) (*alive)->OnBridgeState(state);
                     });
    return true;
}

void MapScrollPooledCommonAnimator::OnBridgeState(StageBridgeAnimationState state) {
    // A lock that was already open reports only that it is done: the scroll still has to run, or
    // the map would stay frozen.
    const bool start = state == StageBridgeAnimationState::LockerUnlock ||
                       (state == StageBridgeAnimationState::LockerDone && !_animationSequence);
    // _animationSequence doubles as the sign that the scroll has started: after LockerUnlock has
    // created it, the LockerDone that follows is dropped here. A report after the tween has
    // completed is dropped because _isAnimationPlaying is false again.
    if (!start || !_isAnimationPlaying || _animationSequence) return;
    auto* scroll = _scrollRect.Get();
    const float from = scroll ? scroll->verticalNormalizedPosition() : 0;
    const float range = Range(scroll);
    // Aims the viewport's bottom edge at the bridge's top less the offset. Top 1200, offset 100
    // and range 2000 give 0.55; top 2500 would give 1.2 and is cut to 1. A map with nothing to
    // scroll gets 0, which also avoids dividing by zero.
    const float to = range > 0 ? std::min((_bridgePosTopY - _animationBridgeOffset) / range, 1.0f) : 0.0f;
    auto weak = std::weak_ptr<MapScrollPooledCommonAnimator*>(self_);
    _animationSequence = engine::Tweens::VirtualFloat(from, to, _scrollAnimationDuration,
                                                      [weak](float value) {
                                                          auto alive = weak.lock();
                                                          if (!alive) return;
                                                          MapScrollPooledCommonAnimator& self = **alive;
                                                          // The callback goes first, so the controller has
                                                          // views for the new position before the content
                                                          // moves there.
                                                          if (self._normalizedPosYCallback)
                                                              self._normalizedPosYCallback(value);
                                                          if (auto* s = self._scrollRect.Get())
                                                              s->SetVerticalNormalizedPosition(value);
                                                          // The unlocking bridge gets the position directly,
                                                          // so its clouds follow the scroll even when no
                                                          // position callback was given.
                                                          if (auto* bridge = self._bridge.Get())
                                                              bridge->SetPercent(value, true);
                                                      })
                             .SetEase(_scrollAnimationEase)
                             .SetUpdate(true)
                             .OnComplete([weak] {
                                 auto alive = weak.lock();
                                 if (!alive) return;
                                 MapScrollPooledCommonAnimator& self = **alive;
                                 // The run is closed completely before onDone is called, so onDone
                                 // may start another unlock without being refused.
                                 self._isAnimationPlaying = false;
                                 self._animationSequence = {};
                                 if (auto* s = self._scrollRect.Get()) s->SetEnabled(true);
                                 // Moved out and cleared before the call, so a run started from
                                 // inside it can store its own callback without overwriting the
                                 // function being executed. The explicit nullptr is needed because
                                 // a moved-from std::function is left in an unspecified state.
                                 auto done = std::move(self._onAnimationUnlockDone);
                                 self._onAnimationUnlockDone = nullptr;
                                 if (done) done();
                             });
}

// Stops the tween before clearing what its steps use. Dropping the callbacks also releases
// whatever they captured.
void MapScrollPooledCommonAnimator::DoDestroy() {
    if (_animationSequence) _animationSequence.Kill();
    _animationSequence = {};
    _bridge = nullptr;
    _scrollRect = nullptr;
    _onAnimationUnlockDone = nullptr;
    _normalizedPosYCallback = nullptr;
}

// ---- controller ------------------------------------------------------------------------------

float MapScrollControllerPooled::ViewportHeight() const {
    // Both height getters return 0 without a scroll rect, so the threshold and window calculations
    // need no null tests of their own.
    auto* scroll = _scroll.Get();
    return scroll ? scroll->viewport()->rect().height : 0;
}

float MapScrollControllerPooled::ContentHeight() const {
    auto* scroll = _scroll.Get();
    return scroll && scroll->content() ? scroll->content()->rect().height : 0;
}

// The order matters: the visible arrays must have their sizes and the threshold must be known
// before the first Recalculate, and the scroll event is connected last so that it cannot arrive
// while the map is half set up.
void MapScrollControllerPooled::Show(std::shared_ptr<MapBuilderPooledDataOutput> data,
                                     std::shared_ptr<const MapScrollContentPooledSettings> settings) {
    _data = std::move(data);
    _settings = std::move(settings);
    _pool = MapPool{};
    ResizeDynamicHolder();
    // The pointer shares ownership of the whole settings object while pointing at its
    // BuilderSettings member, so the settings stay alive as long as the pool holds it.
    _pool.Initialize(_poolRt.Get(),
                     std::shared_ptr<const MapBuilderPooledSettingsAsset>(_settings, &_settings->BuilderSettings));
    // One slot for each record, at the same index, null while that record has no view. Recalculate
    // and the TryGet methods index records and slots with the same number, so the lengths must
    // stay equal.
    _visibleNodes.assign(_data->Nodes.size(), nullptr);
    _visibleBackgrounds.assign(_data->Backgrounds.size(), nullptr);
    _visibleLevels.assign(_data->Levels.size(), nullptr);
    _visibleBridges.assign(_data->StageBridges.size(), nullptr);
    ComputeThreshold();
    // Forced, because there is no earlier pass to measure a distance from.
    Recalculate(true);
    if (auto* scroll = _scroll.Get())
        scrolled_ = scroll->onValueChanged.Connect([this](engine::Vector2 position) { OnScrolled(position.y, true); });
}

void MapScrollControllerPooled::ResizeDynamicHolder() {
    auto* holder = _holderDynamic.Get();
    auto* scroll = _scroll.Get();
    if (!holder || !scroll || !_settings) return;
    const auto& b = _settings->BuilderSettings;
    const float contentWidth = scroll->content() ? scroll->content()->rect().width : 0;
    // The path takes the content width less an indent on both sides, up to the maximum. With
    // maximum 800 and indent 50, a content width of 1000 gives 800 and one of 600 gives 500; a
    // content narrower than both indents gives 0.
    holder->SetSizeDelta({std::max(0.0f, std::min(b.PathMaxWidth, contentWidth - 2 * b.PathMinIndent)), 0});
}

void MapScrollControllerPooled::ComputeThreshold() {
    const float range = ContentHeight() - ViewportHeight();
    // Converts a distance in points to a share of the scroll range: 100 points over 2000 give
    // 0.05. It depends on both heights, so it has to be computed again whenever either changes.
    _thresholdNormalized = range > 0 ? _thresholdPoints / range : 1;
}

// Matches the views to the window around the current position. Unless forced, it returns early
// until the scroll has moved by the threshold, so a stream of small scroll events stays cheap. A
// record that remains inside keeps its view untouched.
void MapScrollControllerPooled::Recalculate(bool force) {
    if (!_data) return;
    if (!force && std::abs(_lastNormalizedScrollPosition - _normalizedScrollPosition) < _thresholdNormalized) return;
    // Holds the position of the last pass, not of the last event, so small steps add up: with
    // threshold 0.05 and steps of 0.02, the first two are skipped and the third, at 0.06, runs.
    _lastNormalizedScrollPosition = _normalizedScrollPosition;
    const float view = ViewportHeight();
    const float content = ContentHeight();
    // The viewport's bottom edge in content coordinates: position 0.5, content 3000 and view 1000
    // give 1000. With a bound offset of 200 the window runs from 800 to 2200. That margin leaves
    // room for the distance the scroll may cover between two passes.
    const float p = _normalizedScrollPosition * std::max(0.0f, content - view);
    const float bottom = p - _objectBoundOffset;
    const float top = p + view + _objectBoundOffset;
    // Position.y is taken as the object's lower edge, and touching the window counts as inside.
    // For the window 800 to 2200, an object of height 100 is inside at y 700 and outside at y 650.
    auto inside = [&](engine::Vector2 position, float height) {
        return position.y <= top && position.y + height >= bottom;
    };
    auto& d = *_data;

    // Hiding first, so the showing pass reuses what just left.
    for (std::size_t i = 0; i < d.Nodes.size(); ++i)
        if (_visibleNodes[i] && !inside(d.Nodes[i]->Position, d.Nodes[i]->Height)) {
            _pool.ReleaseNode(_visibleNodes[i], *d.Nodes[i]);
            // The slot must be cleared, since the showing pass below may give the same view to
            // another record and two slots would then point at it.
            _visibleNodes[i] = nullptr;
        }
    for (std::size_t i = 0; i < d.Backgrounds.size(); ++i)
        if (_visibleBackgrounds[i] && !inside(d.Backgrounds[i]->Position, d.Backgrounds[i]->Height)) {
            _pool.ReleaseBackground(_visibleBackgrounds[i]);
            _visibleBackgrounds[i] = nullptr;
        }
    for (std::size_t i = 0; i < d.Levels.size(); ++i)
        if (_visibleLevels[i] && !inside(d.Levels[i]->Position, d.Levels[i]->Height)) {
            _pool.ReleaseLevel(_visibleLevels[i]);
            _visibleLevels[i] = nullptr;
        }
    for (std::size_t i = 0; i < d.StageBridges.size(); ++i)
        if (_visibleBridges[i] && !inside(d.StageBridges[i]->Position, d.StageBridges[i]->Height)) {
            _pool.ReleaseStageBridge(_visibleBridges[i]);
            _visibleBridges[i] = nullptr;
        }
    // The records for the two ends of the map are optional: a null one is skipped here and in the
    // showing pass.
    if (_visibleObjectsBeforeStart && d.BeforeStartData &&
        !inside(d.BeforeStartData->Position, d.BeforeStartData->Height)) {
        _pool.ReleaseObjectBeforeStart(_visibleObjectsBeforeStart);
        _visibleObjectsBeforeStart = nullptr;
    }
    if (_visibleObjectsAfterFinish && d.AfterFinishData &&
        !inside(d.AfterFinishData->Position, d.AfterFinishData->Height)) {
        _pool.ReleaseObjectAfterFinish(_visibleObjectsAfterFinish);
        _visibleObjectsAfterFinish = nullptr;
    }

    for (std::size_t i = 0; i < d.Nodes.size(); ++i)
        if (!_visibleNodes[i] && inside(d.Nodes[i]->Position, d.Nodes[i]->Height))
            _visibleNodes[i] = _pool.GetNode(_holderNodes.Get(), d.Nodes[i]);
    for (std::size_t i = 0; i < d.Levels.size(); ++i)
        if (!_visibleLevels[i] && inside(d.Levels[i]->Position, d.Levels[i]->Height))
            _visibleLevels[i] = _pool.GetLevel(_holderLevels.Get(), d.Levels[i]);
    for (std::size_t i = 0; i < d.Backgrounds.size(); ++i)
        if (!_visibleBackgrounds[i] && inside(d.Backgrounds[i]->Position, d.Backgrounds[i]->Height))
            _visibleBackgrounds[i] = _pool.GetBackground(_holderBackgrounds.Get(), d.Backgrounds[i]);
    const bool landscape = core::ScreenUtils::IsLandscape();
    for (std::size_t i = 0; i < d.StageBridges.size(); ++i)
        if (!_visibleBridges[i] && inside(d.StageBridges[i]->Position, d.StageBridges[i]->Height)) {
            _visibleBridges[i] = _pool.GetStageBridge(_holderStageBridges.Get(), d.StageBridges[i]);
            // A bridge from the pool does not yet know the current sizes, which it needs before
            // the next SetPercent. If the pool gave no view, the slot stays null and a later pass
            // tries again.
            if (_visibleBridges[i]) _visibleBridges[i]->ApplyScrollRectValues(view, content, landscape);
        }
    if (!_visibleObjectsBeforeStart && d.BeforeStartData &&
        inside(d.BeforeStartData->Position, d.BeforeStartData->Height))
        _visibleObjectsBeforeStart = _pool.GetObjectBeforeStart(_holderObjectsBeforeStart.Get(), d.BeforeStartData);
    if (!_visibleObjectsAfterFinish && d.AfterFinishData &&
        inside(d.AfterFinishData->Position, d.AfterFinishData->Height))
        _visibleObjectsAfterFinish = _pool.GetObjectAfterFinish(_holderObjectsAfterFinish.Get(), d.AfterFinishData);
}

void MapScrollControllerPooled::OnScrolled(float position, bool animated) {
    // During a rotation the resized scroll rect can report passing positions; ignoring them
    // preserves the position that OnOrientationChanged restores. A NaN, which a zero scroll range
    // can produce, would make every window comparison false and hide the whole map.
    if (_isRotation || !std::isfinite(position)) return;
    _normalizedScrollPosition = position;
    Recalculate(false);
    // The bridges get every position, even when Recalculate returned early, so that their clouds
    // do not move in threshold-sized jumps.
    for (auto* bridge : _visibleBridges)
        if (bridge) bridge->SetPercent(position, animated);
}

// Takes the same path as a scroll event. The unlock animation uses it because the scroll rect is
// disabled during its run.
void MapScrollControllerPooled::ManualSetNormalizedPosition(float posY) { OnScrolled(posY, true); }

void MapScrollControllerPooled::GoToNormalizedPosY(float posY, bool isAnimated, std::function<void()> onDone) {
    auto* scroll = _scroll.Get();
    // An earlier move has to stop first, or two tweens would pull the scroll rect towards
    // different targets.
    if (goTween_) goTween_.Kill();
    goTween_ = {};
    if (isAnimated && scroll) {
        // The tween's functions hold this Ref instead of the raw pointer and test it on each step,
        // as the scroll rect may be destroyed before the move ends.
        engine::Ref<engine::ScrollRect> ref(scroll);
        goTween_ = engine::Tweens::To([ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
                                      [ref](float value) {
                                          if (ref) ref->SetVerticalNormalizedPosition(value);
                                      },
                                      posY, 0.3f)
                       .SetLink(gameObject())
                       .OnComplete([this, onDone = std::move(onDone)] {
                           // Cleared before onDone is called: if onDone starts another move,
                           // clearing afterwards would lose the handle of the new tween.
                           goTween_ = {};
                           if (onDone) onDone();
                       });
        return;
    }
    _normalizedScrollPosition = posY;
    if (scroll) scroll->SetVerticalNormalizedPosition(posY);
    // Called directly so that views and bridges are brought up to date even if the rect raises no
    // event. It comes after the rect has moved, so the last request the bridges get is the one
    // without animation.
    OnScrolled(posY, false);
    if (onDone) onDone();
}

// Expects the content to have its new height and the rotation flag to be set, as
// MapScrollContentPooled::OnOrientationChanged arranges. The normalized position is kept and put
// back on the rect, so the map stays at the same share of its range.
void MapScrollControllerPooled::OnOrientationChanged() {
    const bool landscape = core::ScreenUtils::IsLandscape();
    // The pool learns the orientation before Recalculate, so views taken in that pass already
    // match it.
    _pool.SetLandscape(landscape);
    if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(_normalizedScrollPosition);
    ComputeThreshold();
    // Forced, because the heights have changed while the normalized position has not, and the
    // threshold test would skip the pass.
    Recalculate(true);
    const float view = ViewportHeight();
    const float content = ContentHeight();
    // Views that stayed visible were not touched by Recalculate, so bridges and background objects
    // are told about the rotation here.
    for (auto* bridge : _visibleBridges)
        if (bridge) bridge->ApplyScrollRectValues(view, content, landscape);
    for (auto* back : _visibleBackgrounds)
        if (back) back->OnRotate(landscape);
    ResizeDynamicHolder();
}

MapLevelPooledVc* MapScrollControllerPooled::TryGetLevelVc(const MapLevelPooledData& levelData) const {
    const std::size_t i = levelData.IndexGlobal;
    // Comparing addresses makes sure that the record belongs to the map now shown: one with a
    // valid index from another build is refused. A null result can also mean that the level is
    // outside the window.
    if (!_data || i >= _visibleLevels.size() || _data->Levels[i].get() != &levelData) return nullptr;
    return _visibleLevels[i];
}

MapStageBridgePooledVc* MapScrollControllerPooled::TryGetBridgeVc(const MapStageBridgePooledData& bridgeData) const {
    // The first bridge leads to stage 2, so stage 2 is slot 0 and stage 4 is slot 2. Lower numbers
    // are refused before the subtraction, since a negative result would turn into a huge index.
    if (!_data || bridgeData.StageNum < 2) return nullptr;
    const auto i = static_cast<std::size_t>(bridgeData.StageNum - 2);
    if (i >= _visibleBridges.size() || _data->StageBridges[i].get() != &bridgeData) return nullptr;
    return _visibleBridges[i];
}

namespace {
// Returns the filled slots in record order. The vector is a copy, but its pointers are good only
// until a later pass hands those views back to the pool.
template <class T>
std::vector<T*> Shown(const std::vector<T*>& visible) {
    std::vector<T*> shown;
    for (T* view : visible)
        if (view) shown.push_back(view);
    return shown;
}
}  // namespace

std::vector<MapLevelPooledVc*> MapScrollControllerPooled::ShownLevels() const { return Shown(_visibleLevels); }
std::vector<MapNodePooledVc*> MapScrollControllerPooled::ShownNodes() const { return Shown(_visibleNodes); }
std::vector<MapStageBridgePooledVc*> MapScrollControllerPooled::ShownBridges() const { return Shown(_visibleBridges); }
std::vector<MapBackgroundObjectPooledVc*> MapScrollControllerPooled::ShownBackgrounds() const {
    return Shown(_visibleBackgrounds);
}

int MapScrollControllerPooled::ShownCount() const {
    return static_cast<int>(ShownLevels().size() + ShownNodes().size() + ShownBridges().size() +
                            ShownBackgrounds().size()) +
           (_visibleObjectsBeforeStart ? 1 : 0) + (_visibleObjectsAfterFinish ? 1 : 0);
}

void MapScrollControllerPooled::OnDestroy() {
    // The scroll event's handler and the tween's completion both capture this, so both are cut off
    // before the controller goes away.
    scrolled_ = {};
    if (goTween_) goTween_.Kill();
}

// ---- content ---------------------------------------------------------------------------------

std::string MapScrollContentPooled::StageLocalization(int stageNum, int totalStages) {
    return std::to_string(stageNum) + "/" + std::to_string(totalStages);
}

void MapScrollContentPooled::Show(std::shared_ptr<const MapScrollContentPooledSettings> scrollSettings,
                                  bool isCompleted, std::vector<std::uint32_t> medalsByLevels,
                                  std::vector<std::uint32_t> levelsByStages, std::uint32_t currentStageIndex,
                                  std::uint32_t currentLevelIndex, MapLevelStateType currentLevelState,
                                  float currentLevelProgress) {
    // Checked before anything is changed, so a failed call leaves the map as it was.
    if (!scrollSettings) throw base::ArgumentNullException("scrollSettings");
    _positioningOffset = scrollSettings->BridgeVerticalOffset;
    _animator = std::make_unique<MapScrollPooledCommonAnimator>();
    _animator->Initialize(_scrollRect.Get(), _scrollAnimationDuration, _scrollAnimationEase, _positioningOffset);
    // The background is set up before the build, because the builder receives this controller as
    // part of its input.
    if (auto* background = _background.Get()) background->Setup(scrollSettings->BuilderSettings.EventVisualSettings);

    MapBuilderPooledDataInput input;
    input.IsCompleted = isCompleted;
    input.MedalsByLevels = std::move(medalsByLevels);
    input.LevelsByStage = std::move(levelsByStages);
    input.CurrentStageIndex = currentStageIndex;
    input.CurrentLevelIndex = currentLevelIndex;
    input.CurrentLevelState = currentLevelState;
    input.CurrentLevelProgress = currentLevelProgress;
    input.Settings =
        std::shared_ptr<const MapBuilderPooledSettingsAsset>(scrollSettings, &scrollSettings->BuilderSettings);
    input.BackgroundController = _background.Get();
    input.Holder = _holder.Get();
    input.IsTablet = core::ScreenUtils::IsTablet();
    input.IsLandscape = core::ScreenUtils::IsLandscape();
    // The callback is passed to the builder and may be called after this component is gone, so it
    // tests alive_ before using this.
    input.OnClickCallback = [this, alive = std::weak_ptr<bool>(alive_)](
                                std::uint32_t g, std::uint32_t s, std::uint32_t l, engine::RectTransform* button) {
        if (alive.lock()) OnLevelClick(g, s, l, button);
    };
    input.StageLocalization = &MapScrollContentPooled::StageLocalization;
    _data = std::make_shared<MapBuilderPooledDataOutput>(MapBuilderPooled::Build(input));

    // Has to come before the controller's Show, which reads the content height for its threshold
    // and first window.
    ResizeContent();
    if (auto* controller = _scrollController.Get()) controller->Show(_data, std::move(scrollSettings));
}

void MapScrollContentPooled::ResizeContent() {
    auto* scroll = _scrollRect.Get();
    if (!scroll || !_data) return;
    // The content is at least as tall as the viewport: a map of 600 in a viewport of 1000 gives a
    // content of 1000 and a scroll range of 0. The holder below keeps the map's own 600.
    const float height = std::max(_data->TotalHeight, scroll->viewport()->rect().height);
    if (auto* content = scroll->content())
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (auto* holder = _holder.Get())
        holder->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _data->TotalHeight);
    if (auto* background = _background.Get()) background->AfterMapBuilt();
}

MapLevelPooledData* MapScrollContentPooled::Level(std::uint32_t global) const {
    // Past-the-end indices return null, so callers can ask for global + 1 on the last level and
    // simply find no next one.
    if (!_data || global >= _data->Levels.size()) return nullptr;
    return _data->Levels[global].get();
}

// The height at which a stage, counted from 0, begins; the stage ends where the next begins. Stage
// 0 starts at 0, a later one at the top of the bridge before it less the offset, and a number past
// the last bridge gives the content's height. A bridge at y 900 with height 300 and offset 100
// gives 1100. _data must be set; FocusPosition makes sure of that by finding the level first.
float MapScrollContentPooled::GetBridgeY(std::uint32_t stage) const {
    if (stage == 0) return 0;
    auto* scroll = _scrollRect.Get();
    if (stage - 1 >= _data->StageBridges.size())
        return scroll && scroll->content() ? scroll->content()->rect().height : 0;
    const auto& bridge = *_data->StageBridges[stage - 1];
    return bridge.Position.y + bridge.Height - _positioningOffset;
}

float MapScrollContentPooled::FocusPosition(std::uint32_t globalLevelIndex, std::uint32_t stageIndex) const {
    auto* scroll = _scrollRect.Get();
    const MapLevelPooledData* level = Level(globalLevelIndex);
    if (!scroll || !level) return 0;
    const float view = scroll->viewport()->rect().height;
    const float range = Range(scroll);
    // A map no taller than its view has nowhere to scroll.
    if (!(range > 0)) return 0;
    // Centres the level but keeps the view within its stage. With a stage from 1100 to 3100 and a
    // view of 1000, a level at 1300 would want 800 and gets 1100, and a level at 3000 would want
    // 2500 and gets 2100. The upper limit is applied last, so it wins when the stage is shorter
    // than the view.
    float t = std::max(GetBridgeY(stageIndex), level->Position.y - view / 2);
    t = std::min(t, GetBridgeY(stageIndex + 1) - view);
    return std::clamp(t / range, 0.0f, 1.0f);
}

void MapScrollContentPooled::GoToLevel(std::uint32_t globalLevelIndex, std::uint32_t stageIndex, bool isAnimated,
                                       std::function<void()> onDone) {
    auto* controller = _scrollController.Get();
    if (!controller || !Level(globalLevelIndex)) {
        // Without a target there is no move, but onDone still runs, so a caller waiting for it
        // goes on.
        if (onDone) onDone();
        return;
    }
    controller->GoToNormalizedPosY(FocusPosition(globalLevelIndex, stageIndex), isAnimated, std::move(onDone));
}

void MapScrollContentPooled::ShowLevelAnimation(std::uint32_t global, bool isComplete, MapLevelStateType nextLevelState,
                                                std::function<void()> onAnimationDone) {
    // Wraps the optional callback so that each exit below can call it without a test and the later
    // steps can hold their own copy.
    auto done = [onAnimationDone = std::move(onAnimationDone)] {
        if (onAnimationDone) onAnimationDone();
    };
    MapLevelPooledData* level = Level(global);
    auto* controller = _scrollController.Get();
    if (!level || !controller) return done();
    // The record changes before a view is looked up: a level outside the window has no view to
    // animate, yet must show the new state when it next gets one.
    level->State = MapLevelStateType::Done;
    // When the whole map is complete there is no level to open, so the chain ends after this
    // level's own animation.
    MapLevelPooledData* next = isComplete ? nullptr : Level(global + 1);
    if (next) next->State = nextLevelState;
    MapLevelPooledVc* view = controller->TryGetLevelVc(*level);
    if (!view) return done();
    view->ApplyState(true, [this, alive = std::weak_ptr<bool>(alive_), next, done] {
        if (!alive.lock() || !next) return done();
        // Looked up only now, because the window may have moved while the first animation ran and
        // the next level may have gained or lost its view.
        MapLevelPooledVc* nextView = _scrollController ? _scrollController->TryGetLevelVc(*next) : nullptr;
        if (!nextView) return done();
        nextView->ApplyState(true, done);
    });
}

// Chains three animations: the finished level, then the bridge's unlock together with the scroll,
// then the next level. A missing view ends the chain early by calling done, but the records have
// their final states by then.
void MapScrollContentPooled::ShowStageAnimation(std::uint32_t stage, std::uint32_t global,
                                                MapLevelStateType nextLevelState,
                                                std::function<void()> onAnimationDone) {
    auto done = [onAnimationDone = std::move(onAnimationDone)] {
        if (onAnimationDone) onAnimationDone();
    };
    MapLevelPooledData* level = Level(global);
    auto* controller = _scrollController.Get();
    if (!level || !controller) return done();
    level->State = MapLevelStateType::Done;
    MapLevelPooledData* next = Level(global + 1);
    if (next) next->State = nextLevelState;
    // The bridge that leaves stage n sits at index n, counting from 0, so stage 0 unlocks
    // StageBridges[0]. The last stage has no bridge after it and gets null.
    MapStageBridgePooledData* bridge = stage < _data->StageBridges.size() ? _data->StageBridges[stage].get() : nullptr;
    if (bridge) bridge->IsUnlocked = true;
    MapLevelPooledVc* view = controller->TryGetLevelVc(*level);
    if (!view) return done();
    view->ApplyState(true, [this, alive = std::weak_ptr<bool>(alive_), bridge, next, done] {
        if (!alive.lock()) return done();
        auto* shown = _scrollController.Get();
        MapStageBridgePooledVc* bridgeView = shown && bridge ? shown->TryGetBridgeVc(*bridge) : nullptr;
        if (!bridgeView || !_animator) return done();
        // Both callbacks run later, during the animation, so they hold a Ref that can be tested
        // instead of the raw pointer.
        engine::Ref<MapScrollControllerPooled> scroller(shown);
        // A refused unlock (one already plays) ends the chain here.
        _animator->RunUnlockAnimation(
            bridgeView,
            [scroller](float position) {
                if (scroller) scroller->ManualSetNormalizedPosition(position);
            },
            [scroller, next, done] {
                // The next level often lies beyond the bridge and may have a view only once the
                // scroll has ended, so it is looked up here.
                MapLevelPooledVc* nextView = scroller && next ? scroller->TryGetLevelVc(*next) : nullptr;
                if (!nextView) return done();
                nextView->ApplyState(true, done);
            });
    });
}

void MapScrollContentPooled::Subscribe(MapLevelClickDelegate onPlayRequestCallback) {
    // The first non-empty callback is kept and later ones are ignored until OnDestroy clears the
    // subscription.
    if (_isSubscribed || !onPlayRequestCallback) return;
    _levelPlayCallback = std::move(onPlayRequestCallback);
    _isSubscribed = true;
}

void MapScrollContentPooled::OnLevelClick(std::uint32_t global, std::uint32_t stage, std::uint32_t local,
                                          engine::RectTransform* button) {
    if (!_isSubscribed || !_levelPlayCallback) return;
    // A copy is called, so the function stays intact if the handler destroys this component and
    // OnDestroy clears the member.
    auto callback = _levelPlayCallback;
    callback(global, stage, local, button);
}

void MapScrollContentPooled::OnOrientationChanged() {
    auto* controller = _scrollController.Get();
    if (!controller || !_data) return;
    // The flag covers the resizing as well, since a change of content height may already make the
    // scroll rect report a different position.
    controller->SetRotationState(true);
    ResizeContent();
    controller->OnOrientationChanged();
    controller->SetRotationState(false);
}

void MapScrollContentPooled::OnDestroy() {
    // Reset first, so that any callback set off by the rest of the teardown finds its weak pointer
    // expired and leaves this object alone.
    alive_.reset();
    _levelPlayCallback = nullptr;
    _isSubscribed = false;
    if (_animator) _animator->DoDestroy();
    _animator.reset();
}

}  // namespace events_map
