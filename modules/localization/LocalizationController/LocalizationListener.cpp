/*
 * Passes the controller's language changes on to windows with the new code attached, reading codes
 * and direction from the provider at the time of asking.
 */
#include "modules/localization/LocalizationController/LocalizationListener.hpp"

#include "base/Exceptions.hpp"

namespace localization {

LocalizationListener::LocalizationListener(LocalizationControllerBase* controller) : controller_(controller) {
    if (!controller_) throw base::ArgumentNullException("controller");
    // The code is read when the event fires, after the provider has switched.
    connection_ = controller_->OnLanguageChange.Connect([this] { LocalizationChanged.Raise(GetLanguageCode()); });
}

std::string LocalizationListener::GetLanguageCode() { return controller_->Provider()->GetActualCode().value_or(""); }
std::string LocalizationListener::GetDefaultLanguageCode() {
    return controller_->Provider()->GetDefaultCode().value_or("");
}
bool LocalizationListener::IsArabic() { return controller_->Provider()->IsArabic(); }

}  // namespace localization
