#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"

struct _TTF_Font;

namespace engine {

class Texture;

enum FontStyle : int { kFontNormal = 0, kFontBold = 1, kFontItalic = 2 };

// A font file and, when there is one, its bold face.
struct FontFiles {
    std::filesystem::path regular;
    std::optional<std::filesystem::path> bold;
};

// A rendered glyph in an atlas page: its pixels and where the pen sits relative to them.
struct GlyphImage {
    const Texture* page = nullptr;
    Rect pixels;         // in the page, from its top-left
    float ascentPixels;  // the baseline lies this many pixels below the image's top
};

// A TrueType font asset with fallbacks for characters it lacks. Layout metrics are read from the
// font file once at a fixed reference size without hinting and scale linearly, so a layout is the
// same headless and on any screen; glyph images are rendered per pixel size into atlas pages.
class Font {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // `bold`, when given, is the face drawn for bold text (else the regular face is emboldened).
    [[nodiscard]] static base::Result<std::shared_ptr<Font>> Load(
        const std::filesystem::path& regular, std::optional<std::filesystem::path> bold = std::nullopt);
    // The same from font files held in memory (a downloaded font set), named `name`; the bytes
    // never touch the disk.
    [[nodiscard]] static base::Result<std::shared_ptr<Font>> FromBytes(
        std::string name, std::vector<unsigned char> regular,
        std::optional<std::vector<unsigned char>> bold = std::nullopt);

    // Told of each font file that could not be used; the message names the file.
    using Report = std::function<void(const std::string& message)>;
    static void ReportOnStderr(const std::string& message);

    // Where the default font is looked for, in order: the shipped font (content/fonts), then the
    // system's DejaVu and Noto fonts.
    static std::vector<FontFiles> DefaultFontFiles();
    // The first of `candidates` that loads; each one that does not is reported first. When none
    // loads, the failure holds every candidate's error.
    [[nodiscard]] static base::Result<std::shared_ptr<Font>> LoadFirst(std::span<const FontFiles> candidates,
                                                                       const Report& report = ReportOnStderr);
    // LoadFirst, with the system's fonts for the scripts it lacks as fallbacks, made the default
    // font. A failure leaves the default as it was; the game does not start without a font.
    [[nodiscard]] static base::Result<std::shared_ptr<Font>> LoadDefault(std::span<const FontFiles> candidates,
                                                                         const Report& report = ReportOnStderr);
    // The folders the system keeps its fonts in: the shared, the local and the user's.
    static std::vector<std::filesystem::path> SystemFontFolders();
    // The names (file names without ".ttf") of the TrueType fonts in `folders` and below, sorted and
    // once each; folders that are missing or unreadable are skipped.
    static std::vector<std::string> GetOSInstalledFontNames(
        std::span<const std::filesystem::path> folders = SystemFontFolders());
    // A font for text typed at run time: the installed font of that name, at `size` points.
    struct DynamicFont {
        std::shared_ptr<Font> font;
        int size = 16;
    };
    [[nodiscard]] static base::Result<DynamicFont> CreateDynamicFontFromOSFont(
        const std::string& name, int size = 16, std::span<const std::filesystem::path> folders = SystemFontFolders());

    // The font LoadDefault made, else LoadDefault(DefaultFontFiles()) tried once on first use;
    // null when no font could be loaded.
    static std::shared_ptr<Font> Default();

    Font(PassKey);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const noexcept { return name_; }
    // A fallback named by its file, loaded on the first character this font and the fallbacks
    // before it lack: most text never needs one, and the system's script fonts are large. A file
    // that does not load is skipped from then on.
    void AddFallback(std::filesystem::path file);

    // The face that draws `c`: this one, else the first fallback that has it, else this one
    // (which draws its missing-glyph box).
    const Font& Resolve(char32_t c) const;
    bool HasGlyph(char32_t c) const;

    // Metrics for a font size of 1 (multiply by the size).
    float Advance(char32_t c, int style) const;
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const noexcept { return ascent_; }
    float descent() const noexcept { return descent_; }  // negative: below the baseline
    float lineHeight() const noexcept { return lineHeight_; }

    // The glyph at a pixel size (1..256), rendered once; null when it cannot be rendered.
    const GlyphImage* Glyph(char32_t c, int style, int pixelSize) const;

private:
    struct Face;
    _TTF_Font* SizedFont(int style, int pixelSize) const;

    std::string name_;
    std::shared_ptr<std::vector<unsigned char>> regular_, bold_;
    _TTF_Font* metrics_ = nullptr;  // regular face at the reference size
    _TTF_Font* boldMetrics_ = nullptr;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    struct Fallback {
        std::filesystem::path file;  // emptied once tried
        std::shared_ptr<Font> font;  // null when the file did not load
    };
    mutable std::vector<Fallback> fallbacks_;
    mutable std::unordered_map<std::uint64_t, float> advances_;
    mutable std::map<std::pair<int, int>, _TTF_Font*> sized_;
    struct Atlas;
    std::unique_ptr<Atlas> atlas_;
};

}  // namespace engine
