#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"

#include "modules/events_core/Core/Utils/LocalizationUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace events_core {

namespace {

localization::LocalizationControllerBase* Controller() { return localization::LocalizationControllerBase::Instance(); }

}  // namespace

void SubControllerLocalization::Initialize() { initialized_ = true; }

const std::string& SubControllerLocalization::GetProviderName(std::uint32_t eventType, std::uint32_t eventId) {
    const auto key = std::make_pair(eventType, eventId);
    auto found = _providersNames.find(key);
    if (found == _providersNames.end())
        found = _providersNames.emplace(key, LocalizationUtils::GetProviderName(eventType, eventId)).first;
    return found->second;
}

std::shared_ptr<localization::AdditionalLocalizationTextFileProvider>
SubControllerLocalization::CreateAdditionalProvider(std::uint32_t eventType, std::uint32_t eventId,
                                                    std::shared_ptr<localization::ILocalizationFiles> localizationFiles,
                                                    const std::optional<std::string>& part, std::int32_t priority,
                                                    bool withInitialize) {
    auto provider = std::make_shared<localization::AdditionalLocalizationTextFileProvider>(
        GetProviderName(eventType, eventId), LocalizationUtils::GetProviderPart(part).first,
        std::move(localizationFiles), priority);
    if (withInitialize)
        if (auto* controller = Controller()) provider->Initialize(controller->GetActual().value_or(std::string()));
    return provider;
}

bool SubControllerLocalization::TryAddLocalizationEvent(
    const std::shared_ptr<localization::IAdditionalLocalizationProvider>& provider) {
    auto* controller = Controller();
    return provider && controller && controller->TryAddAdditionalProvider(provider);
}

bool SubControllerLocalization::TryRemoveLocalizationEvent(std::uint32_t eventType, std::uint32_t eventId,
                                                           const std::optional<std::string>& part) {
    auto* controller = Controller();
    if (!controller) return true;
    const auto& name = GetProviderName(eventType, eventId);
    if (!part || part->empty()) {
        if (!controller->HasProvider(name)) return true;
        return controller->TryRemoveProvider(name);
    }
    if (!controller->HasProvider(name, *part)) return true;
    return controller->TryRemoveProvider(name, *part);
}

std::optional<std::string> SubControllerLocalization::GetTranslation(const std::string& key, std::uint32_t eventType,
                                                                     std::uint32_t eventId, bool withFix,
                                                                     bool useGeneralAsFallback) {
    auto* controller = Controller();
    if (!controller) return std::nullopt;
    std::string value = controller->GetValueByKey(key, GetProviderName(eventType, eventId), useGeneralAsFallback);
    if (value.empty()) return std::nullopt;
    if (withFix && controller->IsArabic()) return localization::ArabicFixer::Fix(value, false, controller->UseHindu());
    return value;
}

bool SubControllerLocalization::IsArabic() const {
    auto* controller = Controller();
    return controller && controller->IsArabic();
}

bool SubControllerLocalization::UseHindu() const {
    auto* controller = Controller();
    return controller && controller->UseHindu();
}

}  // namespace events_core
