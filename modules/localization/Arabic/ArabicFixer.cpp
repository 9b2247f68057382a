/*
 * Turns Arabic text into the letter forms and the character order a label can draw. The `Fix`
 * variants work through FixLines, which hands single lines to ShapeLine, where FriBidi joins the
 * letters. The switches in ArabicShaper are shared static state that a `Fix` call sets just before
 * shaping, so shaping has to stay on one thread at a time. When a shaped text wraps, LabelTextExt
 * measures it and puts its lines in reverse order. Text comes in and goes out as UTF-8, while the
 * work between is done on UTF-32, one element per code point.
 */
#include "modules/localization/Arabic/ArabicFixer.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "base/Utf.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace localization {

namespace {

// The Arabic vowel signs and combining marks from U+064B on, with the superscript alef U+0670,
// which lies outside that range.
bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Placeholders stand in as code points of the supplementary private-use area while a text is
// shaped. They must move like the neutral marks they replace (a run of them reads the same
// reversed), not like the left-to-right letters the platform takes private-use points for.
constexpr char32_t kFirstSentinel = 0xF0000, kLastSentinel = 0xFFFFD;
bool IsSentinel(char32_t c) { return c >= kFirstSentinel && c <= kLastSentinel; }

// FriBidi gives Hebrew letters the type RTL and Arabic letters the type AL, so both have to be
// tested.
bool IsStrongRtl(FriBidiCharType t) { return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL; }
// Characters that keep their reading order inside a right-to-left line.
bool IsLtrMember(FriBidiCharType t) { return t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN; }

// Reverses the whole line, then reverses each left-to-right run a second time to restore it. With
// X and Y as Arabic letters, "X Y 12" becomes "21 Y X" and then "12 Y X".
void ReverseVisual(std::u32string& s) {
    std::reverse(s.begin(), s.end());
    const std::size_t n = s.size();
    std::vector<FriBidiCharType> types(n);
    for (std::size_t i = 0; i < n; ++i)
        types[i] = IsSentinel(s[i]) ? FRIBIDI_TYPE_ON : fribidi_get_bidi_type(static_cast<FriBidiChar>(s[i]));
    std::vector<bool> inRun(n, false);
    std::size_t i = 0;
    while (i < n) {
        if (!IsLtrMember(types[i])) {
            ++i;
            continue;
        }
        // A run: members, with neutrals between them, and no right-to-left letter.
        std::size_t end = i, j = i;
        // `j` looks ahead to the next right-to-left letter while `end` stays on the last member
        // seen, so neutrals after the run are left out of it. In "dlrow olleh X", `end` stops at
        // 10 and the space before X keeps its place.
        while (j < n && !IsStrongRtl(types[j])) {
            if (IsLtrMember(types[j])) end = j;
            ++j;
        }
        std::reverse(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        for (std::size_t k = i; k <= end; ++k) inRun[k] = true;
        i = end + 1;
    }
    // Outside the runs the order is now reversed, so an opening bracket has to become a closing
    // one to still face its text. Inside a run the second reversal has already put the brackets
    // right.
    for (std::size_t k = 0; k < n; ++k) {
        FriBidiChar mirrored = 0;
        if (!inRun[k] && fribidi_get_mirror_char(static_cast<FriBidiChar>(s[k]), &mirrored))
            s[k] = static_cast<char32_t>(mirrored);
    }
}

std::u32string ToU32(std::string_view text) { return base::Utf8ToUtf32(text); }
std::string ToU8(std::u32string_view text) { return base::Utf32ToUtf8(text); }

// Shapes each line by itself, so no letter joins or moves across a line break and the lines keep
// their order.
std::string FixLines(std::string_view str, bool needReverse) {
    const std::u32string text = ToU32(str);
    std::vector<std::u32string> lines;
    std::u32string line;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is emptied before the next line
            // is collected.
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line has no break after it and is added here, even when empty: "a\n" gives two
    // lines, and its final break survives.
    lines.push_back(std::move(line));
    std::u32string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += U'\n';
        out += ArabicShaper::ShapeLine(lines[i], needReverse);
    }
    return ToU8(out);
}

// A letter of a cased script (Latin, Greek, Cyrillic) once lower-cased; Arabic, digits and marks
// are not.
bool IsCasedLower(char32_t c) {
    // Capitals are folded by the fixed distance within their alphabet: U+0391 plus 0x20 gives
    // U+03B1, U+0401 plus 0x50 gives U+0451. No result falls into a later range, so at most one of
    // these steps applies.
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    if (c >= 0x391 && c <= 0x3A9) c += 0x20;
    if (c >= 0x410 && c <= 0x42F) c += 0x20;
    if (c >= 0x400 && c <= 0x40F) c += 0x50;
    // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the Latin
    // letters. Accented Latin capitals need no folding, as the range counts both cases.
    return (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F);
}

// Splits at spaces, copies words of a cased script as they are, and collects the words between
// them in `pending`, so that neighbouring words are shaped and reordered as one piece.
template <class Shape>
std::string MixedDirection(std::string_view str, Shape shape) {
    std::string result, pending;
    std::size_t start = 0;
    const std::string text(str);
    while (true) {
        const std::size_t at = text.find(' ', start);
        const std::string word = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const std::u32string w = ToU32(word);
        // The middle character decides, so marks around a word do not count: in "(ok)" it is index
        // 2, the "k". An empty word, from two spaces in a row, joins `pending` and keeps its
        // space.
        if (!w.empty() && IsCasedLower(w[w.size() / 2])) {
            result += shape(pending) + word + " ";
            pending.clear();
        } else {
            pending += word + " ";
        }
        if (at == std::string::npos) break;
        // After a final space `start` equals the size of the text, where substr still returns an
        // empty word instead of throwing.
        start = at + 1;
    }
    if (!pending.empty()) result += shape(pending);
    return result;
}

}  // namespace

