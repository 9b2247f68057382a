#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/Exceptions.hpp"

namespace engine {

// The engine's own error kind; the kinds below derive from it, so reports can tell an engine
// failure from one of the game's.
class EngineException : public base::Exception {
public:
    explicit EngineException(std::string message = "An engine error occurred.") : Exception(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "EngineException"; }
};

// A scene object used after it was destroyed.
class MissingReferenceException : public EngineException {
public:
    explicit MissingReferenceException(std::string message = "The object has been destroyed.")
        : EngineException(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "MissingReferenceException"; }
};

// A component asked of a game object that has none of that type.
class MissingComponentException : public EngineException {
public:
    explicit MissingComponentException(std::string message = "The game object has no such component.")
        : EngineException(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "MissingComponentException"; }
};

// A reference a template left empty.
class UnassignedReferenceException : public EngineException {
public:
    explicit UnassignedReferenceException(std::string message = "A reference has not been assigned.")
        : EngineException(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "UnassignedReferenceException"; }
};

}  // namespace engine
