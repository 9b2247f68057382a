/*
 * Keeps labels in step with the current language and font. StartWith saves the label's layout,
 * applies font and language once, and then subscribes to the controllers, whose events run the
 * same update methods again. LocalizedLabelFont adjusts only font, direction and layout, while the
 * two text field classes also look up a text by key and shape it for Arabic. Mirroring starts from
 * the saved layout, so updates can be repeated without adding up.
 */
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace localization {

void LocalizedLabelComponent::UpdateFonts() {
    // Without a controller, a font for the style or a label, the label keeps its font and no
    // change is announced.
    if (!fontsController_) return;
    const auto font = fontsController_->GetFont(GetProjectFontStyle());
    if (!font || !textField_) return;
    textField_->SetFont(font->Asset());
    if (NeedUpdateFontStyleSettings) UpdateFontSettings(*font);
    InvokeChanged();
}

void LocalizedLabelComponent::UpdateFontSettings(const ILabelFont& font) {
    textField_->SetCharacterSpacing(font.CharSpace());
    textField_->SetLineSpacing(font.LineSpace());
    textField_->SetFontSize(static_cast<float>(font.FontSize()));
    textField_->SetFontSizeMax(static_cast<float>(font.FontSize()));
}

void LocalizedLabelComponent::SetProjectFontStyle(ProjectFontStyle style) {
    if (style == FontStyle) return;
    FontStyle = style;
    UpdateFonts();
}

// The order matters: the defaults are saved before Init, whose language update may mirror the
// label, and Subscribe needs the controllers Init creates.
void LocalizedLabelComponent::StartWith(engine::Label* label) {
    textField_ = label;
    CaptureDefaults(textField_);
    Init();
    Subscribe();
}

void LocalizedLabelComponent::Init() {
    CreateLocalizationController();
    CreateFontsController();
    UpdateFonts();
    OnLanguageChange();
}

void LocalizedLabelComponent::Subscribe() {
    if (localizationController_) {
        language_ = localizationController_->OnLanguageChange.Connect([this] { OnLanguageChange(); });
        refresh_ = localizationController_->TextComponentsUpdate.Connect([this] { OnTextComponentsUpdate(); });
    }
    if (fontsController_) fonts_ = fontsController_->FontsUpdated.Connect([this] { UpdateFonts(); });
}

void LocalizedLabelComponent::Unsubscribe() {
    language_.Disconnect();
    refresh_.Disconnect();
    fonts_.Disconnect();
}

bool LocalizedLabelComponent::IsRightToLeft() const {
    return localizationController_ && localizationController_->Provider()->IsArabic();
}

void LocalizedLabelComponent::CaptureDefaults(engine::Label* label) {
    defaults_.scale = transform()->localScale();
    if (label) defaults_.alignment = label->alignment();
    if (engine::RectTransform* rt = rectTransform()) {
        defaults_.pivot = rt->pivot();
        defaults_.anchoredPosition = rt->anchoredPosition();
    }
}

// Sets values computed from the defaults, never from the current ones, so calling it twice for one
// direction changes nothing, and `rightToLeft` false restores the saved layout.
void LocalizedLabelComponent::Mirror(bool rightToLeft, bool position) {
    if (textField_)
        textField_->SetAlignment(rightToLeft ? ArabicLabelTextHelper::InvertHorizontalTextAlignment(defaults_.alignment)
                                             : defaults_.alignment);
    transform()->SetLocalScale(rightToLeft ? engine::Vector3{-defaults_.scale.x, defaults_.scale.y, defaults_.scale.z}
                                           : defaults_.scale);
    if (engine::RectTransform* rt = rectTransform()) {
        // Moving the pivot makes up for the negative scale. At a width of 100 and scale 1, a pivot
        // of 0.2 covers -20 to 80 around the pivot point; a pivot of 0.8 covers -80 to 20, which
        // the flip turns into -20 to 80 again.
        rt->SetPivot(rightToLeft ? engine::Vector2{1 - defaults_.pivot.x, defaults_.pivot.y} : defaults_.pivot);
        const bool invert = rightToLeft && position;
        rt->SetAnchoredPosition(
            {invert ? -defaults_.anchoredPosition.x : defaults_.anchoredPosition.x, defaults_.anchoredPosition.y});
    }
}

void LocalizedLabelFont::Start() {
    if (isInitialized_) return;
    isInitialized_ = true;
    engine::Label* label = GetComponent<engine::Label>();
    // An inactive object without a label of its own uses one from its children, inactive ones
    // included.
    if (!label && !gameObject()->activeInHierarchy()) label = GetComponentInChildren<engine::Label>(true);
    StartWith(label);
}

void LocalizedLabelFont::OnLanguageChange() {
    const bool rtl = IsRightToLeft();
    if (NeedArabicRtlSet && textField_) textField_->SetIsRightToLeftText(rtl);
    // Runs for both directions, as the call with `rtl` false is what undoes the mirroring.
    if (NeedArabicScaleInverse) Mirror(rtl, NeedInversePosition);
}

void LocalizedLabelTextField::Start() {
    if (isInitialized_) return;
    isInitialized_ = true;
    StartWith(GetComponent<engine::Label>());
}

void LocalizedLabelTextField::SetKeyProperty(std::string key) {
    Key = std::move(key);
    UpdateTextValue();
}

void LocalizedLabelTextField::UpdateFonts() {
    if (NeedUpdateFonts) LocalizedLabelComponent::UpdateFonts();
}

// Starts from the stored value of the key each time, so text that was already shaped and reordered
// is never shaped again.
void LocalizedLabelTextField::UpdateTextValue() {
    if (!textField_ || !localizationController_) return;
    textField_->SetText(localizationController_->GetValueByKey(Key));
    if (IsRightToLeft()) {
        if (NeedArabicScaleInverse) Mirror(true, NeedInversePosition);
        if (NeedArabicFix) {
            if (NeedPreserveTags) {
                taggedString_.emplace(textField_->text());
                // The tagged string stays in the member because FixArabicLinesOrder later cuts
                // lines from its parts. ConstructLtr then only returns the result stored here.
                taggedString_->ApplyAndSplitLtr();
                textField_->SetText(taggedString_->ConstructLtr());
            } else {
                const bool hindu = UseHinduIfPossible && localizationController_->Provider()->UseHindu();
                textField_->SetText(ArabicFixer::Fix(textField_->text(), false, hindu, true));
            }
        }
        if (NeedFixLinesOrder) {
            // Saved before any line is moved, so that a later width can be wrapped from text
            // without inserted breaks.
            arabicTextWithoutBreaks_ = textField_->text();
            const engine::RectTransform* rt = rectTransform();
            // A width of 0.1 or less gives nothing to wrap against, so the reordering waits for
            // OnRectTransformDimensionsChange.
            if (rt && rt->rect().width > 0.1f) FixArabicLinesOrder(std::string());
            else hasDelayedLinesOrderFix_ = true;
        }
    } else if (NeedArabicScaleInverse) {
        Mirror(false, NeedInversePosition);
    }
    InvokeChanged();
}

// An empty `text` means the text the label holds now, and in that case nothing is put back when no
// line was moved.
void LocalizedLabelTextField::FixArabicLinesOrder(const std::string& text) {
    textField_->ForceMeshUpdate();
    const bool reordered = NeedPreserveTags && taggedString_
                               ? LabelTextExt::FixArabicLinesTagged(*textField_, &*taggedString_)
                               : LabelTextExt::FixArabicLines(*textField_, true, text);
    // A rebuild for a new width that now fits on one line takes the unbroken text back, rather
    // than keeping the breaks made for the old width.
    if (!reordered && !text.empty()) textField_->SetText(text);
}

void LocalizedLabelTextField::OnRectTransformDimensionsChange() {
    if (!isInitialized_ || !isActiveAndEnabled() || !NeedArabicFix || !NeedFixLinesOrder || !textField_) return;
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const float width = rt->rect().width;
    if (hasDelayedLinesOrderFix_ && width > 0.1f) {
        // Cleared whatever the language is now, so a fix put off under Arabic does not run after a
        // later switch back.
        hasDelayedLinesOrderFix_ = false;
        if (IsRightToLeft()) {
            FixArabicLinesOrder(std::string());
            return;
        }
    }
    // Changes of up to 0.1 are ignored: from 200 to 200.05 nothing happens, while 180 wraps the
    // text anew.
    if (NeedFixLinesOrderDynamically && !arabicTextWithoutBreaks_.empty() && IsRightToLeft() &&
        std::fabs(width - previousTransformWidth_) > 0.1f) {
        // Stored before the rebuild, so another notification at the same width does not start it
        // again.
        previousTransformWidth_ = width;
        // Rebuilt from the unbroken shaped text, wrapped at the new width.
        FixArabicLinesOrder(arabicTextWithoutBreaks_);
    }
}

void LocalizedLabelTextFieldV2::Start() {
    if (isInitialized_) return;
    isInitialized_ = true;
    StartWith(GetComponent<engine::Label>());
}

void LocalizedLabelTextFieldV2::SetKey(std::string key) {
    key_ = std::move(key);
    UpdateTextValue();
}

void LocalizedLabelTextFieldV2::UpdateTextValue() {
    if (!textField_ || !localizationController_) return;
    textField_->SetText(localizationController_->GetValueByKey(key_));
    const bool rtl = IsRightToLeft();
    // The label itself is switched to right-to-left here, so the later shaping passes
    // `needReverse` as false; reversing the letters as well would turn the order round twice.
    textField_->SetIsRightToLeftText(rtl);
    if (NeedScaleInverse) Mirror(rtl, NeedInversePosition);
    if (rtl && NeedArabicFix)
        textField_->SetText(ArabicFixer::Fix(textField_->text(), false, false, false, NeedPreserveTags));
    InvokeChanged();
}

}  // namespace localization
