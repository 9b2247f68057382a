#pragma once

#include <atomic>

#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/DI/InitState.hpp"

namespace core {

// The base of services that start asynchronously: `Initialize()` runs `OnInitialize()` once, and the
// service calls `SetInitialized()` when its start-up has finished, at once or from a later callback.
class QInitializeBase : public virtual IQInitialize {
public:
    bool IsInitialized() const override { return _state.load() == InitState::Initialized; }
    // Throws QMultipleInitializationException when called a second time (or after SetInitialized).
    void Initialize() override;

protected:
    virtual void OnInitialize() = 0;
    // Accepted from any state but Initialized, so a service may declare itself ready unstarted.
    void SetInitialized();

private:
    // Atomic: services started on one thread are asked whether they are ready from others.
    std::atomic<InitState> _state{InitState::None};
};

}  // namespace core
