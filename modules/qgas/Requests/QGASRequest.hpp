#pragma once

#include <cstdint>

#include "base/Event.hpp"

namespace qgas {

// The handle of one asset/config request: told when it finishes and of each cache write. A request
// whose answer lists only some of its ids finishes again when those downloads end.
class QGASRequest {
public:
    explicit QGASRequest(std::uint64_t id = 0) : id_(id) {}

    std::uint64_t Id() const noexcept { return id_; }
    bool IsFinished() const noexcept { return finished_; }
    base::Event<> Finished;
    base::Event<bool> CachedStateChanged;

    void OnFinished() {
        finished_ = true;
        Finished.Raise();
    }
    void OnCachedStateChanged(bool cached) { CachedStateChanged.Raise(cached); }

private:
    std::uint64_t id_;
    bool finished_ = false;
};

}  // namespace qgas
