/*
 * Turns a localization key, or a button state standing for one of three keys, into label text, and
 * does nothing while there is no label.
 */
#include "modules/events_postcard/ui/PostcardMultiTextButton.hpp"

#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_postcard {

void PostcardMultiTextButtonBase::SetText(const std::string& key, bool withFix) {
    if (!_text) return;
    const auto* texts = localization::LocalizationControllerBase::Instance();
    // Without a localization controller the label is set to an empty string and the Arabic step is
    // skipped, but the set still counts.
    std::string value = texts ? texts->GetValueByKey(key) : std::string();
    if (withFix && texts && texts->IsArabic()) value = localization::ArabicFixer::Fix(value, false, texts->UseHindu());
    _text->SetText(std::move(value));
    ++textSets_;
}

void PostcardMultiTextButtonThreeStates::SetState(States state) {
    if (state == _state) return;
    _state = state;
    switch (state) {
        case States::GoBack: SetText(_keyGoBack, true); break;
        case States::Current: SetText(_keyCurrent, true); break;
        case States::GoNext: SetText(_keyGoNext, true); break;
        case States::None: break;
    }
}

}  // namespace events_postcard
