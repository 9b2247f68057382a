/*
 * Loads TrueType fonts through SDL_ttf, measures them and renders their glyphs into texture pages.
 * Each font keeps its file bytes and a face opened at 256 pixels, which gives metrics, advances
 * and kerning as fractions of the font size; faces at drawing sizes are opened on demand. Glyph
 * renders a character once, packs it into an atlas page and then answers from its cache. Resolve
 * picks the font that has a character, opening fallbacks when first needed. These const lookups
 * fill caches without a lock, so callers sharing a font must take turns.
 */
#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Measurements are divided by this size: an advance of 160 becomes 160 / 256 = 0.625 of the font
// size.
constexpr int kReferenceSize = 256;
constexpr int kMaxPixelSize = 256;
constexpr int kPageSize = 512;

// The static is set once even if several threads arrive together, and a failed start is remembered
// rather than retried.
bool EnsureTtf() {
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

// Only a regular file of at most a font's size limit is read (a folder or a pipe in a font's place
// is an error naming the file, never a hang).
// A file already held by a live font is shared, not read again: the default font and the label
// fonts name the same shipped faces.
base::Result<std::shared_ptr<std::vector<unsigned char>>> ReadFontFile(const std::filesystem::path& path) {
    // Weak pointers let the map find bytes some font still holds without keeping them alive
    // itself.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<std::vector<unsigned char>>> held;
    // Normalised as text, without asking the disk: fonts/x/../a.ttf and fonts/a.ttf share a key, a
    // symbolic link and its target do not.
    const std::string key = path.lexically_normal().string();
    {
        std::lock_guard lock(mutex);
        if (const auto found = held.find(key); found != held.end())
            if (auto bytes = found->second.lock()) return bytes;
    }
    // Read outside the lock, so a slow disk does not hold up other fonts. Two threads may both
    // read the same new file; each gets a valid buffer and the later one stays in the map.
    auto data = ContentFile::Read(path, ContentFile::kFontBytes);
    if (!data) return base::Fail(std::move(data.error().message));
    if (data->empty()) return base::Fail("cannot read the font '" + path.string() + "': it is empty");
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::move(*data));
    std::lock_guard lock(mutex);
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    held[key] = bytes;
    return bytes;
}

// The face reads the caller's bytes in place, so the vector must stay alive and unchanged until
// the face is closed. Returns null when the data cannot be opened as a font.
TTF_Font* Open(const std::vector<unsigned char>& data, int size) {
    // The font library takes an int length: a longer buffer is refused, never cut.
    if (!std::in_range<int>(data.size())) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!rw) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, size);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontKerning(font, 1);
    }
    return font;
}

}  // namespace

// Glyph images live in map nodes, which do not move as others are added, so pointers returned by
// Glyph last as long as the font. The pages own the textures those images point at.
struct Font::Atlas {
    struct Page {
        std::shared_ptr<Texture> texture;
        int x = 0, y = 0, rowHeight = 0;
    };
    std::vector<Page> pages;
    std::map<std::tuple<char32_t, int, int>, GlyphImage> glyphs;
};

Font::Font(PassKey) : atlas_(std::make_unique<Atlas>()) {}

// Faces are closed in the destructor body, before the members go, because they still read the
// font's byte buffers.
Font::~Font() {
    for (auto& [key, font] : sized_) TTF_CloseFont(font);
    if (metrics_) TTF_CloseFont(metrics_);
    if (boldMetrics_) TTF_CloseFont(boldMetrics_);
}

