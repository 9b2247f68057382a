#pragma once

#include "modules/events_core/Core/_Event/SubControllerCommonDataBase.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"

namespace events_map {

// What the map event's meta records keep of their own in the shared current, pre-removed and
// finished lists.
struct MapSimpleCommonDataTraits {
    using Meta = MapSimpleEventMetaData;
    using CommonData = MapSimpleCommonData;
    using FinishData = MapSimpleFinishData;
    using CommonProvider = MapSimpleCommonDataProvider;
    using FinishProvider = MapSimpleFinishDataProvider;
    static constexpr std::uint64_t RemovedFromConfig = MapSimpleEventFlags::RemovedFromConfig;
    static constexpr std::uint64_t AppearedFromSync = MapSimpleEventFlags::AppearedFromSync;
    static constexpr MapSimpleGeneralState Idle = MapSimpleGeneralState::Idle;
    static constexpr MapSimpleGeneralState Finished = MapSimpleGeneralState::Finished;
    static constexpr MapSimpleFinishReason Complete = MapSimpleFinishReason::Complete;

    static void StateRemoved(const Meta& meta) { MapSimpleAnalytics::StateRemoved(meta); }
    // An entry without an analytics id starts over as a new event.
    static bool CompleteFromConfig(Meta& meta, const events_core::MasterConfigEvent& config) {
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Idle);
        meta.PackagesData.Current = config.Packages;
        return true;
    }
    static void FillNew(Meta& meta, const events_core::MasterConfigEvent& config) {
        meta.PackagesData.Current = config.Packages;
    }
    static const MapSimpleEventPackagesData* Packages(const Meta& meta) { return &meta.PackagesData; }
};

// The module-wide records, and how each event's meta record moves between the current,
// pre-removed and finished lists.
class SubControllerCommonData final : public events_core::SubControllerCommonDataBase<MapSimpleCommonDataTraits> {
public:
    using SubControllerCommonDataBase::SubControllerCommonDataBase;
};

}  // namespace events_map

extern template class events_core::SubControllerCommonDataBase<events_map::MapSimpleCommonDataTraits>;
