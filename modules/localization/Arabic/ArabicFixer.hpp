#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextLayout.hpp"

namespace engine {
class Label;
}

namespace localization {

// The letter shaper's switches: they keep the values of the last call, as callers expect.
struct ArabicShaper {
    static inline bool ShowTashkeel = true;
    static inline bool CombineTashkeel = true;
    static inline bool UseHinduNumbers = false;

    // Contextual presentation forms and lam-alef ligatures, then, when asked, visual order: the
    // line reversed with runs of left-to-right text (Latin words, numbers) kept in reading order
    // and paired brackets mirrored.
    static std::u32string ShapeLine(std::u32string_view line, bool reverse);
};

struct ArabicFixer {
    static std::string Fix(std::string_view str) { return Fix(str, false, true, true); }
    static std::string Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers) {
        return Fix(str, showTashkeel, useHinduNumbers, true);
    }
    static std::string Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers, bool needReverse);
    static std::string Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers, bool needReverse,
                           bool preserveTags);
    // Mixed direction: runs between Latin words are shaped, the Latin words kept.
    static std::string Fix(std::string_view str, bool rtl);
};

// The older facade: shapes with placeholders in braces protected.
struct ArabicSupport {
    static std::string Fix(std::string_view str) { return Fix(str, false, true); }
    static std::string Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers);
    static std::string Fix(std::string_view str, bool showTashkeel, bool combineTashkeel, bool useHinduNumbers);
    static std::string Fix(std::string_view str, bool rtl);
    static std::string FixCleanText(std::string_view str, bool showTashkeel, bool useHinduNumbers);
};

struct ArabicTaggedStringPart {
    bool IsTag = false;
    bool IsCloseTag = false;
    std::u32string Value;
    int StartIndex = 0;
    int EndIndex = 0;
    std::u32string OpenTag, CloseTag;

    bool IsInInterval(int startIndex, int length) const {
        return startIndex + length >= StartIndex && EndIndex >= startIndex;
    }
    int CalculateInnerStartIndex(int index) const { return index < StartIndex ? 0 : index - StartIndex; }
    int GetMaxSubstringCount(int index, int length) const;
    std::u32string Substring(int index, int length, bool addTags) const;
};

// A text cut into tagged pieces, rebuilt in either direction with each piece inside its tags.
class ArabicTaggedString {
public:
    explicit ArabicTaggedString(std::string_view str);
    ArabicTaggedString(std::string_view str, std::vector<std::string> tags);

    const std::vector<ArabicTaggedStringPart>& Parts() const noexcept { return parts_; }
    std::string ConstructLtr();
    std::string ConstructRtl();
    void ApplyAndSplitLtr();
    void ApplyAndSplitRtl();
    // The display positions [startIndex, startIndex + length) with their tags.
    std::string Substring(int startIndex, int length, bool addTags) const;

private:
    void Cut(std::u32string_view text);

    std::vector<ArabicTaggedStringPart> parts_;
    std::vector<std::u32string> tags_;
    bool hasTags_ = false;
    std::string ltr_, rtl_;
};

struct LabelTextExt {
    // Puts the label's wrapped lines in reverse order; true when it changed the text.
    static bool FixArabicLines(engine::Label& textField, bool isFixArabic, std::string_view text);
    static bool FixArabicLinesTagged(engine::Label& textField, ArabicTaggedString* taggedString);
    // The layout the label would give `text`, without showing it.
    static engine::TextInfo LayoutOf(engine::Label& label, std::string_view text);
};

struct ArabicLabelTextHelper {
    static engine::TextAlignment InvertHorizontalTextAlignment(engine::TextAlignment alignment);
};

struct ArabicTextHelper {
    // Over the nine anchors 0-8 (upper-left to lower-right); other values unchanged.
    static int InvertHorizontalTextAnchor(int anchor);
};

}  // namespace localization
