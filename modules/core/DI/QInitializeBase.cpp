#include "modules/core/DI/QInitializeBase.hpp"

#include "base/TypeKey.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

void QInitializeBase::Initialize() {
    if (_state != InitState::None) throw QMultipleInitializationException(base::TypeKey::OfObject(*this).FullName());
    _state = InitState::Started;
    OnInitialize();
}

void QInitializeBase::SetInitialized() {
    if (_state == InitState::Initialized)
        throw QMultipleInitializationException(base::TypeKey::OfObject(*this).FullName() +
                                               " SetInitialized called multiple times");
    _state = InitState::Initialized;
    Initialized.Raise(*this);
}

}  // namespace core
