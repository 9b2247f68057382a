/*
 * Holds the behaviour UI graphics share: colour fades, the mesh and texture a drawing uses, and
 * hit testing. Draw multiplies the tint together, has BuildMesh fill the reused mesh_ through the
 * virtual OnPopulateMesh, picks the texture with DrawnTexture and appends the result to the draw
 * list. Fades run beside this: CrossFadeColor enters the graphic in one list shared by the whole
 * program, StepFades moves fadeColor_ along, and Draw reads whatever value it has reached.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
// Entries may outlive their fade or their graphic; StepFades tests for both before using one and
// sweeps them out afterwards.
std::vector<Ref<Graphic>>& Fading() {
    static std::vector<Ref<Graphic>> fading;
    return fading;
}
std::uint64_t litCompositions = 0;
}  // namespace

// The composed texture with the source id and the versions it was made from; DrawnTexture compares
// these to decide whether it still holds.
struct Graphic::LitCopy {
    std::shared_ptr<Texture> texture;
    std::uint64_t sourceId = 0, sourceVersion = 0, materialVersion = 0;
};

std::uint64_t Graphic::LitCompositions() noexcept { return litCompositions; }

// The returned pointer is borrowed from the source's owner or from lit_, so a later call that
// drops or replaces the copy can end its life.
const Texture* Graphic::DrawnTexture() {
    const Texture* source = mainTexture();
    if (!source || !material_ || material_->shaderKind() != ShaderKind::MultiplyThenOverlay ||
        source->format() != TextureFormat::RGBA32) {
        // Letting the copy go frees its pixels once the material or format no longer calls for it.
        lit_.reset();
        return source;
    }
    if (!lit_) lit_ = std::make_shared<LitCopy>();
    LitCopy& lit = *lit_;
    // The texture test comes first because a new LitCopy has zeroed stamps and nothing composed
    // yet.
    if (lit.texture && lit.sourceId == source->id() && lit.sourceVersion == source->version() &&
        lit.materialVersion == material_->version())
        return lit.texture.get();
    // A copy of the right size is kept and only its pixels are overwritten.
    if (!lit.texture || lit.texture->width() != source->width() || lit.texture->height() != source->height()) {
        lit.texture = Texture::Create(source->width(), source->height());
        lit.texture->SetFilterMode(source->filterMode());
    }
    // Colours the material does not set take their neutral values.
    const auto property = [&](std::string_view name, Color neutral) {
        return material_->HasProperty(name) ? material_->GetColor(name) : neutral;
    };
    const MultiplyThenOverlayTable table(property(Shader::kColor1, Color::Clear()),
                                         property(Shader::kColor2, {0.5f, 0.5f, 0.5f, 0}),
                                         property(Shader::kColor3, Color::Clear()));
    table.Apply(*source, *lit.texture);
    // Stamped only after Apply has filled the copy, so the stamps describe finished pixels.
    lit.sourceId = source->id();
    lit.sourceVersion = source->version();
    lit.materialVersion = material_->version();
    ++litCompositions;
    return lit.texture.get();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color to = target;
    // With alpha alone, a current (1, 0.5, 0, 1) and a target alpha of 0.2 give (1, 0.5, 0, 0.2).
    if (!useRGB) to = fadeColor_.WithAlpha(target.a);
    if (!useAlpha) to.a = fadeColor_.a;
    // The negated test also catches NaN. StepFades divides by the duration, so only a positive,
    // finite one may get past here.
    if (!(duration > 0) || !std::isfinite(duration)) {
        fadeColor_ = to;
        fading_ = false;
        return;
    }
    // Starting from the colour reached so far keeps a fade that interrupts another from jumping.
    fadeFrom_ = fadeColor_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    if (!fading_) Fading().emplace_back(this);
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // White is only a carrier for the alpha: with useRGB false its channels are ignored.
    CrossFadeColor(Color::White().WithAlpha(alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::StepFades() {
    auto& fading = Fading();
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < fading.size(); ++i) {
        Graphic* g = fading[i].Get();
        if (!g || !g->fading_) continue;
        g->fadeElapsed_ += g->fadeUnscaled_ ? unscaled : scaled;
        // With a duration of 0.5, 0.125 elapsed gives t = 0.25; 0.6 elapsed gives 1.2, clamped to
        // 1, so a long frame cannot overshoot the target.
        const float t = mathf::Clamp01(g->fadeElapsed_ / g->fadeDuration_);
        g->fadeColor_ = Color::Lerp(g->fadeFrom_, g->fadeTo_, t);
        if (t >= 1) g->fading_ = false;
    }
    // Removal waits until the loop is over, so its indices stay valid; this also clears fades that
    // were cancelled or whose graphic was destroyed.
    std::erase_if(fading, [](const Ref<Graphic>& r) { return !r || !r->fading_; });
}

// Makes StepFades skip and drop the entry even if its reference still resolves.
void Graphic::OnDestroy() { fading_ = false; }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// Brings the point back into the element's own space, so a rotated element is tested against its
// real rectangle rather than a box around it.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Matrix2D toScreen =
        (eventCamera ? eventCamera->worldToScreenMatrix() : Matrix2D{}) * rt->localToWorldMatrix();
    // An element scaled to zero on an axis has no inverse transform and cannot be hit.
    if (toScreen.Determinant() == 0) return false;
    const Vector2 local = toScreen.Inverse().Apply(screenPoint);
    const Rect r = rt->rect();
    // Edges count as inside, so a point on the border shared by two touching elements hits both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Only color_ goes into the vertices; fade, material tint and group alpha come in at AppendTo.
    mesh.AddSprite(*Sprite::White(), rt->rect(), color_);
}

const Texture* Graphic::mainTexture() const { return Sprite::White()->texture().get(); }

void Graphic::BuildMesh(Mesh& mesh) {
    // Cleared before the build, so a SetVerticesDirty call made while building is still seen
    // afterwards.
    verticesDirty_ = false;
    mesh.Clear();
    OnPopulateMesh(mesh);
    // Modifiers run in component order, each working on the geometry the one before left; disabled
    // ones are passed over.
    for (const auto& component : gameObject()->components())
        if (auto* modifier = dynamic_cast<IMeshModifier*>(component.get()); modifier && component->enabled())
            modifier->ModifyMesh(mesh);
}

void Graphic::Draw(DrawList& list, const Matrix2D& worldToScreen, float alpha) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color tint = fadeColor_;
    if (material_ && material_->HasProperty(Material::kTint)) tint = tint * material_->GetColor(Material::kTint);
    // A fade alpha of 0.5, a material tint alpha of 0.8 and a group alpha of 0.5 leave 0.2.
    tint.a *= alpha;
    // An invisible graphic stops here, so it builds no mesh, composes no lit copy and keeps its
    // dirty flag.
    if (tint.a <= 0) return;
    BuildMesh(mesh_);
    list.SetTexture(DrawnTexture());
    mesh_.AppendTo(list, worldToScreen * rt->localToWorldMatrix(), tint);
}

}  // namespace engine
