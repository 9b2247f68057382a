/*
 * Draws a DrawList through an SDL renderer, with a shortcut that writes plain rectangles straight
 * into the pixels when the target is a software surface of a known layout. Submit converts the
 * vertices, walks the batches and offers one-colour rectangles to FillOnSurface or CopyOnSurface,
 * with SDL's own calls when these decline; the rest goes out as triangles. Clear may only note its
 * colour: the next drawing or read issues it, or an opaque rectangle over the whole target makes
 * it needless. Direct writes flush the renderer's queue first, so the two paths keep one drawing
 * order.
 */
#include "engine/render/DrawTarget.hpp"
#include "engine/render/ImageLibrary.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/render/SoftwareCopy.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {
// Textures not drawn for this many frames are released from the renderer.
constexpr std::uint64_t kEvictAfter = 300;
// One counter for all targets, so a stamp is not shared by two changes, even on different targets.
std::atomic<std::uint64_t> nextContentsStamp{0};

// The layouts the span code writes; others are left to the renderer.
std::optional<software::Layout> LayoutOf(const SDL_Surface* surface) {
    // The span code addresses pixels as 32-bit words and rows as pitch / 4 of them, so the pitch
    // must be a multiple of 4. A surface that needs locking cannot be written to directly at any
    // moment, so it is refused.
    if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) return std::nullopt;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return software::Layout::Rgba;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) return software::Layout::Xrgb;
    return std::nullopt;
}
}  // namespace

DrawTarget::DrawTarget(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer) throw base::ArgumentNullException("renderer");
    // A window without an accelerated renderer is drawn by the software one, on the window's surface.
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        window_ = SDL_RenderGetWindow(renderer);
    Touch();
}

// The surface the direct paths may write to, or null to leave drawing to the renderer. A target
// made on a surface answers with that surface; a window with an accelerated renderer has no
// window_ noted and answers null.
SDL_Surface* DrawTarget::Drawn() const {
    if (drawnOn_ || !window_) return drawnOn_;
    // The window's surface is the one its software renderer draws on; after a resize the renderer
    // takes the new one, so it is asked for at each use.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    int w = 0, h = 0;
    // When the sizes disagree, the surface cannot be taken for the one the renderer draws on.
    if (!surface || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != surface->w || h != surface->h)
        return nullptr;
    return surface;
}