base::Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& regular,
                                               std::optional<std::filesystem::path> bold) {
    if (!EnsureTtf()) return base::Fail(std::string("the font library could not start: ") + TTF_GetError());
    auto font = std::make_shared<Font>(PassKey{});
    auto data = ReadFontFile(regular);
    if (!data) return base::Fail(std::move(data.error().message));
    font->regular_ = std::move(*data);
    font->metrics_ = Open(*font->regular_, kReferenceSize);
    if (!font->metrics_) return base::Fail("'" + regular.string() + "' is not a font: " + TTF_GetError());
    // A bold face that cannot be used leaves the regular one to be emboldened.
    if (bold)
        if (auto boldData = ReadFontFile(*bold)) {
            font->bold_ = std::move(*boldData);
            font->boldMetrics_ = Open(*font->bold_, kReferenceSize);
            // Bold bytes and bold face are kept or dropped together: SizedFont chooses by the
            // bytes and Advance by the face, and the two must agree.
            if (!font->boldMetrics_) font->bold_.reset();
        }
    font->name_ = regular.stem().string();
    font->ascent_ = static_cast<float>(TTF_FontAscent(font->metrics_)) / kReferenceSize;
    font->descent_ = static_cast<float>(TTF_FontDescent(font->metrics_)) / kReferenceSize;
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(font->metrics_)) / kReferenceSize;
    return font;
}

// Follows the steps of Load for bytes already in memory, bypassing the shared file map. An empty
// bold buffer counts as no bold face.
base::Result<std::shared_ptr<Font>> Font::FromBytes(std::string name, std::vector<unsigned char> regular,
                                                    std::optional<std::vector<unsigned char>> bold) {
    if (!EnsureTtf()) return base::Fail(std::string("the font library could not start: ") + TTF_GetError());
    if (regular.empty()) return base::Fail("the font '" + name + "' is empty");
    auto font = std::make_shared<Font>(PassKey{});
    font->regular_ = std::make_shared<std::vector<unsigned char>>(std::move(regular));
    font->metrics_ = Open(*font->regular_, kReferenceSize);
    if (!font->metrics_) return base::Fail("'" + name + "' is not a font: " + TTF_GetError());
    if (bold && !bold->empty()) {
        font->bold_ = std::make_shared<std::vector<unsigned char>>(std::move(*bold));
        font->boldMetrics_ = Open(*font->bold_, kReferenceSize);
        if (!font->boldMetrics_) font->bold_.reset();
    }
    font->name_ = std::move(name);
    font->ascent_ = static_cast<float>(TTF_FontAscent(font->metrics_)) / kReferenceSize;
    font->descent_ = static_cast<float>(TTF_FontDescent(font->metrics_)) / kReferenceSize;
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(font->metrics_)) / kReferenceSize;
    return font;
}

namespace {

// The tried flag tells a default not yet looked for from one that failed to load; the font is null
// in both cases.
struct DefaultFont {
    std::mutex mutex;
    std::shared_ptr<Font> font;
    bool tried = false;
};

DefaultFont& TheDefault() {
    static DefaultFont state;
    return state;
}

// The first candidate that loads, and which one it was.
base::Result<std::pair<std::shared_ptr<Font>, std::size_t>> LoadFirstOf(std::span<const FontFiles> candidates,
                                                                        const Font::Report& report) {
    std::string errors;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        auto loaded = Font::Load(candidates[i].regular, candidates[i].bold);
        if (loaded) return std::make_pair(std::move(*loaded), i);
        if (report) report(loaded.error().message);
        errors += (errors.empty() ? "" : "; ") + loaded.error().message;
    }
    return base::Fail("no usable font: " + (errors.empty() ? std::string("none was given") : errors));
}

// The first candidate that loads, with the system's fallbacks that exist for the scripts it lacks.
base::Result<std::shared_ptr<Font>> BuildDefault(std::span<const FontFiles> candidates, const Font::Report& report) {
    auto found = LoadFirstOf(candidates, report);
    if (!found) return base::Fail(std::move(found.error().message));
    auto& [font, index] = *found;
    // Fallbacks are only noted here; Resolve opens them. The font just chosen is skipped, as it
    // would add no characters to itself.
    for (const std::filesystem::path path : {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                             "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                                             "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf"})
        if (std::error_code missing; path != candidates[index].regular && std::filesystem::exists(path, missing))
            font->AddFallback(path);
    return std::move(font);
}

}  // namespace

void Font::ReportOnStderr(const std::string& message) { std::fprintf(stderr, "font: %s\n", message.c_str()); }

std::vector<FontFiles> Font::DefaultFontFiles() {
    const auto shipped = Application::ContentPath() / "fonts";
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    const std::filesystem::path noto = "/usr/share/fonts/truetype/noto";
    return {
        {shipped / "DejaVuSans.ttf", shipped / "DejaVuSans-Bold.ttf"},
        {dejavu / "DejaVuSans.ttf", dejavu / "DejaVuSans-Bold.ttf"},
        {noto / "NotoSans-Regular.ttf", noto / "NotoSans-Bold.ttf"},
    };
}

std::vector<std::filesystem::path> Font::SystemFontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return folders;
}

