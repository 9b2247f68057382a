/*
 * Gathers everything drawable, sorts it per camera, and sends the resulting draw list to a target
 * only when the picture would differ from the one shown. A hook on the draw phase starts this each
 * frame while a target is set. Cameras that film into textures run first, then the screen frame is
 * built and compared with the remembered one by geometry, textures, clear colour and target stamp.
 * All of it shares one state object, whose lists are swapped rather than copied. The Renderer
 * methods at the end supply the sort keys and the material.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// One instance serves all the functions here. The target is a plain pointer and is not owned, so
// it must outlive its use or be replaced through SetTarget.
struct RenderState {
    std::vector<RenderSystem::Source> sources;
    DrawTarget* target = nullptr;
    // Used only when no camera draws on the screen; otherwise the first camera's background is the
    // clear colour.
    Color clear = Color::Rgba(24, 26, 33);
    bool installed = false;
    DrawList list;
    // Working list for cameras filming into textures, apart from the frame's own list.
    DrawList cameraList;
    // What the target shows: the list last submitted on it, the contents of its textures then,
    // the clear colour, and the target's stamp right after that submit.
    DrawList shown;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> shownTextures;  // id, version per batch
    Color shownClear;
    std::uint64_t shownStamp = 0;
    bool redrawRequested = false;
    std::uint64_t framesDrawn = 0;
};

RenderState& S() {
    // Built on first use, so callers need not care about the order in which static objects are
    // initialised.
    static RenderState state;
    return state;
}

// Lives inside the hook: an engine reset drops the hook and with it this, so the next camera or
// renderer installs the hook again.
struct InstalledFlag {
    InstalledFlag() { S().installed = true; }
    ~InstalledFlag() { S().installed = false; }
};

bool Before(const DrawEntry& x, const DrawEntry& y) {
    // Layers and orders run upwards, so higher ones are drawn later and cover lower ones. On a
    // full tie the greater depth goes first: z 5 is drawn before z 2 and lies beneath it. The
    // sequence settles what is left, which keeps the order the same from frame to frame.
    return std::tie(x.layer, x.order, x.subLayer, x.subOrder) < std::tie(y.layer, y.order, y.subLayer, y.subOrder) ||
           (std::tie(x.layer, x.order, x.subLayer, x.subOrder) == std::tie(y.layer, y.order, y.subLayer, y.subOrder) &&
            (x.depth > y.depth || (x.depth == y.depth && x.sequence < y.sequence)));
}

// The cameras that draw on the screen: those filming into a texture are left out.
std::vector<Camera*> SortedCameras() {
    std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return camera->targetTexture() != nullptr; });
    // The lowest depth comes first and is drawn beneath the others; Build takes the clear colour
    // from that camera. Equal depths keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

std::vector<DrawEntry> Collect() {
    std::vector<DrawEntry> entries;
    std::uint64_t sequence = 0;
    for (Renderer* renderer : FindObjectsOfType<Renderer>()) {
        DrawEntry entry = renderer->Entry();
        // One counter runs through renderers and sources alike, so on equal keys a renderer comes
        // before anything a source adds.
        entry.sequence = sequence++;
        entries.push_back(entry);
    }
    for (const auto& source : S().sources) {
        // A source appends to the shared vector and may add any number of entries. Only the new
        // ones are numbered, replacing whatever sequence the source gave them.
        const std::size_t first = entries.size();
        source(entries);
        for (std::size_t i = first; i < entries.size(); ++i) entries[i].sequence = sequence++;
    }
    return entries;
}

}  // namespace

void RenderSystem::AddSource(Source source) {
    // Empty functions are dropped here, so Collect can call each source without a test.
    if (source) S().sources.push_back(std::move(source));
}

void RenderSystem::SetTarget(DrawTarget* target) {
    S().target = target;
    // A null target leaves the hook in place; it checks the target on each run and does nothing
    // without one.
    if (target) EnsureInstalled();
}
DrawTarget* RenderSystem::target() { return S().target; }
void RenderSystem::SetClearColor(Color color) { S().clear = color; }

void RenderSystem::EnsureInstalled() {
    if (S().installed) return;
    // The flag is shared because a hook may be copied: the installed mark goes only when the last
    // copy does. Held by value, the first temporary destroyed would clear it.
    Engine::AddPhaseHook(Phase::Draw, [flag = std::make_shared<InstalledFlag>()] {
        if (S().target) DrawFrameIfChanged();
    });
}

std::vector<DrawEntry> RenderSystem::CollectSorted() {
    std::vector<DrawEntry> entries = Collect();
    std::vector<DrawEntry> sorted;
    // Each camera gets its own copy of every world entry: two cameras and three world entries make
    // six. Without a screen camera only overlay entries remain.
    for (Camera* camera : SortedCameras()) {
        const std::size_t first = sorted.size();
        for (const DrawEntry& e : entries)
            if (e.space == DrawEntry::Space::World || (e.space == DrawEntry::Space::Camera && e.camera == camera)) {
                sorted.push_back(e);
                // Stamps the copy with the camera drawing it, which is how BuildFrame knows which
                // matrix to use.
                sorted.back().camera = camera;
            }
        // Sorting only this camera's part keeps all it draws below what the next camera draws,
        // whatever the layers.
        std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(first), sorted.end(), Before);
    }
    // Overlays follow the last camera, so they cover every world. Only order and sequence count
    // among them.
    const std::size_t first = sorted.size();
    for (const DrawEntry& e : entries)
        if (e.space == DrawEntry::Space::Overlay) sorted.push_back(e);
    std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(first), sorted.end(),
                     [](const DrawEntry& x, const DrawEntry& y) {
                         return std::tie(x.order, x.sequence) < std::tie(y.order, y.sequence);
                     });
    return sorted;
}

void RenderSystem::BuildFrame(DrawList& list) {
    list.Clear();
    const Camera* current = nullptr;
    Matrix2D toScreen;
    for (const DrawEntry& entry : CollectSorted()) {
        // Entries of one camera are adjacent, so its matrix is fetched once for the whole run.
        if (entry.camera != current) {
            current = entry.camera;
            toScreen = current ? current->worldToScreenMatrix() : Matrix2D{};
        }
        // Overlay entries are laid out on the screen already, so even one that names a camera must
        // not go through that camera's matrix.
        if (entry.space == DrawEntry::Space::Overlay) toScreen = Matrix2D{};
        // A clip left by the previous item would otherwise cut this one.
        list.SetClip(std::nullopt);
        entry.item->Emit(list, toScreen);
    }
}

namespace {

// The single-camera counterpart of CollectSorted and BuildFrame. Overlay entries are left out, as
// they belong to the screen and not to a filmed texture.
void BuildCameraList(const Camera& camera, DrawList& list) {
    const std::vector<DrawEntry> entries = Collect();
    std::vector<DrawEntry> sorted;
    for (const DrawEntry& e : entries)
        if (e.space == DrawEntry::Space::World || (e.space == DrawEntry::Space::Camera && e.camera == &camera))
            sorted.push_back(e);
    std::stable_sort(sorted.begin(), sorted.end(), Before);
    list.Clear();
    const Matrix2D toTexture = camera.worldToScreenMatrix();
    for (const DrawEntry& entry : sorted) {
        list.SetClip(std::nullopt);
        entry.item->Emit(list, toTexture);
    }
}

// One pair for each textured batch, in batch order, repeats included. The version is there because
// redrawn pixels change the picture while the geometry stays equal.
std::vector<std::pair<std::uint64_t, std::uint64_t>> TexturesOf(const DrawList& list) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> textures;
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture) textures.emplace_back(batch.texture->id(), batch.texture->version());
    return textures;
}

}  // namespace

void RenderSystem::RenderCamera(const Camera& camera, DrawTarget& target) {
    // The list is only borrowed: the next camera to be filmed clears and refills it.
    DrawList& list = S().cameraList;
    BuildCameraList(camera, list);
    target.Clear(camera.backgroundColor());
    target.Submit(list);
}

bool RenderSystem::RenderCameraIfChanged(const Camera& camera, DrawTarget& target, Texture& texture,
                                         FilmedFrame& last) {
    DrawList& list = S().cameraList;
    BuildCameraList(camera, list);
    auto textures = TexturesOf(list);
    // A recorded version of 0 means nothing was filmed yet. A version other than the recorded one
    // means something else has changed the texture since, so it is filmed again even if the scene
    // is the same.
    if (last.targetVersion != 0 && texture.version() == last.targetVersion && camera.backgroundColor() == last.clear &&
        list.SameGeometry(last.list) && textures == last.textures)
        return false;
    target.Clear(camera.backgroundColor());
    target.Submit(list);
    // Marking must come before the version is read. If it goes from 4 to 5, 5 is recorded and the
    // next call can skip; recording 4 would film every time. The new version also tells the screen
    // frame that a texture it shows has changed.
    texture.MarkChanged();
    last.targetVersion = texture.version();
    last.clear = camera.backgroundColor();
    last.textures = std::move(textures);
    // The old list's buffers are reused by the next build.
    std::swap(last.list, list);
    return true;
}

namespace {

// The frame in state.list drawn on the target, and remembered as what it shows.
void Present(RenderState& state, Color clear) {
    state.target->Clear(clear);
    state.target->Submit(state.list);
    ++state.framesDrawn;
    // Any number of requests made since the last frame are met by this one.
    state.redrawRequested = false;
    state.shownClear = clear;
    // Read after the submit, since drawing may itself move the stamp; a later difference then
    // means the target was changed by something else.
    state.shownStamp = state.target->contentsStamp();
    state.shownTextures.clear();
    for (const DrawList::Batch& batch : state.list.batches())
        if (batch.texture) state.shownTextures.emplace_back(batch.texture->id(), batch.texture->version());
    // The old list's buffers are reused by the next build.
    std::swap(state.list, state.shown);
}

// Compares in step with the remembered pairs, without building a second vector as TexturesOf
// would.
bool ShowsSameTextures(const RenderState& state) {
    std::size_t at = 0;
    for (const DrawList::Batch& batch : state.list.batches()) {
        if (!batch.texture) continue;
        if (at == state.shownTextures.size() ||
            state.shownTextures[at] != std::pair{batch.texture->id(), batch.texture->version()})
            return false;
        ++at;
    }
    // Catches a frame with fewer textures: if two batches match but three pairs were remembered,
    // the result is false.
    return at == state.shownTextures.size();
}

// Films the cameras that draw into textures, then collects the frame; the clear colour it needs.
Color Build(RenderState& state) {
    // Filming comes first so the screen frame draws this frame's textures and compares their new
    // versions.
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->targetTexture()) camera->RenderIfChanged();
    const auto cameras = SortedCameras();
    const Color clear = cameras.empty() ? state.clear : cameras.front()->backgroundColor();
    RenderSystem::BuildFrame(state.list);
    return clear;
}

}  // namespace

// Draws even when nothing has changed; DrawFrameIfChanged is the variant that compares first.
void RenderSystem::DrawFrame() {
    RenderState& state = S();
    if (!state.target) return;
    const Color clear = Build(state);
    Present(state, clear);
}

bool RenderSystem::DrawFrameIfChanged() {
    RenderState& state = S();
    if (!state.target) return false;
    const Color clear = Build(state);
    // The list is built either way, so what an unchanged frame saves is the clear and the submit.
    // The comparisons of single values come before the walk over geometry and textures.
    if (!state.redrawRequested && state.target->contentsStamp() == state.shownStamp && clear == state.shownClear &&
        state.list.SameGeometry(state.shown) && ShowsSameTextures(state))
        return false;
    Present(state, clear);
    return true;
}

// The request stays set until a frame is really presented, so one made without a target is not
// lost.
void RenderSystem::RequestRedraw() { S().redrawRequested = true; }

std::uint64_t RenderSystem::framesDrawn() { return S().framesDrawn; }

// ---- Renderer ----------------------------------------------------------------------------------

Renderer::Renderer() = default;

// After an engine reset has dropped the hook, the next renderer to be enabled puts it back.
void Renderer::OnEnable() { RenderSystem::EnsureInstalled(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    // The next call to material() must copy again, or changes meant for this renderer would reach
    // everyone sharing the new material.
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    // The first call replaces the shared material with a private copy, and later calls return that
    // same copy. Even a call that only reads makes the copy.
    if (!ownsMaterial_) {
        sharedMaterial_ =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>("Default");
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

// White leaves colours as they are when multiplied, so it stands for having no material or no
// tint.
Color Renderer::MaterialTint() const {
    return sharedMaterial_ && sharedMaterial_->HasProperty(Material::kTint) ? sharedMaterial_->GetColor(Material::kTint)
                                                                            : Color::White();
}

DrawEntry Renderer::Entry() const {
    DrawEntry entry;
    entry.space = DrawEntry::Space::World;
    // Emit is not const because renderers may rebuild their own buffers while drawing, hence the
    // cast.
    entry.item = const_cast<Renderer*>(this);
    entry.depth = transform()->position().z;
    const int ownLayer = SortingLayer::GetLayerValueFromName(sortingLayerName_);
    entry.subLayer = ownLayer;
    entry.subOrder = sortingOrder_;
    // A group's layer and order come first in the sort, and the renderer's own only rank it
    // within. In one layer, a member of order 10 in a group of order 3 is drawn below a lone
    // renderer of order 5. A disabled group is ignored.
    if (const SortingGroup* group = GetComponentInParent<SortingGroup>(); group && group->isActiveAndEnabled()) {
        entry.layer = SortingLayer::GetLayerValueFromName(group->sortingLayerName());
        entry.order = group->sortingOrder();
    } else {
        entry.layer = ownLayer;
        entry.order = sortingOrder_;
    }
    return entry;
}

}  // namespace engine
