#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"

namespace localization {

// The extra key sources by group and name, and all of them by priority (highest first).
class AdditionalProvidersManager {
public:
    using ProviderPtr = std::shared_ptr<IAdditionalLocalizationProvider>;

    [[nodiscard]] bool TryAddAdditionalProvider(const ProviderPtr& provider);
    bool TryRemoveProvider(const std::optional<std::string>& type);
    bool TryRemoveProvider(const std::optional<std::string>& type, const std::optional<std::string>& providerName);
    bool HasProvider(const std::optional<std::string>& type) const;
    bool HasProvider(const std::optional<std::string>& type, const std::optional<std::string>& providerName) const;

    // By priority.
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const;
    // Within one group, in registration order.
    [[nodiscard]] bool TryGetValue(const std::string& key, const std::string& type, std::string& value) const;
    void SetLanguageCode(const std::string& code);

    const std::vector<ProviderPtr>& Providers() const noexcept { return sorted_; }

private:
    struct Group {
        std::vector<std::pair<std::string, ProviderPtr>> byName;  // registration order
        ProviderPtr Find(const std::string& name) const;
    };
    std::map<std::string, Group> groups_;
    std::vector<ProviderPtr> sorted_;
};

}  // namespace localization
