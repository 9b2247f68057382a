#pragma once

#include "modules/events_core/Core/_Event/SubControllerCommonDataBase.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"

namespace events_postcard {

// What the postcard event's meta records keep of their own in the shared current, pre-removed
// and finished lists: their avatars, and packages that older records may lack.
struct PostcardCommonDataTraits {
    using Meta = PostcardEventMetaData;
    using CommonData = PostcardCommonData;
    using FinishData = PostcardFinishData;
    using CommonProvider = PostcardCommonDataProvider;
    using FinishProvider = PostcardFinishDataProvider;
    static constexpr std::uint64_t RemovedFromConfig = PostcardEventFlags::RemovedFromConfig;
    static constexpr std::uint64_t AppearedFromSync = PostcardEventFlags::AppearedFromSync;
    static constexpr PostcardGeneralState Idle = PostcardGeneralState::Idle;
    static constexpr PostcardGeneralState Finished = PostcardGeneralState::Finished;
    static constexpr PostcardFinishReason Complete = PostcardFinishReason::Complete;

    static void StateRemoved(const Meta& meta) { PostcardAnalytics::StateRemoved(meta); }
    // Written by an older module: completed from the configuration, and still the same event.
    static bool CompleteFromConfig(Meta& meta, const events_core::MasterConfigEvent& config) {
        FillNew(meta, config);
        return false;
    }
    static void FillNew(Meta& meta, const events_core::MasterConfigEvent& config) {
        if (!meta.PackagesData) meta.PackagesData.emplace();
        meta.PackagesData->Current = config.Packages;
        meta.Avatars = config.Avatars;
    }
    static const PostcardEventPackagesData* Packages(const Meta& meta) {
        return meta.PackagesData ? &*meta.PackagesData : nullptr;
    }
};

// The module-wide records, and how each event's meta record moves between the current,
// pre-removed and finished lists.
class SubControllerCommonData final : public events_core::SubControllerCommonDataBase<PostcardCommonDataTraits> {
public:
    using SubControllerCommonDataBase::SubControllerCommonDataBase;
};

}  // namespace events_postcard

extern template class events_core::SubControllerCommonDataBase<events_postcard::PostcardCommonDataTraits>;
