#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

// The module-wide records of an event type, and how each event's meta record moves between the
// current, pre-removed and finished lists. Every event type keeps these lists the same way; what
// is its own comes from `Traits`:
//   Meta, CommonData, FinishData, CommonProvider, FinishProvider: the records and their providers;
//   RemovedFromConfig, AppearedFromSync: the meta flags; Idle, Finished: general states;
//   Complete: the winning finish reason;
//   StateRemoved(meta): the analytics of a record the configuration dropped;
//   CompleteFromConfig(meta, config) -> bool: fills a stored record that has no analytics id, and
//     says whether it now counts as a new event;
//   FillNew(meta, config): fills a record made for a newly configured event;
//   Packages(meta) -> const packages data*: the record's packages, none when it has none.
template <class Traits>
class SubControllerCommonDataBase {
public:
    using Meta = typename Traits::Meta;
    using MetaList = serializer::List<Meta>;
    using CommonRecord = typename Traits::CommonData;
    using FinishRecord = typename Traits::FinishData;

    // `nowLocal` gives the local-clock seconds; the app clock when none is given.
    explicit SubControllerCommonDataBase(std::function<std::uint32_t()> nowLocal = {})
        : nowLocal_(std::move(nowLocal)) {
        if (!nowLocal_) nowLocal_ = [] { return DateTimeExt::ToUnixTimestamp(core::QTime::Now()); };
    }

    // Takes the two module providers; the configuration never needs clearing.
    void Initialize(localdatastorage::LocalStorage& storage,
                    const std::shared_ptr<wrappers::IZellAppController>& appController, bool& needClearConfig) {
        common_ = Traits::CommonProvider::GetOrCreate(storage, appController);
        finish_ = Traits::FinishProvider::GetOrCreate(storage, appController);
        needClearConfig = false;
    }
    bool IsInitialized() const { return common_ != nullptr; }

    std::uint64_t FlagsEnum() const { return common_ ? common_->Data().Flags : 0; }
    void SetFlagsEnum(std::uint64_t flags) { Common().Flags = flags; }
    bool HasFlag(std::uint64_t flag) const { return (FlagsEnum() & flag) == flag; }

    // The record of the event in the current, pre-removed or finished list; none otherwise.
    Meta* FindMeta(std::uint32_t eventId);
    Meta* TryGetMetaData(const MasterConfigEvent& config) { return Find(*Common().CachedEvents, config.Meta.EventId); }
    struct MetaResult {
        typename Traits::Meta* Meta = nullptr;
        bool IsNew = false;
    };
    MetaResult GetMetaData(const MasterConfigEvent& config);

    struct FinishedResult {
        bool Finished = false;
        bool ByRemove = false;
        bool Fully = false;
    };
    FinishedResult IsFinished(const MasterConfigEvent& config);
    static FinishedResult IsFinished(const Meta& meta) {
        const bool byRemove = meta.HasFlag(Traits::RemovedFromConfig);
        return {byRemove || meta.GeneralStateEnum() == Traits::Finished, byRemove, false};
    }

    void EasyFinishEvent(std::uint32_t eventId);
    void SaveCommon() {
        if (common_) (void)common_->WriteAsync();
    }
    void SaveFinished() {
        if (finish_) (void)finish_->WriteAsync();
    }
    // Moves every pre-removed record to the finished ones; returns their packages to delete.
    std::vector<MasterConfigEventPackage> TerminateEvents();
    // Moves the record to the finished ones. It is appended only when its id is absent; a copy
    // already there takes this newer record, so the final state is what counts and is kept.
    void TerminateEvent(const Meta& meta);
    void SetRemoved(const std::optional<std::vector<MasterConfigEvent>>& presentedConfigs);
    void SetRemovedAll();
    void RestoreRemoved(const MasterConfigEvent& config);
    MetaList& GetCachedEvents() { return *Common().CachedEvents; }
    const FinishRecord& FinishData() { return Finish(); }
    const CommonRecord& CommonData() { return Common(); }
    std::size_t GetFinishedCount(bool onlyWin);

private:
    CommonRecord& Common() {
        if (!common_) throw base::InvalidOperationException("[common] used before Initialize");
        return common_->Data();
    }
    FinishRecord& Finish() {
        if (!finish_) throw base::InvalidOperationException("[common] used before Initialize");
        return finish_->Data();
    }
    void MarkRemoved(Meta& meta) {
        Traits::StateRemoved(meta);
        meta.TransformToFinished(true, nowLocal_());
    }

    static Meta* Find(MetaList& list, std::uint32_t id) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Meta& meta) { return meta.EventId == id; });
        return it == list.end() ? nullptr : &*it;
    }
    // Takes the record out of the list; none when absent.
    static std::optional<Meta> Take(MetaList& list, std::uint32_t id) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Meta& meta) { return meta.EventId == id; });
        if (it == list.end()) return std::nullopt;
        Meta meta = std::move(*it);
        list.erase(it);
        return meta;
    }

    std::function<std::uint32_t()> nowLocal_;
    std::shared_ptr<typename Traits::CommonProvider> common_;
    std::shared_ptr<typename Traits::FinishProvider> finish_;
};

template <class Traits>
auto SubControllerCommonDataBase<Traits>::FindMeta(std::uint32_t eventId) -> Meta* {
    if (Meta* meta = Find(*Common().CachedEvents, eventId)) return meta;
    if (Meta* meta = Find(*Common().PreRemovedEvents, eventId)) return meta;
    return Find(*Finish().FinishedEvents, eventId);
}

