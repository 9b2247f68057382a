/*
 * Turns the observer's events into a list of entries and places the shown banners in the scroll
 * content. A show waits in its entry or is applied at once, depending on `processing_`, which the
 * routine begun by `StartProcessing` sets at the end of a frame. Shows, hides and removals are
 * followed by `Relayout`, which derives sibling order and focus from `entries_`. `Initialize` must
 * come first, since banners get in only through the observer it binds.
 */
#include "modules/zellbanners/SimpleBannersManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

namespace zellbanners {

void SimpleBannersManager::Initialize(std::shared_ptr<SimpleBannersActivityObserver> observer,
                                      std::shared_ptr<IBannersStateSender> stateSender) {
    // Drops an earlier binding first; binding the same observer twice would otherwise handle each
    // event twice.
    Dispose();
    observer_ = std::move(observer);
    stateSender_ = std::move(stateSender);
    if (!observer_) return;
    auto& o = *observer_;
    connections_.push_back(o.Registered.Connect([this](Adapter* adapter) { Add(adapter); }));
    connections_.push_back(o.Unregistered.Connect([this](Adapter* adapter) { Remove(adapter); }));
    connections_.push_back(o.DestroyRequested.Connect([this](Adapter* adapter) { Remove(adapter); }));
    connections_.push_back(o.ShowRequested.Connect([this](Adapter* adapter, bool animated, Adapter::Completion done) {
        OnShowRequested(adapter, animated, std::move(done));
    }));
    connections_.push_back(o.HideRequested.Connect([this](Adapter* adapter, bool animated, Adapter::Completion done) {
        OnHideRequested(adapter, animated, std::move(done));
    }));
    // Nothing runs over time here, so finalizing only forgets a show still waiting.
    connections_.push_back(o.FinalizeRequested.Connect([this](Adapter* adapter) {
        if (Entry* entry = Find(adapter)) entry->pendingShow.reset();
    }));
    // Adapters registered before this call raised their event unheard, so they are taken over
    // here.
    for (const auto& adapter : o.Adapters()) Add(adapter.get());
}

void SimpleBannersManager::OnOrientationChanged() {
    Relayout();
    if (auto* content = _scrollRect ? _scrollRect->content() : nullptr)
        engine::LayoutRebuilder::MarkLayoutForRebuild(content);
}

void SimpleBannersManager::StartProcessing(bool startAnimated) {
    // While a start waits for the end of the frame it stands: a `StartProcessing(false)` after a
    // `StartProcessing(true)` changes nothing.
    if (processing_ || (flush_ && flush_.IsRunning())) return;
    startRequested_ = startAnimated;
    if (isActiveAndEnabled()) flush_ = StartRoutine(Flush(startAnimated));
}

void SimpleBannersManager::OnEnable() {
    // A start that found the carousel inactive, or was cut short when it went inactive.
    if (startRequested_ && !processing_ && !(flush_ && flush_.IsRunning()))
        flush_ = StartRoutine(Flush(*startRequested_));
}

engine::Routine SimpleBannersManager::Flush(bool startAnimated) {
    // Until this resumes `processing_` is false, so shows requested in the same frame still join
    // the batch and `StopProcessing` can still cancel it.
    co_await engine::EndOfFrame();
    processing_ = true;
    startRequested_.reset();
    // Each callback may raise new requests, which now apply at once.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].pendingShow) continue;
        // Taken out of the entry before its callback runs, as that may add a banner and make
        // `entries_` reallocate; the loop goes by index for the same reason.
        Pending pending = std::move(*entries_[i].pendingShow);
        // Moving from the value leaves the optional engaged, so without this a later start would
        // apply the show again.
        entries_[i].pendingShow.reset();
        ApplyShow(entries_[i], startAnimated && pending.animated, std::move(pending.onComplete));
    }
    Relayout();
}

// Waiting shows stay in their entries, so a later start still carries them out.
void SimpleBannersManager::StopProcessing() {
    if (flush_ && flush_.IsRunning()) StopRoutine(flush_);
    flush_ = {};
    startRequested_.reset();
    processing_ = false;
}

void SimpleBannersManager::Dispose() {
    StopProcessing();
    connections_.clear();
    entries_.clear();
    observer_.reset();
    stateSender_.reset();
}

std::shared_ptr<IBannersScrollController> SimpleBannersManager::ScrollController() {
    if (!scrollController_ || scrollController_->ScrollRect() != _scrollRect.Get())
        scrollController_ = std::make_shared<BannersScrollController>(_scrollRect.Get());
    return scrollController_;
}

