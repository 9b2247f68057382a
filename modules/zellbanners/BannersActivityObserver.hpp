/*
 * Keeps the registered banner adapters and raises their show, hide, destroy and finalize requests
 * again as its own events, so a listener connects once instead of to each banner. An entry holds
 * an adapter together with its connections, which ties the forwarding to the registration.
 * Requests are only passed on: a destroy request does not unregister the adapter by itself.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/zellbanners/BannerActivityAdapter.hpp"

namespace zellbanners {

// The registry of the banners' activity adapters: relays their requests to whoever listens (the
// carousel). Bound in the menu scene's context.
template <class TView, class TMeta>
class BannersActivityObserver : public virtual base::Object {
public:
    using Adapter = BannerActivityAdapter<TView, TMeta>;
    using Completion = typename Adapter::Completion;

    // Once per adapter; a second call and null are ignored.
    void Register(const std::shared_ptr<Adapter>& adapter) {
        if (!adapter || IsRegistered(adapter.get())) return;
        Entry entry{adapter, {}};
        Adapter* raw = adapter.get();
        // The handlers capture `this`, so the observer must stay at one address while it has
        // entries.
        entry.connections.push_back(adapter->ShowRequested.Connect(
            [this](Adapter* a, bool animated, Completion done) { ShowRequested.Raise(a, animated, std::move(done)); }));
        entry.connections.push_back(adapter->HideRequested.Connect(
            [this](Adapter* a, bool animated, Completion done) { HideRequested.Raise(a, animated, std::move(done)); }));
        entry.connections.push_back(
            adapter->OnDestroyRequest.Connect([this](Adapter* a) { DestroyRequested.Raise(a); }));
        entry.connections.push_back(
            adapter->FinalizeRequested.Connect([this](Adapter* a) { FinalizeRequested.Raise(a); }));
        entries_.push_back(std::move(entry));
        // Raised after the entry is stored, so a listener already finds the adapter registered.
        Registered.Raise(raw);
    }

    // False when it was not registered.
    bool Unregister(const Adapter* adapter) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [adapter](const Entry& entry) { return entry.adapter.get() == adapter; });
        if (found == entries_.end()) return false;
        // The entry may be the last owner, so this copy keeps the adapter alive until the
        // `Unregistered` listeners have run. They run after the erase and see the adapter as gone.
        const std::shared_ptr<Adapter> keep = found->adapter;
        entries_.erase(found);
        Unregistered.Raise(keep.get());
        return true;
    }

    bool IsRegistered(const Adapter* adapter) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [adapter](const Entry& entry) { return entry.adapter.get() == adapter; });
    }

    // A copy in order of registration that shares ownership, so the caller can register or
    // unregister while walking it.
    std::vector<std::shared_ptr<Adapter>> Adapters() const {
        std::vector<std::shared_ptr<Adapter>> result;
        result.reserve(entries_.size());
        for (const auto& entry : entries_) result.push_back(entry.adapter);
        return result;
    }

    base::Event<Adapter*> Registered;
    base::Event<Adapter*> Unregistered;
    base::Event<Adapter*, bool, Completion> ShowRequested;
    base::Event<Adapter*, bool, Completion> HideRequested;
    base::Event<Adapter*> DestroyRequested;
    base::Event<Adapter*> FinalizeRequested;

private:
    struct Entry {
        std::shared_ptr<Adapter> adapter;
        std::vector<base::ScopedConnection> connections;
    };
    // Declared after the events and so destroyed before them: the connections go while the events
    // they forward to still exist.
    std::vector<Entry> entries_;
};

}  // namespace zellbanners
