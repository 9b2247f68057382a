/*
 * Gathers the header values from the app controller, the engine and the localization listener at
 * the moment they are asked for, so a changed language or screen size shows in the next request.
 * Nothing is stored here but the two sources.
 */
#include "modules/qgas/Network/DefaultRequestsHeadersProvider.hpp"

#include <algorithm>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"

namespace qgas {

DefaultRequestsHeadersProvider::DefaultRequestsHeadersProvider(
    std::shared_ptr<wrappers::IZellAppController> zellAppController,
    std::shared_ptr<ui::ILocalizationListener> localizationListener)
    : appController_(std::move(zellAppController)), localizationListener_(std::move(localizationListener)) {
    // The checks read the members, because the parameters have already been moved from.
    if (!appController_) throw base::ArgumentNullException("zellAppController");
    if (!localizationListener_) throw base::ArgumentNullException("localizationListener");
}

std::string DefaultRequestsHeadersProvider::QAID() { return appController_->Qaid(); }

std::string DefaultRequestsHeadersProvider::QUID() { return appController_->Quid(); }

std::int32_t DefaultRequestsHeadersProvider::RAM() {
    const std::int64_t megabytes = engine::Application::SystemMemorySizeMb();
    // The 64-bit count is clamped before the cast, so it can't wrap: 8192 stays 8192, -1 becomes
    // 0, which leaves the memory header out.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(megabytes, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string DefaultRequestsHeadersProvider::Platform() { return "android"; }

std::string DefaultRequestsHeadersProvider::AppVersion() { return engine::Application::Version(); }

// Width first, as in "1080x2400".
std::string DefaultRequestsHeadersProvider::ScreenResolution() {
    return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

std::string DefaultRequestsHeadersProvider::Locale() { return localizationListener_->GetLanguageCode(); }

std::string DefaultRequestsHeadersProvider::Status() { return std::string(ToString(StatusEnum::published)); }

}  // namespace qgas