// Characters are dropped and digits replaced before any array is sized, since every FriBidi array
// below has to match `s` index by index.
std::u32string ArabicShaper::ShapeLine(std::u32string_view line, bool reverse) {
    std::u32string s;
    s.reserve(line.size());
    for (char32_t c : line) {
        if (!ShowTashkeel && IsTashkeel(c)) continue;
        // '7' becomes 0x0660 + 7, which is U+0667. FriBidi types both kinds of digit as numbers,
        // so ReverseVisual keeps either in reading order.
        if (UseHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        s += c;
    }
    const auto n = static_cast<FriBidiStrIndex>(s.size());
    // An empty line, or one made only of dropped marks, ends here, before FriBidi is given arrays
    // without elements.
    if (n == 0) return s;
    std::vector<FriBidiChar> str(s.begin(), s.end());
    std::vector<bool> ownFill(s.size());
    // Remembers where the text itself held the fill character, so that the clean-up after shaping
    // removes only the marks a ligature left.
    for (std::size_t i = 0; i < s.size(); ++i) ownFill[i] = s[i] == FRIBIDI_CHAR_FILL;
    std::vector<FriBidiCharType> types(s.size());
    fribidi_get_bidi_types(str.data(), n, types.data());
    std::vector<FriBidiBracketType> brackets(s.size());
    fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(s.size());
    // The base direction is fixed as right to left, so a line that begins with a Latin word is
    // still resolved as part of Arabic text. A result of 0 means FriBidi failed, and the line is
    // returned unshaped and in its given order.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data())) return s;
    std::vector<FriBidiArabicProp> props(s.size());
    // The order matters: the joining types are looked up first, fribidi_join_arabic turns them
    // into the form each letter takes between its neighbours, and fribidi_shape reads those forms
    // to replace the letters in `str`.
    fribidi_get_joining_types(str.data(), n, props.data());
    fribidi_join_arabic(types.data(), n, levels.data(), props.data());
    // Mirroring is not among the flags, so brackets change only in ReverseVisual, and a line that
    // is not reversed keeps them as written.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), n, props.data(),
                  str.data());
    std::u32string out;
    out.reserve(s.size());
    // A ligature leaves a fill mark where its second letter was.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (str[i] != FRIBIDI_CHAR_FILL || ownFill[i]) out += static_cast<char32_t>(str[i]);
    // Reversal comes last because the letter forms depend on the neighbours in reading order.
    if (reverse) ReverseVisual(out);
    return out;
}

