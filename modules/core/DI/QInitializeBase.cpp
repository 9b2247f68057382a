#include "modules/core/DI/QInitializeBase.hpp"

#include "base/TypeKey.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

void QInitializeBase::Initialize() {
    InitState expected = InitState::None;
    if (!_state.compare_exchange_strong(expected, InitState::Started))
        throw QMultipleInitializationException(base::TypeKey::OfObject(*this).FullName());
    OnInitialize();
}

void QInitializeBase::SetInitialized() {
    if (_state.exchange(InitState::Initialized) == InitState::Initialized)
        throw QMultipleInitializationException(base::TypeKey::OfObject(*this).FullName() +
                                               " SetInitialized called multiple times");
    Initialized.Raise(*this);
}

}  // namespace core
