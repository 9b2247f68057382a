#pragma once

namespace base {

// The common root of every object that can be bound in a container or tested against a type key.
// Interfaces derive from it virtually, so an object implementing several of them has one root.
class Object {
public:
    virtual ~Object() = default;
};

}  // namespace base
