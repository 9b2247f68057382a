#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"

#include <algorithm>
#include <set>

#include "base/Exceptions.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"

namespace events_map {

namespace {

using Meta = MapSimpleEventMetaData;
using MetaList = serializer::List<Meta>;

auto ById(std::uint32_t id) {
    return [id](const Meta& meta) { return meta.EventId == id; };
}

Meta* Find(MetaList& list, std::uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), ById(id));
    return it == list.end() ? nullptr : &*it;
}

// Takes the record out of the list; none when absent.
std::optional<Meta> Take(MetaList& list, std::uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), ById(id));
    if (it == list.end()) return std::nullopt;
    Meta meta = std::move(*it);
    list.erase(it);
    return meta;
}

}  // namespace

SubControllerCommonData::SubControllerCommonData(std::function<std::uint32_t()> nowLocal)
    : nowLocal_(std::move(nowLocal)) {
    if (!nowLocal_) nowLocal_ = [] { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); };
}

void SubControllerCommonData::Initialize(localdatastorage::LocalStorage& storage,
                                         const std::shared_ptr<wrappers::IZellAppController>& appController,
                                         bool& needClearConfig) {
    common_ = MapSimpleCommonDataProvider::GetOrCreate(storage, appController);
    finish_ = MapSimpleFinishDataProvider::GetOrCreate(storage, appController);
    needClearConfig = false;
}

MapSimpleCommonData& SubControllerCommonData::Common() {
    if (!common_) throw base::InvalidOperationException("[common] used before Initialize");
    return common_->Data();
}

MapSimpleFinishData& SubControllerCommonData::Finish() {
    if (!finish_) throw base::InvalidOperationException("[common] used before Initialize");
    return finish_->Data();
}

std::uint64_t SubControllerCommonData::FlagsEnum() const { return common_ ? common_->Data().Flags : 0; }
void SubControllerCommonData::SetFlagsEnum(std::uint64_t flags) { Common().Flags = flags; }
bool SubControllerCommonData::HasFlag(std::uint64_t flag) const { return (FlagsEnum() & flag) == flag; }

MapSimpleEventMetaData* SubControllerCommonData::FindMeta(std::uint32_t eventId) {
    if (Meta* meta = Find(*Common().CachedEvents, eventId)) return meta;
    if (Meta* meta = Find(*Common().PreRemovedEvents, eventId)) return meta;
    return Find(*Finish().FinishedEvents, eventId);
}

MapSimpleEventMetaData* SubControllerCommonData::TryGetMetaData(const events_core::MasterConfigEvent& config) {
    return Find(*Common().CachedEvents, config.Meta.EventId);
}

SubControllerCommonData::MetaResult SubControllerCommonData::GetMetaData(const events_core::MasterConfigEvent& config) {
    if (Meta* found = TryGetMetaData(config)) {
        // An entry without an analytics id starts over as a new event.
        if (!found->AnalyticsId || found->AnalyticsId->empty()) {
            found->AnalyticsId = config.Meta.AnalyticsId.value_or("");
            found->SetGeneralStateEnum(MapSimpleGeneralState::Idle);
            found->PackagesData.Current = config.Packages;
            return {found, true};
        }
        return {found, false};
    }
    Meta meta;
    meta.EventId = config.Meta.EventId;
    meta.AnalyticsId = config.Meta.AnalyticsId.value_or("");
    meta.SetGeneralStateEnum(MapSimpleGeneralState::Idle);
    meta.PackagesData.Current = config.Packages;
    MetaList& cached = *Common().CachedEvents;
    cached.push_back(std::move(meta));
    return {&cached.back(), true};
}

SubControllerCommonData::FinishedResult SubControllerCommonData::IsFinished(const Meta& meta) {
    const bool byRemove = meta.HasFlag(MapSimpleEventFlags::RemovedFromConfig);
    return {byRemove || meta.GeneralStateEnum() == MapSimpleGeneralState::Finished, byRemove, false};
}

SubControllerCommonData::FinishedResult SubControllerCommonData::IsFinished(
    const events_core::MasterConfigEvent& config) {
    const std::uint32_t id = config.Meta.EventId;
    const Meta* found = Find(*Common().CachedEvents, id);
    if (!found) found = Find(*Common().PreRemovedEvents, id);
    bool fully = false;
    if (!found) {
        found = Find(*Finish().FinishedEvents, id);
        if (!found) return {};
        fully = true;
    }
    FinishedResult result = IsFinished(*found);
    result.Fully = fully;
    return result;
}

void SubControllerCommonData::EasyFinishEvent(std::uint32_t eventId) {
    MapSimpleCommonData& common = Common();
    std::optional<Meta> meta = Take(*common.CachedEvents, eventId);
    if (meta && !Find(*common.PreRemovedEvents, eventId)) common.PreRemovedEvents->push_back(std::move(*meta));
    SaveCommon();
}

void SubControllerCommonData::SaveCommon() {
    if (common_) (void)common_->WriteAsync();
}

void SubControllerCommonData::SaveFinished() {
    if (finish_) (void)finish_->WriteAsync();
}

