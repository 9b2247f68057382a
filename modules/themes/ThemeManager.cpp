/*
 * Joins the saved theme index, the catalog and the registered providers behind one lookup
 * interface. Instance methods search the catalog with the current index; static ones go through
 * the instance set by `Init` and then ask the providers in the order they were registered. A
 * change of index comes back from the data controller as a callback, which tells the providers
 * first and raises the event last. The instance, the providers and the event live in one shared
 * static record, so they do not belong to a single manager.
 */
#include "modules/themes/ThemeManager.hpp"

#include <algorithm>

namespace themes {
namespace {

struct Statics {
    std::shared_ptr<ThemeManager> instance;
    std::vector<std::shared_ptr<IThemeProvider>> providers;
    base::Event<> onThemeChanged;
};

// A function-local static is built on first use, so code running during static initialisation can
// already register a provider or a handler.
Statics& S() {
    static Statics statics;
    return statics;
}

}  // namespace

// The callback holds a plain `this`, which works because the manager owns the controller.
ThemeManager::ThemeManager()
    : dataController_(std::make_unique<ThemesDataController>([this](int id) { ThemeChanged(id); })) {}

// The manager must already be held by a `shared_ptr`, or `shared_from_this` throws. The static
// instance is set last, so static callers meet it with its index and catalog in place.
void ThemeManager::Init(std::shared_ptr<const ThemesCatalog> catalog, core::IDataProvider* migrationDataProvider) {
    dataController_->Load(migrationDataProvider);
    catalog_ = std::move(catalog);
    S().instance = shared_from_this();
}

bool ThemeManager::GetColor(const std::string& key, Color& color) const {
    color = Color::Clear();
    // Before `Init` there is no catalog, and the lookup is a plain miss.
    return catalog_ && catalog_->GetColor(Theme(), key, color);
}
bool ThemeManager::GetSprite(const std::string& key, SpritePtr& sprite) const {
    sprite = nullptr;
    return catalog_ && catalog_->GetSprite(Theme(), key, sprite);
}
bool ThemeManager::GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) const {
    sprite = nullptr;
    ppu = 0;
    return catalog_ && catalog_->GetSpriteExtended(Theme(), key, sprite, ppu);
}
bool ThemeManager::GetState(const std::string& key, bool& state) const {
    state = false;
    return catalog_ && catalog_->GetState(Theme(), key, state);
}

std::vector<std::string> ThemeManager::GetThemeNames() const {
    std::vector<std::string> names;
    if (!catalog_) return names;
    // An empty entry gives an empty name instead of being skipped, so a position in the result is
    // still a theme index.
    for (const auto& theme : catalog_->Themes) names.push_back(theme ? theme->ThemeName : std::string());
    return names;
}

void ThemeManager::InvokeThemeChange() {
    if (!S().onThemeChanged.Empty()) S().onThemeChanged.Raise();
}

// Providers receive a name, so they are told only when the index lies inside the catalog; an empty
// entry there gives an empty name. The event is raised in either case.
void ThemeManager::ThemeChanged(int currentTheme) {
    if (catalog_ && currentTheme >= 0 && currentTheme < static_cast<int>(catalog_->Themes.size())) {
        const auto& entry = catalog_->Themes[static_cast<std::size_t>(currentTheme)];
        const std::string name = entry ? entry->ThemeName : std::string();
        const auto providers = S().providers;  // a provider may (un)register others
        for (const auto& provider : providers) provider->ThemeChanged(name);
    }
    InvokeThemeChange();
}

std::shared_ptr<ThemeManager> ThemeManager::Instance() { return S().instance; }
// -1 means there is no instance, as a stored index is not negative.
int ThemeManager::ThemeStatic() { return S().instance ? S().instance->Theme() : -1; }
void ThemeManager::SetThemeStatic(int value) {
    if (S().instance) S().instance->SetTheme(value);
}

std::string ThemeManager::ThemeName() {
    const auto& instance = S().instance;
    if (!instance || !instance->catalog_) return {};
    const int id = instance->Theme();
    const auto& themes = instance->catalog_->Themes;
    if (id < 0 || id >= static_cast<int>(themes.size()) || !themes[static_cast<std::size_t>(id)]) return {};
    return themes[static_cast<std::size_t>(id)]->ThemeName;
}

// Tells two cases apart: -1 without an instance, 0 for an instance without a catalog.
int ThemeManager::ThemeCount() {
    const auto& instance = S().instance;
    if (!instance) return -1;
    return instance->catalog_ ? static_cast<int>(instance->catalog_->Themes.size()) : 0;
}

// The catalog, including its default theme, goes before the providers: a provider is asked only
// for a key that both themes lack.
bool ThemeManager::GetColorStatic(const std::string& key, Color& color) {
    color = Color::Clear();
    if (!S().instance) return false;
    if (key.empty()) return false;
    if (S().instance->GetColor(key, color)) return true;
    for (const auto& provider : S().providers)
        if (provider->GetColor(key, color)) return true;
    return false;
}

bool ThemeManager::GetSpriteStatic(const std::string& key, SpritePtr& sprite) {
    sprite = nullptr;
    if (!S().instance || key.empty()) return false;
    if (S().instance->GetSprite(key, sprite)) return true;
    for (const auto& provider : S().providers)
        if (provider->GetSprite(key, sprite)) return true;
    return false;
}

bool ThemeManager::GetSpriteExtendedStatic(const std::string& key, SpritePtr& sprite, float& ppu) {
    sprite = nullptr;
    ppu = 1;
    if (!S().instance) return false;
    if (S().instance->GetSpriteExtended(key, sprite, ppu)) return true;
    for (const auto& provider : S().providers)
        if (provider->GetSpriteExtended(key, sprite, ppu)) return true;
    return false;
}

bool ThemeManager::GetStateStatic(const std::string& key, bool& state) {
    state = false;
    if (!S().instance) return false;
    if (S().instance->GetState(key, state)) return true;
    for (const auto& provider : S().providers)
        if (provider->GetState(key, state)) return true;
    return false;
}

void ThemeManager::RegisterThemeProvider(std::shared_ptr<IThemeProvider> provider) {
    // Null and repeated providers are dropped here, which is why the loops call each entry without
    // a check and ask it once.
    if (!provider || std::ranges::find(S().providers, provider) != S().providers.end()) return;
    S().providers.push_back(std::move(provider));
}

bool ThemeManager::UnregisterThemeProvider(const std::shared_ptr<IThemeProvider>& provider) {
    const auto found = std::ranges::find(S().providers, provider);
    if (found == S().providers.end()) return false;
    S().providers.erase(found);
    return true;
}

const std::vector<std::shared_ptr<IThemeProvider>>& ThemeManager::ThemeProviders() { return S().providers; }
base::Event<>& ThemeManager::OnThemeChanged() { return S().onThemeChanged; }

// Afterwards static lookups miss and `ThemeStatic` gives -1 until the next `Init`. A manager still
// held elsewhere lives on.
void ThemeManager::ResetStatic() {
    S().instance.reset();
    S().providers.clear();
}

}  // namespace themes
