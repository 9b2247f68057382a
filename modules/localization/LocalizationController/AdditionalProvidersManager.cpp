/*
 * Holds each provider in two places: its group, which finds it by type and name, and sorted_,
 * which sets the lookup order across groups. Adding and removing must change both, or a removed
 * provider would still answer lookups. Lookups and language changes walk copies, so a provider may
 * change the registry during a call.
 */
#include "modules/localization/LocalizationController/AdditionalProvidersManager.hpp"

#include <algorithm>

namespace localization {

AdditionalProvidersManager::ProviderPtr AdditionalProvidersManager::Group::Find(const std::string& name) const {
    for (const auto& [n, p] : byName)
        if (n == name) return p;
    return nullptr;
}

bool AdditionalProvidersManager::TryAddAdditionalProvider(const ProviderPtr& provider) {
    if (!provider || !provider->HasAnyLanguageFile()) return false;
    const auto type = provider->ProviderName();
    const auto name = provider->InternalName();
    if (!type || !name) return false;
    // Creates the group if it is missing. A new group has no names, so the duplicate check cannot
    // refuse its first provider and leave an empty group behind.
    Group& group = groups_[*type];
    if (group.Find(*name)) return false;
    group.byName.emplace_back(*name, provider);
    sorted_.push_back(provider);
    // Stable, so equal priorities keep their registration order: A, B and C added with 5, 10 and 5
    // end up as B, A, C.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const ProviderPtr& a, const ProviderPtr& b) {
        return a->ProviderPriority() > b->ProviderPriority();
    });
    return true;
}

bool AdditionalProvidersManager::TryRemoveProvider(const std::optional<std::string>& type) {
    if (!type) return false;
    auto it = groups_.find(*type);
    if (it == groups_.end()) return false;
    // Must run before the group is erased, since its list tells which providers to take out of
    // sorted_.
    for (const auto& [name, provider] : it->second.byName) std::erase(sorted_, provider);
    groups_.erase(it);
    return true;
}

bool AdditionalProvidersManager::TryRemoveProvider(const std::optional<std::string>& type,
                                                   const std::optional<std::string>& providerName) {
    if (!type || !providerName) return false;
    auto it = groups_.find(*type);
    if (it == groups_.end()) return false;
    auto& list = it->second.byName;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == *providerName; });
    if (found == list.end()) return false;
    // Reads the pointer through `found` first; the erase below invalidates that iterator.
    std::erase(sorted_, found->second);
    list.erase(found);
    return true;
}

bool AdditionalProvidersManager::HasProvider(const std::optional<std::string>& type) const {
    return type && groups_.contains(*type);
}

bool AdditionalProvidersManager::HasProvider(const std::optional<std::string>& type,
                                             const std::optional<std::string>& providerName) const {
    if (!type || !providerName) return false;
    auto it = groups_.find(*type);
    return it != groups_.end() && it->second.Find(*providerName) != nullptr;
}

bool AdditionalProvidersManager::TryGetValue(const std::string& key, std::string& value) const {
    // A provider's lookup may register or remove others; walk a copy.
    const auto providers = sorted_;
    // The first provider that knows the key wins. The copied shared pointers also keep a provider
    // alive if it is removed during its own call.
    for (const auto& provider : providers)
        if (provider->TryGetValue(key, value)) return true;
    return false;
}

bool AdditionalProvidersManager::TryGetValue(const std::string& key, const std::string& type,
                                             std::string& value) const {
    auto it = groups_.find(type);
    if (it == groups_.end()) return false;
    // Removing the group during the walk would invalidate `it`, so the list itself is copied.
    const auto list = it->second.byName;
    for (const auto& [name, provider] : list)
        if (provider->TryGetValue(key, value)) return true;
    return false;
}

void AdditionalProvidersManager::SetLanguageCode(const std::string& code) {
    const auto providers = sorted_;
    for (const auto& provider : providers) provider->SetLanguageCode(code);
}

}  // namespace localization