std::vector<events_core::MasterConfigEventPackage> SubControllerCommonData::TerminateEvents() {
    std::vector<events_core::MasterConfigEventPackage> packages;
    MapSimpleCommonData& common = Common();
    MetaList& finished = *Finish().FinishedEvents;
    for (Meta& meta : *common.PreRemovedEvents) {
        if (meta.PackagesData.Current)
            packages.insert(packages.end(), meta.PackagesData.Current->begin(), meta.PackagesData.Current->end());
        if (meta.PackagesData.Update)
            packages.insert(packages.end(), meta.PackagesData.Update->begin(), meta.PackagesData.Update->end());
        if (!Find(finished, meta.EventId)) finished.push_back(meta);
    }
    if (common.PreRemovedEvents->empty()) return packages;
    common.PreRemovedEvents->clear();
    SaveFinished();
    SaveCommon();
    return packages;
}

void SubControllerCommonData::TerminateEvent(const Meta& meta) {
    const Meta copy = meta;  // `meta` may live in one of the lists changed below
    MapSimpleCommonData& common = Common();
    const bool wasCached = Take(*common.CachedEvents, copy.EventId).has_value();
    const bool wasPreRemoved = Take(*common.PreRemovedEvents, copy.EventId).has_value();
    MetaList& finished = *Finish().FinishedEvents;
    if (Meta* existing = Find(finished, copy.EventId)) *existing = copy;
    else finished.push_back(copy);
    SaveFinished();
    if (wasCached || wasPreRemoved) SaveCommon();
}

void SubControllerCommonData::MarkRemoved(Meta& meta) {
    MapSimpleAnalytics::StateRemoved(meta);
    meta.TransformToFinished(true, nowLocal_());
}

void SubControllerCommonData::SetRemoved(
    const std::optional<std::vector<events_core::MasterConfigEvent>>& presentedConfigs) {
    if (!presentedConfigs) {
        SetRemovedAll();
        return;
    }
    std::set<std::uint32_t> presented;
    for (const auto& config : *presentedConfigs) presented.insert(config.Meta.EventId);
    MapSimpleCommonData& common = Common();
    MetaList kept;
    MetaList removed;
    for (Meta& meta : *common.CachedEvents) {
        if (!meta.HasFlag(MapSimpleEventFlags::AppearedFromSync) && !presented.contains(meta.EventId)) {
            MarkRemoved(meta);
            removed.push_back(std::move(meta));
        } else {
            kept.push_back(std::move(meta));
        }
    }
    *common.CachedEvents = std::move(kept);
    if (removed.empty()) return;
    for (Meta& meta : removed) common.PreRemovedEvents->push_back(std::move(meta));
    SaveCommon();
}

void SubControllerCommonData::SetRemovedAll() {
    MapSimpleCommonData& common = Common();
    if (common.CachedEvents->empty()) return;
    for (Meta& meta : *common.CachedEvents) {
        MarkRemoved(meta);
        common.PreRemovedEvents->push_back(std::move(meta));
    }
    common.CachedEvents->clear();
    SaveCommon();
}

void SubControllerCommonData::RestoreRemoved(const events_core::MasterConfigEvent& config) {
    const std::uint32_t id = config.Meta.EventId;
    MapSimpleCommonData& common = Common();
    if (Meta* cached = Find(*common.CachedEvents, id)) {
        if (!cached->HasFlag(MapSimpleEventFlags::RemovedFromConfig)) return;
        cached->TransformToActual();
        SaveCommon();
        return;
    }
    if (std::optional<Meta> pre = Take(*common.PreRemovedEvents, id)) {
        pre->TransformToActual();
        common.CachedEvents->push_back(std::move(*pre));
        SaveCommon();
        return;
    }
    MetaList& finished = *Finish().FinishedEvents;
    if (Meta* done = Find(finished, id); done && done->HasFlag(MapSimpleEventFlags::RemovedFromConfig)) {
        std::optional<Meta> back = Take(finished, id);
        back->TransformToActual();
        common.CachedEvents->push_back(std::move(*back));
        SaveFinished();
        SaveCommon();
    }
}

serializer::List<MapSimpleEventMetaData>& SubControllerCommonData::GetCachedEvents() { return *Common().CachedEvents; }
const MapSimpleFinishData& SubControllerCommonData::FinishData() { return Finish(); }
const MapSimpleCommonData& SubControllerCommonData::CommonData() { return Common(); }

std::size_t SubControllerCommonData::GetFinishedCount(bool onlyWin) {
    std::set<std::uint32_t> ids;
    auto collect = [&](const MetaList& list) {
        for (const Meta& meta : list) {
            if (!meta.HasFlag(MapSimpleEventFlags::RemovedFromConfig) &&
                meta.GeneralStateEnum() != MapSimpleGeneralState::Finished)
                continue;
            if (onlyWin && meta.FinishReasonEnum() != MapSimpleFinishReason::Complete) continue;
            ids.insert(meta.EventId);
        }
    };
    collect(*Common().CachedEvents);
    collect(*Common().PreRemovedEvents);
    collect(*Finish().FinishedEvents);
    return ids.size();
}

}  // namespace events_map
