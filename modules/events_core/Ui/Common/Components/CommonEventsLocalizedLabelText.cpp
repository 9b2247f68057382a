/*
 * Looks up a key's text for one event and puts it on a label, again whenever the language or the
 * key changes. Nothing is shown until Initialize has named the event; from then on each refresh
 * goes through UpdateLocalization, which also puts Arabic lines in order where asked and raises
 * Changed. Language changes are heard only while enabled, and OnEnable catches up on one that was
 * missed.
 */
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"

#include "engine/core/GameObject.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_core {

std::string CommonEventsLocalizedLabelText::CurrentLanguage() {
    auto* localization = localization::LocalizationControllerBase::Instance();
    return localization ? localization->GetActual().value_or(std::string()) : std::string();
}

void CommonEventsLocalizedLabelText::PreInitialize() {
    if (isPreInitialized_) return;
    isPreInitialized_ = true;
    // Fills in only what is still unset, so a text source or label assigned beforehand is kept.
    if (!EventsLocalization) EventsLocalization = EventsUiHost::Texts();
    if (!_textField) _textField = GetComponent<engine::Label>();
    if (!_rectTransform) _rectTransform = engine::RectTransform::Of(transform());
}

void CommonEventsLocalizedLabelText::Initialize(std::uint32_t eventType, std::uint32_t eventId) {
    if (isInitialized_) return;
    // Initialize may come before Awake, so the label and the texts are fetched here too.
    PreInitialize();
    // Set before the refresh, which does nothing while this flag is false.
    isInitialized_ = true;
    eventType_ = eventType;
    eventId_ = eventId;
    UpdateLocalization();
}

void CommonEventsLocalizedLabelText::SetNewKey(const std::string& newKey) {
    if (newKey == _key) return;
    _key = newKey;
    if (isInitialized_) UpdateLocalization();
}

void CommonEventsLocalizedLabelText::ManualUpdateLocalization() {
    if (isInitialized_) UpdateLocalization();
}

void CommonEventsLocalizedLabelText::UpdateLocalization() {
    auto* label = _textField.Get();
    if (!isInitialized_ || !label) return;
    _lastLanguage = CurrentLanguage();
    const auto text =
        EventsLocalization ? EventsLocalization->GetTranslation(_key, eventType_, eventId_, true, true) : std::nullopt;
    label->SetText(text.value_or(std::string()));
    // A fix still waiting from the previous text must not run on the new one as well.
    if (frameDelayedRoutine_) StopRoutine(frameDelayedRoutine_);
    frameDelayedRoutine_ = {};
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (localization && localization->IsArabic() && _needFixLinesOrder) {
        if (_useFrameDelayToFixLinesOrder) {
            frameDelayedRoutine_ = StartRoutine(DelayedFix());
        } else {
            label->ForceMeshUpdate();
            localization::LabelTextExt::FixArabicLines(*label, true, label->text());
        }
    }
    Changed();
}

engine::Routine CommonEventsLocalizedLabelText::DelayedFix() {
    co_await engine::NextFrame();
    if (auto* label = _textField.Get()) localization::LabelTextExt::FixArabicLines(*label, true, label->text());
    frameDelayedRoutine_ = {};
}

void CommonEventsLocalizedLabelText::OnEnable() {
    if (auto* localization = localization::LocalizationControllerBase::Instance())
        language_ = localization->OnLanguageChange.Connect([this] { UpdateLocalization(); });
    // An unset _lastLanguage differs from any string, so a label that could not be drawn earlier
    // is drawn now too.
    if (isInitialized_ && _lastLanguage != CurrentLanguage()) UpdateLocalization();
}

void CommonEventsLocalizedLabelText::OnDisable() { language_.Disconnect(); }

void CommonEventsLocalizedLabelText::OnDestroy() {
    if (frameDelayedRoutine_) StopRoutine(frameDelayedRoutine_);
    language_.Disconnect();
}

}  // namespace events_core
