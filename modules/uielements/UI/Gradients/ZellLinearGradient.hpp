/*
 * Declares the angled linear gradient, its data sources and the components that use them.
 * IZellLinearGradientData supplies an angle and stops, and ZellLinearGradientBase turns those into
 * cuts and vertex colours. The components differ in where the data lives: inside the component, in
 * a shared asset, or in a shared asset with theme keys. Data objects do not know their component,
 * so editing one has no visible effect until SetDirty leads to a rebuild.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "modules/uielements/UI/Gradients/GradientData.hpp"
#include "modules/uielements/UI/Gradients/MeshEffectBase.hpp"

namespace uielements {

class IZellLinearGradientData {
public:
    virtual ~IZellLinearGradientData() = default;
    // In degrees, as CalculateK expects.
    virtual float Angle() const = 0;
    // None when the stops cannot be resolved (theme-keyed stops outside a running loop).
    virtual std::optional<std::vector<ZellGradientPoint>> Points() const = 0;
};

class ZellLinearGradientData : public IZellLinearGradientData {
public:
    float Angle() const override { return _angle; }
    void SetAngle(float angle) { _angle = angle; }
    // Hands out a copy, so the caller's list is unaffected by later edits to the data.
    std::optional<std::vector<ZellGradientPoint>> Points() const override { return _points; }
    void SetPoints(std::vector<ZellGradientPoint> points) { _points = std::move(points); }

    std::vector<ZellGradientPoint> _points;
    float _angle = 0;
};

// Keeps keys instead of colours. With no cache in between, a rebuild after a theme change picks up
// the new colours without further work here.
class ZellThemedLinearGradientData : public IZellLinearGradientData {
public:
    float Angle() const override { return _angle; }
    void SetAngle(float angle) { _angle = angle; }
    const std::vector<ZellThemedGradientPoint>& ThemePoints() const noexcept { return _points; }
    void SetThemePoints(std::vector<ZellThemedGradientPoint> points) { _points = std::move(points); }
    // Looked up anew on every call; an unknown key gives (0, transparent black).
    std::optional<std::vector<ZellGradientPoint>> Points() const override;

    float _angle = 0;
    std::vector<ZellThemedGradientPoint> _points;
};

struct ZellLinearGradientDataAsset {
    ZellLinearGradientData Data;
};
struct ZellThemedLinearGradientDataAsset {
    ZellThemedLinearGradientData Data;
};

// Colours the graphic's own triangles with any number of stops along any angle: each triangle is
// cut along every stop's line so that the stop's colour lies on vertices, and every vertex takes
// the colour at its place. The graphic keeps its outline; its vertex colours are replaced.
class ZellLinearGradientBase : public MeshEffectBase {
public:
    // An absolute tolerance, used both for distances in mesh units and for differences between
    // slopes.
    static constexpr float Epsilon_ = 0.001f;

    // A vertex as the cutting sees it: position, 8-bit colour and first texture channel.
    struct CutVertex {
        engine::Vector3 position;
        engine::Color color = engine::Color::Clear();
        engine::Vector4 uv0;
    };
    struct VertexBuffer {
        std::vector<CutVertex> vertices;
        // The number of vertices in use. The vector may be longer, so loops have to stop here and
        // not at size().
        int vertexCount = 0;
        std::vector<std::uint32_t> indices;
    };

    void ModifyMesh(engine::Mesh& mesh) override;
    // Null leaves the graphic unchanged.
    virtual const IZellLinearGradientData* GetGradientData() const = 0;

    void SetDirty() { SetVerticesDirty(); }
    static float CalculateK(float angleDegree);
    // The b of the line with slope k through the vertex. For position (10, 30) and k = 2 it is 10.
    // Points with equal b get the same gradient colour.
    static float GetLineOffset(const CutVertex& vertex, float k) { return vertex.position.y - k * vertex.position.x; }
    static VertexBuffer GetFromVertexBuffer(const engine::Mesh& mesh);
    // Not static because it keeps the current triangle in the two private arrays.
    void IntersectLine(float k, float b, std::vector<CutVertex>& vertices, std::vector<std::uint32_t>& indices,
                       int& vertexCount);
    // (bMin, bMax) over the vertices.
    static std::pair<float, float> GetAlphaTangents(const std::vector<CutVertex>& vertices, int count, float k);
    static engine::Color GetColor(float coefB, const std::vector<ZellGradientPoint>& points,
                                  const std::vector<float>& bCoefs);
    // The point is written even when the result is false, so read it just after a true result.
    static bool CheckSegmentIntersection(engine::Vector3 a, engine::Vector3 b, float k, float lineB,
                                         engine::Vector3& point);
    static bool MoreOrEquals(float a, float b) { return std::abs(a - b) < Epsilon_ || a > b; }
    static bool LessOrEquals(float a, float b) { return std::abs(a - b) < Epsilon_ || a < b; }

private:
    // Scratch for IntersectLine: the corners of the triangle being cut, overwritten for the next
    // one.
    std::array<CutVertex, 3> triangle{};
    std::array<std::uint32_t, 3> triangleInd{};
};

class ZellLinearGradient : public ZellLinearGradientBase {
public:
    // Owned by the component. Call SetDirty after changing it.
    ZellLinearGradientData Data;
    const IZellLinearGradientData* GetGradientData() const override { return &Data; }
};

class ZellLinearGradientAssetBased : public ZellLinearGradientBase {
public:
    ZellLinearGradientAssetBased() = default;
    explicit ZellLinearGradientAssetBased(std::shared_ptr<ZellLinearGradientDataAsset> asset)
        : _dataAsset(std::move(asset)) {}

    const std::shared_ptr<ZellLinearGradientDataAsset>& DataAsset() const noexcept { return _dataAsset; }
    // Marks the component dirty even for the same asset, which also makes it a way to show edits
    // inside that asset.
    void SetDataAsset(std::shared_ptr<ZellLinearGradientDataAsset> asset) {
        _dataAsset = std::move(asset);
        SetDirty();
    }
    const IZellLinearGradientData* GetGradientData() const override { return _dataAsset ? &_dataAsset->Data : nullptr; }

private:
    std::shared_ptr<ZellLinearGradientDataAsset> _dataAsset;
};

class ZellThemedLinearGradientAssetBased : public ZellLinearGradientBase {
public:
    ZellThemedLinearGradientAssetBased() = default;
    // The asset can be supplied just here; the class offers no setter for it.
    ZellThemedLinearGradientAssetBased(std::shared_ptr<ZellThemedLinearGradientDataAsset> asset, bool manualInitialize)
        : ManualInitialize(manualInitialize), _asset(std::move(asset)) {}

    // When true, Awake does nothing, and the owner calls Subscribe, UpdateData and SetDirty
    // itself.
    bool ManualInitialize = false;

    // Available before initialisation too, since the stops are resolved inside Points and not by
    // this component.
    const IZellLinearGradientData* GetGradientData() const override { return _asset ? &_asset->Data : nullptr; }
    void Initialize();
    void UpdateData();
    virtual void Subscribe();
    virtual void Unsubscribe();
    int ThemeIndex() const noexcept { return _theme; }
    bool IsSubscribed() const noexcept { return subscription_.Connected(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // A hook for subclasses, called once in a running loop.
    virtual void OnInitialize() {}
    // An override has to call this version, because _theme is private: if it stays old, UpdateData
    // would call the override again on the next update.
    virtual void OnUpdateData();

private:
    std::shared_ptr<ZellThemedLinearGradientDataAsset> _asset;
    // The theme index of the last update; -1 before the first.
    int _theme = -1;
    bool _isInitialized = false;
    base::ScopedConnection subscription_;
};

}  // namespace uielements
