#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

// Answers saved by 2.1.x lack the total-board flag and their server state is stale: a stored
// version from 2.1.0 up to before 2.1.8, or none with a current version of 2.1.2 or later, clears
// the state, asks for an upgrade request and sets the flag.
class TournamentsMigrateTo21Command {
public:
    TournamentsMigrateTo21Command(localdatastorage::LocalStorage& storage,
                                  std::shared_ptr<CommonPersistentDataWrapper> persistentDataWrapper,
                                  std::string_view currentVersion)
        : storage_(storage), persistent_(std::move(persistentDataWrapper)), currentVersion_(currentVersion) {}

    void Execute();

    struct Version {
        int major = 0, minor = 0, build = 0;
        friend auto operator<=>(const Version&, const Version&) = default;
    };
    // "2.1.5" → {2, 1, 5}; a missing build counts as 0; anything else is none.
    static std::optional<Version> Parse(std::string_view text);
    static bool Applies(std::string_view stored, std::string_view current);

private:
    localdatastorage::LocalStorage& storage_;
    std::shared_ptr<CommonPersistentDataWrapper> persistent_;
    std::string currentVersion_;
};

}  // namespace tournaments
