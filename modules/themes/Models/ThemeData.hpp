/*
 * Defines the entries a theme is made of: a string key paired with a colour, a sprite or a flag.
 * Settings hold them in lists and find them by Key.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/core/Screen/StatusBarStyle.hpp"

namespace themes {

using Color = engine::Color;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// The status-bar look a theme asks for: the one the device utilities apply.
using StatusBarStyle = core::StatusBarStyle;

// ThemeSettingBase copies keys and values into its tables at the first lookup, so later changes to
// its entries are not seen there.
class IKeyElement {
public:
    virtual ~IKeyElement() = default;
    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string key) = 0;
};

struct ThemeDataColor final : IKeyElement {
    ThemeDataColor() = default;
    ThemeDataColor(std::string key, Color value) : key_(std::move(key)), Value(value) {}
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }

private:
    // Declared ahead of Value to match the constructor's initializer order.
    std::string key_;

public:
    // The same colour ThemeSettingBase hands out for a missing key, so only the bool result tells
    // the two apart.
    Color Value = Color::Clear();
};

struct ThemeDataSprite final : IKeyElement {
    ThemeDataSprite() = default;
    ThemeDataSprite(std::string key, SpritePtr value, float ppuMultiplier = 1)
        : key_(std::move(key)), Value(std::move(value)), PPUMultiplier(ppuMultiplier) {}
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }

private:
    std::string key_;

public:
    // Shared ownership: copies of an entry refer to the same sprite. Null until one is set.
    SpritePtr Value;
    // Used only by targets that ask for it; 1 is also what ThemeSettingBase reports for a missing
    // key.
    float PPUMultiplier = 1;
};

struct ThemeDataBool final : IKeyElement {
    ThemeDataBool() = default;
    ThemeDataBool(std::string key, bool value) : key_(std::move(key)), Value(value) {}
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }

private:
    std::string key_;

public:
    bool Value = false;
};

}  // namespace themes
