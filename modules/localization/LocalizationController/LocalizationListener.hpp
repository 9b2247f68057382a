#pragma once

#include <string>

#include "base/Event.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"

namespace localization {

// What windows need of the localization: the language in use, its direction and its changes. It
// is the windows' own listener interface, so a windows manager is initialized with it directly.
class LocalizationListener : public ui::ILocalizationListener {
public:
    // Over the static instance when no controller is given; the controller must outlive it.
    explicit LocalizationListener(LocalizationControllerBase* controller = LocalizationControllerBase::Instance());

    // `LocalizationChanged` (inherited) is raised with the new code after every language change.

    std::string GetLanguageCode() override;
    std::string GetDefaultLanguageCode() override;
    bool IsArabic() override;

private:
    LocalizationControllerBase* controller_;
    base::ScopedConnection connection_;
};

}  // namespace localization
