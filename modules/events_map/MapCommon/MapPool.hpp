#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_map/MapCommon/MapPooledViews.hpp"

namespace events_map {

// Keeps idle map views by kind and hands them out again, so a long map only ever holds the
// views near its window. Views are made from the settings' templates on first need; a template
// that is missing, or that lacks its view, gives no view and the item is simply not shown.
class MapPool {
public:
    void Initialize(engine::RectTransform* poolRt, std::shared_ptr<const MapBuilderPooledSettingsAsset> settings);
    void SetLandscape(bool isLandscape) { _isLandscape = isLandscape; }

    MapLevelPooledVc* GetLevel(engine::RectTransform* parent, const std::shared_ptr<MapLevelPooledData>& data);
    MapNodePooledVc* GetNode(engine::RectTransform* parent, const std::shared_ptr<MapNodePooledData>& data);
    MapBackgroundObjectPooledVc* GetBackground(engine::RectTransform* parent,
                                               const std::shared_ptr<MapBackgroundObjectPooledData>& data);
    MapStageBridgePooledVc* GetStageBridge(engine::RectTransform* parent,
                                           const std::shared_ptr<MapStageBridgePooledData>& data);
    MapObjectBeforeStartPooledVc* GetObjectBeforeStart(engine::RectTransform* parent,
                                                       const std::shared_ptr<MapObjectBeforeStartPooledData>& data);
    MapObjectAfterFinishPooledVc* GetObjectAfterFinish(engine::RectTransform* parent,
                                                       const std::shared_ptr<MapObjectAfterFinishPooledData>& data);

    void ReleaseLevel(MapLevelPooledVc* item);
    void ReleaseNode(MapNodePooledVc* item, const MapNodePooledData& data);
    void ReleaseBackground(MapBackgroundObjectPooledVc* item);
    void ReleaseStageBridge(MapStageBridgePooledVc* item);
    void ReleaseObjectBeforeStart(MapObjectBeforeStartPooledVc* item);
    void ReleaseObjectAfterFinish(MapObjectAfterFinishPooledVc* item);

    // How many views were made from templates since `Initialize`.
    int CreatedCount() const noexcept { return created_; }

private:
    template <class T>
    using Queue = std::vector<engine::Ref<T>>;

    template <class T>
    T* Take(Queue<T>& queue, engine::RectTransform* parent);
    template <class T>
    T* Make(const std::string& name, engine::RectTransform* parent);
    void Park(engine::Component* item);

    engine::Ref<engine::RectTransform> _poolRt;
    std::shared_ptr<const MapBuilderPooledSettingsAsset> _settings;
    // Idle views are alike, so each queue hands out its most recently returned one.
    Queue<MapLevelPooledVc> _poolLevels;
    Queue<MapNodePooledVc> _poolNodesStart, _poolNodesMiddle;
    std::map<int, Queue<MapNodePooledVc>> _poolNodesFinish;
    Queue<MapBackgroundObjectPooledVc> _poolBackgrounds;
    Queue<MapStageBridgePooledVc> _poolStageBridges;
    Queue<MapObjectBeforeStartPooledVc> _poolBeforeStart;
    Queue<MapObjectAfterFinishPooledVc> _poolAfterFinish;
    bool _isTablet = false, _isLandscape = false;
    int created_ = 0;
};

}  // namespace events_map
