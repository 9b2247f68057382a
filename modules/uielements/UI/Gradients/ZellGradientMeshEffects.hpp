/*
 * Declares mesh effects that swap a graphic's geometry for a gradient strip or gradient rings. The
 * two base classes do the drawing and ask their subclasses for stops, direction or point count.
 * Plain subclasses read these straight from an asset, while themed ones also inherit
 * ThemedGradientStops, which resolves colour keys and asks for a rebuild through RequestRebuild. A
 * themed effect therefore draws from the cached stops, not from its asset's list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "modules/uielements/UI/Gradients/GradientData.hpp"
#include "modules/uielements/UI/Gradients/MeshEffectBase.hpp"

namespace uielements {

// Replaces the graphic's rectangle by a strip of quads along x or y, one band per pair of stops.
class ZellBaseGradientMeshEffect : public MeshEffectBase {
public:
    void ModifyMesh(engine::Mesh& mesh) override;
    // Null or fewer than two stops leaves the mesh as it is. The pointer is used during the same
    // ModifyMesh call, so the list must stay alive and unchanged until that returns.
    virtual const std::vector<ZellGradientPoint>* GetGradientData() = 0;
    virtual ZellGradientType GetGradientType() const = 0;

    // Positions are clamped to 0..1 but not sorted, so the list should already be in ascending
    // order.
    void CreateLinearGradient(engine::Mesh& mesh, const std::vector<ZellGradientPoint>& data,
                              ZellGradientType type) const;
};

class ZellGradientMeshEffect : public ZellBaseGradientMeshEffect {
public:
    ZellGradientMeshEffect() = default;
    explicit ZellGradientMeshEffect(std::shared_ptr<ZellGradientAsset> asset) : Asset(std::move(asset)) {}

    // A plain field: assigning it does not ask for a rebuild, so the caller has to do that.
    std::shared_ptr<ZellGradientAsset> Asset;

    const std::vector<ZellGradientPoint>* GetGradientData() override { return Asset ? &Asset->Points : nullptr; }
    ZellGradientType GetGradientType() const override {
        // The fallback is not drawn with, because without an asset GetGradientData returns null
        // first.
        return Asset ? Asset->Type : ZellGradientType::HorizontalLinear;
    }
};

// What the theme-keyed effects share: stops resolved from theme keys once per theme index, and
// the subscription to theme changes.
class ThemedGradientStops {
public:
    // When true, waking neither subscribes nor resolves, and the owner calls Subscribe and
    // UpdateData itself. Building the mesh can still initialise the stops on demand.
    bool ManualInitialize = false;

    // Resolved stops; none until resolved (and always outside a running loop).
    const std::optional<std::vector<ZellGradientPoint>>& Points() const noexcept { return points_; }
    // The theme index of the last update, or -1 before the first.
    int ThemeIndex() const noexcept { return theme_; }
    bool IsInitialized() const noexcept { return isInitialized_; }
    bool IsSubscribed() const noexcept { return subscription_.Connected(); }

    void Subscribe();
    void Unsubscribe();
    void Initialize();
    void UpdateData();

protected:
    virtual ~ThemedGradientStops() = default;
    // Runs once, before the initialised flag is set.
    virtual void OnInitialize() { UpdateGradientPointsList(); }
    // An override that skips this version has to resolve the stops and request the rebuild itself.
    virtual void OnUpdateData();
    virtual void UpdateGradientPointsList();
    // Null means there is no source, and the stops resolved so far are kept.
    virtual const std::vector<ZellThemedGradientPoint>* ThemedPoints() const = 0;
    virtual void RequestRebuild() = 0;

    // The wake and destroy steps the components run.
    void WakeThemed();
    void DestroyThemed();
    // The result points into points_, so the next update replaces the contents behind it.
    const std::vector<ZellGradientPoint>* ResolvedData();

private:
    // Empty optional means not resolved yet, which differs from a resolved list without stops.
    std::optional<std::vector<ZellGradientPoint>> points_;
    int theme_ = -1;
    bool isInitialized_ = false;
    base::ScopedConnection subscription_;
};

class ZellThemedGradientMeshEffect : public ZellBaseGradientMeshEffect, public ThemedGradientStops {
public:
    ZellThemedGradientMeshEffect() = default;
    ZellThemedGradientMeshEffect(std::shared_ptr<ZellThemedGradientAsset> asset, bool manualInitialize);

    const std::shared_ptr<ZellThemedGradientAsset>& DataAsset() const noexcept { return dataAsset_; }
    // The new asset's stops are read now only when the theme changed since the last update.
    void SetDataAsset(std::shared_ptr<ZellThemedGradientAsset> asset);

    const std::vector<ZellGradientPoint>* GetGradientData() override { return ResolvedData(); }
    ZellGradientType GetGradientType() const override {
        return dataAsset_ ? dataAsset_->Type : ZellGradientType::HorizontalLinear;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    const std::vector<ZellThemedGradientPoint>* ThemedPoints() const override {
        return dataAsset_ ? &dataAsset_->Points : nullptr;
    }
    // Connects the shared stop logic to the mesh side; the two bases do not know each other.
    void RequestRebuild() override { SetVerticesDirty(); }

private:
    std::shared_ptr<ZellThemedGradientAsset> dataAsset_;
};

// Replaces the graphic's rectangle by concentric rings of stops around its centre.
class ZellBaseRadialGradientMeshEffect : public MeshEffectBase {
public:
    void ModifyMesh(engine::Mesh& mesh) override;
    virtual const std::vector<ZellGradientPoint>* GetGradientData() = 0;
    // The number of points on one ring. ModifyMesh leaves the mesh alone for 0, 1 and 2.
    virtual std::int32_t GetPointsCount() const = 0;

    // The first stop colours the centre and each later one becomes a ring, with its Position as a
    // fraction of the half width and half height.
    void CreateLinearGradient(engine::Mesh& mesh, const std::vector<ZellGradientPoint>& data,
                              std::int32_t pointsCount) const;
};

class ZellRadialGradientMeshEffect : public ZellBaseRadialGradientMeshEffect {
public:
    ZellRadialGradientMeshEffect() = default;
    explicit ZellRadialGradientMeshEffect(std::shared_ptr<ZellRadialGradientAsset> asset) : Asset(std::move(asset)) {}

    std::shared_ptr<ZellRadialGradientAsset> Asset;

    const std::vector<ZellGradientPoint>* GetGradientData() override { return Asset ? &Asset->Points : nullptr; }
    // Zero without an asset stays below the minimum of three, so nothing is rebuilt.
    std::int32_t GetPointsCount() const override { return Asset ? Asset->PointsCount : 0; }
};

class ZellThemedRadialGradientMeshEffect : public ZellBaseRadialGradientMeshEffect, public ThemedGradientStops {
public:
    ZellThemedRadialGradientMeshEffect() = default;
    ZellThemedRadialGradientMeshEffect(std::shared_ptr<ZellThemesRadialGradientAsset> asset, bool manualInitialize);

    // Replacing this asset changes the point count at the next rebuild, while stops already
    // resolved stay until an update resolves them again.
    std::shared_ptr<ZellThemesRadialGradientAsset> Asset;

    const std::vector<ZellGradientPoint>* GetGradientData() override { return ResolvedData(); }
    std::int32_t GetPointsCount() const override { return Asset ? Asset->PointsCount : 0; }

protected:
    void Awake() override;
    void OnDestroy() override;
    const std::vector<ZellThemedGradientPoint>* ThemedPoints() const override {
        return Asset ? &Asset->Points : nullptr;
    }
    void RequestRebuild() override { SetVerticesDirty(); }
};

}  // namespace uielements
