#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

// Ties the support desk to the app: opens the help centre when the native side asks the app to
// contact support, keeps the desk's language field current, and notes in the user profile that
// the player has had support tickets. The count and language handlers run on the main thread,
// as do the app controller's contact-support requests.
class ProjectZendeskController : public core::QInitializeBase,
                                 public std::enable_shared_from_this<ProjectZendeskController> {
public:
    using Dependencies = base::TypeList<wrappers::IZellZendesk, UserProfileManager,
                                        localization::ILocalizationController, wrappers::IZellAppController>;

    // The services are taken from the project context when it starts the controller.
    ProjectZendeskController() = default;
    // The services given outright (tests); a null one is still looked up in the project context.
    ProjectZendeskController(std::shared_ptr<wrappers::IZellZendesk> zendesk,
                             std::shared_ptr<UserProfileManager> userProfileManager,
                             std::shared_ptr<localization::ILocalizationController> localizationController,
                             std::shared_ptr<wrappers::IZellAppController> appController);

    // A count above 0 marks the profile as having had tickets; nothing clears it but the
    // deletion of the player's data.
    void OnMessageCountUpdated(std::int32_t count);
    // The desk's language field becomes the current language code ("" when none is set).
    void OnLocalizationControllerLanguageChange();
    // Opens the help centre with the user id as it is now.
    void ShowHelpCenter();

protected:
    // Throws base::InvalidOperationException naming a service that is not bound.
    void OnInitialize() override;

private:
    std::shared_ptr<UserProfileManager> _userProfileManager;
    std::shared_ptr<wrappers::IZellAppController> _appController;
    std::shared_ptr<wrappers::IZellZendesk> _zendesk;
    std::shared_ptr<localization::ILocalizationController> _localizationController;
    base::ScopedConnection contactSupportConnection_;
    base::ScopedConnection countConnection_;
    base::ScopedConnection languageConnection_;
};

}  // namespace game
