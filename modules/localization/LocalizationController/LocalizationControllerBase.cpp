/*
 * Answers texts from the main provider and the additional ones, and carries a language change
 * through to everything that depends on it. A change goes to the main provider first, then to the
 * additional providers and the number formatter, and subscribers hear of it last. Additional
 * providers and the formatter come into being in Initialize, so until then lookups use the main
 * provider alone. One controller at a time is reachable through a static pointer that does not own
 * it.
 */
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

#include "base/Exceptions.hpp"

namespace localization {

namespace {
LocalizationControllerBase* gInstance = nullptr;
}

LocalizationControllerBase::LocalizationControllerBase(std::shared_ptr<ILocalizationFileProvider> provider)
    : provider_(std::move(provider)) {
    // Checked once here, because the other methods use provider_ without a test.
    if (!provider_) throw base::ArgumentNullException("provider");
}

LocalizationControllerBase::~LocalizationControllerBase() {
    // Another controller may have registered since; its registration must survive this one's end.
    if (gInstance == this) gInstance = nullptr;
}

LocalizationControllerBase* LocalizationControllerBase::Instance() { return gInstance; }
void LocalizationControllerBase::SetInstance(LocalizationControllerBase* controller) { gInstance = controller; }

std::string LocalizationControllerBase::GetValueByKey(const std::string& key) const {
    std::string value;
    if (provider_->TryGetValue(key, value)) return value;
    if (manager_ && manager_->TryGetValue(key, value)) return value;
    return std::string();
}

std::string LocalizationControllerBase::GetValueByKey(const std::string& key, const std::optional<std::string>& type,
                                                      bool useMainAsFallback) const {
    std::string value;
    // Here the named type goes before the main file, the reverse of the lookup by key alone.
    // Without a type the additional providers are skipped.
    if (manager_ && type && manager_->TryGetValue(key, *type, value)) return value;
    if (useMainAsFallback && provider_->TryGetValue(key, value)) return value;
    return std::string();
}

void LocalizationControllerBase::SetLanguage(const std::string& languageCode) {
    // An unset actual code compares unequal to a given code, so the first real choice passes.
    if (languageCode.empty() || provider_->GetActualCode() == languageCode) return;
    provider_->SetActualLocalization(languageCode);
    if (manager_) manager_->SetLanguageCode(languageCode);
    if (numberFormatter_) numberFormatter_->ConfigureCultureInfo();
    // Raised last, so that handlers read texts and separators of the new language.
    OnLanguageChange.Raise();
}

void LocalizationControllerBase::Initialize() {
    if (initialized_) return;
    numberFormatter_ = std::make_unique<CultureNumberFormatter>(provider_.get());
    numberFormatter_->ConfigureCultureInfo();
    // Made before the event, so that its handlers can already add providers.
    manager_ = std::make_unique<AdditionalProvidersManager>();
    OnLanguageChange.Raise();
    initialized_ = true;
}

bool LocalizationControllerBase::TryAddAdditionalProvider(
    const std::shared_ptr<IAdditionalLocalizationProvider>& provider) {
    return manager_ && manager_->TryAddAdditionalProvider(provider);
}
bool LocalizationControllerBase::TryRemoveProvider(const std::optional<std::string>& type) {
    return manager_ && manager_->TryRemoveProvider(type);
}
bool LocalizationControllerBase::TryRemoveProvider(const std::optional<std::string>& type,
                                                   const std::optional<std::string>& providerName) {
    return manager_ && manager_->TryRemoveProvider(type, providerName);
}
bool LocalizationControllerBase::HasProvider(const std::optional<std::string>& type) const {
    return manager_ && manager_->HasProvider(type);
}
bool LocalizationControllerBase::HasProvider(const std::optional<std::string>& type,
                                             const std::optional<std::string>& providerName) const {
    return manager_ && manager_->HasProvider(type, providerName);
}

LocalizationController* LocalizationController::Instance() {
    return dynamic_cast<LocalizationController*>(LocalizationControllerBase::Instance());
}

void LocalizationController::Initialize() {
    // Registered before the base start-up, whose event handlers may look the controller up through
    // Instance().
    SetInstance(this);
    LocalizationControllerBase::Initialize();
}

}  // namespace localization