// The switches have to be set before FixLines, as ShapeLine takes them from the static fields and
// not as arguments.
std::string ArabicFixer::Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers, bool needReverse) {
    ArabicShaper::ShowTashkeel = showTashkeel;
    ArabicShaper::UseHinduNumbers = useHinduNumbers;
    return FixLines(str, needReverse);
}

std::string ArabicFixer::Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers, bool needReverse,
                             bool preserveTags) {
    if (!preserveTags) return Fix(str, showTashkeel, useHinduNumbers, needReverse);
    ArabicTaggedString tagged(str);
    // The choice also decides the order of the pieces: ConstructLtr puts later pieces first, to
    // match letters already reversed, while ConstructRtl leaves both pieces and letters in reading
    // order.
    return needReverse ? tagged.ConstructLtr() : tagged.ConstructRtl();
}

std::string ArabicFixer::Fix(std::string_view str, bool rtl) {
    if (rtl) return Fix(str);
    return MixedDirection(str, [](const std::string& run) { return Fix(run); });
}

// Reverses each line and gives braces no protection; `Fix` swaps the placeholders out before it
// calls this.
std::string ArabicSupport::FixCleanText(std::string_view str, bool showTashkeel, bool useHinduNumbers) {
    ArabicShaper::ShowTashkeel = showTashkeel;
    ArabicShaper::UseHinduNumbers = useHinduNumbers;
    return FixLines(str, true);
}

std::string ArabicSupport::Fix(std::string_view str, bool showTashkeel, bool combineTashkeel, bool useHinduNumbers) {
    ArabicShaper::CombineTashkeel = combineTashkeel;
    return Fix(str, showTashkeel, useHinduNumbers);
}

std::string ArabicSupport::Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers) {
    // Each placeholder ("{" then one or more characters other than "}", then "}") stands in as
    // one private-use code point the text does not hold: it is left alone by shaping and reads
    // the same reversed, and no character of the text itself is ever taken for it.
    std::u32string text = ToU32(str);
    std::set<char32_t> used(text.begin(), text.end());
    std::vector<std::pair<char32_t, std::u32string>> placeholders;
    char32_t next = kFirstSentinel;
    std::u32string protectedText;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == U'{') {
            const std::size_t close = text.find(U'}', i + 1);
            // "{}" and a "{" that is never closed are not placeholders; their characters are
            // copied one by one as ordinary text.
            if (close != std::u32string::npos && close > i + 1) {
                const std::u32string match = text.substr(i, close - i + 1);
                auto known = std::find_if(placeholders.begin(), placeholders.end(),
                                          [&](const auto& p) { return p.second == match; });
                char32_t sentinel = 0;
                if (known != placeholders.end()) {
                    sentinel = known->first;
                } else {
                    while (used.contains(next) && next < kLastSentinel) ++next;
                    // When no free code point is left, `sentinel` stays 0 and the braces are
                    // shaped as ordinary text.
                    if (next < kLastSentinel) {
                        sentinel = next++;
                        placeholders.emplace_back(sentinel, match);
                    }
                }
                if (sentinel != 0) {
                    protectedText += sentinel;
                    i = close + 1;
                    continue;
                }
            }
        }
        protectedText += text[i++];
    }
    std::u32string shaped = ToU32(FixCleanText(ToU8(protectedText), showTashkeel, useHinduNumbers));
    std::u32string out;
    // Placeholders are put back only after the reversal, so each returns whole, with its
    // characters in their own order.
    for (char32_t c : shaped) {
        auto found =
            std::find_if(placeholders.begin(), placeholders.end(), [&](const auto& p) { return p.first == c; });
        if (found != placeholders.end()) out += found->second;
        else out += c;
    }
    return ToU8(out);
}

