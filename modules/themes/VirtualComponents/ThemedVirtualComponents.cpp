/*
 * Keeps registered graphics and images in step with the current theme. Each base class subscribes
 * to the theme event and holds a cache of entries by key; its final subclass holds the targets.
 * Adding a target fills the cache entry for its key and then paints the target. On a theme change
 * the base refreshes its whole cache first and then calls the virtual ApplyTheme, which reads the
 * fresh entries and drops targets that are gone. After disposal the cache and the target list are
 * empty, and later adds, removes and theme events do nothing.
 */
#include "modules/themes/VirtualComponents/ThemedVirtualComponents.hpp"

#include <algorithm>

#include "modules/themes/ThemeManager.hpp"

namespace themes {
namespace {

// Removes the given positions, highest first, skipping any that no longer exist.
template <class T>
void DeleteFromList(std::vector<T>& list, std::vector<std::size_t> positions) {
    // Positions must be distinct: a repeated 1 would erase a second, unrelated element that had
    // moved into slot 1.
    if (positions.empty()) return;
    std::ranges::sort(positions);
    // Going from the back keeps the remaining positions valid. With positions 1 and 3 of five
    // elements, 3 goes first and 1 still names the same element; erasing 1 first would shift the
    // old element 4 into slot 3.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        if (*it < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace

// ---- colours ----

ThemedColorVirtualComponent::ThemedColorVirtualComponent() : defaultValue_(std::make_shared<ThemedColor>()) {
    // A change already being raised still calls this handler after it is removed: the flag tells
    // it whether the object is still there.
    subscription_ = ThemeManager::OnThemeChanged().Connect([this, alive = alive_] {
        // The lambda holds its own share of the flag, so reading it is valid even when the object
        // behind the captured pointer has been destroyed.
        if (*alive) OnThemeChanged();
    });
}

// The body runs before the members are destroyed, so a handler that is still pending sees false
// before the cache goes away.
ThemedColorVirtualComponent::~ThemedColorVirtualComponent() { *alive_ = false; }

// Can be called repeatedly. The flag is set before the rest, so from then on the cache methods
// answer with defaultValue_. Entries that callers still share outlive the cleared map.
void ThemedColorVirtualComponent::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    subscription_.Disconnect();
    preCachedColorDict_.clear();
}

// Virtual so that a subclass can take colours from elsewhere. The result becomes the entry's
// IsValid, and the colour is written straight into the cached entry.
bool ThemedColorVirtualComponent::GetColorFromCatalog(const std::string& catalogKey, Color& color) {
    return ThemeManager::GetColorStatic(catalogKey, color);
}

// Finds or creates the entry for a key, so many targets with one key cost a single theme lookup.
// The result is non-null even after disposal, and callers dereference it unchecked.
std::shared_ptr<ThemedColorVirtualComponent::ThemedColor> ThemedColorVirtualComponent::AddColorToPreCache(
    const std::string& key) {
    if (disposed_) return defaultValue_;
    if (auto found = preCachedColorDict_.find(key); found != preCachedColorDict_.end()) return found->second;
    auto entry = std::make_shared<ThemedColor>();
    // Stored whether or not the lookup succeeds: a key unknown to this theme stays in the map and
    // is looked up again at the next theme change.
    preCachedColorDict_[key] = entry;
    entry->IsValid = GetColorFromCatalog(key, entry->Color);
    return entry;
}

// Unlike AddColorToPreCache, a miss adds nothing. The shared default has IsValid false, so
// ApplyElement leaves the graphic's colour alone.
std::shared_ptr<ThemedColorVirtualComponent::ThemedColor> ThemedColorVirtualComponent::GetColorFromPreCache(
    const std::string& key) const {
    if (disposed_) return defaultValue_;
    const auto found = preCachedColorDict_.find(key);
    return found != preCachedColorDict_.end() ? found->second : defaultValue_;
}

void ThemedColorVirtualComponent::OnThemeChanged() {
    if (disposed_) return;
    // Entries are updated in place, so holders of a shared pointer see the new colour. This must
    // finish before ApplyTheme, which reads the same map.
    for (auto& [key, entry] : preCachedColorDict_) entry->IsValid = GetColorFromCatalog(key, entry->Color);
    ApplyTheme();
}

// The base constructor has already subscribed and created defaultValue_, so Add can use the cache
// here. Add is called without the disposal check, since an object under construction cannot have
// been disposed.
ThemedColorGraphicVirtualComponent::ThemedColorGraphicVirtualComponent(
    const ThemedVirtualComponentGraphicElement& element) {
    Add(element);
}
ThemedColorGraphicVirtualComponent::ThemedColorGraphicVirtualComponent(
    const std::vector<ThemedVirtualComponentGraphicElement>& elements) {
    for (const auto& element : elements) Add(element);
}
ThemedColorGraphicVirtualComponent::ThemedColorGraphicVirtualComponent(
    const ThemedVirtualComponentGraphicCollection& collection) {
    AddGraphic(collection);
}

// Precondition: not disposed, which the public AddGraphic overloads check. Duplicates are not
// filtered: a graphic added under two keys is painted twice per theme change, and the later
// element wins.
void ThemedColorGraphicVirtualComponent::Add(const ThemedVirtualComponentGraphicElement& element) {
    const auto entry = AddColorToPreCache(element.Key);
    elements_.push_back(element);
    // Shown at once when it can be; a dead graphic or a missing entry is settled by the next theme change.
    (void)ApplyElement(elements_.back(), *entry);
}

void ThemedColorGraphicVirtualComponent::AddGraphic(const ThemedVirtualComponentGraphicElement& element) {
    if (!Disposed()) Add(element);
}
void ThemedColorGraphicVirtualComponent::AddGraphic(const std::vector<ThemedVirtualComponentGraphicElement>& elements) {
    if (Disposed()) return;
    for (const auto& element : elements) Add(element);
}
void ThemedColorGraphicVirtualComponent::AddGraphic(const ThemedVirtualComponentGraphicCollection& collection) {
    if (Disposed()) return;
    // One cache lookup serves the whole collection, and the key is cached even if the collection
    // is empty.
    const auto entry = AddColorToPreCache(collection.Key);
    for (engine::Graphic* graphic : collection.Graphics) {
        elements_.emplace_back(collection.Key, graphic, collection.UseAlpha);
        (void)ApplyElement(elements_.back(), *entry);  // as in Add
    }
}

void ThemedColorGraphicVirtualComponent::RemoveGraphic(engine::Graphic* graphic) {
    RemoveGraphic(std::vector<engine::Graphic*>{graphic});
}

// Drops each element whose live target is listed, under whatever key it was added. The cached
// colour for that key stays and keeps being refreshed.
void ThemedColorGraphicVirtualComponent::RemoveGraphic(const std::vector<engine::Graphic*>& graphics) {
    if (Disposed()) return;
    std::erase_if(elements_, [&](const ThemedVirtualComponentGraphicElement& element) {
        engine::Graphic* target = element.Graphic.Get();
        // The null test keeps a null in the argument list from matching destroyed targets;
        // ApplyTheme is what clears those.
        return target && std::ranges::find(graphics, target) != graphics.end();
    });
}

// The own list goes first because the base call sets the disposed flag, after which a second call
// returns at the check above.
void ThemedColorGraphicVirtualComponent::Dispose() {
    if (Disposed()) return;
    elements_.clear();
    elements_.shrink_to_fit();
    // The qualified name bypasses virtual dispatch; a plain Dispose() would come back to this
    // override.
    ThemedColorVirtualComponent::Dispose();
}

ThemedColorGraphicVirtualComponent::ApplyStatus ThemedColorGraphicVirtualComponent::ApplyElement(
    const ThemedVirtualComponentGraphicElement& element, const ThemedColor& entry) {
    engine::Graphic* graphic = element.Graphic.Get();
    // Tested before the colour's validity, so a dead graphic is reported as such even when its key
    // has no colour, and ApplyTheme can drop it.
    if (!graphic) return ApplyStatus::GraphicIsNull;
    if (!entry.IsValid) return ApplyStatus::ColorIsInvalid;
    themes::Color color = entry.Color;
    // Without UseAlpha the theme supplies just red, green and blue: a theme alpha of 1 on a
    // graphic faded to 0.25 leaves it at 0.25.
    if (!element.UseAlpha) color.a = graphic->color().a;
    graphic->SetColor(color);
    return ApplyStatus::Success;
}

// Dead positions are collected during the pass and erased afterwards, so indices stay stable while
// looping. Elements with an invalid colour are kept, as a later theme may have their key.
void ThemedColorGraphicVirtualComponent::ApplyTheme() {
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (ApplyElement(elements_[i], *GetColorFromPreCache(elements_[i].Key)) == ApplyStatus::GraphicIsNull)
            gone.push_back(i);
    DeleteFromList(elements_, std::move(gone));
}

// ---- sprites ----

ThemedSpriteVirtualComponent::ThemedSpriteVirtualComponent() : defaultValue_(std::make_shared<ThemedSprite>()) {
    // A change already being raised still calls this handler after it is removed: the flag tells
    // it whether the object is still there.
    subscription_ = ThemeManager::OnThemeChanged().Connect([this, alive = alive_] {
        if (*alive) OnThemeChanged();
    });
}

ThemedSpriteVirtualComponent::~ThemedSpriteVirtualComponent() { *alive_ = false; }

void ThemedSpriteVirtualComponent::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    subscription_.Disconnect();
    preCachedSpriteDict_.clear();
}

bool ThemedSpriteVirtualComponent::GetSpriteFromCatalog(const std::string& catalogKey, SpritePtr& sprite, float& ppu) {
    return ThemeManager::GetSpriteExtendedStatic(catalogKey, sprite, ppu);
}

// Same find-or-create rule as for colours; one entry carries both the sprite and its multiplier,
// so the two come from the same lookup.
std::shared_ptr<ThemedSpriteVirtualComponent::ThemedSprite> ThemedSpriteVirtualComponent::AddSpriteToPreCache(
    const std::string& key) {
    if (disposed_) return defaultValue_;
    if (auto found = preCachedSpriteDict_.find(key); found != preCachedSpriteDict_.end()) return found->second;
    auto entry = std::make_shared<ThemedSprite>();
    preCachedSpriteDict_[key] = entry;
    entry->IsValid = GetSpriteFromCatalog(key, entry->Sprite, entry->Ppu);
    return entry;
}

std::shared_ptr<ThemedSpriteVirtualComponent::ThemedSprite> ThemedSpriteVirtualComponent::GetSpriteFromPreCache(
    const std::string& key) const {
    if (disposed_) return defaultValue_;
    const auto found = preCachedSpriteDict_.find(key);
    return found != preCachedSpriteDict_.end() ? found->second : defaultValue_;
}

// A key that the new theme lacks turns invalid here, and its images then keep the sprite they were
// showing.
void ThemedSpriteVirtualComponent::OnThemeChanged() {
    if (disposed_) return;
    for (auto& [key, entry] : preCachedSpriteDict_)
        entry->IsValid = GetSpriteFromCatalog(key, entry->Sprite, entry->Ppu);
    ApplyTheme();
}

ThemedSpriteImageVirtualComponent::ThemedSpriteImageVirtualComponent(
    const ThemedVirtualComponentImageElement& element) {
    Add(element);
}
ThemedSpriteImageVirtualComponent::ThemedSpriteImageVirtualComponent(
    const std::vector<ThemedVirtualComponentImageElement>& elements) {
    for (const auto& element : elements) Add(element);
}
ThemedSpriteImageVirtualComponent::ThemedSpriteImageVirtualComponent(
    const ThemedVirtualComponentImageCollection& collection) {
    AddImage(collection);
}

void ThemedSpriteImageVirtualComponent::Add(const ThemedVirtualComponentImageElement& element) {
    const auto entry = AddSpriteToPreCache(element.Key);
    elements_.push_back(element);
    // Shown at once when it can be; a dead graphic or a missing entry is settled by the next theme change.
    (void)ApplyElement(elements_.back(), *entry);
}

void ThemedSpriteImageVirtualComponent::AddImage(const ThemedVirtualComponentImageElement& element) {
    if (!Disposed()) Add(element);
}
void ThemedSpriteImageVirtualComponent::AddImage(const std::vector<ThemedVirtualComponentImageElement>& elements) {
    if (Disposed()) return;
    for (const auto& element : elements) Add(element);
}
void ThemedSpriteImageVirtualComponent::AddImage(const ThemedVirtualComponentImageCollection& collection) {
    if (Disposed()) return;
    const auto entry = AddSpriteToPreCache(collection.Key);
    for (engine::Image* image : collection.Images) {
        elements_.emplace_back(collection.Key, image, collection.UsePpu);
        (void)ApplyElement(elements_.back(), *entry);  // as in Add
    }
}

// Forwards to the list overload, which is named RemoveGraphic here although it takes images.
void ThemedSpriteImageVirtualComponent::RemoveImage(engine::Image* image) {
    RemoveGraphic(std::vector<engine::Image*>{image});
}

void ThemedSpriteImageVirtualComponent::RemoveGraphic(const std::vector<engine::Image*>& images) {
    if (Disposed()) return;
    std::erase_if(elements_, [&](const ThemedVirtualComponentImageElement& element) {
        engine::Image* target = element.Image.Get();
        return target && std::ranges::find(images, target) != images.end();
    });
}

void ThemedSpriteImageVirtualComponent::Dispose() {
    if (Disposed()) return;
    // Clearing destroys the Ref handles; the images themselves are not touched and keep their last
    // sprite.
    elements_.clear();
    elements_.shrink_to_fit();
    ThemedSpriteVirtualComponent::Dispose();
}

ThemedSpriteImageVirtualComponent::ApplyStatus ThemedSpriteImageVirtualComponent::ApplyElement(
    const ThemedVirtualComponentImageElement& element, const ThemedSprite& entry) {
    engine::Image* image = element.Image.Get();
    if (!image) return ApplyStatus::ImageIsNull;
    if (!entry.IsValid) return ApplyStatus::SpriteIsInvalid;
    image->SetSprite(entry.Sprite);
    // A multiplier of 0 counts as not given and becomes 1, while 2.5 is passed on as it is.
    // Without UsePpu the image keeps its own multiplier.
    if (element.UsePpu) image->SetPixelsPerUnitMultiplier(entry.Ppu == 0 ? 1.0f : entry.Ppu);
    return ApplyStatus::Success;
}

// Uses the non-adding lookup: each element's key was cached when it was added, and the cache is
// emptied only by disposal.
void ThemedSpriteImageVirtualComponent::ApplyTheme() {
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (ApplyElement(elements_[i], *GetSpriteFromPreCache(elements_[i].Key)) == ApplyStatus::ImageIsNull)
            gone.push_back(i);
    DeleteFromList(elements_, std::move(gone));
}

}  // namespace themes
