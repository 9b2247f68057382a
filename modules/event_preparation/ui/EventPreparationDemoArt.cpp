/*
 * Paints the demo scene's pictures in code and lists the items and lightings that go with them.
 * Painter blends soft-edged shapes into a texture, the helpers compose them into trees, gifts and
 * scenery, and Painter::Sprite ends each picture by wrapping the texture. Later shapes cover
 * earlier ones, so the order of the calls is the depth order, from sky to foreground. The pictures
 * and the item list are built on first request and kept in function statics; the lightings and the
 * id list are built anew on each call.
 */
#include "modules/event_preparation/ui/EventPreparationDemoArt.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Texture.hpp"

namespace event_preparation {
namespace {
using engine::Color;
using Size = EventPreparationItemSettings::SizeType;
using Anim = EventPreparationItemSettings::AnimationType;

// A small painter over a texture: shapes blended over what is there, with soft edges. The y axis
// runs up from the bottom, as the field's positions do.
class Painter {
public:
    // `originX` is where the texture's left edge lies in the scene's x: the background and its
    // side pictures paint one wide scene, each its own window of it, so hills and ground run on
    // across the seams.
    Painter(int width, int height, float originX = 0)
        : texture_(engine::Texture::Create(width, height)), originX_(originX) {}

    // Source-over blending with straight alpha. Dividing by outA keeps colours pure on a
    // transparent canvas: half coverage of opaque red over nothing stays full red at alpha 0.5,
    // while over an opaque pixel it is an even mix at alpha 1. The pixel must lie inside the
    // texture; Shape clips before calling.
    void Blend(int x, int y, Color c, float coverage) {
        if (coverage <= 0) return;
        // Texture rows count from the top, so y = 0 in a texture 280 high is row 279.
        const int row = texture_->height() - 1 - y;
        const Color under = texture_->GetPixel(x, row);
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float outA = a + under.a * (1 - a);
        // Two fully transparent layers would otherwise divide by zero in mix.
        if (outA <= 0) return;
        const auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1 - a)) / outA; };
        texture_->SetPixel(x, row, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA});
    }
    // Coverage of a pixel by a shape given as a signed distance (negative inside).
    void Shape(float x0, float y0, float x1, float y1, Color c, const std::function<float(float, float)>& distance) {
        // Only the box moves into texture columns; the distance function keeps working in scene x,
        // which is why originX_ is added back in the loop. With originX_ = -1000, a shape at scene
        // x -840 starts at column 160.
        x0 -= originX_;
        x1 -= originX_;
        // One pixel of margin leaves room for the soft edge, and clipping to the texture means a
        // shape wholly outside gives an empty loop. Scenery relies on this to draw the whole scene
        // into each window.
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(texture_->width() - 1, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(texture_->height() - 1, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f + originX_, static_cast<float>(y) + 0.5f);
                // The edge fades over one pixel: distance -0.5 or less is full coverage, 0 is
                // half, 0.5 or more is none. Distances are measured at pixel centres, so a Rect
                // with whole-number sides stays crisp.
                Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }
    void Circle(float cx, float cy, float r, Color c) {
        Shape(cx - r, cy - r, cx + r, cy + r, c, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
    }
    // An ellipse of radii `rx` × `ry` (the distance is close enough for soft edges).
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        // The normalised radius is turned back into pixels by the smaller radius. For 480 × 150, a
        // point one pixel above the top gives (151 / 150 - 1) × 150 = 1, but one pixel beyond the
        // side gives about 0.31, so the long ends fade more slowly. Both radii must be above zero.
        const float r = std::min(rx, ry);
        Shape(cx - rx, cy - ry, cx + rx, cy + ry, c,
              [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * r; });
    }
    // A band from `y0` to `y1` whose centre is `cx`, `w0` wide at its bottom and `w1` at its top.
    void Trapezoid(float cx, float y0, float y1, float w0, float w1, Color c) {
        const float half = std::max(w0, w1) / 2;
        Shape(cx - half, y0, cx + half, y1, c, [=](float x, float y) {
            // Clamped so that rows in the margin keep the width of the nearest end. With widths
            // 330 and 240 over y 0 to 80, y = 40 gives t = 0.5 and a half width of 142.5. y0 and
            // y1 must differ.
            const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
            const float hw = (w0 + (w1 - w0) * t) / 2;
            return std::max({std::abs(x - cx) - hw, y0 - y, y - y1});
        });
    }
    void Rect(float x, float y, float w, float h, Color c) {
        Shape(x, y, x + w, y + h, c, [=](float px, float py) {
            return std::max({x - px, px - (x + w), y - py, py - (y + h)});
        });
    }
    // A triangle pointing up: base from (x, y) to (x + w, y), apex at (x + w / 2, y + h).
    void Triangle(float x, float y, float w, float h, Color c) {
        Shape(x, y, x + w, y + h, c, [=](float px, float py) {
            const float half = w / 2, cx = x + half;
            // The sum of the two fractions is 1 along both slanted sides: at a base corner it is 1
            // + 0, at the apex 0 + 1. The factor scales that to roughly pixels; 0.7 is close to
            // the exact 1/√2 of a 45° side.
            const float side = (std::abs(px - cx) / half + (py - y) / h - 1) * std::min(half, h) * 0.7f;
            return std::max(side, y - py);
        });
    }
    // Replaces pixels, alpha included, instead of blending, so it has to come before the other
    // shapes. The divisor needs a height of at least 2.
    void Gradient(Color bottom, Color top) {
        for (int y = 0; y < texture_->height(); ++y) {
            const Color c =
                Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(texture_->height() - 1));
            for (int x = 0; x < texture_->width(); ++x) texture_->SetPixel(x, texture_->height() - 1 - y, c);
        }
    }
    // Clears what lies outside a rectangle over the whole texture with corners of `radius`,
    // softly at the edge.
    void RoundCorners(float radius) {
        const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
        for (int y = 0; y < texture_->height(); ++y)
            for (int x = 0; x < texture_->width(); ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Both offsets are zero away from the edges, so straight sides keep full coverage
                // and only corners are cut. With radius 12 the corner pixel has dx = dy = 11.5, a
                // length of 16.3, and is cleared. Rows need no flipping, as the mask is
                // symmetrical.
                const float dx = std::max({radius - px, px - (w - radius), 0.0f});
                const float dy = std::max({radius - py, py - (h - radius), 0.0f});
                const float coverage = std::clamp(0.5f - (std::hypot(dx, dy) - radius), 0.0f, 1.0f);
                if (coverage >= 1) continue;
                Color c = texture_->GetPixel(x, y);
                c.a *= coverage;
                texture_->SetPixel(x, y, c);
            }
    }
    // Call it once the painting is finished: the texture is marked changed here, and the sprite is
    // created over the painter's own texture.
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
        texture_->SetName(name);
        texture_->MarkChanged();
        auto sprite = engine::Sprite::Create(texture_, 100);
        sprite->SetName(name);
        return sprite;
    }

