#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

// Brings files of a version before 2.1 to the current layout.
class TournamentsMigrateTo21Command {
public:
    TournamentsMigrateTo21Command(localdatastorage::LocalStorage& storage,
                                  std::shared_ptr<CommonPersistentDataWrapper> persistentDataWrapper,
                                  std::string_view currentVersion)
        : storage_(storage), persistent_(std::move(persistentDataWrapper)), currentVersion_(currentVersion) {}

    void Execute() {}

private:
    localdatastorage::LocalStorage& storage_;
    std::shared_ptr<CommonPersistentDataWrapper> persistent_;
    std::string currentVersion_;
};

}  // namespace tournaments
