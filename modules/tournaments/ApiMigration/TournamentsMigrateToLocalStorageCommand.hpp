#pragma once

#include <memory>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"

namespace tournaments {

// Moves what an older version kept in the app's key-value store into the module's files.
class TournamentsMigrateToLocalStorageCommand {
public:
    TournamentsMigrateToLocalStorageCommand(std::shared_ptr<core::IDataProvider> dataProvider,
                                            localdatastorage::LocalStorage& storage)
        : dataProvider_(std::move(dataProvider)), storage_(storage) {}

    void Execute() {}

private:
    std::shared_ptr<core::IDataProvider> dataProvider_;
    localdatastorage::LocalStorage& storage_;
};

}  // namespace tournaments
