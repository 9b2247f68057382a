/*
 * Declares the carousel's layout source and the slot positions computed from it. The layout
 * provider is initialized with settings, a count source and a viewport, and then answers from
 * cached values. The position provider sits on top and asks it anew on each call, so positions
 * follow the layout without any notice of their own.
 */
#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutSettings.hpp"
#include "modules/zellbanners/Order/IBannersCountProvider.hpp"
#include "modules/zellbanners/Utils/DirtableValue.hpp"

namespace zellbanners {

// The carousel's geometry in layout units along its content, cached until the orientation or
// the number of banners changes.
class IBannersLayoutDataProvider : public virtual base::Object {
public:
    virtual const BannersLayoutSettings& Settings() = 0;
    virtual float DynamicPadding() = 0;
    virtual float Spacing() = 0;
    virtual float ContentSize() = 0;
    virtual engine::Vector2 BannerSize() = 0;
    virtual int ReferencedBannersCount() = 0;
    virtual void Initialize(const DeviceSpecificBannersLayoutSettings* settings,
                            std::shared_ptr<IBannersCountProvider> countProvider, engine::RectTransform* viewport) = 0;
    virtual void OnOrientationChanged() = 0;
    virtual void Dispose() = 0;
};

class BannersLayoutDataProvider final : public IBannersLayoutDataProvider {
public:
    // The count handler captures `this`, so it has to be removed before the object goes.
    ~BannersLayoutDataProvider() override { Dispose(); }

    const BannersLayoutSettings& Settings() override { return activeSettings_.Value(); }
    float DynamicPadding() override { return padding_.Value(); }
    float Spacing() override { return activeSettings_.Value().Spacing(); }
    float ContentSize() override { return contentSize_.Value(); }
    engine::Vector2 BannerSize() override { return bannerSize_.Value(); }
    int ReferencedBannersCount() override { return referencedBannersCount_.Value(); }
    // `settings` must outlive the provider; null lays out with the defaults.
    void Initialize(const DeviceSpecificBannersLayoutSettings* settings,
                    std::shared_ptr<IBannersCountProvider> countProvider, engine::RectTransform* viewport) override;
    // A turn can change both the settings in force and the viewport width, and each cached value
    // rests on at least one of them.
    void OnOrientationChanged() override { SetDirty(); }
    void Dispose() override;

private:
    BannersLayoutSettings GetActiveSettings() const;
    int GetTargetScreenBannersCount();
    engine::Vector2 GetBannerSize();
    float GetDynamicPadding();
    float GetContentSize();
    float ViewportWidth() const;
    void SetDirty();
    void OnBannersCountChanged(int count);

    const DeviceSpecificBannersLayoutSettings* settingsSet_ = nullptr;
    std::shared_ptr<IBannersCountProvider> countProvider_;
    // Once the viewport is gone its width counts as 0, and the layout is still computed.
    engine::Ref<engine::RectTransform> viewport_;
    // Taken from the count provider in `Initialize` and afterwards only from its change event.
    int activeBannersCount_ = 0;
    // Listed in order of dependence: a value may read those above it, never those below, or the
    // recomputation would run in a circle.
    DirtableValue<BannersLayoutSettings> activeSettings_;
    DirtableValue<int> referencedBannersCount_;
    DirtableValue<engine::Vector2> bannerSize_;
    DirtableValue<float> padding_;
    DirtableValue<float> contentSize_;
    base::EventToken countToken_{};
    // Makes `Dispose` repeatable: the token is handed back once, although `Initialize` and the
    // destructor call it too.
    bool subscribed_ = false;
};

// Where each banner slot lies along the content.
class IBannersPositionProvider : public virtual base::Object {
public:
    virtual float GetLeftCornerPosition(int index) = 0;
    virtual float GetRightCornerPosition(int index) = 0;
    virtual float GetCenterPosition(int index) = 0;
};

// Holds no values of its own. The layout provider must not be null, as it is used without a check.
class BannersPositionProvider final : public IBannersPositionProvider {
public:
    explicit BannersPositionProvider(std::shared_ptr<IBannersLayoutDataProvider> dataProvider)
        : dataProvider_(std::move(dataProvider)) {}

    float GetLeftCornerPosition(int index) override {
        return GetCenterPosition(index) - dataProvider_->BannerSize().x / 2;
    }
    // For slot 2 in a layout with width 200, spacing 10 and padding 190, the centre is 710 and
    // this edge 810; with 3 banners the closing padding then ends at 1000, the content size.
    float GetRightCornerPosition(int index) override {
        return GetCenterPosition(index) + dataProvider_->BannerSize().x / 2;
    }
    // Indices below 0 map to slot 0.
    float GetCenterPosition(int index) override {
        const float w = dataProvider_->BannerSize().x;
        const float d = dataProvider_->DynamicPadding();
        if (index < 1) return w / 2 + d;
        // Half a banner leads to the centre, and each slot before this one adds a banner and a
        // spacing: 100 + 210 * 2 + 190 = 710 for slot 2.
        return w / 2 + (w + dataProvider_->Spacing()) * static_cast<float>(index) + d;
    }

private:
    std::shared_ptr<IBannersLayoutDataProvider> dataProvider_;
};

}  // namespace zellbanners