std::string ArabicSupport::Fix(std::string_view str, bool rtl) {
    if (rtl) return Fix(str);
    return MixedDirection(str, [](const std::string& run) { return Fix(run, false, true); });
}

// The characters this piece can give from `index` on, capped by `length`. A piece of 4 that starts
// at 5, asked for 10 from index 7, has an inner start of 2 and gives 2.
int ArabicTaggedStringPart::GetMaxSubstringCount(int index, int length) const {
    const int inner = CalculateInnerStartIndex(index);
    return std::max(0, std::min(static_cast<int>(Value.size()) - inner, length));
}

// The count is checked before the cut because `inner` may lie past the end of Value, where substr
// would throw. With `addTags` the tags are returned even around an empty piece.
std::u32string ArabicTaggedStringPart::Substring(int index, int length, bool addTags) const {
    const int inner = CalculateInnerStartIndex(index);
    const int count = GetMaxSubstringCount(index, length);
    std::u32string piece =
        count > 0 ? Value.substr(static_cast<std::size_t>(inner), static_cast<std::size_t>(count)) : std::u32string();
    return addTags ? OpenTag + piece + CloseTag : piece;
}

ArabicTaggedString::ArabicTaggedString(std::string_view str) { Cut(ToU32(str)); }

// `hasTags_` tells an empty list from no list: with an empty list nothing counts as a tag, without
// a list any piece ending in '>' does. Both fields must be filled before Cut reads them.
ArabicTaggedString::ArabicTaggedString(std::string_view str, std::vector<std::string> tags) : hasTags_(true) {
    for (const auto& tag : tags) tags_.push_back(ToU32(tag));
    Cut(ToU32(str));
}

// Cuts after a tag's '>' and before each '<', then keeps the text pieces only. "<b>ab</b>cd" gives
// "ab" at 0 to 1 with both its tags, and "cd" at 2 to 3 with none.
void ArabicTaggedString::Cut(std::u32string_view text) {
    parts_.clear();
    if (text.empty()) return;
    std::vector<ArabicTaggedStringPart> all;
    int position = 0;
    std::u32string piece;
    // A listed tag matches anywhere in the piece, so "b" also accepts "<bold>". Empty entries are
    // skipped because an empty string is found in every piece.
    auto listed = [&](const std::u32string& p) {
        if (!hasTags_) return true;
        return std::any_of(tags_.begin(), tags_.end(),
                           [&](const std::u32string& t) { return !t.empty() && p.find(t) != std::u32string::npos; });
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        piece += text[i];
        const bool endsTag = text[i] == U'>' && listed(piece);
        const bool beforeOpen = i + 1 < text.size() && text[i + 1] == U'<';
        const bool last = i + 1 == text.size();
        if (!endsTag && !beforeOpen && !last) continue;
        ArabicTaggedStringPart part;
        part.Value = piece;
        part.IsTag = endsTag;
        if (endsTag) {
            part.StartIndex = part.EndIndex = position;
            part.IsCloseTag = piece.size() > 1 && piece[1] == U'/';
        } else {
            part.StartIndex = position;
            part.EndIndex = position + static_cast<int>(piece.size()) - 1;
            // Display positions count text only: a tag takes no place on screen.
            position += static_cast<int>(piece.size());
        }
        all.push_back(std::move(part));
        piece.clear();
    }
    // A piece finds its tags by looking at its neighbours, so the tags stay in `all` until this
    // pass is done and are dropped after it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].IsTag) continue;
        if (i > 0 && all[i - 1].IsTag && !all[i - 1].IsCloseTag) all[i].OpenTag = all[i - 1].Value;
        if (i + 1 < all.size() && all[i + 1].IsTag && all[i + 1].IsCloseTag) all[i].CloseTag = all[i + 1].Value;
    }
    for (auto& part : all)
        if (!part.IsTag) parts_.push_back(std::move(part));
}

