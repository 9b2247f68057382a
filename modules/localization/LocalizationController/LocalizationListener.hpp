#pragma once

#include <string>

#include "base/Event.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace localization {

// What windows need of the localization: the language in use, its direction and its changes.
class LocalizationListener {
public:
    // Over the static instance when no controller is given; the controller must outlive it.
    explicit LocalizationListener(LocalizationControllerBase* controller = LocalizationControllerBase::Instance());

    // Raised with the new code after every language change.
    base::Event<const std::string&> LocalizationChanged;

    std::string GetLanguageCode() const;
    std::string GetDefaultLanguageCode() const;
    bool IsArabic() const;

private:
    LocalizationControllerBase* controller_;
    base::ScopedConnection connection_;
};

}  // namespace localization
