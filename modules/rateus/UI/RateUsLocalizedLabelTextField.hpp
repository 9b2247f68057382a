#pragma once

#include <memory>

#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace rateus {

// A localized label that takes its texts and fonts from the controllers it is handed (the
// module's own or the game's) instead of the global ones.
class RateUsLocalizedLabelTextField : public localization::LocalizedLabelTextField {
public:
    void SetLocalization(std::shared_ptr<localization::LocalizationControllerBase> localization,
                         std::shared_ptr<localization::LabelFontsControllerBase> fonts) {
        localization_ = std::move(localization);
        fonts_ = std::move(fonts);
    }
    // Applies the text and font again with the controllers handed last.
    void Restart() {
        if (!textField_) {
            Start();
            return;
        }
        Unsubscribe();
        Init();
        Subscribe();
    }
    engine::Label* Text() const { return textField_ ? textField_ : GetComponent<engine::Label>(); }

protected:
    void CreateLocalizationController() override {
        if (localization_) localizationController_ = localization_.get();
        else localization::LocalizedLabelTextField::CreateLocalizationController();
    }
    void CreateFontsController() override {
        if (fonts_) fontsController_ = fonts_.get();
        else localization::LocalizedLabelTextField::CreateFontsController();
    }

private:
    std::shared_ptr<localization::LocalizationControllerBase> localization_;
    std::shared_ptr<localization::LabelFontsControllerBase> fonts_;
};

}  // namespace rateus
