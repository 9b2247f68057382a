#include "engine/render/SoftwareCopy.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::software {
namespace {

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// How a target packs its channels: bytes R, G, B, A (an off-screen surface), or 0xXXRRGGBB with
// no alpha kept (a window's surface), whose blends leave the unused byte zero as SDL's do.
template <Layout L>
struct Packing {
    static void Get(std::uint32_t q, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b, std::uint32_t& a) {
        if constexpr (L == Layout::Rgba) {
            r = q & 255, g = (q >> 8) & 255, b = (q >> 16) & 255, a = q >> 24;
        } else {
            r = (q >> 16) & 255, g = (q >> 8) & 255, b = q & 255, a = 0;
        }
    }
    static std::uint32_t Put(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        if constexpr (L == Layout::Rgba) return r | (g << 8) | (b << 16) | (a << 24);
        else return (r << 16) | (g << 8) | b;
    }
    // What a blend that changes no channel leaves: the pixel, with a window's unused byte zeroed
    // (SDL writes every pixel it blends).
    static std::uint32_t Kept(std::uint32_t q) {
        if constexpr (L == Layout::Rgba) return q;
        else return q & 0x00FFFFFFu;
    }
    // An opaque texel as the target stores it.
    static std::uint32_t Texel(std::uint32_t p) {
        if constexpr (L == Layout::Rgba) return p;
        else return ((p & 255) << 16) | (p & 0xFF00u) | ((p >> 16) & 255);
    }
};

// SDL keeps the colour channels straight (not premultiplied) and rounds every product down; the
// same steps in the same order give the same bytes.
template <Layout L, bool Tinted, bool Additive>
void Span(const std::uint32_t* row, const std::uint32_t* columns, std::uint32_t* out, int count, std::uint32_t tintR,
          std::uint32_t tintG, std::uint32_t tintB, std::uint32_t tintA) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = row[columns[x]];
        std::uint32_t sa = p >> 24;
        if constexpr (!Tinted && !Additive) {
            // An opaque texel replaces what is under it.
            if (sa == 255) {
                out[x] = Packing<L>::Texel(p);
                continue;
            }
        }
        // A clear texel (most of a glyph's box) adds nothing and keeps everything, blended or added.
        if (sa == 0) {
            out[x] = Packing<L>::Kept(out[x]);
            continue;
        }
        std::uint32_t sr = p & 255, sg = (p >> 8) & 255, sb = (p >> 16) & 255;
        if constexpr (Tinted) {
            sa = sa * tintA / 255;
            if (sa == 0) {
                out[x] = Packing<L>::Kept(out[x]);
                continue;
            }
            sr = sr * tintR / 255;
            sg = sg * tintG / 255;
            sb = sb * tintB / 255;
        }
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        std::uint32_t dr, dg, db, da;
        Packing<L>::Get(out[x], dr, dg, db, da);
        if constexpr (Additive) {
            dr = std::min<std::uint32_t>(255, sr + dr);
            dg = std::min<std::uint32_t>(255, sg + dg);
            db = std::min<std::uint32_t>(255, sb + db);
        } else {
            const std::uint32_t keep = 255 - sa;
            dr = sr + keep * dr / 255;
            dg = sg + keep * dg / 255;
            db = sb + keep * db / 255;
            da = sa + keep * da / 255;
        }
        out[x] = Packing<L>::Put(dr, dg, db, da);
    }
}

template <Layout L>
void CopyRows(ConstPixels texture, PixelRect source, Pixels target, PixelRect destination, const std::uint32_t* columns,
              std::uint32_t stepY, std::uint32_t tintR, std::uint32_t tintG, std::uint32_t tintB, std::uint32_t tintA,
              bool additive) {
    const bool tinted = (tintR & tintG & tintB & tintA) != 255;
    auto span = tinted ? (additive ? Span<L, true, true> : Span<L, true, false>)
                       : (additive ? Span<L, false, true> : Span<L, false, false>);
    const bool plain = !tinted && !additive;
    std::uint32_t atY = stepY / 2;
    int lastRow = -1;
    bool lastOpaque = false;
    for (int y = 0; y < destination.h; ++y, atY += stepY) {
        const int sourceRow = source.y + static_cast<int>(atY >> 16);
        const std::uint32_t* row = texture.data + static_cast<std::ptrdiff_t>(sourceRow) * texture.stride + source.x;
        std::uint32_t* out =
            target.data + static_cast<std::ptrdiff_t>(destination.y + y) * target.stride + destination.x;
        if (plain) {
            // An opaque row of texels replaces what is under it: a row scaled up is written once and
            // the rows repeating it are copies of it.
            if (sourceRow == lastRow && lastOpaque) {
                std::copy_n(out - target.stride, destination.w, out);
                continue;
            }
            lastRow = sourceRow;
            lastOpaque = std::all_of(row, row + source.w, [](std::uint32_t p) { return p >= 0xFF000000u; });
            if (lastOpaque) {
                for (int x = 0; x < destination.w; ++x) out[x] = Packing<L>::Texel(row[columns[x]]);
                continue;
            }
        }
        span(row, columns, out, destination.w, tintR, tintG, tintB, tintA);
    }
}

}  // namespace

