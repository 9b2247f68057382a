#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/zellbanners/IBannersScrollController.hpp"
#include "modules/zellbanners/SimpleBannerActivityAdapter.hpp"

namespace zellbanners {

// The carousel on a screen: takes the show and hide requests of the banners registered with its
// observer and lays the shown ones out in its scroll content, ordered by their meta data. Shows
// wait while processing is stopped and go out in one batch when it starts; hides apply at once.
// Banners are placed without motion; the animated flag of each request is kept for the banner.
class SimpleBannersManager : public engine::Component {
public:
    using Adapter = SimpleBannersActivityObserver::Adapter;

    // Set on the template: the scroll view whose content holds the banners.
    engine::Ref<engine::ScrollRect> _scrollRect;

    // Binds to `observer` (null leaves the carousel empty) and takes its registered adapters.
    void Initialize(std::shared_ptr<SimpleBannersActivityObserver> observer,
                    std::shared_ptr<IBannersStateSender> stateSender);
    void OnOrientationChanged();
    // After one end of frame: every waiting show at once, animated when `startAnimated`; later
    // requests apply as they come. On an inactive carousel it starts once the carousel is active.
    void StartProcessing(bool startAnimated);
    void StopProcessing();
    // Lets go of the observer and every banner; the views stay where they are.
    void Dispose();

    bool IsProcessing() const noexcept { return processing_; }
    // Over `_scrollRect`; the banners' views go into its content.
    std::shared_ptr<IBannersScrollController> ScrollController();
    // The shown banners' views in carousel order.
    std::vector<SimpleBannerView*> ShownViews() const;
    // Whether the banner's last applied show was animated; none while it is hidden or unknown.
    std::optional<bool> ShownAnimated(const Adapter* adapter) const;

protected:
    void OnEnable() override;
    void OnDestroy() override { Dispose(); }

private:
    struct Pending {
        bool animated = false;
        Adapter::Completion onComplete;
    };
    struct Entry {
        Adapter* adapter = nullptr;
        bool shown = false;
        bool shownAnimated = false;
        std::optional<Pending> pendingShow;
    };

    engine::Routine Flush(bool startAnimated);
    Entry* Find(const Adapter* adapter);
    void Add(Adapter* adapter);
    void Remove(const Adapter* adapter);
    void OnShowRequested(Adapter* adapter, bool animated, Adapter::Completion onComplete);
    void OnHideRequested(Adapter* adapter, bool animated, Adapter::Completion onComplete);
    void ApplyShow(Entry& entry, bool animated, Adapter::Completion onComplete);
    void Relayout();

    std::shared_ptr<SimpleBannersActivityObserver> observer_;
    std::shared_ptr<IBannersStateSender> stateSender_;
    std::shared_ptr<BannersScrollController> scrollController_;
    std::vector<base::ScopedConnection> connections_;
    std::vector<Entry> entries_;
    engine::RoutineHandle flush_;
    // The flag of a start not yet carried out.
    std::optional<bool> startRequested_;
    bool processing_ = false;
    int nextIndex_ = 0;
};

}  // namespace zellbanners