namespace {

// Every TrueType file under the folders, by name; the first of a name wins.
std::map<std::string, std::filesystem::path> InstalledFonts(std::span<const std::filesystem::path> folders) {
    std::map<std::string, std::filesystem::path> found;
    for (const auto& folder : folders) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        // Errors land in the code instead of being thrown: a missing folder yields nothing, and an
        // error midway ends that folder's walk but keeps what was found.
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code kind;
            if (!it->is_regular_file(kind)) continue;
            std::string extension = it->path().extension().string();
            for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (extension != ".ttf") continue;
            found.emplace(it->path().stem().string(), it->path());
        }
    }
    return found;
}

}  // namespace

// The names are file names without extension, not the family names inside the fonts, and come out
// sorted because the map is.
std::vector<std::string> Font::GetOSInstalledFontNames(std::span<const std::filesystem::path> folders) {
    std::vector<std::string> names;
    for (const auto& [name, path] : InstalledFonts(folders)) names.push_back(name);
    return names;
}

// The name must match exactly, case included: DejaVuSans-Bold finds DejaVuSans-Bold.ttf. The size
// is only carried along with the font; loading does not depend on it.
base::Result<Font::DynamicFont> Font::CreateDynamicFontFromOSFont(const std::string& name, int size,
                                                                  std::span<const std::filesystem::path> folders) {
    if (size <= 0) return base::Fail("font size must be positive: " + std::to_string(size));
    const auto fonts = InstalledFonts(folders);
    const auto found = fonts.find(name);
    if (found == fonts.end()) return base::Fail("no installed font named " + name);
    auto font = Load(found->second);
    if (!font) return base::Fail(std::move(font.error().message));
    return DynamicFont{std::move(*font), size};
}

base::Result<std::shared_ptr<Font>> Font::LoadFirst(std::span<const FontFiles> candidates, const Report& report) {
    auto found = LoadFirstOf(candidates, report);
    if (!found) return base::Fail(std::move(found.error().message));
    return std::move(found->first);
}

// Loads before taking the lock and replaces the default only on success, so a failure leaves an
// earlier default in place.
base::Result<std::shared_ptr<Font>> Font::LoadDefault(std::span<const FontFiles> candidates, const Report& report) {
    auto font = BuildDefault(candidates, report);
    if (!font) return font;
    DefaultFont& state = TheDefault();
    std::lock_guard lock(state.mutex);
    state.font = *font;
    state.tried = true;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    DefaultFont& state = TheDefault();
    // Held while the first use loads, so every caller waits for that one load.
    std::lock_guard lock(state.mutex);
    if (!state.tried) {
        // Set before loading, so a failed search is not repeated by later calls.
        state.tried = true;
        if (auto font = BuildDefault(DefaultFontFiles(), ReportOnStderr)) state.font = std::move(*font);
    }
    return state.font;
}

void Font::AddFallback(std::filesystem::path file) {
    if (!file.empty()) fallbacks_.push_back({std::move(file), nullptr});
}

bool Font::HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(metrics_, static_cast<Uint32>(c)) != 0; }

// Fallbacks are asked in the order added, and not for their own fallbacks. When none has the
// character this font is returned, so there is always a font to draw with.
const Font& Font::Resolve(char32_t c) const {
    if (HasGlyph(c)) return *this;
    for (auto& fallback : fallbacks_) {
        if (!fallback.file.empty()) {
            if (auto loaded = Load(fallback.file)) fallback.font = std::move(*loaded);
            else ReportOnStderr(loaded.error().message);
            // An empty path marks the fallback as attempted: a broken file is reported once, then
            // passed over because its font stays null.
            fallback.file.clear();
        }
        if (fallback.font && fallback.font->HasGlyph(c)) return *fallback.font;
    }
    return *this;
}