// Each shaped piece goes in front of those before it, so "ab" then "cd" comes out with the second
// piece on the left. Once ApplyAndSplitLtr has stored its result, that is returned as it is, since
// the parts are then shaped already and must not be reversed again.
std::string ArabicTaggedString::ConstructLtr() {
    if (!ltr_.empty()) return ltr_;
    std::string built;
    for (const auto& part : parts_)
        built =
            ToU8(part.OpenTag) + ArabicFixer::Fix(ToU8(part.Value), false, false, true) + ToU8(part.CloseTag) + built;
    return built;
}

std::string ArabicTaggedString::ConstructRtl() {
    if (!rtl_.empty()) return rtl_;
    std::string built;
    for (const auto& part : parts_)
        built += ToU8(part.OpenTag) + ArabicFixer::Fix(ToU8(part.Value), false, false, false) + ToU8(part.CloseTag);
    return built;
}

// Cuts the shaped text anew, so that the positions Substring uses are those of the text on
// display. From here on the parts hold shaped text, so one object should serve one direction only.
void ArabicTaggedString::ApplyAndSplitLtr() {
    ltr_ = ConstructLtr();
    Cut(ToU32(ltr_));
}

void ArabicTaggedString::ApplyAndSplitRtl() {
    rtl_ = ConstructRtl();
    Cut(ToU32(rtl_));
}

// Collects from each piece what falls into the range. With "ab" at 0 and "cd" at 2, a start of 1
// and length of 2 take "b", leave 1 to go, then take "c".
std::string ArabicTaggedString::Substring(int startIndex, int length, bool addTags) const {
    int remaining = length;
    std::u32string out;
    for (const auto& part : parts_) {
        // IsInInterval also accepts a piece that starts right at startIndex + length; stopping
        // here keeps its bare tags out of the result.
        if (remaining < 1) break;
        if (!part.IsInInterval(startIndex, length)) continue;
        out += part.Substring(startIndex, remaining, addTags);
        remaining =
            std::max(0, remaining - (static_cast<int>(part.Value.size()) - part.CalculateInnerStartIndex(startIndex)));
    }
    return ToU8(out);
}

engine::TextInfo LabelTextExt::LayoutOf(engine::Label& label, std::string_view text) {
    // These settings have to follow the label's own, or the line breaks found here would differ
    // from those it shows.
    engine::TextSettings s;
    s.font = label.font();
    s.fontSize = label.currentFontSize();
    s.fontStyle = label.fontStyle();
    s.alignment = label.alignment();
    s.wrap = label.enableWordWrapping();
    s.overflow = label.overflowMode();
    s.lineSpacing = label.lineSpacing();
    s.characterSpacing = label.characterSpacing();
    s.richText = label.richText();
    s.rightToLeft = label.isRightToLeftText();
    // Cut left to right, as the callers put the lines in reading order themselves.
    s.wrapVisualRightToLeft = false;
    const engine::RectTransform* rt = label.rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    const engine::TextMargins m = label.margin();
    // The bottom margin moves the lower edge up and both vertical margins reduce the height. A
    // width of 200 with margins 10 and 20 leaves 170, and margins larger than the label leave 0,
    // not a negative size.
    const engine::Rect area{r.x + m.left, r.y + m.bottom, std::max(0.0f, r.width - m.left - m.right),
                            std::max(0.0f, r.height - m.top - m.bottom)};
    return engine::TextLayout::Layout(text, s, area);
}

