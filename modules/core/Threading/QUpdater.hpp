#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/core/Threading/IQUpdate.hpp"

namespace core {

// Calls registered plain objects once a frame, in registration order, from a kept scene object.
// Main thread only. Objects are not owned: an object must stay alive while registered (one that
// is destroyed leaves the list at once).
class QUpdater : public engine::Component {
public:
    // The updater, created on first use (and again after the engine destroyed it); null while no
    // frame loop runs.
    static QUpdater* Instance();

    // Appends the object: adding it twice makes it called twice a frame. Null is ignored.
    void Add(IQUpdate* obj);
    // Takes the first registration of the object out at the start of the next frame's pass; an
    // object removed during a pass is still called in that pass.
    void Remove(IQUpdate* obj);

protected:
    void Update() override;

private:
    friend class IQUpdate;
    // An object being destroyed: its entries are blanked (indices stay put during a pass) and
    // its pending removals dropped.
    void Forget(const IQUpdate* obj) noexcept;

    static inline engine::Ref<QUpdater> Instance_;
    std::vector<IQUpdate*> _updates;
    std::deque<IQUpdate*> _toRemove;
};

}  // namespace core