float Font::Advance(char32_t c, int style) const {
    const bool bold = (style & kFontBold) != 0;
    // The lowest bit holds the weight: A, code 65, gives 130 regular and 131 bold. Italic is left
    // out, so it shares the upright advance.
    const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | (bold ? 1 : 0);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* face = bold && boldMetrics_ ? boldMetrics_ : metrics_;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float value = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
        value = static_cast<float>(advance) / kReferenceSize;
    advances_.emplace(key, value);
    return value;
}

// Uses the regular face whatever the style. A negative result, such as -8 / 256 = -0.03125, draws
// the pair together.
float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
               TTF_GetFontKerningSizeGlyphs32(metrics_, static_cast<Uint32>(left), static_cast<Uint32>(right))) /
           kReferenceSize;
}

TTF_Font* Font::SizedFont(int style, int pixelSize) const {
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    const bool bold = (style & kFontBold) != 0;
    TTF_Font* font = Open(bold && bold_ ? *bold_ : *regular_, pixelSize);
    if (font) {
        int ttfStyle = TTF_STYLE_NORMAL;
        // Bold is imitated only without a bold face, since a real one would be thickened twice.
        if (bold && !bold_) ttfStyle |= TTF_STYLE_BOLD;
        if (style & kFontItalic) ttfStyle |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(font, ttfStyle);
    }
    sized_.emplace(key, font);
    return font;
}

const GlyphImage* Font::Glyph(char32_t c, int style, int pixelSize) const {
    // Clamped before the key is built, so a request for 300 shares the entry, and the image size,
    // of 256.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(c, style, pixelSize);
    if (auto it = atlas_->glyphs.find(key); it != atlas_->glyphs.end()) return it->second.page ? &it->second : nullptr;
    // The entry is made before rendering, so if a step below fails it stays without a page and
    // later calls return null without trying again.
    GlyphImage& image = atlas_->glyphs[key];
    TTF_Font* font = SizedFont(style, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!glyph) return nullptr;
    // Larger glyphs are cropped to 510 pixels, which with the margin still fit a fresh page: 0 +
    // 510 + 1 is within 512.
    const int w = std::min(glyph->w, kPageSize - 2), h = std::min(glyph->h, kPageSize - 2);
    // Shelf packing with a pixel of air around each glyph, so filtering never bleeds.
    Atlas::Page* page = atlas_->pages.empty() ? nullptr : &atlas_->pages.back();
    // With x at 500, a glyph 20 wide needs 500 + 20 + 1 = 521 and starts a new row; after a first
    // row 30 high, y becomes 31.
    if (page && page->x + w + 1 > kPageSize) {
        page->x = 0;
        page->y += page->rowHeight + 1;
        page->rowHeight = 0;
    }
    // Only the newest page is considered. Adding one may move the Page records but not the
    // textures they point to, so glyph images made earlier stay valid.
    if (!page || page->y + h + 1 > kPageSize) {
        atlas_->pages.push_back({Texture::Create(kPageSize, kPageSize), 0, 0, 0});
        atlas_->pages.back().texture->SetName(name_ + " glyphs");
        page = &atlas_->pages.back();
    }
    SDL_Rect from{0, 0, w, h};
    SDL_Rect to{page->x + 1, page->y + 1, w, h};
    // Copies colour and alpha as they are; blending would mix the glyph with what the page holds.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, &from, page->texture->surface(), &to);
    SDL_FreeSurface(glyph);
    page->texture->MarkChanged();
    image.page = page->texture.get();
    image.pixels = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(w), static_cast<float>(h)};
    image.ascentPixels = static_cast<float>(TTF_FontAscent(font));
    page->x += w + 1;
    page->rowHeight = std::max(page->rowHeight, h);
    return &image;
}

}  // namespace engine
