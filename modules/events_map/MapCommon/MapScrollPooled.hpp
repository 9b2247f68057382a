#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/events_map/MapCommon/MapBuilderPooled.hpp"
#include "modules/events_map/MapCommon/MapPool.hpp"
#include "modules/events_map/MapCommon/MapPooledViews.hpp"
#include "modules/uielements/UI/Buttons/ThemedButton.hpp"

namespace events_map {

// A button that cross-fades graphics added at run time as well as the template's.
class MapMultiGraphicButton : public uielements::MultiGraphicsButton {
public:
    void AddGraphics(const std::vector<engine::Ref<engine::Graphic>>& graphics);
    void AddInverseGraphics(const std::vector<engine::Ref<engine::Graphic>>& graphics);

private:
    static void Append(std::vector<engine::Ref<engine::Graphic>>& to,
                       const std::vector<engine::Ref<engine::Graphic>>& more);
};

// Runs a stage unlock: the bridge's lock opens, and once the shackle has moved aside the map
// scrolls up to the next stage. The scroll view takes no drags meanwhile.
class MapScrollPooledCommonAnimator {
public:
    ~MapScrollPooledCommonAnimator() { DoDestroy(); }

    void Initialize(engine::ScrollRect* scrollRect, float scrollAnimationDuration, engine::Ease scrollAnimationEase,
                    float animationBridgeOffset);
    // False, calling nothing, while an unlock plays.
    bool RunUnlockAnimation(MapStageBridgePooledVc* bridge, std::function<void(float)> normalizedPosYCallback,
                            std::function<void()> onDone);
    void DoDestroy();
    bool IsPlaying() const { return _isAnimationPlaying; }

private:
    void OnBridgeState(StageBridgeAnimationState state);

    engine::Ref<engine::ScrollRect> _scrollRect;
    float _scrollAnimationDuration = 1.5f;
    engine::Ease _scrollAnimationEase = engine::Ease::InOutCubic;
    float _animationBridgeOffset = 30;
    bool _isAnimationPlaying = false;
    std::function<void()> _onAnimationUnlockDone;
    std::function<void(float)> _normalizedPosYCallback;
    engine::Tween _animationSequence;
    float _bridgePosTopY = 0;
    engine::Ref<MapStageBridgePooledVc> _bridge;
    // Lets a bridge callback that outlives this animator see that it is gone.
    std::shared_ptr<MapScrollPooledCommonAnimator*> self_ = std::make_shared<MapScrollPooledCommonAnimator*>(this);
};

// Shows only the items near the visible window, with views from the pool, and moves the
// bridges' clouds as the map scrolls.
class MapScrollControllerPooled : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _holdersRoot;
    engine::Ref<engine::RectTransform> _holderNodes, _holderLevels, _holderBackgrounds, _holderStageBridges,
        _holderObjectsBeforeStart, _holderObjectsAfterFinish;
    engine::Ref<engine::RectTransform> _holderDynamic;
    engine::Ref<engine::RectTransform> _poolRt;
    float _thresholdPoints = 60;
    float _objectBoundOffset = 200;

    void Show(std::shared_ptr<MapBuilderPooledDataOutput> data,
              std::shared_ptr<const MapScrollContentPooledSettings> settings);
    void OnOrientationChanged();
    // Animated: the scroll view's position is tweened there in 0.3 s on scaled time.
    void GoToNormalizedPosY(float posY, bool isAnimated, std::function<void()> onDone);
    MapLevelPooledVc* TryGetLevelVc(const MapLevelPooledData& levelData) const;
    MapStageBridgePooledVc* TryGetBridgeVc(const MapStageBridgePooledData& bridgeData) const;
    void ManualSetNormalizedPosition(float posY);
    void SetRotationState(bool isRotation) { _isRotation = isRotation; }

