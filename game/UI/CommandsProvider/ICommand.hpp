#pragma once

#include "base/Object.hpp"
#include "game/UI/CommandsProvider/CommandExecuteError.hpp"

namespace game {

// Marks the classes commands take as data.
class ICommandData : public virtual base::Object {};

// The data of commands that take none; callers pass no object for it.
class EmptyCommandData final : public ICommandData {};

// One operation. `ICommand<>` takes any data or none (null); `ICommand<T>` takes its own data
// class. On false, `error` says why.
template <class T = void>
class ICommand : public virtual base::Object {
public:
    virtual bool Execute(const T* data, CommandError& error) = 0;
};

template <>
class ICommand<void> : public virtual base::Object {
public:
    virtual bool Execute(const ICommandData* data, CommandError& error) = 0;
};

}  // namespace game
