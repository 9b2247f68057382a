/*
 * Declares the set-up step that turns a default config and optional font settings into a started
 * rate prompt. The constructor only stores its inputs; `InitContainer` does the work with the
 * services named in `Dependencies`. The result stays in the context and is handed out by
 * `Controller()`.
 */
#pragma once

#include <memory>

#include "game/SceneContexts/QgasContext.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

// The rate prompt's set-up, once everything it reads is there.
class RateUsContext final : public core::AssetContext {
public:
    using Dependencies =
        base::TypeList<core::IDataProvider, core::IJsonProvider, wrappers::IConfigController,
                       localization::ILanguageDetector, localdatastorage::LocalStorage, localization::CultureInfoConfig,
                       localization::LabelFontsControllerBase, localization::LocalizationControllerBase,
                       wrappers::IZellUtils, ResourcesProvider>;

    // `fontsSettings` may be null: default-constructed settings then take its place when the
    // controller is built.
    RateUsContext(rateus::RateUsConfig defaultConfig, std::shared_ptr<rateus::RateUsFontsSettings> fontsSettings)
        : _defaultConfig(std::move(defaultConfig)), _rateUsFontsSettings(std::move(fontsSettings)) {}

    // Null until `InitContainer` has run. The reference is to the member, so copy the pointer to
    // hold the controller beyond the context's life.
    const std::shared_ptr<rateus::RateUsController>& Controller() const { return controller_; }

protected:
    void InitContainer() override;

private:
    rateus::RateUsConfig _defaultConfig;
    std::shared_ptr<rateus::RateUsFontsSettings> _rateUsFontsSettings;
    // Shared with the container's bindings and the interface adapter, so the controller can
    // outlive this context.
    std::shared_ptr<rateus::RateUsController> controller_;
};

}  // namespace game