    float NormalizedScrollPosition() const { return _normalizedScrollPosition; }
    float ThresholdNormalized() const { return _thresholdNormalized; }
    const MapPool& Pool() const { return _pool; }
    // The views shown now, each kind in layout order.
    std::vector<MapLevelPooledVc*> ShownLevels() const;
    std::vector<MapNodePooledVc*> ShownNodes() const;
    std::vector<MapStageBridgePooledVc*> ShownBridges() const;
    std::vector<MapBackgroundObjectPooledVc*> ShownBackgrounds() const;
    int ShownCount() const;
    float ViewportHeight() const;
    float ContentHeight() const;

protected:
    void OnDestroy() override;

private:
    void ComputeThreshold();
    void Recalculate(bool force);
    void OnScrolled(float position, bool animated);
    void ResizeDynamicHolder();

    std::shared_ptr<MapBuilderPooledDataOutput> _data;
    std::shared_ptr<const MapScrollContentPooledSettings> _settings;
    MapPool _pool;
    // Shown views, one slot per layout record (none when the record is not shown), so a record
    // finds its view at once and a scroll allocates nothing.
    std::vector<MapNodePooledVc*> _visibleNodes;
    std::vector<MapBackgroundObjectPooledVc*> _visibleBackgrounds;
    MapObjectBeforeStartPooledVc* _visibleObjectsBeforeStart = nullptr;
    MapObjectAfterFinishPooledVc* _visibleObjectsAfterFinish = nullptr;
    std::vector<MapLevelPooledVc*> _visibleLevels;
    std::vector<MapStageBridgePooledVc*> _visibleBridges;
    float _thresholdNormalized = 1;
    bool _isRotation = false;
    float _normalizedScrollPosition = 0, _lastNormalizedScrollPosition = 0;
    engine::Tween goTween_;
    base::ScopedConnection scrolled_;
};

// The map's content: builds the layout, sizes the content, focuses levels, replays the player's
// latest step and forwards level taps.
class MapScrollContentPooled : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _holder;
    engine::Ref<MapBackgroundController> _background;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<MapScrollControllerPooled> _scrollController;
    float _scrollAnimationDuration = 1.5f;
    engine::Ease _scrollAnimationEase = engine::Ease::InOutCubic;

    // Throws the builder's argument error for a map without levels.
    void Show(std::shared_ptr<const MapScrollContentPooledSettings> scrollSettings, bool isCompleted,
              std::vector<std::uint32_t> medalsByLevels, std::vector<std::uint32_t> levelsByStages,
              std::uint32_t currentStageIndex, std::uint32_t currentLevelIndex, MapLevelStateType currentLevelState,
              float currentLevelProgress);
    void GoToLevel(std::uint32_t globalLevelIndex, std::uint32_t stageIndex, bool isAnimated,
                   std::function<void()> onDone = nullptr);
    void ShowStageAnimation(std::uint32_t currentStageIndex, std::uint32_t currentLevelIndexGlobal,
                            MapLevelStateType nextLevelState, std::function<void()> onAnimationDone);
    void ShowLevelAnimation(std::uint32_t currentLevelIndexGlobal, bool isComplete, MapLevelStateType nextLevelState,
                            std::function<void()> onAnimationDone);
    void Subscribe(MapLevelClickDelegate onPlayRequestCallback);
    void Unsubscribe() {
        _levelPlayCallback = nullptr;
        _isSubscribed = false;
    }
    void OnOrientationChanged();

    const std::shared_ptr<MapBuilderPooledDataOutput>& Data() const { return _data; }
    const MapScrollPooledCommonAnimator* Animator() const { return _animator.get(); }
    // The normalized position that focuses the level (see GoToLevel).
    float FocusPosition(std::uint32_t globalLevelIndex, std::uint32_t stageIndex) const;

    // "{0}/{1}": the stage number over the stage count.
    static std::string StageLocalization(int stageNum, int totalStages);

protected:
    void OnDestroy() override;

private:
    float GetBridgeY(std::uint32_t stage) const;
    void OnLevelClick(std::uint32_t global, std::uint32_t stage, std::uint32_t local, engine::RectTransform* button);
    void ResizeContent();
    MapLevelPooledData* Level(std::uint32_t global) const;

    std::unique_ptr<MapScrollPooledCommonAnimator> _animator;
    float _positioningOffset = 30;
    std::shared_ptr<MapBuilderPooledDataOutput> _data;
    bool _isSubscribed = false;
    MapLevelClickDelegate _levelPlayCallback;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_map
