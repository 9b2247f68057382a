#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "modules/themes/Components/ThemedComponent.hpp"

namespace themes {

template <class T>
class ThemedListBase : public ThemedComponent {
public:
    // An empty entry is ignored; otherwise it is kept, and applied at once when the object is
    // active in the hierarchy.
    void Add(T element) {
        if (element.IsEmpty()) return;
        elements_.push_back(std::move(element));
        if (gameObject()->activeInHierarchy()) Apply(elements_.back());
    }
    std::span<const T> Elements() const noexcept { return elements_; }
    using ThemedComponent::Apply;

protected:
    virtual void Apply(const T& element) = 0;
    void OnApply() override {
        for (const T& element : elements_) Apply(element);
    }

    std::vector<T> elements_;
};

struct ThemedColorData {
    engine::Ref<engine::Graphic> Graphic;
    bool UseAlpha = false;
    std::string Key;
    bool IsEmpty() const { return !Graphic && Key.empty(); }
};

struct ThemedSpriteData {
    engine::Ref<engine::Image> Image;
    bool IsSetNativeSize = false;
    bool UsePPU = false;
    std::string Key;
    bool IsEmpty() const { return !Image && Key.empty(); }
};

struct ThemedStateData {
    engine::Ref<engine::GameObject> Object;
    std::string Key;
    bool IsEmpty() const { return !Object && Key.empty(); }
};

struct ThemedComponentStateData {
    engine::Ref<engine::Component> Component;
    std::string Key;
    bool IsEmpty() const { return !Component && Key.empty(); }
};

class ThemedColorList : public ThemedListBase<ThemedColorData> {
protected:
    void Apply(const ThemedColorData& element) override;
};

class ThemedSpriteList : public ThemedListBase<ThemedSpriteData> {
protected:
    void Apply(const ThemedSpriteData& element) override;
};

class ThemedStateList : public ThemedListBase<ThemedStateData> {
protected:
    void Apply(const ThemedStateData& element) override;
};

class ThemedComponentStateList : public ThemedListBase<ThemedComponentStateData> {
protected:
    void Apply(const ThemedComponentStateData& element) override;
};

struct ThemedColorProperty {
    std::string Key;
    std::string Name;
    bool UseAlpha = false;
};

// Colours named properties of a component. The properties a type offers come from a table of
// getters and setters registered per component type; names the table does not know are skipped.
class ThemedColorPropertyList : public ThemedComponent {
public:
    using Getter = std::function<engine::Color(engine::Component&)>;
    using Setter = std::function<void(engine::Component&, engine::Color)>;

    engine::Component* Target() const noexcept { return target_.Get(); }
    void SetTarget(engine::Component* target) { target_ = target; }
    std::vector<ThemedColorProperty>& Properties() noexcept { return properties_; }

    // Makes `name` a colour property of every component of type T (and its derived types).
    template <class T>
    static void RegisterProperty(std::string name, std::function<engine::Color(T&)> get,
                                 std::function<void(T&, engine::Color)> set) {
        RegisterEntry(
            std::move(name), [](engine::Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [get](engine::Component& c) { return get(static_cast<T&>(*dynamic_cast<T*>(&c))); },
            [set](engine::Component& c, engine::Color value) { set(*dynamic_cast<T*>(&c), value); });
    }

protected:
    void OnApply() override;

private:
    static void RegisterEntry(std::string name, std::function<bool(engine::Component&)> matches, Getter get,
                              Setter set);

    engine::Ref<engine::Component> target_;
    std::vector<ThemedColorProperty> properties_;
};

// One component of type T found on this object (or, when asked, among its children).
template <class T>
class ThemedSingleBase : public ThemedComponent {
public:
    const std::string& Key() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    T* Target() const noexcept { return target_.Get(); }
    void SetFindInChildren(bool value) { findInChildren_ = value; }

protected:
    void OnInitialize() override {
        if (target_) return;
        if (T* own = GetComponent<T>()) target_ = own;
        else if (findInChildren_) target_ = gameObject()->template GetComponentInChildren<T>(true);
    }

    std::string key_;
    engine::Ref<T> target_;
    bool findInChildren_ = false;
};

}  // namespace themes