std::vector<SimpleBannerView*> SimpleBannersManager::ShownViews() const {
    // Insertion in registration order: well defined even where dates and indices disagree.
    std::vector<const Entry*> shown;
    for (const auto& entry : entries_) {
        // The entries let through have a view and meta data, which the dereferences below rely on.
        if (!entry.shown || !entry.adapter->View() || !entry.adapter->MetaData()) continue;
        const auto& meta = *entry.adapter->MetaData();
        // Dates count only where both banners have one, so the rule can run in a circle, which
        // `std::sort` does not allow. With equal priorities, take A (date 200, index 0), B (no
        // date, index 1) and C (date 100, index 2): A precedes B, B precedes C, yet C precedes A.
        // Insertion gives A, then A B, then C A B, because C already stands before A.
        auto at = std::find_if(shown.begin(), shown.end(), [&meta](const Entry* placed) {
            return SimpleBannerMetaData::ShowsBefore(meta, *placed->adapter->MetaData());
        });
        shown.insert(at, &entry);
    }
    std::vector<SimpleBannerView*> views;
    views.reserve(shown.size());
    for (const Entry* entry : shown) views.push_back(entry->adapter->View());
    return views;
}

std::optional<bool> SimpleBannersManager::ShownAnimated(const Adapter* adapter) const {
    for (const auto& entry : entries_)
        if (entry.adapter == adapter) return entry.shown ? std::optional<bool>(entry.shownAnimated) : std::nullopt;
    return std::nullopt;
}

SimpleBannersManager::Entry* SimpleBannersManager::Find(const Adapter* adapter) {
    for (auto& entry : entries_)
        if (entry.adapter == adapter) return &entry;
    return nullptr;
}

void SimpleBannersManager::Add(Adapter* adapter) {
    // A repeated registration is ignored, so the adapter keeps its first index and its state.
    if (!adapter || Find(adapter)) return;
    if (auto* meta = adapter->MetaData()) meta->SetIndex(nextIndex_);
    ++nextIndex_;
    entries_.push_back({adapter, false, false, std::nullopt});
}

void SimpleBannersManager::Remove(const Adapter* adapter) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [adapter](const Entry& entry) { return entry.adapter == adapter; });
    if (found == entries_.end()) return;
    entries_.erase(found);
    Relayout();
}

void SimpleBannersManager::OnShowRequested(Adapter* adapter, bool animated, Adapter::Completion onComplete) {
    Entry* entry = Find(adapter);
    if (!entry) return;
    // While stopped the view is left alone; the callback of a replaced request never runs.
    if (!processing_) {
        // A newer request replaces the waiting one.
        entry->pendingShow = Pending{animated, std::move(onComplete)};
        return;
    }
    ApplyShow(*entry, animated, std::move(onComplete));
    Relayout();
}

void SimpleBannersManager::OnHideRequested(Adapter* adapter, bool animated, Adapter::Completion onComplete) {
    (void)animated;
    Entry* entry = Find(adapter);
    if (!entry) return;
    // A show still waiting is cancelled too, and its callback never runs; otherwise the next start
    // would bring the banner back.
    entry->pendingShow.reset();
    entry->shown = false;
    entry->shownAnimated = false;
    if (auto* view = adapter->View()) view->gameObject()->SetActive(false);
    Relayout();
    if (onComplete) onComplete();
}

// Leaves the layout to the caller, so `Flush` can lay out a whole batch once at its end.
void SimpleBannersManager::ApplyShow(Entry& entry, bool animated, Adapter::Completion onComplete) {
    Adapter* adapter = entry.adapter;
    entry.shown = true;
    entry.shownAnimated = animated;
    if (auto* view = adapter->View()) view->gameObject()->SetActive(true);
    // Comes last because the callback may add or remove banners, after which `entry` may dangle.
    if (onComplete) onComplete();
}

void SimpleBannersManager::Relayout() {
    const std::vector<SimpleBannerView*> views = ShownViews();
    // Going upwards keeps the views already placed where they are.
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->gameObject()->SetSiblingIndex(i);
    // The banner at the carousel's start holds the focus.
    for (auto& entry : entries_) {
        // `front` needs a non-empty list; with nothing shown, each entry is told it has no focus.
        const bool first = !views.empty() && entry.adapter->View() == views.front();
        entry.adapter->SetFocus(entry.shown && first);
    }
    if (auto* content = _scrollRect ? _scrollRect->content() : nullptr)
        engine::LayoutRebuilder::MarkLayoutForRebuild(content);
}

}  // namespace zellbanners
