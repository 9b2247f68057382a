#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "base/Exceptions.hpp"
#include "game/UI/CommandsProvider/ICommand.hpp"

namespace game {

// A screen's actions as commands keyed by the members of its own enumeration T; a member's name
// comes from `ToString(T)`. Running a command never throws: what a command throws comes back as an
// Exception error.
template <class T>
class CommandsProvider {
    static_assert(std::is_enum_v<T>, "commands are keyed by an enumeration");

public:
    // The first command registered for a member stays; a later one is ignored.
    void AddCommand(T commandType, std::shared_ptr<ICommand<>> command) {
        if (!command) throw base::ArgumentNullException("command");
        _commads.try_emplace(commandType, std::move(command));
    }

    template <class TD>
    bool Execute(T commandType, const TD* commandData, CommandError& error) {
        static_assert(std::is_base_of_v<ICommandData, TD>, "command data implements ICommandData");
        error.reset();
        const auto found = _commads.find(commandType);
        if (found == _commads.end()) {
            error.emplace(CommandErrorReason::NoCommand, NameOf(commandType));
            return false;
        }
        try {
            return found->second->Execute(static_cast<const ICommandData*>(commandData), error);
        } catch (const std::exception& exception) {
            error.emplace(CommandErrorReason::Exception, exception.what());
        } catch (...) { error.emplace(CommandErrorReason::Exception, "unknown error"); }
        return false;
    }
    template <class TD>
    bool Execute(T commandType, const TD& commandData, CommandError& error) {
        return Execute(commandType, &commandData, error);
    }
    bool Execute(T commandType, CommandError& error) {
        return Execute(commandType, static_cast<const EmptyCommandData*>(nullptr), error);
    }

    bool HasCommand(T commandType) const { return _commads.contains(commandType); }

private:
    static std::string NameOf(T commandType) {
        const std::string name(ToString(commandType));
        // A value without a member reads as its number.
        return name.empty() || name == "Unknown" ? std::to_string(static_cast<std::underlying_type_t<T>>(commandType))
                                                 : name;
    }

    std::map<T, std::shared_ptr<ICommand<>>> _commads;
};

}  // namespace game
