#pragma once

#include <functional>
#include <string>

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace ui {

// Called with the new language code.
using LocalizationChangedDelegate = std::function<void(const std::string&)>;

// What a window needs of the localization: the language in use, its direction and its changes.
class ILocalizationListener : public virtual base::Object {
public:
    // Raised with the new language code.
    base::Event<const std::string&> LocalizationChanged;

    virtual std::string GetLanguageCode() = 0;
    virtual std::string GetDefaultLanguageCode() = 0;
    virtual bool IsArabic() = 0;
};

}  // namespace ui
