#pragma once

#include <memory>

#include "modules/qgas/Network/Headers.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace qgas {

// The app's header values: identifiers from the app controller, the device's memory, version and
// screen from the engine, the language from the windows' localization listener.
class DefaultRequestsHeadersProvider final : public IRequestsHeadersProvider {
public:
    // Neither may be null (an argument-null error).
    DefaultRequestsHeadersProvider(std::shared_ptr<wrappers::IZellAppController> zellAppController,
                                   std::shared_ptr<ui::ILocalizationListener> localizationListener);

    std::string QAID() override;
    std::string QUID() override;
    std::int32_t RAM() override;
    std::string Platform() override;
    std::string AppVersion() override;
    std::string ScreenResolution() override;
    std::string Locale() override;
    std::string Status() override;

private:
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::shared_ptr<ui::ILocalizationListener> localizationListener_;
};

}  // namespace qgas
