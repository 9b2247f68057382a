/*
 * Declares two parallel pairs of classes, one for colours and one for sprites. In each pair the
 * base owns the theme subscription and the cache by key, and the final subclass owns the list of
 * targets and paints them. Callers describe targets with element structs, or with a collection
 * struct when several share a key and flag. The subclass turns a collection into single elements,
 * so both forms end up in the same list. Disposal is one-way: nothing here resubscribes an object.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "modules/themes/Models/ThemeData.hpp"

namespace themes {

// Does the themed colour components' work for graphics registered in code: a cache of the
// looked-up colour per key, applied to every target when it is added and after each theme change;
// destroyed targets are dropped at the next change. Subscribed from construction to Dispose (or
// destruction, which disposes).
class ThemedColorVirtualComponent {
public:
    // Starts out invalid, so an entry whose lookup has not succeeded is not painted; Color has a
    // meaning only while IsValid is true.
    struct ThemedColor {
        themes::Color Color = themes::Color::Clear();
        bool IsValid = false;
    };

    ThemedColorVirtualComponent();
    virtual ~ThemedColorVirtualComponent();
    // Copying is ruled out because the theme handler captures this object's address, and a copy
    // would share the alive flag with the original.
    ThemedColorVirtualComponent(const ThemedColorVirtualComponent&) = delete;
    ThemedColorVirtualComponent& operator=(const ThemedColorVirtualComponent&) = delete;

    bool Disposed() const noexcept { return disposed_; }
    // Overrides must end by calling the base version, which is what disconnects and sets the
    // disposed flag.
    virtual void Dispose();

protected:
    // Called after the whole cache has been refreshed. The empty default lets a subclass use the
    // cache without painting anything.
    virtual void ApplyTheme() {}
    // The return value says whether the key was found; it is stored as IsValid beside the colour.
    [[nodiscard]] virtual bool GetColorFromCatalog(const std::string& catalogKey, Color& color);
    std::shared_ptr<ThemedColor> AddColorToPreCache(const std::string& key);
    std::shared_ptr<ThemedColor> GetColorFromPreCache(const std::string& key) const;

private:
    void OnThemeChanged();

    // Shared pointers let an entry be refreshed in place and stay valid for a holder after the map
    // is cleared.
    std::unordered_map<std::string, std::shared_ptr<ThemedColor>> preCachedColorDict_;
    bool disposed_ = false;
    // Stands in for a missing entry, so the cache methods do not return null. It is shared by all
    // misses and must not be modified.
    std::shared_ptr<ThemedColor> defaultValue_;
    base::ScopedConnection subscription_;
    // Shared with the theme handler and set to false by the destructor. The initializer here runs
    // before the constructor body, which copies the pointer into the lambda.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One target with its key. UseAlpha false means the graphic keeps its own alpha when the theme
// colour is applied.
struct ThemedVirtualComponentGraphicElement {
    ThemedVirtualComponentGraphicElement(std::string key, engine::Graphic* graphic, bool useAlpha)
        : Key(std::move(key)), UseAlpha(useAlpha), Graphic(graphic) {}
    std::string Key;
    bool UseAlpha;
    // A Ref instead of a raw pointer, so that a destroyed graphic can be noticed: Get() then gives
    // null and the element is dropped.
    engine::Ref<engine::Graphic> Graphic;
};

// Several graphics under one key and flag. The pointers are raw and become Refs in AddGraphic, so
// the graphics must still exist when the collection is passed in.
struct ThemedVirtualComponentGraphicCollection {
    ThemedVirtualComponentGraphicCollection(std::string key, std::vector<engine::Graphic*> graphics, bool useAlpha)
        : Key(std::move(key)), Graphics(std::move(graphics)), UseAlpha(useAlpha) {}
    std::string Key;
    std::vector<engine::Graphic*> Graphics;
    bool UseAlpha;
};

class ThemedColorGraphicVirtualComponent final : public ThemedColorVirtualComponent {
public:
    // Only GraphicIsNull makes ApplyTheme drop an element; ColorIsInvalid leaves it registered for
    // a later theme.
    enum class ApplyStatus { Success = 0, GraphicIsNull = 1, ColorIsInvalid = 2 };

    ThemedColorGraphicVirtualComponent() = default;
    explicit ThemedColorGraphicVirtualComponent(const ThemedVirtualComponentGraphicElement& element);
    explicit ThemedColorGraphicVirtualComponent(const std::vector<ThemedVirtualComponentGraphicElement>& elements);
    explicit ThemedColorGraphicVirtualComponent(const ThemedVirtualComponentGraphicCollection& collection);

    void AddGraphic(const ThemedVirtualComponentGraphicElement& element);
    void AddGraphic(const std::vector<ThemedVirtualComponentGraphicElement>& elements);
    void AddGraphic(const ThemedVirtualComponentGraphicCollection& collection);
    void RemoveGraphic(engine::Graphic* graphic);
    void RemoveGraphic(const std::vector<engine::Graphic*>& graphics);
    void Dispose() override;

    // Counts destroyed targets too until the next theme change removes them.
    std::size_t ElementCount() const noexcept { return elements_.size(); }

protected:
    void ApplyTheme() override;

private:
    void Add(const ThemedVirtualComponentGraphicElement& element);
    // Static because it needs no cache access: the caller fetches the entry, so a collection can
    // reuse one entry for all its graphics.
    [[nodiscard]] static ApplyStatus ApplyElement(const ThemedVirtualComponentGraphicElement& element,
                                                  const ThemedColor& color);

    std::vector<ThemedVirtualComponentGraphicElement> elements_;
};

// The sprite pair: the same over images.
class ThemedSpriteVirtualComponent {
public:
    // A Ppu of 0 means no multiplier was given, and is applied as 1.
    struct ThemedSprite {
        SpritePtr Sprite;
        float Ppu = 0;
        bool IsValid = false;
    };

    ThemedSpriteVirtualComponent();
    virtual ~ThemedSpriteVirtualComponent();
    ThemedSpriteVirtualComponent(const ThemedSpriteVirtualComponent&) = delete;
    ThemedSpriteVirtualComponent& operator=(const ThemedSpriteVirtualComponent&) = delete;

    bool Disposed() const noexcept { return disposed_; }
    virtual void Dispose();

protected:
    virtual void ApplyTheme() {}
    // Fills the sprite and its multiplier together; both belong to the entry that the returned
    // flag describes.
    [[nodiscard]] virtual bool GetSpriteFromCatalog(const std::string& catalogKey, SpritePtr& sprite, float& ppu);
    std::shared_ptr<ThemedSprite> AddSpriteToPreCache(const std::string& key);
    std::shared_ptr<ThemedSprite> GetSpriteFromPreCache(const std::string& key) const;

private:
    void OnThemeChanged();

    std::unordered_map<std::string, std::shared_ptr<ThemedSprite>> preCachedSpriteDict_;
    bool disposed_ = false;
    std::shared_ptr<ThemedSprite> defaultValue_;
    base::ScopedConnection subscription_;
    // Same role as in the colour class: it outlives the object for as long as a handler still
    // holds it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// UsePpu decides whether the theme's multiplier is applied along with the sprite or the image's
// own is kept.
struct ThemedVirtualComponentImageElement {
    ThemedVirtualComponentImageElement(std::string key, engine::Image* image, bool usePpu)
        : Key(std::move(key)), UsePpu(usePpu), Image(image) {}
    std::string Key;
    bool UsePpu;
    engine::Ref<engine::Image> Image;
};

// Holds raw image pointers, so it is meant to be handed to AddImage while the images are alive,
// not kept.
struct ThemedVirtualComponentImageCollection {
    ThemedVirtualComponentImageCollection(std::string key, std::vector<engine::Image*> images, bool usePpu)
        : Key(std::move(key)), Images(std::move(images)), UsePpu(usePpu) {}
    std::string Key;
    std::vector<engine::Image*> Images;
    bool UsePpu;
};

class ThemedSpriteImageVirtualComponent final : public ThemedSpriteVirtualComponent {
public:
    enum class ApplyStatus { Success = 0, ImageIsNull = 1, SpriteIsInvalid = 2 };

    ThemedSpriteImageVirtualComponent() = default;
    explicit ThemedSpriteImageVirtualComponent(const ThemedVirtualComponentImageElement& element);
    explicit ThemedSpriteImageVirtualComponent(const std::vector<ThemedVirtualComponentImageElement>& elements);
    explicit ThemedSpriteImageVirtualComponent(const ThemedVirtualComponentImageCollection& collection);

    void AddImage(const ThemedVirtualComponentImageElement& element);
    void AddImage(const std::vector<ThemedVirtualComponentImageElement>& elements);
    void AddImage(const ThemedVirtualComponentImageCollection& collection);
    void RemoveImage(engine::Image* image);
    // The list form of RemoveImage, under a different name. Null pointers in the list match
    // nothing.
    void RemoveGraphic(const std::vector<engine::Image*>& images);
    void Dispose() override;

    std::size_t ElementCount() const noexcept { return elements_.size(); }

protected:
    void ApplyTheme() override;

private:
    void Add(const ThemedVirtualComponentImageElement& element);
    [[nodiscard]] static ApplyStatus ApplyElement(const ThemedVirtualComponentImageElement& element,
                                                  const ThemedSprite& sprite);

    // Kept in the order of adding, which is also the painting order; an image listed twice ends
    // with the later element's sprite.
    std::vector<ThemedVirtualComponentImageElement> elements_;
};

}  // namespace themes
