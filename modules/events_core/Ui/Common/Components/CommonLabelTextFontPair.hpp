#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace events_core {

// A text label with the component that gives it the language's font.
struct CommonLabelTextFontPair {
    engine::Ref<engine::Label> Text;
    engine::Ref<localization::LocalizedLabelFont> Font;

    // Applies the current language's font at once, before anything measures the text.
    void ApplyFont() const {
        if (auto* font = Font.Get()) font->Start();
    }
    void Set(const std::string& text) const {
        if (auto* label = Text.Get()) label->SetText(text);
        ApplyFont();
    }
    // The height the text wants at the label's own width; 0 without a label.
    float PreferredHeight() const {
        auto* label = Text.Get();
        if (!label) return 0;
        const auto* rect = engine::RectTransform::Of(label->transform());
        return label->GetPreferredValues(rect ? rect->rect().width : 0, 0).y;
    }
    float PreferredWidth() const {
        auto* label = Text.Get();
        return label ? label->GetPreferredValues().x : 0;
    }
};

}  // namespace events_core
