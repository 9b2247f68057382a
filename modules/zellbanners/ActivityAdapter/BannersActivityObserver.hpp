/*
 * Gathers the requests of many adapters into four events, so a listener subscribes once and learns
 * from the first argument which adapter asked. Register hooks four forwarding handlers into an
 * adapter and keeps their tokens; Unregister and Dispose use those tokens to unhook them. Adapters
 * and tokens sit in two lists matched by position, which have to change together.
 */
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/zellbanners/ActivityAdapter/IBannerActivityAdapter.hpp"

namespace zellbanners {

// The registry of the banners' adapters: relays their requests to the one carousel that
// listens. A request that finds no listener is dropped, its completion never runs.
template <class TView, class TData>
class BannersActivityObserver : public virtual base::Object {
public:
    using Adapter = IBannerActivityAdapter<TView, TData>;
    using Completion = typename Adapter::Completion;

    BannersActivityObserver() = default;
    // Not copyable: the forwarding handlers capture this, and a copy would hold tokens for
    // handlers that feed the first observer.
    BannersActivityObserver(const BannersActivityObserver&) = delete;
    BannersActivityObserver& operator=(const BannersActivityObserver&) = delete;
    // Unhooks the adapters, which may outlive the observer through other owners and would
    // otherwise call into a dead object.
    ~BannersActivityObserver() override { Dispose(); }

    // False for null or an adapter registered already.
    bool Register(const std::shared_ptr<Adapter>& adapter) {
        if (!adapter || IsRegistred(adapter.get())) return false;
        Adapter* raw = adapter.get();
        // The order show, hide, destroy, finalize is the one Disconnect relies on when it picks
        // tokens by index.
        Tokens tokens{
            raw->OnShowRequest.Add([this](Adapter* a, bool animated, Completion done) {
                ShowRequest.Raise(a, animated, std::move(done));
            }),
            raw->OnHideRequest.Add([this](Adapter* a, bool animated, Completion done) {
                HideRequest.Raise(a, animated, std::move(done));
            }),
            raw->OnDestroyRequest.Add([this](Adapter* a) { DestroyRequest.Raise(a); }),
            raw->OnFinalizeRequest.Add([this](Adapter* a) { FinalizeRequest.Raise(a); }),
        };
        registry_.push_back(adapter);
        tokens_.push_back(tokens);
        // A disposed observer comes back into use with its next adapter.
        isDisposed_ = false;
        return true;
    }

    // False for an adapter not registered, unless the observer was disposed or emptied.
    bool Unregister(const Adapter* adapter) {
        const auto found = std::find_if(registry_.begin(), registry_.end(),
                                        [adapter](const auto& held) { return held.get() == adapter; });
        if (found == registry_.end() && !isDisposed_) return false;
        if (found != registry_.end()) {
            // Keeps the adapter alive past the erase. If the registry was its last owner, it dies
            // at the end of this block, when both lists match again.
            const std::shared_ptr<Adapter> keep = *found;
            // The position is taken before the erase invalidates the iterator; the second of three
            // adapters gives 1, which also finds its tokens.
            const auto at = static_cast<std::size_t>(found - registry_.begin());
            Disconnect(*keep, tokens_[at]);
            registry_.erase(found);
            tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // Removing the last adapter marks the observer as disposed, so removing the same one again
        // returns true. With another adapter still registered, or on a new observer, that call
        // returns false.
        isDisposed_ = registry_.empty();
        return true;
    }

    // Live: the registered adapters in registration order.
    const std::vector<std::shared_ptr<Adapter>>& Registry() const noexcept { return registry_; }

    // Lets go of every adapter; the observer's own events keep their handlers.
    void Dispose() {
        // Handlers are removed while the registry still owns the adapters; clearing it first would
        // lose the way to them.
        for (std::size_t i = 0; i < registry_.size(); ++i) Disconnect(*registry_[i], tokens_[i]);
        registry_.clear();
        tokens_.clear();
        isDisposed_ = true;
    }

    typename Adapter::ActionRequest ShowRequest;
    typename Adapter::ActionRequest HideRequest;
    typename Adapter::AdapterRequest DestroyRequest;
    typename Adapter::AdapterRequest FinalizeRequest;

protected:
    // Compares addresses, so two adapters on the same view count as different.
    bool IsRegistred(const Adapter* adapter) const {
        return std::any_of(registry_.begin(), registry_.end(),
                           [adapter](const auto& held) { return held.get() == adapter; });
    }

private:
    using Tokens = std::array<base::EventToken, 4>;
    static void Disconnect(Adapter& adapter, const Tokens& tokens) {
        adapter.OnShowRequest.Remove(tokens[0]);
        adapter.OnHideRequest.Remove(tokens[1]);
        adapter.OnDestroyRequest.Remove(tokens[2]);
        adapter.OnFinalizeRequest.Remove(tokens[3]);
    }

    // Shares ownership: an adapter stays alive at least as long as it is registered.
    std::vector<std::shared_ptr<Adapter>> registry_;
    // Entry i belongs to registry_[i].
    std::vector<Tokens> tokens_;
    // False at first, although the registry is empty then too.
    bool isDisposed_ = false;
};

}  // namespace zellbanners
