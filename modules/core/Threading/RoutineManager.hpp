#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace core {

// One kept scene object on which any code can run routines without owning a scene object; its
// routines survive scene loads because the host does. Main thread only.
class RoutineManager : public engine::Component {
public:
    // The host, created on first use (and again after the engine destroyed it); null while no
    // frame loop runs.
    static RoutineManager* Instance();

    // Runs the routine's first step at once and returns its handle.
    engine::RoutineHandle StartCor(engine::Routine routine);
    void StopCor(const engine::RoutineHandle& handle);

private:
    static inline engine::Ref<RoutineManager> Instance_;
};

}  // namespace core