namespace {
// Shaped text is already in visual order, so its first words stand at the end of the string and
// wrap onto the last line. For words read as A B C D, "D C B A" wraps into "D C" and "B A";
// swapping the lines puts "B A" on top, to be read from the right.
template <class LineText>
bool ReverseLines(engine::Label& label, std::string_view text, LineText lineText) {
    const engine::TextOverflow overflow = label.overflowMode();
    // LayoutOf reads the overflow mode from the label, so it is changed for the measurement and
    // put back below, whether or not the text changed.
    label.SetOverflowMode(engine::TextOverflow::Overflow);
    const engine::TextInfo info = LabelTextExt::LayoutOf(label, text);
    bool changed = false;
    // A single line has no order to change, and neither has a label whose preferred height equals
    // that of one line.
    if (info.lineCount >= 2 && std::fabs(info.lineInfo[0].lineHeight - label.preferredHeight()) > 0.01f) {
        std::string built;
        for (int l = info.lineCount - 1; l >= 0; --l) {
            std::string line = lineText(info.lineInfo[static_cast<std::size_t>(l)]);
            // The line's own break is replaced by the one put between the reordered lines.
            while (!line.empty() && line.back() == '\n') line.pop_back();
            built += line;
            if (l != 0) built += '\n';
        }
        label.SetText(std::move(built));
        changed = true;
    }
    label.SetOverflowMode(overflow);
    return changed;
}
}  // namespace

bool LabelTextExt::FixArabicLines(engine::Label& textField, bool isFixArabic, std::string_view text) {
    if (!isFixArabic) return false;
    const std::string source = text.empty() ? textField.text() : std::string(text);
    // The layout's character indices are applied to code points, as byte offsets into UTF-8 could
    // split an Arabic letter.
    const std::u32string chars = ToU32(source);
    return ReverseLines(textField, source, [&](const engine::LineInfo& line) {
        const auto first = static_cast<std::size_t>(std::max(0, line.firstCharacterIndex));
        // substr throws when the start lies past the end, so such a line counts as empty.
        if (first >= chars.size()) return std::string();
        return ToU8(
            std::u32string_view(chars).substr(first, static_cast<std::size_t>(std::max(0, line.characterCount))));
    });
}

bool LabelTextExt::FixArabicLinesTagged(engine::Label& textField, ArabicTaggedString* taggedString) {
    // Holds the tagged string when the caller gives none; it has to live until ReverseLines
    // returns, because the lambda reads it through the pointer.
    std::optional<ArabicTaggedString> own;
    if (!taggedString) taggedString = &own.emplace(textField.text());
    const std::string text = taggedString->ConstructLtr();
    return ReverseLines(textField, text, [&](const engine::LineInfo& line) {
        // Line indices are taken as display positions, which skip tags. Each slice gets its tags
        // back, so a tagged piece broken over two lines is closed on one and opened again on the
        // other.
        return taggedString->Substring(line.firstCharacterIndex, line.characterCount, true);
    });
}

// Centred and other unlisted alignments stay as they are, and inverting twice gives the first
// value back.
engine::TextAlignment ArabicLabelTextHelper::InvertHorizontalTextAlignment(engine::TextAlignment alignment) {
    using A = engine::TextAlignment;
    switch (alignment) {
        case A::TopLeft: return A::TopRight;
        case A::TopRight: return A::TopLeft;
        case A::Left: return A::Right;
        case A::Right: return A::Left;
        case A::BottomLeft: return A::BottomRight;
        case A::BottomRight: return A::BottomLeft;
        default: return alignment;
    }
}

int ArabicTextHelper::InvertHorizontalTextAnchor(int anchor) {
    // The left and right columns of each row of three change places: 3 becomes 5, 4 stays, 6
    // becomes 8.
    static constexpr int kMirror[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
    return anchor >= 0 && anchor < 9 ? kMirror[anchor] : anchor;
}

}  // namespace localization
