/*
 * Turns keys of several kinds into text keys and serves their texts for the current language.
 * Strings go directly to the lookup, while enumerations and numbers pass through KeyText first, so
 * both ways end in the same code. Most questions about languages are handed on to the provider
 * given at construction. Initialize must run before additional providers can be registered, and
 * the game's controller also makes itself the static instance there.
 */
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "modules/localization/LocalizationController/AdditionalProvidersManager.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"

namespace localization {

// The name of an enumeration member, for the key enumerations of the screens. An enumeration
// opts in with `std::string_view LocalizationKeyName(E)` found by argument-dependent lookup.
template <class T>
concept NamedKey = std::is_enum_v<T> && requires(T value) {
    { LocalizationKeyName(value) } -> std::convertible_to<std::string_view>;
};

// The key's type picks the branch at compile time. A named enumeration gives its member name, an
// enumeration without names gives its number, so a member of value 3 becomes "3", and a string
// passes unchanged. The named case has to be tested first, since such a type would also match the
// plain enumeration branch.
template <class T>
std::string KeyText(const T& key) {
    if constexpr (NamedKey<T>) return std::string(LocalizationKeyName(key));
    else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<std::underlying_type_t<T>>(key));
    else if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(key);
    else return std::to_string(key);
}

// Text by key in the current language: the main file first, then the additional providers.
class LocalizationControllerBase : public ILocalizationController {
public:
    // Throws ArgumentNullException when the provider is null.
    explicit LocalizationControllerBase(std::shared_ptr<ILocalizationFileProvider> provider);
    ~LocalizationControllerBase() override;

    // Set by Initialize; cleared when that controller goes.
    static LocalizationControllerBase* Instance();

    // Raised by UpdateTextComponents only; a language change goes through OnLanguageChange
    // instead.
    base::Event<> TextComponentsUpdate;

    const std::shared_ptr<ILocalizationFileProvider>& Provider() const override { return provider_; }
    CultureNumberFormatter* NumberFormatter() const override { return numberFormatter_.get(); }
    // Takes ownership and destroys the formatter held before, so a pointer obtained earlier from
    // NumberFormatter() must not be used afterwards.
    void SetNumberFormatter(std::unique_ptr<CultureNumberFormatter> formatter) {
        numberFormatter_ = std::move(formatter);
    }

    std::string GetValueByKey(const std::string& key) const override;
    // With `type` given, the additional providers of that type are asked first. The main file is
    // asked only when `useMainAsFallback` is set; when nothing is found the answer is empty.
    std::string GetValueByKey(const std::string& key, const std::optional<std::string>& type,
                              bool useMainAsFallback) const;
    // The constraint leaves strings and literals to the overload above. KeyText returns a
    // std::string, so the inner call resolves there too.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string>)
    std::string GetValueByKey(const T& key) const {
        return GetValueByKey(KeyText(key));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string>)
    std::string GetValueByKey(const T& key, const std::optional<std::string>& type, bool useMainAsFallback) const {
        return GetValueByKey(KeyText(key), type, useMainAsFallback);
    }

    std::vector<std::string> GetLanguagesList() const override { return provider_->GetLanguagesList(); }
    std::vector<std::string> GetLanguagesListUnique() const override { return provider_->GetLanguagesListUnique(); }
    std::vector<LocalizationLanguage> GetLanguages() const override { return provider_->GetLanguages(); }
    std::vector<LocalizationLanguage> GetLanguagesUnique() const override { return provider_->GetLanguagesUnique(); }
    std::optional<std::string> GetActual() const override { return provider_->GetActualCode(); }
    std::optional<std::string> GetDefault() const override { return provider_->GetDefaultCode(); }
    std::string GetActualFileCode() const { return provider_->GetActualFileCode(); }
    bool IsExist(const std::string& language) const override { return provider_->IsExist(language); }
    bool IsArabic() const override { return provider_->IsArabic(); }
    bool UseHindu() const override { return provider_->UseHindu(); }
    bool UseHijriCalendar() const override { return provider_->UseHijriCalendar(); }
    void SetLanguage(const std::string& languageCode) override;
    void Initialize() override;

    // False before Initialize (there is no manager yet).
    [[nodiscard]] bool TryAddAdditionalProvider(const std::shared_ptr<IAdditionalLocalizationProvider>& provider);
    // The removals and the HasProvider questions answer false before Initialize, as there is
    // nothing to search.
    bool TryRemoveProvider(const std::optional<std::string>& type);
    bool TryRemoveProvider(const std::optional<std::string>& type, const std::optional<std::string>& providerName);
    bool HasProvider(const std::optional<std::string>& type) const;
    bool HasProvider(const std::optional<std::string>& type, const std::optional<std::string>& providerName) const;

    void UpdateTextComponents() { TextComponentsUpdate.Raise(); }
    // Still false while the handlers of the first OnLanguageChange run, because the flag is set
    // after that event.
    bool IsInitialized() const noexcept { return initialized_; }

protected:
    // For derived controllers: the base Initialize does not register anything itself.
    static void SetInstance(LocalizationControllerBase* controller);

private:
    // Declared before numberFormatter_, which holds a raw pointer to it; members are destroyed in
    // reverse order, so the formatter goes first.
    std::shared_ptr<ILocalizationFileProvider> provider_;
    std::unique_ptr<CultureNumberFormatter> numberFormatter_;
    // Null until Initialize, which the methods above test for.
    std::unique_ptr<AdditionalProvidersManager> manager_;
    bool initialized_ = false;
};

// The game's controller.
class LocalizationController : public LocalizationControllerBase {
public:
    using LocalizationControllerBase::LocalizationControllerBase;

    // The static instance when it is a LocalizationController, else null.
    static LocalizationController* Instance();

    // Registers this controller and then runs the base start-up; a repeated call registers it
    // again but skips the rest.
    void Initialize() override;
};

}  // namespace localization