template <class Traits>
auto SubControllerCommonDataBase<Traits>::GetMetaData(const MasterConfigEvent& config) -> MetaResult {
    if (Meta* found = TryGetMetaData(config)) {
        if (!found->AnalyticsId || found->AnalyticsId->empty()) {
            found->AnalyticsId = config.Meta.AnalyticsId.value_or("");
            return {found, Traits::CompleteFromConfig(*found, config)};
        }
        return {found, false};
    }
    Meta meta;
    meta.EventId = config.Meta.EventId;
    meta.AnalyticsId = config.Meta.AnalyticsId.value_or("");
    meta.SetGeneralStateEnum(Traits::Idle);
    Traits::FillNew(meta, config);
    MetaList& cached = *Common().CachedEvents;
    cached.push_back(std::move(meta));
    return {&cached.back(), true};
}

template <class Traits>
auto SubControllerCommonDataBase<Traits>::IsFinished(const MasterConfigEvent& config) -> FinishedResult {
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

template <class Traits>
void SubControllerCommonDataBase<Traits>::EasyFinishEvent(std::uint32_t eventId) {
    CommonRecord& common = Common();
    std::optional<Meta> meta = Take(*common.CachedEvents, eventId);
    if (meta && !Find(*common.PreRemovedEvents, eventId)) common.PreRemovedEvents->push_back(std::move(*meta));
    SaveCommon();
}

template <class Traits>
std::vector<MasterConfigEventPackage> SubControllerCommonDataBase<Traits>::TerminateEvents() {
    std::vector<MasterConfigEventPackage> packages;
    CommonRecord& common = Common();
    MetaList& finished = *Finish().FinishedEvents;
    for (Meta& meta : *common.PreRemovedEvents) {
        if (const auto* data = Traits::Packages(meta)) {
            if (data->Current) packages.insert(packages.end(), data->Current->begin(), data->Current->end());
            if (data->Update) packages.insert(packages.end(), data->Update->begin(), data->Update->end());
        }
        if (!Find(finished, meta.EventId)) finished.push_back(meta);
    }
    if (common.PreRemovedEvents->empty()) return packages;
    common.PreRemovedEvents->clear();
    SaveFinished();
    SaveCommon();
    return packages;
}

template <class Traits>
void SubControllerCommonDataBase<Traits>::TerminateEvent(const Meta& meta) {
    const Meta copy = meta;  // `meta` may live in one of the lists changed below
    CommonRecord& common = Common();
    const bool wasCached = Take(*common.CachedEvents, copy.EventId).has_value();
    const bool wasPreRemoved = Take(*common.PreRemovedEvents, copy.EventId).has_value();
    MetaList& finished = *Finish().FinishedEvents;
    if (Meta* existing = Find(finished, copy.EventId)) *existing = copy;
    else finished.push_back(copy);
    SaveFinished();
    if (wasCached || wasPreRemoved) SaveCommon();
}

template <class Traits>
void SubControllerCommonDataBase<Traits>::SetRemoved(
    const std::optional<std::vector<MasterConfigEvent>>& presentedConfigs) {
    if (!presentedConfigs) {
        SetRemovedAll();
        return;
    }
    std::set<std::uint32_t> presented;
    for (const auto& config : *presentedConfigs) presented.insert(config.Meta.EventId);
    CommonRecord& common = Common();
    MetaList kept;
    MetaList removed;
    for (Meta& meta : *common.CachedEvents) {
        if (!meta.HasFlag(Traits::AppearedFromSync) && !presented.contains(meta.EventId)) {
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

template <class Traits>
void SubControllerCommonDataBase<Traits>::SetRemovedAll() {
    CommonRecord& common = Common();
    if (common.CachedEvents->empty()) return;
    for (Meta& meta : *common.CachedEvents) {
        MarkRemoved(meta);
        common.PreRemovedEvents->push_back(std::move(meta));
    }
    common.CachedEvents->clear();
    SaveCommon();
}

template <class Traits>
void SubControllerCommonDataBase<Traits>::RestoreRemoved(const MasterConfigEvent& config) {
    const std::uint32_t id = config.Meta.EventId;
    CommonRecord& common = Common();
    if (Meta* cached = Find(*common.CachedEvents, id)) {
        if (!cached->HasFlag(Traits::RemovedFromConfig)) return;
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
    if (Meta* done = Find(finished, id); done && done->HasFlag(Traits::RemovedFromConfig)) {
        std::optional<Meta> back = Take(finished, id);
        back->TransformToActual();
        common.CachedEvents->push_back(std::move(*back));
        SaveFinished();
        SaveCommon();
    }
}

template <class Traits>
std::size_t SubControllerCommonDataBase<Traits>::GetFinishedCount(bool onlyWin) {
    std::set<std::uint32_t> ids;
    auto collect = [&](const MetaList& list) {
        for (const Meta& meta : list) {
            if (!meta.HasFlag(Traits::RemovedFromConfig) && meta.GeneralStateEnum() != Traits::Finished) continue;
            if (onlyWin && meta.FinishReasonEnum() != Traits::Complete) continue;
            ids.insert(meta.EventId);
        }
    };
    collect(*Common().CachedEvents);
    collect(*Common().PreRemovedEvents);
    collect(*Finish().FinishedEvents);
    return ids.size();
}

}  // namespace events_core
