#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/core/Threading/IQLateUpdate.hpp"

namespace core {

// Calls its objects once a frame in the late-update phase, after every per-frame update. Nothing
// registers with it yet; it only offers removal. Main thread only.
class QLateUpdater : public engine::Component {
public:
    // The late updater, created on first use (and again after the engine destroyed it); null
    // while no frame loop runs.
    static QLateUpdater* Instance();

    // Takes the object out at once; an object removed during a pass is not called in it.
    void Remove(IQLateUpdate* obj);

protected:
    void LateUpdate() override;

private:
    friend class IQLateUpdate;

    static inline engine::Ref<QLateUpdater> Instance_;
    std::vector<IQLateUpdate*> _lateUpdates;
};

}  // namespace core