void Copy(ConstPixels texture, PixelRect from, Pixels target, PixelRect to, PixelRect clip, std::uint8_t tintR,
          std::uint8_t tintG, std::uint8_t tintB, std::uint8_t tintA, bool additive) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (!Intersect(clip, {0, 0, target.width, target.height}, clip)) return;
    // The clipped rectangles as SDL's scaled blit finds them: in doubles, the source moved by the
    // part of the destination cut away, both rounded to whole pixels.
    const double scaleX = static_cast<double>(to.w) / from.w, scaleY = static_cast<double>(to.h) / from.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    double dx0 = to.x - clip.x, dy0 = to.y - clip.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleX;
        dx0 = 0;
    }
    if (dx1 > clip.w) {
        sx1 -= (dx1 - clip.w) / scaleX;
        dx1 = clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleY;
        dy0 = 0;
    }
    if (dy1 > clip.h) {
        sy1 -= (dy1 - clip.h) / scaleY;
        dy1 = clip.h;
    }
    PixelRect source{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                     static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    PixelRect destination{static_cast<int>(std::round(dx0 + clip.x)), static_cast<int>(std::round(dy0 + clip.y)),
                          static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
    if (!Intersect(source, {0, 0, texture.width, texture.height}, source)) return;
    if (!Intersect(destination, clip, destination)) return;

    // Nearest texels in 16.16 fixed point from the middle of each target pixel.
    const auto stepX = static_cast<std::uint32_t>((static_cast<std::uint64_t>(source.w) << 16) / destination.w);
    const auto stepY = static_cast<std::uint32_t>((static_cast<std::uint64_t>(source.h) << 16) / destination.h);
    static thread_local std::vector<std::uint32_t> columns;
    columns.resize(static_cast<std::size_t>(destination.w));
    std::uint32_t at = stepX / 2;
    for (int x = 0; x < destination.w; ++x, at += stepX) columns[static_cast<std::size_t>(x)] = at >> 16;

    if (target.layout == Layout::Rgba)
        CopyRows<Layout::Rgba>(texture, source, target, destination, columns.data(), stepY, tintR, tintG, tintB, tintA,
                               additive);
    else
        CopyRows<Layout::Xrgb>(texture, source, target, destination, columns.data(), stepY, tintR, tintG, tintB, tintA,
                               additive);
}

bool Opaque(ConstPixels texture, PixelRect area) {
    if (!Intersect(area, {0, 0, texture.width, texture.height}, area)) return true;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::uint32_t* row = texture.data + static_cast<std::ptrdiff_t>(y) * texture.stride + area.x;
        if (!std::all_of(row, row + area.w, [](std::uint32_t p) { return p >= 0xFF000000u; })) return false;
    }
    return true;
}

namespace {

template <Layout L>
void FillRows(Pixels target, PixelRect rect, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t a,
              bool additive) {
    using P = Packing<L>;
    const auto row = [&](int y) {
        return target.data + static_cast<std::ptrdiff_t>(rect.y + y) * target.stride + rect.x;
    };
    const auto keepAll = [&] {
        if constexpr (L == Layout::Xrgb)
            for (int y = 0; y < rect.h; ++y)
                for (std::uint32_t* out = row(y); out != row(y) + rect.w; ++out) *out = P::Kept(*out);
    };
    if (additive) {
        if ((sr | sg | sb) == 0) return keepAll();
        for (int y = 0; y < rect.h; ++y) {
            std::uint32_t* out = row(y);
            for (int x = 0; x < rect.w; ++x) {
                std::uint32_t r, g, b, da;
                P::Get(out[x], r, g, b, da);
                out[x] = P::Put(std::min<std::uint32_t>(255, r + sr), std::min<std::uint32_t>(255, g + sg),
                                std::min<std::uint32_t>(255, b + sb), da);
            }
        }
        return;
    }
    if (a == 0) return keepAll();  // nothing added, everything kept
    if (a == 255) {
        const std::uint32_t value = P::Put(sr, sg, sb, 255);
        for (int y = 0; y < rect.h; ++y) std::fill_n(row(y), rect.w, value);
        return;
    }
    // What is kept of each channel value under this alpha, as a table.
    std::uint32_t kept[256];
    const std::uint32_t keep = 255 - a;
    for (std::uint32_t v = 0; v < 256; ++v) kept[v] = keep * v / 255;
    for (int y = 0; y < rect.h; ++y) {
        std::uint32_t* out = row(y);
        for (int x = 0; x < rect.w; ++x) {
            std::uint32_t r, g, b, da;
            P::Get(out[x], r, g, b, da);
            out[x] = P::Put(kept[r] + sr, kept[g] + sg, kept[b] + sb, kept[da] + a);
        }
    }
}

}  // namespace

void Fill(Pixels target, PixelRect rect, PixelRect clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          bool additive) {
    if (!Intersect(clip, {0, 0, target.width, target.height}, clip) || !Intersect(rect, clip, rect)) return;
    // The colour is premultiplied once, rounding down, then laid over each pixel.
    const std::uint32_t sr = r * std::uint32_t{a} / 255, sg = g * std::uint32_t{a} / 255,
                        sb = b * std::uint32_t{a} / 255;
    if (target.layout == Layout::Rgba) FillRows<Layout::Rgba>(target, rect, sr, sg, sb, a, additive);
    else FillRows<Layout::Xrgb>(target, rect, sr, sg, sb, a, additive);
}

}  // namespace engine::software