// Relaxed order is enough: the number only has to be unique, and no other data is published
// through it.
void DrawTarget::Touch() noexcept { contentsStamp_ = nextContentsStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

std::unique_ptr<DrawTarget> DrawTarget::CreateOffscreen(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw base::InvalidOperationException(std::string("no off-screen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw base::InvalidOperationException(std::string("no software renderer: ") + SDL_GetError());
    }
    auto target = std::make_unique<DrawTarget>(renderer);
    // surface_ marks the surface as owned: the destructor frees it and Resize may replace it.
    // drawnOn_ only says where drawing goes.
    target->surface_ = surface;
    target->drawnOn_ = surface;
    target->ownsRenderer_ = true;
    return target;
}

// The surface stays the caller's and must outlive the target, which draws on it without freeing
// it. With surface_ left null, Resize does nothing here and ReadPixel answers Clear.
std::unique_ptr<DrawTarget> DrawTarget::CreateOnSurface(SDL_Surface* surface) {
    if (!surface) throw base::ArgumentNullException("surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) throw base::InvalidOperationException(std::string("no software renderer: ") + SDL_GetError());
    auto target = std::make_unique<DrawTarget>(renderer);
    target->drawnOn_ = surface;
    target->ownsRenderer_ = true;
    return target;
}

DrawTarget::~DrawTarget() {
    // The order matters: destroying a renderer destroys its textures too, so they must go before
    // it, and the surface a software renderer draws on goes last.
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int DrawTarget::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int DrawTarget::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void DrawTarget::Resize(int width, int height) {
    // Only a target that owns its surface can change size; the same size keeps the pixels and the
    // uploaded textures.
    if (!surface_ || (width == surface_->w && height == surface_->h)) return;
    // Uploaded textures belong to the renderer, so they go with it.
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    textures_.clear();
    pendingClear_.reset();  // the new surface starts blank
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(width, 1, 16384), std::clamp(height, 1, 16384), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw base::InvalidOperationException(std::string("no off-screen surface: ") + SDL_GetError());
    drawnOn_ = surface_;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw base::InvalidOperationException(std::string("no software renderer: ") + SDL_GetError());
    Touch();
}

void DrawTarget::Clear(Color color) {
    Touch();
    // A software target clears when it next draws, and not at all when that first drawing covers
    // it with opaque pixels (a full-screen background): a frame need not be written twice.
    pendingClear_ = color;
    // Where the span code cannot write, no rectangle could make the clear needless, so waiting
    // would gain nothing.
    if (!LayoutOf(Drawn())) ApplyPendingClear();
}

// Const because reading calls such as SavePng must settle the clear too. The colour is taken out
// first, so a clear is issued once.
void DrawTarget::ApplyPendingClear() const {
    if (!pendingClear_) return;
    const Color color = *pendingClear_;
    pendingClear_.reset();
    // The clip is lifted and stays lifted, so a caller in the middle of a clipped batch has to set
    // it again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                           Color::Byte(color.a));
    SDL_RenderClear(renderer_);
}

// Settles the clear ahead of a drawing that does not hide it, then restores the batch's clip,
// which ApplyPendingClear has lifted. The clear must come first, or it would wipe that drawing.
void DrawTarget::BeforeDrawing(const SDL_Rect* clip) {
    if (!pendingClear_) return;
    if (clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        ApplyPendingClear();
        SDL_RenderSetClipRect(renderer_, clip);
    } else {
        ApplyPendingClear();
    }
}

// Callers must have a surface from Drawn, which they check through LayoutOf, as it is used here
// without a null test. On a target of 800x600 the rectangle 0,0 800x600 covers and one starting at
// x 1 does not; a clip that cuts into the target rules it out as well.
bool DrawTarget::CoversTarget(const SDL_Rect& dst, const SDL_Rect* clip) const {
    const SDL_Surface* target = Drawn();
    const auto covers = [&](const SDL_Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= target->w && r.y + r.h >= target->h;
    };
    return covers(dst) && (!clip || covers(*clip));
}

// The clear is settled before the renderer is handed out; left pending, it would later wipe what
// the caller drew.
SDL_Renderer* DrawTarget::renderer() const {
    ApplyPendingClear();
    return renderer_;
}

SDL_Texture* DrawTarget::Upload(const Texture& texture) {
    // A new id gets an empty slot. If creating the SDL texture fails the slot stays empty, so the
    // next use tries again.
    Uploaded& slot = textures_[texture.id()];
    slot.lastUsed = submits_;
    if (slot.texture && slot.version == texture.version()) return slot.texture;
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                         texture.height());
        if (!slot.texture) return nullptr;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    }
    // A texture of another version is refilled in place, not created anew. Its surface's pixels
    // are read as RGBA32, the format the SDL texture was created with.
    SDL_UpdateTexture(slot.texture, nullptr, texture.surface()->pixels, texture.surface()->pitch);
    slot.version = texture.version();
    return slot.texture;
}

// True means the copy is dealt with, even when nothing of the source was left to draw. False means
// that neither the pixels nor the pending clear were touched, and the caller must go through the
// renderer.
bool DrawTarget::CopyOnSurface(const Texture& texture, SDL_Rect src, const SDL_Rect& dst, const SDL_Rect* clip,
                               SDL_Color tint, bool additive) {
    SDL_Surface* target = Drawn();
    const SDL_Surface* pixels = texture.surface();
    const auto layout = LayoutOf(target);
    if (!layout || LayoutOf(pixels) != software::Layout::Rgba) return false;
    // The renderer draws the part of the source inside the texture, on the whole destination.
    const SDL_Rect bounds{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(&src, &bounds, &src)) return true;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    // The AND of the four bytes is 255 only when each of them is 255; a single 254 makes the copy
    // a tinted one.
    const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
    // Left to the renderer: its unscaled, untinted blend (another blitter, rounding its own way),
    // and scaled copies reaching past the target's edges (scaled apart first).
    if (!scaled && !tinted && !additive) return false;
    if (scaled && (dst.x < 0 || dst.y < 0 || dst.x + dst.w > target->w || dst.y + dst.h > target->h)) return false;
    if (pendingClear_) {
        // The clear can be skipped only if each pixel of the target is replaced: no adding, full
        // tint alpha, the whole target covered and an opaque source. The source's pixels are asked
        // about last, once the other conditions hold.
        const bool hides = !additive && tint.a == 255 && CoversTarget(dst, clip) &&
                           software::Opaque({static_cast<const std::uint32_t*>(pixels->pixels), pixels->w, pixels->h,
                                             pixels->pitch / 4},
                                            {src.x, src.y, src.w, src.h});
        // A clear issued here sits in the renderer's queue, and the flush below carries it out
        // before the copy writes its pixels.
        if (hides) pendingClear_.reset();
        else BeforeDrawing(clip);
    }
    SDL_RenderFlush(renderer_);  // what the renderer queued lies under this copy
    const software::PixelRect area = clip ? software::PixelRect{clip->x, clip->y, clip->w, clip->h}
                                          : software::PixelRect{0, 0, target->w, target->h};
    software::Copy({static_cast<const std::uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4},
                   {src.x, src.y, src.w, src.h},
                   {static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4, *layout},
                   {dst.x, dst.y, dst.w, dst.h}, area, tint.r, tint.g, tint.b, tint.a, additive);
    return true;
}

// Keeps the same contract as CopyOnSurface: false leaves everything untouched for the caller's
// fallback.
bool DrawTarget::FillOnSurface(const SDL_Rect& dst, const SDL_Rect* clip, SDL_Color color, bool additive) {
    SDL_Surface* target = Drawn();
    const auto layout = LayoutOf(target);
    if (!layout) return false;
    if (pendingClear_) {
        // A translucent or additive fill lets the clear colour show through, so only an opaque one
        // over the whole target may drop the clear.
        if (!additive && color.a == 255 && CoversTarget(dst, clip)) pendingClear_.reset();
        else BeforeDrawing(clip);
    }
    SDL_RenderFlush(renderer_);  // what the renderer queued lies under this fill
    const software::PixelRect area = clip ? software::PixelRect{clip->x, clip->y, clip->w, clip->h}
                                          : software::PixelRect{0, 0, target->w, target->h};
    software::Fill({static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4, *layout},
                   {dst.x, dst.y, dst.w, dst.h}, area, color.r, color.g, color.b, color.a, additive);
    return true;
}

// Tells whether a region of a texture is one single colour, so that Submit can fill instead of
// copying. The answer is kept under the texture's id, version and rectangle: new contents get a
// new key and are scanned afresh.
bool DrawTarget::FlatColor(const Texture& texture, int x, int y, int w, int h, Color& out) {
    const RegionKey key{texture.id(), texture.version(), x, y, w, h};
    auto it = flatRegions_.find(key);
    if (it == flatRegions_.end()) {
        // Entries of older versions are not removed one by one; past 20000 the whole table goes,
        // which costs only new scans.
        if (flatRegions_.size() > 20000) flatRegions_.clear();
        // Stays 0, not flat, for a region that is too large or reaches outside the texture. A
        // region of 64x64 texels, 4096 in all, is still scanned.
        std::uint32_t packed = 0;
        // Only small regions are worth scanning; big ones are art, not flat fills.
        if (w * h <= 4096 && x >= 0 && y >= 0 && x + w <= texture.width() && y + h <= texture.height()) {
            const std::uint32_t first = texture.Row(y)[x];
            bool flat = true;
            for (int row = y; row < y + h && flat; ++row) {
                const std::uint32_t* pixels = texture.Row(row);
                for (int column = x; column < x + w; ++column)
                    if (pixels[column] != first) {
                        flat = false;
                        break;
                    }
            }
            // 0 marks "not flat", so a fully clear flat region is stored as its nearest neighbour.
            if (flat) packed = first == 0 ? 1 : first;
        }
        it = flatRegions_.emplace(key, packed).first;
    }
    if (it->second == 0) return false;
    // The colour is not unpacked from the table, where a fully clear region is stored as 1.
    out = texture.GetPixel(x, y);
    return true;
}

void DrawTarget::Submit(const DrawList& list) {
    // Counts the frames by which Upload dates a texture's last use and the eviction at the end
    // measures its age.
    ++submits_;
    Touch();
    const int targetHeight = height();
    // Kept between calls for its capacity, so a frame of similar size allocates nothing; the loop
    // below overwrites each entry.
    static thread_local std::vector<SDL_Vertex> converted;
    const auto& vertices = list.vertices();
    converted.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // The list counts y up from the bottom and SDL counts it down from the top: y 100 on a
        // target 600 high becomes 500.
        converted[i] = {
            {v.position.x, static_cast<float>(targetHeight) - v.position.y},
            {Color::Byte(v.color.r), Color::Byte(v.color.g), Color::Byte(v.color.b), Color::Byte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    // SDL takes signed indices of the same width, so the array is viewed as int without a copy;
    // this holds for indices below 2^31.
    const int* indices = reinterpret_cast<const int*>(list.indices().data());
    const auto& raw = list.indices();
    for (const DrawList::Batch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        SDL_Rect clip{};
        if (batch.clip) {
            const Rect& c = *batch.clip;
            // Rounded outwards, so a partly covered pixel stays inside: x from 10.4 to 20.2 gives
            // 10 to 21.
            const int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
            const int y0 = static_cast<int>(std::floor(c.y)), y1 = static_cast<int>(std::ceil(c.yMax()));
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
            // The upper edge in the list's terms becomes SDL's top: y from 100 to 200 on a target
            // 600 high gives y 400 and height 100.
            clip = {x0, targetHeight - y1, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* texture = batch.texture ? Upload(*batch.texture) : nullptr;
        const SDL_BlendMode blend = batch.blend == DrawList::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // The mode stays on the cached SDL texture, which an earlier batch may have used with the
        // other one, so it is set for each batch.
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        const float tw = batch.texture ? static_cast<float>(batch.texture->width()) : 1;
        const float th = batch.texture ? static_cast<float>(batch.texture->height()) : 1;
        // Axis-aligned quads of one colour (nearly everything a UI draws) go through the renderer's
        // rectangle copy and fill, which are far quicker than its general triangle path; the rest
        // is drawn as triangles, in the same order.
        std::uint32_t runStart = batch.firstIndex;
        const std::uint32_t end = batch.firstIndex + batch.indexCount;
        // Draws as triangles the indices from runStart up to upTo, which the loop passed over. It
        // must run before a rectangle goes out, or the triangles listed ahead of it would end up
        // on top.
        auto flush = [&](std::uint32_t upTo) {
            if (upTo <= runStart) return;
            BeforeDrawing(batch.clip ? &clip : nullptr);
            SDL_RenderGeometry(renderer_, texture, converted.data(), static_cast<int>(converted.size()),
                               indices + runStart, static_cast<int>(upTo - runStart));
        };
        // Fewer than six indices at the end cannot form a quad; they stay in the run for the last
        // flush.
        for (std::uint32_t i = batch.firstIndex; i + 6 <= end;) {
            const std::uint32_t b = raw[i];
            // The pattern AddQuad writes, whoever wrote it here. The last test keeps the four
            // corners read below within the converted vertices.
            const bool quad = raw[i + 1] == b + 1 && raw[i + 2] == b + 2 && raw[i + 3] == b && raw[i + 4] == b + 2 &&
                              raw[i + 5] == b + 3 && b + 3 < vertices.size();
            if (!quad) {
                // Only one triangle is passed over, as a quad may begin right after it.
                i += 3;
                continue;
            }
            const SDL_Vertex& bl = converted[b];
            const SDL_Vertex& tl = converted[b + 1];
            const SDL_Vertex& tr = converted[b + 2];
            const SDL_Vertex& br = converted[b + 3];
            const auto same = [](SDL_Color x, SDL_Color y) {
                return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
            };
            // Mirrored elements (a negative scale) give quads whose corners come in another order;
            // they are the same rectangles and go the same way, or their patches would not meet.
            const bool aligned = bl.position.x == tl.position.x && tr.position.x == br.position.x &&
                                 bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                                 bl.position.x != br.position.x && tl.position.y != bl.position.y &&
                                 bl.tex_coord.x == tl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x &&
                                 bl.tex_coord.y == br.tex_coord.y && tl.tex_coord.y == tr.tex_coord.y &&
                                 same(bl.color, tl.color) && same(bl.color, tr.color) && same(bl.color, br.color);
            if (!aligned) {
                // A turned, skewed or many-coloured quad is passed over whole. runStart stays
                // behind, so both its triangles join the run.
                i += 6;
                continue;
            }
            flush(i);
            const SDL_Color c = bl.color;
            // y already grows downwards here, so a top corner with the larger y means the quad is
            // upside down.
            const bool mirroredX = bl.position.x > br.position.x, mirroredY = tl.position.y > bl.position.y;
            // The texture coordinates at the rectangle's left, right, top and bottom on screen.
            const float uLeft = mirroredX ? br.tex_coord.x : bl.tex_coord.x;
            const float uRight = mirroredX ? bl.tex_coord.x : br.tex_coord.x;
            const float vTop = mirroredY ? bl.tex_coord.y : tl.tex_coord.y;
            const float vBottom = mirroredY ? tl.tex_coord.y : bl.tex_coord.y;
            // Snap both edges to whole pixels, so neighbouring patches of a sliced sprite meet
            // exactly, whichever of the two paths draws each.
            const int left = static_cast<int>(std::lround(std::min(bl.position.x, br.position.x))),
                      right = static_cast<int>(std::lround(std::max(bl.position.x, br.position.x)));
            // An edge shared at 20.6 rounds to 21 for both neighbours, so one ends where the other
            // starts, without a gap or an overlap.
            const int top = static_cast<int>(std::lround(std::min(tl.position.y, bl.position.y))),
                      bottom = static_cast<int>(std::lround(std::max(tl.position.y, bl.position.y)));
            // An edge pair such as 10.1 and 10.4 rounds to the same pixel and nothing is drawn.
            // runStart moves past the quad, or the next flush would draw it as triangles after
            // all.
            if (right <= left || bottom <= top) {
                i += 6;
                runStart = i;
                continue;
            }
            const SDL_Rect dst{left, top, right - left, bottom - top};
            if (!texture) {
                if (!FillOnSurface(dst, batch.clip ? &clip : nullptr, c, blend == SDL_BLENDMODE_ADD)) {
                    BeforeDrawing(batch.clip ? &clip : nullptr);
                    SDL_SetRenderDrawBlendMode(renderer_, blend);
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(renderer_, &dst);
                }
            } else {
                const float u0 = std::min(uLeft, uRight), u1 = std::max(uLeft, uRight);
                const float v0 = std::min(vTop, vBottom), v1 = std::max(vTop, vBottom);
                // From texture coordinates to whole texels: u from 0.25 to 0.5 on a texture 64
                // wide gives x 16 and width 16. At least one texel is kept, so a quad whose
                // corners share one coordinate still has a source.
                const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                                   std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                                   std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
                Color flat;
                // A single texel skips the scan and goes straight to the copy.
                if (src.w * src.h > 1 && FlatColor(*batch.texture, src.x, src.y, src.w, src.h, flat)) {
                    // The region's channels run from 0 to 1 and the tint's from 0 to 255, so the
                    // product is divided by 255 before Byte scales it back: 0.5 tinted with 128
                    // gives about 0.251, stored as 64.
                    const SDL_Color fill{Color::Byte(flat.r * c.r / 255.0f), Color::Byte(flat.g * c.g / 255.0f),
                                         Color::Byte(flat.b * c.b / 255.0f), Color::Byte(flat.a * c.a / 255.0f)};
                    if (!FillOnSurface(dst, batch.clip ? &clip : nullptr, fill, blend == SDL_BLENDMODE_ADD)) {
                        BeforeDrawing(batch.clip ? &clip : nullptr);
                        SDL_SetRenderDrawBlendMode(renderer_, blend);
                        SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
                        SDL_RenderFillRect(renderer_, &dst);
                    }
                } else {
                    // Sorting the coordinates lost their direction, which the flip flags bring
                    // back. CopyOnSurface has no parameter for mirroring, so a flipped copy goes
                    // to the renderer directly.
                    const int flip =
                        (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
                    if (flip != 0 || !CopyOnSurface(*batch.texture, src, dst, batch.clip ? &clip : nullptr, c,
                                                    blend == SDL_BLENDMODE_ADD)) {
                        BeforeDrawing(batch.clip ? &clip : nullptr);
                        // The modulation stays on the SDL texture, so it is set before each such
                        // copy. SDL_RenderGeometry ignores it and takes its colours from the
                        // vertices.
                        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                        SDL_SetTextureAlphaMod(texture, c.a);
                        SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                                         static_cast<SDL_RendererFlip>(flip));
                    }
                }
            }
            i += 6;
            // Everything up to here is drawn, so the next run of triangles starts after this quad.
            runStart = i;
        }
        // Draws what the loop left behind the last rectangle; without rectangles that is the whole
        // batch in one call.
        flush(end);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ApplyPendingClear();  // nothing was drawn
    // The renderer queues commands; pixels read back must include this frame's.
    SDL_RenderFlush(renderer_);
    // A texture last used in submit 100 is destroyed at the end of submit 400; should it be drawn
    // later, Upload creates it again.
    std::erase_if(textures_, [&](auto& entry) {
        if (submits_ - entry.second.lastUsed < kEvictAfter) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

base::Result<void> DrawTarget::SavePng(const std::filesystem::path& path) const {
    ApplyPendingClear();
    if (auto images = images::Load(); !images)
        return base::Fail("cannot write '" + path.string() + "': " + images.error().message);
    // An owned surface is written as it is; any other target is first read back into a temporary
    // surface.
    if (surface_) {
        if (images::SavePng(surface_, path.string().c_str()) != 0)
            return base::Fail("cannot write '" + path.string() + "': " + SDL_GetError());
        return {};
    }
    const int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return base::Fail(std::string("no memory for a screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return base::Fail(std::string("cannot read the window's pixels: ") + SDL_GetError());
    }
    const int saved = images::SavePng(shot, path.string().c_str());
    // Freed before the result is looked at, so that success and failure both release it.
    SDL_FreeSurface(shot);
    if (saved != 0) return base::Fail("cannot write '" + path.string() + "': " + SDL_GetError());
    return {};
}

Color DrawTarget::ReadPixel(int x, int y) const {
    ApplyPendingClear();
    // Clear also answers for a target that does not own its surface, so it does not prove that the
    // pixel is empty.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // y counts from the bottom while rows are stored from the top: y 0 on a surface 600 high reads
    // row 599. The step is the pitch in bytes, since a row may be longer than its pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      (surface_->h - 1 - y) * surface_->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], surface_->format, &r, &g, &b, &a);
    return Color::Rgba(r, g, b, a);
}

}  // namespace engine
