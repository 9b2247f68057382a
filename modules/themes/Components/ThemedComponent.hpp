#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"

namespace themes {

// Takes values from the current theme by key and puts them on the scene: when it becomes enabled
// and after every theme change while it stays enabled, skipping the work when the theme it last
// applied is still the current one. A disabled component misses changes and catches up when it
// is enabled again.
class ThemedComponent : public engine::Component {
public:
    // The change handler; also callable directly.
    void Apply();
    // The theme index last applied; -1 before the first.
    int AppliedTheme() const noexcept { return theme_; }

protected:
    virtual void OnApply() = 0;
    // Finds the targets, once, at the first Apply.
    virtual void OnInitialize() {}

    void OnEnable() override;
    void OnDestroy() override;

private:
    bool isInitialized_ = false;
    base::ScopedConnection subscription_;
    int theme_ = -1;
};

class ThemedColorBase : public ThemedComponent {
public:
    ThemedColorBase() = default;
    // What a template sets before the component first applies (AddComponent<T>(key, ...)).
    explicit ThemedColorBase(std::string key, bool useAlpha = true, engine::Graphic* graphic = nullptr)
        : graphic_(graphic), key_(std::move(key)), useAlpha_(useAlpha) {}

    const std::string& Key() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    engine::Graphic* Graphic() const noexcept { return graphic_.Get(); }
    void SetGraphic(engine::Graphic* graphic) { graphic_ = graphic; }
    bool UseAlpha() const noexcept { return useAlpha_; }
    void SetUseAlpha(bool useAlpha) { useAlpha_ = useAlpha; }

    // A target already set stays; otherwise the first graphic on this object, then among its
    // children (inactive ones too).
    virtual void SelectItem();
    virtual std::vector<std::string> GetOptions() const { return {}; }

protected:
    void OnInitialize() override { SelectItem(); }
    void OnApply() override;

    engine::Ref<engine::Graphic> graphic_;
    std::string key_;
    bool useAlpha_ = true;
};

class ThemedColorCommon : public ThemedColorBase {
public:
    using ThemedColorBase::ThemedColorBase;
};

class ThemedSpriteBase : public ThemedComponent {
public:
    ThemedSpriteBase() = default;
    explicit ThemedSpriteBase(std::string key, bool usePPU = false, engine::Image* image = nullptr)
        : key_(std::move(key)), image_(image), usePPU_(usePPU) {}

    const std::string& Key() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    engine::Image* Image() const noexcept { return image_.Get(); }
    void SetImage(engine::Image* image) { image_ = image; }
    bool UsePPU() const noexcept { return usePPU_; }
    void SetUsePPU(bool usePPU) { usePPU_ = usePPU; }

    virtual void SelectItem();
    virtual std::vector<std::string> GetOptions() const { return {}; }

protected:
    void OnInitialize() override { SelectItem(); }
    void OnApply() override;

    std::string key_;
    engine::Ref<engine::Image> image_;
    bool usePPU_ = false;
};

class ThemedSpriteCommon : public ThemedSpriteBase {
public:
    using ThemedSpriteBase::ThemedSpriteBase;
};

// Puts one looked-up value on a target; shared by the lists and the single components.
namespace apply {
void ColorFrom(engine::Graphic* graphic, const std::string& key, bool useAlpha);
void SpriteFrom(engine::Image* image, const std::string& key, bool usePPU, bool setNativeSize);
}  // namespace apply

}  // namespace themes
