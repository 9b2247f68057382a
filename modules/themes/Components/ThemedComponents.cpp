/*
 * Carries values from ThemeManager to objects on the scene. Enabling a component subscribes it to
 * theme changes and calls Apply, which lets OnApply run only when the theme index differs from the
 * one last applied. The OnApply overrides look values up by key and write them to their targets,
 * and a failed lookup leaves the target as it was. Named colour properties go through one table
 * shared by all property lists.
 */
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/themes/Components/ThemedLists.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace themes {

// Since theme_ starts at -1, the first call with theme 0 applies and a second one does nothing.
// For the same reason a key or target changed afterwards shows only after the next theme change.
void ThemedComponent::Apply() {
    if (!isInitialized_) {
        OnInitialize();
        isInitialized_ = true;
    }
    const int current = ThemeManager::ThemeStatic();
    if (theme_ != current) {
        OnApply();
        // Recorded after OnApply, so if that throws, the next Apply tries the same theme again.
        theme_ = current;
    }
}

void ThemedComponent::OnEnable() {
    // Subscribed once for the component's life: pooled rows are enabled and disabled every scroll
    // frame, and each subscribe or unsubscribe copies the event's whole handler list.
    if (!subscription_.Connected()) {
        const engine::Ref<ThemedComponent> self(this);
        // A weak handle: a change raised while this component is being torn down finds it gone.
        subscription_ = ThemeManager::OnThemeChanged().Connect([self] {
            ThemedComponent* component = self.Get();
            // A disabled component misses the change; enabling it catches up.
            if (component && component->isActiveAndEnabled()) component->Apply();
        });
    }
    // Runs on every enable, not just the subscribing one; this is where changes missed while
    // disabled are caught up.
    Apply();
}

// The subscription outlives disabling, so it ends here and not when the component is disabled.
void ThemedComponent::OnDestroy() { subscription_.Disconnect(); }

namespace apply {

void ColorFrom(engine::Graphic* graphic, const std::string& key, bool useAlpha) {
    if (!graphic) return;
    engine::Color color;
    if (!ThemeManager::GetColorStatic(key, color)) return;
    // Keeps the target's own transparency: a theme colour with alpha 1 on a graphic at alpha 0.5
    // is set with alpha 0.5.
    if (!useAlpha) color.a = graphic->color().a;
    graphic->SetColor(color);
}

void SpriteFrom(engine::Image* image, const std::string& key, bool usePPU, bool setNativeSize) {
    if (!image) return;
    SpritePtr sprite;
    float ppu = 1;
    if (!ThemeManager::GetSpriteExtendedStatic(key, sprite, ppu)) return;
    image->SetSprite(sprite);
    // A stored multiplier of 0 counts as 1. Without usePPU the image keeps whatever multiplier it
    // had.
    if (usePPU) image->SetPixelsPerUnitMultiplier(ppu == 0 ? 1.0f : ppu);
    // Comes last, once the new sprite and multiplier are in place.
    if (setNativeSize) image->SetNativeSize();
}

}  // namespace apply

void ThemedColorBase::SelectItem() {
    if (graphic_) return;
    if (auto* own = GetComponent<engine::Graphic>()) graphic_ = own;
    else graphic_ = gameObject()->GetComponentInChildren<engine::Graphic>(true);
}

void ThemedColorBase::OnApply() { apply::ColorFrom(graphic_.Get(), key_, useAlpha_); }

// Same order as for colours: a target already set stays, then this object is searched, then its
// children, inactive ones included.
void ThemedSpriteBase::SelectItem() {
    if (image_) return;
    if (auto* own = GetComponent<engine::Image>()) image_ = own;
    else image_ = gameObject()->GetComponentInChildren<engine::Image>(true);
}

// The single component never resizes its image; native size is an option of the list entries only.
void ThemedSpriteBase::OnApply() { apply::SpriteFrom(image_.Get(), key_, usePPU_, false); }

// Called for each entry by the base list's OnApply, and by Add for a new entry on an active
// object.
void ThemedColorList::Apply(const ThemedColorData& element) {
    apply::ColorFrom(element.Graphic.Get(), element.Key, element.UseAlpha);
}

void ThemedSpriteList::Apply(const ThemedSpriteData& element) {
    apply::SpriteFrom(element.Image.Get(), element.Key, element.UsePPU, element.IsSetNativeSize);
}

void ThemedStateList::Apply(const ThemedStateData& element) {
    engine::GameObject* object = element.Object.Get();
    bool state = false;
    // An unknown key leaves the object's active state alone instead of switching it off.
    if (!object || !ThemeManager::GetStateStatic(element.Key, state)) return;
    object->SetActive(state);
}

// Switches one component on or off, while ThemedStateList switches a whole object.
void ThemedComponentStateList::Apply(const ThemedComponentStateData& element) {
    engine::Component* component = element.Component.Get();
    bool state = false;
    if (!component || !ThemeManager::GetStateStatic(element.Key, state)) return;
    component->SetEnabled(state);
}

namespace {

// The matches test must pass before get or set is called, because both dereference their
// dynamic_cast result unchecked.
struct PropertyEntry {
    std::string name;
    std::function<bool(engine::Component&)> matches;
    ThemedColorPropertyList::Getter get;
    ThemedColorPropertyList::Setter set;
};

// The colour properties of the engine's own UI types; features register theirs.
std::vector<PropertyEntry>& Table() {
    // Built on first use, so a registration made during static initialization still finds the
    // engine's entries in place.
    static std::vector<PropertyEntry> table = [] {
        std::vector<PropertyEntry> entries;
        auto add = [&entries]<class T>(std::string name, auto get, auto set) {
            entries.push_back({std::move(name), [](engine::Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                               [get](engine::Component& c) { return get(*dynamic_cast<T*>(&c)); },
                               [set](engine::Component& c, engine::Color v) { set(*dynamic_cast<T*>(&c), v); }});
        };
        add.operator()<engine::Graphic>(
            "color", [](engine::Graphic& g) { return g.color(); },
            [](engine::Graphic& g, engine::Color v) { g.SetColor(v); });
        using Block = engine::ColorBlock;
        // The pointer to member picks the state colour, so one pair of accessors serves all the
        // names below.
        auto block = [&add](std::string name, engine::Color Block::*field) {
            add.operator()<engine::Selectable>(
                std::move(name), [field](engine::Selectable& s) { return s.colors().*field; },
                [field](engine::Selectable& s, engine::Color v) {
                    // The whole block is copied, changed in one field and written back, which
                    // keeps the other state colours.
                    Block colors = s.colors();
                    colors.*field = v;
                    s.SetColors(colors);
                });
        };
        block("normalColor", &Block::normalColor);
        block("highlightedColor", &Block::highlightedColor);
        block("pressedColor", &Block::pressedColor);
        block("selectedColor", &Block::selectedColor);
        block("disabledColor", &Block::disabledColor);
        return entries;
    }();
    return table;
}

}  // namespace

// Entries go to the end and the lookup takes the first match, so an earlier entry with the same
// name and a matching type wins.
void ThemedColorPropertyList::RegisterEntry(std::string name, std::function<bool(engine::Component&)> matches,
                                            Getter get, Setter set) {
    Table().push_back({std::move(name), std::move(matches), std::move(get), std::move(set)});
}

void ThemedColorPropertyList::OnApply() {
    engine::Component* target = target_.Get();
    if (!target || properties_.empty()) return;
    for (const ThemedColorProperty& property : properties_) {
        engine::Color color;
        if (property.Name.empty() || !ThemeManager::GetColorStatic(property.Key, color)) continue;
        const auto& table = Table();
        // Name and type must both fit: "normalColor" on a target that is not a Selectable finds no
        // entry, and only that property is skipped.
        const auto entry = std::ranges::find_if(
            table, [&](const PropertyEntry& e) { return e.name == property.Name && e.matches(*target); });
        if (entry == table.end()) continue;
        // The alpha is read through the property's own getter, so each property keeps its own
        // transparency.
        if (!property.UseAlpha) color.a = entry->get(*target).a;
        entry->set(*target, color);
    }
}

}  // namespace themes
