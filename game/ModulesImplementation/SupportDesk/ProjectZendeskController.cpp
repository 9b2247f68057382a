/*
 * Connects the app controller, the support desk, the localization controller and the user profile.
 * Initialization resolves the four services, applies the current message count and language, and
 * subscribes to later changes. The handlers hold only weak pointers, so a subscription does not
 * keep the controller alive.
 */
#include "game/ModulesImplementation/SupportDesk/ProjectZendeskController.hpp"

#include <string>
#include <utility>

#include "base/Exceptions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"

namespace game {
namespace {

// Looks up only what the constructor was not given, and throws if the context has none either.
template <class T>
void TakeFromProjectContext(std::shared_ptr<T>& service, const char* name) {
    if (!service) service = core::ProjectContext::GetInstance<T>();
    if (!service) throw base::InvalidOperationException(std::string("ProjectZendeskController: no ") + name);
}

}  // namespace

ProjectZendeskController::ProjectZendeskController(
    std::shared_ptr<wrappers::IZellZendesk> zendesk, std::shared_ptr<UserProfileManager> userProfileManager,
    std::shared_ptr<localization::ILocalizationController> localizationController,
    std::shared_ptr<wrappers::IZellAppController> appController)
    : _userProfileManager(std::move(userProfileManager)),
      _appController(std::move(appController)),
      _zendesk(std::move(zendesk)),
      _localizationController(std::move(localizationController)) {}

void ProjectZendeskController::OnInitialize() {
    TakeFromProjectContext(_userProfileManager, "UserProfileManager");
    TakeFromProjectContext(_appController, "IZellAppController");
    TakeFromProjectContext(_zendesk, "IZellZendesk");
    TakeFromProjectContext(_localizationController, "ILocalizationController");

    OnMessageCountUpdated(_zendesk->MessagesCount());
    // Empty unless a shared_ptr owns this controller, in which case the handlers below would do
    // nothing.
    const std::weak_ptr<ProjectZendeskController> weak = weak_from_this();
    contactSupportConnection_ = _appController->ContactSupport.Connect([weak] {
        if (auto self = weak.lock()) self->ShowHelpCenter();
    });
    countConnection_ = _zendesk->UpdateMessagesCount.Connect([weak](std::int32_t count) {
        if (auto self = weak.lock()) self->OnMessageCountUpdated(count);
    });
    // Asked for only after the count handler is connected, so the answer cannot arrive unheard.
    _zendesk->RequestUnreadMessagesCount();
    languageConnection_ = _localizationController->OnLanguageChange.Connect([weak] {
        if (auto self = weak.lock()) self->OnLocalizationControllerLanguageChange();
    });
    // Sets the field for the language already chosen, which the event does not report.
    OnLocalizationControllerLanguageChange();
    SetInitialized();
}

void ProjectZendeskController::OnMessageCountUpdated(std::int32_t count) {
    // One way only: a count of 3 sets the mark, and a later 0 leaves it set.
    if (count > 0) _userProfileManager->SetHasAnyZendeskTickets(true);
}

void ProjectZendeskController::OnLocalizationControllerLanguageChange() {
    _zendesk->SetCustomParameter(wrappers::ZellZendesk::GameplayLanguage(),
                                 _localizationController->GetActual().value_or(std::string()));
}

void ProjectZendeskController::ShowHelpCenter() {
    // Set just before opening rather than at initialization, because the id may have changed
    // since.
    _zendesk->SetCustomParameter(wrappers::ZellZendesk::QuidKey(), _appController->Quid());
    _zendesk->ShowHelpCenter(0);
}

}  // namespace game
