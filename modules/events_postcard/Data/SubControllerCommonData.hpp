#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"

namespace events_postcard {

// The module-wide records, and how each event's meta record moves between the current,
// pre-removed and finished lists.
class SubControllerCommonData {
public:
    // `nowLocal` gives the local-clock seconds; the app clock when none is given.
    explicit SubControllerCommonData(std::function<std::uint32_t()> nowLocal = {});

    // Takes the two module providers; the configuration never needs clearing.
    void Initialize(localdatastorage::LocalStorage& storage,
                    const std::shared_ptr<wrappers::IZellAppController>& appController, bool& needClearConfig);
    bool IsInitialized() const { return common_ != nullptr; }

    std::uint64_t FlagsEnum() const;
    void SetFlagsEnum(std::uint64_t flags);
    bool HasFlag(std::uint64_t flag) const;

    // The record of the event in the current, pre-removed or finished list; none otherwise.
    PostcardEventMetaData* FindMeta(std::uint32_t eventId);
    PostcardEventMetaData* TryGetMetaData(const events_core::MasterConfigEvent& config);
    struct MetaResult {
        PostcardEventMetaData* Meta = nullptr;
        bool IsNew = false;
    };
    MetaResult GetMetaData(const events_core::MasterConfigEvent& config);

    struct FinishedResult {
        bool Finished = false;
        bool ByRemove = false;
        bool Fully = false;
    };
    FinishedResult IsFinished(const events_core::MasterConfigEvent& config);
    static FinishedResult IsFinished(const PostcardEventMetaData& meta);

    void EasyFinishEvent(std::uint32_t eventId);
    void SaveCommon();
    void SaveFinished();
    // Moves every pre-removed record to the finished ones; returns their packages to delete.
    std::vector<events_core::MasterConfigEventPackage> TerminateEvents();
    // Moves the record to the finished ones. It is appended only when its id is absent; a copy
    // already there takes this newer record, so the final state is what counts and is kept.
    void TerminateEvent(const PostcardEventMetaData& meta);
    void SetRemoved(const std::optional<std::vector<events_core::MasterConfigEvent>>& presentedConfigs);
    void SetRemovedAll();
    void RestoreRemoved(const events_core::MasterConfigEvent& config);
    serializer::List<PostcardEventMetaData>& GetCachedEvents();
    const PostcardFinishData& FinishData();
    const PostcardCommonData& CommonData();
    std::size_t GetFinishedCount(bool onlyWin);

private:
    PostcardCommonData& Common();
    PostcardFinishData& Finish();
    void MarkRemoved(PostcardEventMetaData& meta);

    std::function<std::uint32_t()> nowLocal_;
    std::shared_ptr<PostcardCommonDataProvider> common_;
    std::shared_ptr<PostcardFinishDataProvider> finish_;
};

}  // namespace events_postcard
