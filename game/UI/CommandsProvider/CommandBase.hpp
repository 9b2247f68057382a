#pragma once

#include <type_traits>

#include "game/UI/CommandsProvider/ICommand.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

// A command over data class T that ignores its data.
template <class T>
class CommandBase : public virtual ICommand<>, public virtual ICommand<T> {
    static_assert(std::is_base_of_v<ICommandData, T>, "command data implements ICommandData");

public:
    // Data of another class is passed on as none; that is no error here.
    bool Execute(const ICommandData* data, CommandError& error) override {
        return Execute(dynamic_cast<const T*>(data), error);
    }
    bool Execute(const T* data, CommandError& error) override {
        (void)data;
        return ExecuteInternal(error);
    }

protected:
    virtual bool ExecuteInternal(CommandError& error) = 0;
};

// A command that needs its data: without it, it fails with NoData.
template <class T>
class CommandWithDataBase : public CommandBase<T> {
public:
    using CommandBase<T>::Execute;
    bool Execute(const T* data, CommandError& error) override {
        if (!data) return NoData(error);
        return ExecuteInternal(*data, error);
    }

protected:
    bool ExecuteInternal(CommandError& error) override { return NoData(error); }
    virtual bool ExecuteInternal(const T& data, CommandError& error) = 0;

private:
    static bool NoData(CommandError& error) {
        // The message names the type parameter, not the data class.
        error.emplace(CommandErrorReason::NoData, "No data for: T");
        return false;
    }
};

// A command that opens windows through the windows manager it was made with.
class UiCommandBase : public CommandBase<EmptyCommandData> {
public:
    explicit UiCommandBase(ui::IWindowsManager* wm) : _wm(wm) {}

    using CommandBase<EmptyCommandData>::Execute;
    bool Execute(const EmptyCommandData* data, CommandError& error) override {
        if (!_wm) {
            error.emplace(CommandErrorReason::NoParameter, "missing windows manager");
            return false;
        }
        return CommandBase<EmptyCommandData>::Execute(data, error);
    }

protected:
    ui::IWindowsManager* _wm;
};

}  // namespace game
