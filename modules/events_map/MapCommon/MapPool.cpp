/*
 * Lends out the map's views and takes them back, so that scrolling reuses objects instead of
 * building new ones. A Get method first tries the queue for its kind, then instantiates the
 * template named in the settings; the Release methods park the view under the pool's root and
 * queue it again. Settings that hold for a view's whole life are applied when it is made, and the
 * data record, where the view uses one, at each handout. Initialize must run first, since making a
 * view reads the settings.
 */
#include "modules/events_map/MapCommon/MapPool.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace events_map {

void MapPool::Initialize(engine::RectTransform* poolRt, std::shared_ptr<const MapBuilderPooledSettingsAsset> settings) {
    _poolRt = poolRt;
    _settings = std::move(settings);
    // Device kind and orientation are read once here; a later rotation is not noticed until
    // Initialize runs again.
    _isTablet = core::ScreenUtils::IsTablet();
    _isLandscape = core::ScreenUtils::IsLandscape();
    // Room for the usual number of parked views. These are not limits: a queue grows when more are
    // released.
    _poolLevels.reserve(16);
    _poolNodesStart.reserve(1);
    _poolNodesMiddle.reserve(8);
    _poolBackgrounds.reserve(8);
    _poolStageBridges.reserve(3);
    _poolBeforeStart.reserve(1);
    _poolAfterFinish.reserve(1);
    created_ = 0;
}

// Returns the view released last, moved under the new parent, or null when the queue has none
// left. Entries whose view has since been destroyed yield null and are dropped on the way.
template <class T>
T* MapPool::Take(Queue<T>& queue, engine::RectTransform* parent) {
    while (!queue.empty()) {
        T* item = queue.back().Get();
        queue.pop_back();
        if (!item) continue;
        item->gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
        return item;
    }
    return nullptr;
}

// Returns null for an empty or unregistered name and for a template whose root lacks the wanted
// component. Callers must check the result.
template <class T>
T* MapPool::Make(const std::string& name, engine::RectTransform* parent) {
    if (name.empty() || !engine::Resources::HasTemplate(name)) return nullptr;
    engine::GameObject* object = engine::Resources::Instantiate(name, parent ? parent->gameObject() : nullptr);
    T* item = object->GetComponent<T>();
    if (!item) {
        // The object already hangs under the parent, so it has to be destroyed here or it would
        // stay in the map with no owner.
        engine::Destroy(object);
        return nullptr;
    }
    // Counts views built, not handouts: a reused view leaves the number unchanged.
    ++created_;
    return item;
}

// Without a pool root the view stays under its present parent, though the Release methods still
// queue it.
void MapPool::Park(engine::Component* item) {
    if (item && _poolRt) item->gameObject()->SetParent(_poolRt->gameObject());
}

// The pattern for most kinds: settings once for a new view, the record for new and reused ones
// alike. Null means the template could not be made.
MapLevelPooledVc* MapPool::GetLevel(engine::RectTransform* parent, const std::shared_ptr<MapLevelPooledData>& data) {
    MapLevelPooledVc* item = Take(_poolLevels, parent);
    if (!item) {
        item = Make<MapLevelPooledVc>(_settings->LevelTemplate, parent);
        if (!item) return nullptr;
        item->Initialize(_settings->LevelSettings);
    }
    item->PooledActivate(data);
    return item;
}

MapNodePooledVc* MapPool::GetNode(engine::RectTransform* parent, const std::shared_ptr<MapNodePooledData>& data) {
    // Nodes are queued by kind, and finish nodes by index as well, because their templates differ:
    // a parked two-slot node cannot stand in for a four-slot one.
    Queue<MapNodePooledVc>& queue = data->NodeType == MapNodeType::Start    ? _poolNodesStart
                                    : data->NodeType == MapNodeType::Middle ? _poolNodesMiddle
                                                                            : _poolNodesFinish[data->NodeInTypeIndex];
    MapNodePooledVc* item = Take(queue, parent);
    if (!item) {
        const MapBuilderPooledNodePair* pair = nullptr;
        if (data->NodeType == MapNodeType::Start) pair = &_settings->StartNode;
        else if (data->NodeType == MapNodeType::Middle) pair = &_settings->MiddleNode;
        else if (data->NodeInTypeIndex >= 0 &&
                 static_cast<std::size_t>(data->NodeInTypeIndex) < _settings->FinishNodes.size())
            pair = &_settings->FinishNodes[static_cast<std::size_t>(data->NodeInTypeIndex)];
        // A finish index outside the settings' list has no template, so no view is made.
        if (!pair) return nullptr;
        item = Make<MapNodePooledVc>(pair->NodeTemplate, parent);
        if (!item) return nullptr;
        // The path colour is passed on with each channel converted to a byte. It is set when the
        // node is made and stays with it through later reuse.
        const engine::Color c = _settings->EventVisualSettings.PathColor;
        item->Initialize(engine::Color::Rgba(engine::Color::Byte(c.r), engine::Color::Byte(c.g),
                                             engine::Color::Byte(c.b), engine::Color::Byte(c.a)));
    }
    item->PooledActivate(data);
    return item;
}