private:
    std::shared_ptr<engine::Texture> texture_;
    float originX_ = 0;
};

const Color kSnow = Color::Rgba(246, 248, 255);
const Color kPine = Color::Rgba(34, 110, 74);
const Color kPineDark = Color::Rgba(22, 78, 54);
const Color kTrunk = Color::Rgba(110, 70, 40);
const Color kGold = Color::Rgba(255, 206, 84);
const Color kRed = Color::Rgba(214, 48, 64);
const Color kWarm = Color::Rgba(255, 236, 170);

// A small linear congruential generator with a fixed seed, so a picture gets the same flakes on
// each run. Unsigned overflow wraps by definition. Both w and h must be above zero because they
// are used as divisors.
void Snowfall(Painter& p, int w, int h, int count, unsigned seed) {
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const float x = static_cast<float>(seed % static_cast<unsigned>(w));
        seed = seed * 1103515245u + 12345u;
        const float y = static_cast<float>(seed % static_cast<unsigned>(h));
        // Radii cycle through 2.5, 3.5 and 4.5.
        p.Circle(x, y, 2.5f + static_cast<float>(i % 3), kSnow.WithAlpha(0.85f));
    }
}

std::shared_ptr<engine::Sprite> Tree(int w, int h, const std::string& name, bool lit) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Rect(fw * 0.44f, 0, fw * 0.12f, fh * 0.16f, kTrunk);
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        // Each tier starts 0.1 further in and is 0.2 narrower, which keeps it centred at 0.5 of
        // the width. The tiers span 0.12–0.54, 0.36–0.78 and 0.60–1.02 of the height, so they
        // overlap and the last tip is clipped at the top.
        p.Triangle(fw * (0.05f + 0.1f * t), fh * (0.12f + 0.24f * t), fw * (0.9f - 0.2f * t), fh * 0.42f,
                   tier % 2 ? kPineDark : kPine);
    }
    // Nine lights climb from 0.22 to 0.82 of the height. The column repeats every five and odd
    // ones are pushed out by 1.6, which scatters them: the first four fall at 0.30, 0.38, 0.40 and
    // 0.54 of the width.
    if (lit)
        for (int i = 0; i < 9; ++i)
            p.Circle(fw * (0.3f + 0.05f * static_cast<float>(i % 5) * (i % 2 ? 1.6f : 1.0f)),
                     fh * (0.22f + 0.075f * static_cast<float>(i)), fw * 0.035f, i % 2 ? kRed : kGold);
    p.Circle(fw * 0.5f, fh * 0.94f, fw * 0.06f, kGold);
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Gift(int w, int h, Color box, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Rect(0, 0, fw, fh * 0.82f, box);
    p.Rect(fw * 0.43f, 0, fw * 0.14f, fh * 0.82f, kGold);
    p.Rect(0, fh * 0.34f, fw, fh * 0.12f, kGold);
    // The bow's radius follows the height alone, so a wide box still gets round loops; they end at
    // 0.98 of the height, inside the canvas.
    p.Circle(fw * 0.38f, fh * 0.88f, fh * 0.1f, kGold);
    p.Circle(fw * 0.62f, fh * 0.88f, fh * 0.1f, kGold);
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Lamp(int w, int h, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Rect(fw * 0.45f, 0, fw * 0.1f, fh * 0.8f, Color::Rgba(50, 50, 60));
    // The halo goes under the bulb. At 90 × 300 the bulb is centred at y 258 with radius 18, so
    // its lower edge meets the top of the post at 240.
    p.Circle(fw * 0.5f, fh * 0.86f, fw * 0.4f, kWarm.WithAlpha(0.35f));
    p.Circle(fw * 0.5f, fh * 0.86f, fw * 0.2f, kWarm);
    return p.Sprite(name);
}

// Radii follow the width and positions the height, so the figure fits only a canvas of about 2:3.
// At 170 × 260 the bottom ball has radius 68 around y 67.6 and just touches the lower edge;
// another ratio would clip or separate the balls.
std::shared_ptr<engine::Sprite> Snowman(int w, int h, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Circle(fw * 0.5f, fh * 0.26f, fw * 0.4f, kSnow);
    p.Circle(fw * 0.5f, fh * 0.64f, fw * 0.28f, kSnow);
    p.Circle(fw * 0.5f, fh * 0.88f, fw * 0.18f, kSnow);
    p.Rect(fw * 0.3f, fh * 0.74f, fw * 0.4f, fh * 0.05f, kRed);
    p.Circle(fw * 0.44f, fh * 0.9f, fw * 0.025f, Color::Black());
    p.Circle(fw * 0.56f, fh * 0.9f, fw * 0.025f, Color::Black());
    p.Triangle(fw * 0.47f, fh * 0.84f, fw * 0.06f, fh * 0.04f, Color::Rgba(240, 140, 40));
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Star(int d, const std::string& name) {
    Painter p(d, d);
    const float r = static_cast<float>(d) / 2;
    p.Circle(r, r, r, kGold.WithAlpha(0.25f));
    p.Triangle(r * 0.2f, r * 0.55f, r * 1.6f, r * 1.3f, kGold);
    // Triangle only points up, so the downward half brings its own distance, with the height
    // measured from the flat top. For d = 80 the upright triangle covers y 22 to 74 and this one 8
    // to 58. The scale is the same as in Triangle, because half is smaller than h here.
    p.Shape(r * 0.2f, r * 0.2f, r * 1.8f, r * 1.45f, kGold, [=](float x, float y) {
        const float half = r * 0.8f, cx = r, top = r * 1.45f, h = r * 1.25f;
        return std::max((std::abs(x - cx) / half + (top - y) / h - 1) * half * 0.7f, y - top);
    });
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Garland(int w, int h, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40;
        // Half a sine wave makes the sag: 0.75 of the height at both ends and 0.30 in the middle,
        // or y 60 and 24 for a canvas 80 high.
        const float y = fh * (0.75f - 0.45f * std::sin(t * 3.14159f));
        p.Circle(t * fw, y, fh * 0.06f, kPine);
        // A bauble hangs at each fourth step, alternating: steps 0, 8, 16 are red, steps 4, 12, 20
        // gold.
        if (i % 4 == 0) p.Circle(t * fw, y - fh * 0.08f, fh * 0.07f, i % 8 ? kGold : kRed);
    }
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Glow(int w, int h, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int i = 0; i < 14; ++i) {
        const float t = static_cast<float>(i) / 13;
        // The centres run from 0.06 to 0.94 of the width, which keeps the end lights whole on the
        // 480 × 110 canvas; the sine takes them through almost one and a half waves.
        p.Circle(fw * (0.06f + 0.88f * t), fh * (0.5f + 0.3f * std::sin(t * 9)), fh * 0.08f, kWarm.WithAlpha(0.5f));
    }
    return p.Sprite(name);
}

std::shared_ptr<engine::Sprite> Frame(int w, int h, const std::string& name) {
    // The full-screen frost along the screen's edges.
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int i = 0; i < 30; ++i) {
        const float t = static_cast<float>(i) / 29;
        // Centres lie on the border itself, so only the inner part of each circle shows. On 216 ×
        // 384 the top circles are about 7 px apart with a radius of 15, so their alpha builds up
        // into a denser band than on the sides.
        p.Circle(t * fw, fh, fh * 0.04f, kSnow.WithAlpha(0.7f));
        p.Circle(0, t * fh, fw * 0.03f, kSnow.WithAlpha(0.5f));
        p.Circle(fw, t * fh, fw * 0.03f, kSnow.WithAlpha(0.5f));
    }
    return p.Sprite(name);
}

// Where the square's snowy ground meets the hills and the houses stand.
constexpr float kGround = 380;

// What the background and both side pictures share, in the scene's x (the background spans 0 to
// its width, the sides continue it to the left and right): the evening sky with its snowfall, the
// hills, and the snow in front with its drifts.
void Scenery(Painter& p, int width, unsigned seed) {
    const float sceneLeft = -static_cast<float>(EventPreparationDemoArt::kSideWidth);
    const float sceneWidth =
        static_cast<float>(EventPreparationDemoArt::kBackgroundWidth + 2 * EventPreparationDemoArt::kSideWidth);
    // The colour depends on height alone, so the sky matches at the seams. Order matters below:
    // the hills hide flakes that fall in front of them, and the snow hides the hills' lower parts.
    p.Gradient(Color::Rgba(118, 150, 206), Color::Rgba(36, 52, 110));
    Snowfall(p, width, EventPreparationDemoArt::kBackgroundHeight, width * 90 / 1080, seed);
    p.Circle(-500, 250, 540, Color::Rgba(204, 218, 240));
    p.Circle(1700, 240, 560, Color::Rgba(204, 218, 240));
    p.Circle(260, 260, 520, Color::Rgba(214, 226, 244));
    p.Circle(960, 200, 560, Color::Rgba(226, 234, 248));
    p.Rect(sceneLeft, 0, sceneWidth, kGround, kSnow);
    // A bluer shade where the snow meets the hills, and drifts along the front edge.
    p.Rect(sceneLeft, kGround - 16, sceneWidth, 16, Color::Rgba(220, 228, 244));
    // Counted from the scene's left end and not from the picture's, so a drift cut by a seam
    // continues in the neighbour. Radii 64, 76 and 88 around y -34 give crests at 30, 42 and 54;
    // the extra 120 in the bound carries the row past the right end.
    for (int i = 0; i * 120 < static_cast<int>(sceneWidth) + 120; ++i)
        p.Circle(sceneLeft + static_cast<float>(i) * 120, -34, 64 + static_cast<float>(i % 3) * 12,
                 Color::Rgba(255, 255, 255));
}

// The square in front of the houses: a cobbled plaza in the snow with a path onto it from the
// front, the ground that the won levels' items stand on.
void Square(Painter& p) {
    const float cx = static_cast<float>(EventPreparationDemoArt::kBackgroundWidth) / 2;
    const Color rim = Color::Rgba(172, 180, 202), stone = Color::Rgba(200, 206, 224);
    const Color cobble = Color::Rgba(184, 192, 214), light = Color::Rgba(222, 227, 240);
    // Rim shapes go first and slightly smaller stone ones over them, leaving a border. The stone
    // path comes last and reaches y 84, beyond the plaza's inner edge at 72, so it breaks through
    // the rim and joins the two surfaces.
    p.Trapezoid(cx, 0, 80, 330, 240, rim);
    p.Ellipse(cx, 205, 480, 150, rim);
    p.Ellipse(cx, 208, 462, 136, stone);
    p.Trapezoid(cx, 0, 84, 300, 214, stone);
    // Cobbles in rows, smaller towards the back: on the path, then across the plaza.
    const auto cobbles = [&](float y, float half, float size, int row) {
        // Only the break ends this loop, so size must be positive. Odd rows shift by one stone
        // radius, as in brickwork, and one stone in three is light.
        for (int k = 0;; ++k) {
            const float x = cx - half + size + static_cast<float>(k) * size * 2.3f + static_cast<float>(row % 2) * size;
            if (x > cx + half - size) break;
            p.Ellipse(x, y, size, size * 0.42f, (k + row) % 3 ? cobble : light);
        }
    };
    for (int row = 0; row < 2; ++row) {
        const float y = 18 + static_cast<float>(row) * 34;
        // Follows the stone path, which narrows from 300 to 214 over 84, less a margin of 6: half
        // widths of about 135 at y 18 and 117 at y 52. Change it together with the trapezoid
        // above.
        cobbles(y, (300 - 86 * y / 84) / 2 - 6, 24, row);
    }
    for (int row = 0; row < 6; ++row) {
        const float y = 104 + static_cast<float>(row) * 38;
        const float dy = (y - 208) / 136;
        // Half the stone ellipse's width at this height, less a margin of 10: row 0 at y 104 has
        // dy of about -0.76 and a half width near 288. The max keeps a row outside the ellipse
        // from taking the root of a negative number. Stone size falls from 22 to 12.
        cobbles(y, 462 * std::sqrt(std::max(0.0f, 1 - dy * dy)) - 10, 22 - static_cast<float>(row) * 2, row);
    }
}

// A snowy pine of `w` × `h` standing at (x, y) in the scene's x.
void Pine(Painter& p, float x, float y, float w, float h) {
    p.Rect(x + w * 0.43f, y, w * 0.14f, h * 0.14f, kTrunk);
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        const float tx = x + w * 0.1f * t, ty = y + h * (0.1f + 0.26f * t), tw = w * (1 - 0.2f * t), th = h * 0.4f;
        p.Triangle(tx, ty, tw, th, tier % 2 ? kPineDark : kPine);
        // Snow along the tier's lower edge, painted right after its triangle so the next tier up
        // still lies on top of both.
        p.Ellipse(tx + tw / 2, ty + th * 0.12f, tw * 0.42f, th * 0.07f, kSnow.WithAlpha(0.9f));
    }
}

