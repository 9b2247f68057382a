#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace localization {

// The layout values a right-to-left language mirrors, captured at start.
struct MirrorDefaults {
    engine::Vector3 scale{1, 1, 1};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{};
    engine::TextAlignment alignment = engine::TextAlignment::TopLeft;
};

// The base of the label components: the language's font on a label, and its changes.
class LocalizedLabelComponent : public engine::UIBehaviour {
public:
    bool NeedUpdateFontStyleSettings = true;
    ProjectFontStyle FontStyle = ProjectFontStyle::BodyDefault;
    // Raised after the component changed its label.
    base::Event<> Changed;

    virtual ProjectFontStyle GetProjectFontStyle() const { return FontStyle; }
    virtual void SetProjectFontStyle(ProjectFontStyle style);
    virtual void UpdateFonts();

protected:
    virtual void CreateLocalizationController() { localizationController_ = LocalizationControllerBase::Instance(); }
    virtual void CreateFontsController() { fontsController_ = LabelFontsControllerBase::Instance(); }
    virtual void OnLanguageChange() {}
    virtual void OnTextComponentsUpdate() {}

    // The one start of a component: takes the label, captures its layout and follows the language
    // and the fonts from then on.
    void StartWith(engine::Label* label);
    void Init();
    void Subscribe();
    void Unsubscribe();
    void UpdateFontSettings(const ILabelFont& font);
    void InvokeChanged() { Changed.Raise(); }
    void OnDestroy() override { Unsubscribe(); }

    bool IsRightToLeft() const;
    void CaptureDefaults(engine::Label* label);
    // Mirror or restore alignment, scale x, pivot x and (with `position`) anchored x.
    void Mirror(bool rightToLeft, bool position);

    LocalizationControllerBase* localizationController_ = nullptr;
    LabelFontsControllerBase* fontsController_ = nullptr;
    engine::Label* textField_ = nullptr;
    MirrorDefaults defaults_;

private:
    base::ScopedConnection language_, refresh_, fonts_;
};

// Font and mirroring only; the text is left to others.
class LocalizedLabelFont : public LocalizedLabelComponent {
public:
    bool NeedArabicRtlSet = false;
    bool NeedArabicScaleInverse = false;
    bool NeedInversePosition = false;

    void Start() override;

protected:
    void OnLanguageChange() override;

private:
    bool isInitialized_ = false;
};

// The text of a localization key, shaped and mirrored for right-to-left languages.
class LocalizedLabelTextField : public LocalizedLabelComponent {
public:
    std::string Key;
    bool NeedUpdateFonts = true;
    bool NeedArabicFix = true;
    bool NeedArabicScaleInverse = true;
    bool NeedPreserveTags = false;
    bool NeedFixLinesOrder = false;
    bool NeedFixLinesOrderDynamically = false;
    bool UseHinduIfPossible = true;
    bool NeedInversePosition = false;

    void Start() override;
    const std::string& KeyProperty() const noexcept { return Key; }
    void SetKeyProperty(std::string key);
    void UpdateFonts() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnLanguageChange() override { UpdateTextValue(); }
    void OnTextComponentsUpdate() override { UpdateTextValue(); }

private:
    void UpdateTextValue();
    void FixArabicLinesOrder(const std::string& text);

    bool isInitialized_ = false;
    std::string arabicTextWithoutBreaks_;
    float previousTransformWidth_ = 0;
    bool hasDelayedLinesOrderFix_ = false;
    std::optional<ArabicTaggedString> taggedString_;
};

// A simpler text by key: the label lays the text out right to left itself, so the text is shaped
// but not reversed.
class LocalizedLabelTextFieldV2 : public LocalizedLabelComponent {
public:
    bool NeedArabicFix = true;
    bool NeedScaleInverse = true;
    bool NeedPreserveTags = false;
    bool NeedInversePosition = false;

    void Start() override;
    const std::string& Key() const noexcept { return key_; }
    // Shows the key's text at once (after the start; the start shows it otherwise).
    void SetKey(std::string key);

protected:
    void OnLanguageChange() override { UpdateTextValue(); }
    void OnTextComponentsUpdate() override { UpdateTextValue(); }

private:
    void UpdateTextValue();

    std::string key_;
    bool isInitialized_ = false;
};

}  // namespace localization