MapBackgroundObjectPooledVc* MapPool::GetBackground(engine::RectTransform* parent,
                                                    const std::shared_ptr<MapBackgroundObjectPooledData>& data) {
    MapBackgroundObjectPooledVc* item = Take(_poolBackgrounds, parent);
    if (!item) {
        item = Make<MapBackgroundObjectPooledVc>(_settings->BackgroundTemplate, parent);
        if (!item) return nullptr;
        // The tablet flag is fixed for the view's life, while the orientation goes along with each
        // activation.
        item->Initialize(_isTablet);
    }
    item->PooledActivate(data, _isLandscape);
    return item;
}

MapStageBridgePooledVc* MapPool::GetStageBridge(engine::RectTransform* parent,
                                                const std::shared_ptr<MapStageBridgePooledData>& data) {
    MapStageBridgePooledVc* item = Take(_poolStageBridges, parent);
    if (!item) {
        item = Make<MapStageBridgePooledVc>(_settings->StageBridgeTemplate, parent);
        if (!item) return nullptr;
        item->Initialize(_settings->StageBridgeSettings);
    }
    item->PooledActivate(data);
    return item;
}

MapObjectBeforeStartPooledVc* MapPool::GetObjectBeforeStart(
    engine::RectTransform* parent, const std::shared_ptr<MapObjectBeforeStartPooledData>& data) {
    MapObjectBeforeStartPooledVc* item = Take(_poolBeforeStart, parent);
    // This kind has no setup step, so new and reused views differ only in where they come from.
    if (!item) item = Make<MapObjectBeforeStartPooledVc>(_settings->BeforeStartTemplate, parent);
    if (item) item->PooledActivate(data);
    return item;
}

MapObjectAfterFinishPooledVc* MapPool::GetObjectAfterFinish(engine::RectTransform* parent,
                                                            const std::shared_ptr<MapObjectAfterFinishPooledData>&) {
    // Handed out without activation: the decoration has nothing to take from its record.
    MapObjectAfterFinishPooledVc* item = Take(_poolAfterFinish, parent);
    if (!item) item = Make<MapObjectAfterFinishPooledVc>(_settings->AfterFinishTemplate, parent);
    return item;
}

// The view is deactivated while still in its place, then parked, then queued. Release a view once
// per handout: a second call would queue it twice and lend it to two owners.
void MapPool::ReleaseLevel(MapLevelPooledVc* item) {
    if (!item) return;
    item->PooledDeactivate();
    Park(item);
    _poolLevels.emplace_back(item);
}

// The record must be of the same kind and index the view was taken with, as it alone selects the
// queue. A mismatch would later hand out a node of the wrong shape.
void MapPool::ReleaseNode(MapNodePooledVc* item, const MapNodePooledData& data) {
    if (!item) return;
    Park(item);
    if (data.NodeType == MapNodeType::Start) _poolNodesStart.emplace_back(item);
    else if (data.NodeType == MapNodeType::Middle) _poolNodesMiddle.emplace_back(item);
    else {
        auto& queue = _poolNodesFinish[data.NodeInTypeIndex];
        // Queues of finish nodes are not prepared in Initialize, so each gets its room at the
        // first release.
        if (queue.capacity() == 0) queue.reserve(1);
        queue.emplace_back(item);
    }
}

// A null view is ignored here, as in the other Release methods, so a failed Get can be released
// without a check.
void MapPool::ReleaseBackground(MapBackgroundObjectPooledVc* item) {
    if (!item) return;
    item->PooledDeactivate();
    Park(item);
    _poolBackgrounds.emplace_back(item);
}

void MapPool::ReleaseStageBridge(MapStageBridgePooledVc* item) {
    if (!item) return;
    item->PooledDeactivate();
    Park(item);
    _poolStageBridges.emplace_back(item);
}

// Parked without a deactivation step; the next handout gives it a new record.
void MapPool::ReleaseObjectBeforeStart(MapObjectBeforeStartPooledVc* item) {
    if (!item) return;
    Park(item);
    _poolBeforeStart.emplace_back(item);
}

void MapPool::ReleaseObjectAfterFinish(MapObjectAfterFinishPooledVc* item) {
    if (!item) return;
    Park(item);
    _poolAfterFinish.emplace_back(item);
}

}  // namespace events_map