// A round bush under snow, `d` wide, standing at (x, y).
void Bush(Painter& p, float x, float y, float d) {
    // The centre sits only 0.35 d above y, so the lowest 0.15 d reaches below the standing line.
    p.Circle(x + d / 2, y + d * 0.35f, d / 2, kPineDark);
    p.Ellipse(x + d / 2, y + d * 0.62f, d * 0.44f, d * 0.22f, kSnow);
}

// Leaves the sprite and colour unset; Items() fills both in.
EventPreparationItemSettings Settings(const std::string& id, int sorting, Size size, engine::Vector2 position,
                                      engine::Vector2 originalSize = {}, Anim anim = Anim::Object) {
    EventPreparationItemSettings s;
    s._id = id;
    s._sortingIndex = sorting;
    s._sizeType = size;
    s._position = position;
    s._originalSize = originalSize;
    s._animationType = anim;
    return s;
}
}  // namespace

std::shared_ptr<engine::Sprite> EventPreparationDemoArt::Background() {
    // Built on the first call, and callers share the one sprite from then on. Initialisation of a
    // function static is thread-safe in C++. The other pictures and the item list are kept the
    // same way.
    static const auto sprite = [] {
        Painter p(kBackgroundWidth, kBackgroundHeight);
        Scenery(p, kBackgroundWidth, 7);
        Square(p);
        // Houses at the back of the square, each with a lit window.
        for (int i = 0; i < 4; ++i) {
            const float x = 120.0f + static_cast<float>(i) * 260;
            p.Rect(x, kGround, 200, 200, Color::Rgba(170, 96, 80));
            // The roof starts 5 below the wall's top, so no sky shows between the two soft edges,
            // and overhangs by 20 on each side.
            p.Triangle(x - 20, kGround + 195, 240, 110, Color::Rgba(120, 60, 56));
            p.Rect(x + 70, kGround + 50, 60, 70, Color::Rgba(255, 220, 140));
        }
        return p.Sprite("preparation_background");
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> EventPreparationDemoArt::BannerPicture() {
    static const auto sprite = [] {
        constexpr float w = kBannerPictureWidth, h = kBannerPictureHeight, ground = 58;
        Painter p(kBannerPictureWidth, kBannerPictureHeight);
        p.Gradient(Color::Rgba(118, 150, 206), Color::Rgba(36, 52, 110));
        Snowfall(p, kBannerPictureWidth, kBannerPictureHeight, 36, 5);
        // Centres far below the picture leave only shallow caps: this one peaks at y 130, the
        // middle one at 100.
        p.Circle(60, -150, 280, Color::Rgba(204, 218, 240));
        p.Circle(560, -170, 300, Color::Rgba(204, 218, 240));
        p.Circle(300, -230, 330, Color::Rgba(226, 234, 248));
        p.Rect(0, 0, w, ground, kSnow);
        p.Rect(0, ground - 6, w, 6, Color::Rgba(220, 228, 244));
        // Two houses on each side of the square's tree, each with a lit window.
        for (const float x : {28.0f, 136.0f, 374.0f, 482.0f}) {
            p.Rect(x, ground - 4, 90, 76, Color::Rgba(170, 96, 80));
            p.Triangle(x - 9, ground + 70, 108, 50, Color::Rgba(120, 60, 56));
            p.Rect(x + 32, ground + 18, 26, 30, Color::Rgba(255, 220, 140));
        }
        // The decorated tree in the middle, its lights and its star.
        Pine(p, w / 2 - 56, ground - 10, 112, 136);
        for (int i = 0; i < 9; ++i) {
            const float t = static_cast<float>(i) / 8;
            const float y = ground + 18 + t * 90;
            // The lights close in as they climb, from about 31 either side of the trunk at y 76 to
            // about 6 at y 166; odd ones go right in red, even ones left in gold.
            const float half = 44 * (1 - t * 0.8f);
            p.Circle(w / 2 + (i % 2 ? half : -half) * 0.7f, y, 5, i % 2 ? kRed : kGold);
        }
        p.Circle(w / 2, ground + 132, 20, kGold.WithAlpha(0.3f));
        p.Circle(w / 2, ground + 132, 11, kGold);
        // Drifts along the front edge.
        for (int i = 0; i * 70 < kBannerPictureWidth + 70; ++i)
            p.Circle(static_cast<float>(i) * 70, -22, 34 + static_cast<float>(i % 3) * 6, Color::Rgba(255, 255, 255));
        // Has to be the last paint step, since any later shape could fill the cleared corners
        // again.
        p.RoundCorners(h * 0.12f);
        return p.Sprite("preparation_banner_picture");
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> EventPreparationDemoArt::LeftSide() {
    static const auto sprite = [] {
        // The origin puts scene x 0 just past the last column, where the background begins. The
        // pine at -92 is 84 wide and so ends 8 short of the seam, matching the one 8 beyond it in
        // RightSide.
        Painter p(kSideWidth, kBackgroundHeight, -static_cast<float>(kSideWidth));
        Scenery(p, kSideWidth, 11);
        // A pine by the seam, where an upright tablet shows the side, and more further out for
        // a turned one.
        Pine(p, -840, 330, 110, 260);
        Pine(p, -470, 330, 130, 300);
        Bush(p, -260, 330, 70);
        Pine(p, -92, 320, 84, 230);
        return p.Sprite("preparation_left_side");
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> EventPreparationDemoArt::RightSide() {
    static const auto sprite = [] {
        // Column 0 is the first scene x after the background, so positions here are written as
        // kBackgroundWidth plus an offset.
        Painter p(kSideWidth, kBackgroundHeight, static_cast<float>(kBackgroundWidth));
        Scenery(p, kSideWidth, 13);
        Pine(p, kBackgroundWidth + 8, 320, 84, 230);
        Bush(p, kBackgroundWidth + 250, 330, 64);
        Pine(p, kBackgroundWidth + 360, 330, 130, 300);
        Pine(p, kBackgroundWidth + 740, 330, 110, 260);
        return p.Sprite("preparation_right_side");
    }();
    return sprite;
}

// Returns a copy of the list, so a caller may change its settings freely; the sprites inside are
// shared pointers to the same pictures.
std::vector<EventPreparationDemoItem> EventPreparationDemoArt::Items() {
    static const std::vector<EventPreparationDemoItem> items = [] {
        std::vector<EventPreparationDemoItem> list;
        auto add = [&](EventPreparationItemSettings s, std::shared_ptr<engine::Sprite> sprite) {
            s._sprite = std::move(sprite);
            // The name must be read before s is moved into the list. A null sprite gives an empty
            // name.
            const std::string name = s._sprite ? s._sprite->name() : std::string();
            list.push_back({std::move(s), name});
        };
        add(Settings("big_tree", 40, Size::Original, {440, 360}, {320, 560}), Tree(320, 560, "prep_big_tree", false));
        // A complete lit tree, not just lights: same position and size as big_tree, with the next
        // sorting index.
        add(Settings("tree_lights", 41, Size::Original, {440, 360}, {320, 560}),
            Tree(320, 560, "prep_tree_lights", true));
        add(Settings("tree_star", 42, Size::Original, {560, 860}, {80, 80}), Star(80, "prep_tree_star"));
        add(Settings("small_tree_left", 20, Size::Original, {120, 300}, {}),
            Tree(160, 280, "prep_small_tree_left", true));
        add(Settings("small_tree_right", 20, Size::Original, {920, 300}, {}),
            Tree(160, 280, "prep_small_tree_right", true));
        add(Settings("snowman", 50, Size::Original, {220, 120}, {}), Snowman(170, 260, "prep_snowman"));
        add(Settings("lamp_left", 35, Size::Original, {360, 250}, {90, 300}), Lamp(90, 300, "prep_lamp_left"));
        add(Settings("lamp_right", 35, Size::Original, {760, 250}, {90, 300}), Lamp(90, 300, "prep_lamp_right"));
        add(Settings("gift_red", 55, Size::Original, {480, 300}, {}), Gift(110, 100, kRed, "prep_gift_red"));
        add(Settings("gift_blue", 55, Size::Original, {600, 290}, {}),
            Gift(90, 90, Color::Rgba(60, 110, 210), "prep_gift_blue"));
        add(Settings("gift_green", 56, Size::Original, {540, 270}, {}), Gift(80, 70, kPine, "prep_gift_green"));
        add(Settings("gift_gold", 56, Size::Original, {690, 300}, {}), Gift(70, 80, kGold, "prep_gift_gold"));
        // The texture is half the stated size in each direction, 480 × 80 for 960 × 160;
        // window_glow does the same. Keep the ratio equal when changing either, or the picture
        // would stretch.
        add(Settings("garland", 45, Size::Original, {120, 1000}, {960, 160}), Garland(480, 80, "prep_garland"));
        add(Settings("star_left", 46, Size::Original, {200, 1180}, {}), Star(60, "prep_star_left"));
        add(Settings("star_right", 46, Size::Original, {940, 1200}, {}), Star(70, "prep_star_right"));
        add(Settings("window_glow", 25, Size::Original, {120, 400}, {960, 220}), Glow(480, 110, "prep_window_glow"));
        add(Settings("bench_snowman", 51, Size::Original, {880, 100}, {}), Snowman(120, 180, "prep_bench_snowman"));
        add(Settings("frost", 90, Size::FullScreen, {}), Frame(216, 384, "prep_frost"));
        add(Settings("snow_field", 10, Size::FullField, {}), [] {
            Painter p(240, 300);
            Snowfall(p, 240, 300, 60, 3);
            return p.Sprite("prep_snow_field");
        }());
        // The two overlays over the whole landscape part, in its proportions.
        add(Settings("evening_sky", 5, Size::FullFieldLandscape, {}), [] {
            Painter p(320, 150);
            // Alpha runs from 0 at the bottom to 110 at the top, so only the upper part is tinted.
            p.Gradient(Color::Rgba(255, 160, 120, 0), Color::Rgba(255, 140, 110, 110));
            return p.Sprite("prep_evening_sky");
        }());
        // A lighting item: a warm glow that fades rather than pops.
        add(Settings("street_glow", 70, Size::FullFieldLandscape, {}, {}, Anim::Lighting), [] {
            Painter p(320, 150);
            p.Circle(160, 30, 76, kWarm.WithAlpha(0.25f));
            return p.Sprite("prep_street_glow");
        }());
        // Runs after the last add so that no entry is missed; the pictures carry their own colours
        // and the setting stays opaque white.
        for (auto& item : list) item.Settings._color = {1, 1, 1, 1};
        return list;
    }();
    return items;
}

std::vector<EventPreparationLightingSettings> EventPreparationDemoArt::Lightings() {
    EventPreparationLightingSettings dusk;
    dusk._id = "dusk";
    dusk._type = EventPreparationLightingSettings::LightingOverlayType::Multiply;
    dusk._color = {0.55f, 0.6f, 0.95f, 0.85f};
    dusk._sortingIndex = 30;
    EventPreparationLightingSettings festive;
    festive._id = "festive";
    festive._type = EventPreparationLightingSettings::LightingOverlayType::Overlay;
    festive._color = {0.85f, 0.6f, 0.4f, 0.6f};
    festive._sortingIndex = 60;
    return {dusk, festive};
}

// Ids come in the order of Items(). The dereference needs each item to have an id, which holds
// because Settings() sets one.
std::vector<std::string> EventPreparationDemoArt::AllItemIds() {
    std::vector<std::string> ids;
    for (const auto& item : Items()) ids.push_back(*item.Settings._id);
    return ids;
}

}  // namespace event_preparation
