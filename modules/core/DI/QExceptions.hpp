#pragma once

#include <string>
#include <string_view>

#include "base/Exceptions.hpp"

namespace core {

#define CORE_Q_EXCEPTION(Name)                                                      \
    class Name : public base::Exception {                                           \
    public:                                                                         \
        explicit Name(std::string message) : base::Exception(std::move(message)) {} \
        std::string_view TypeName() const noexcept override { return #Name; }       \
    }

// A key bound twice; the message is the key's full name.
CORE_Q_EXCEPTION(QMultipleInstanceException);
// A second start of a service or an asset context; the message is the full name of its type.
CORE_Q_EXCEPTION(QMultipleInitializationException);
// A context registered twice; the message is the short name of its type.
CORE_Q_EXCEPTION(QMultipleContextException);
// A component context searched before it is initialized; the message is the short name of its type.
CORE_Q_EXCEPTION(QNotInitializedException);
// A null handler given to a dependency resolver.
CORE_Q_EXCEPTION(QDependencyException);

#undef CORE_Q_EXCEPTION

}  // namespace core
