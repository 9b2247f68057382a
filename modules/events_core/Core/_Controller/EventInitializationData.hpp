#pragma once

#include <memory>

namespace events_core {

class SubControllerPackages;
class SubControllerUi;
class SubControllerLocalization;
class SubControllerThemes;
class SubControllerStartConditions;
class SubControllerAwards;
class SubControllerRewards;
class SubControllerClient;

// The framework's services every event type gets at its initialization: one record shared by
// all types. A member stays empty where the framework runs without that service.
struct EventInitializationData {
    std::shared_ptr<SubControllerPackages> Packages;
    std::shared_ptr<SubControllerUi> Ui;
    std::shared_ptr<SubControllerLocalization> Localization;
    std::shared_ptr<SubControllerThemes> Themes;
    std::shared_ptr<SubControllerStartConditions> StartConditions;
    std::shared_ptr<SubControllerAwards> Awards;
    std::shared_ptr<SubControllerRewards> Rewards;
    std::shared_ptr<SubControllerClient> Client;
    bool IsSupportAvatars = false;
};

}  // namespace events_core
