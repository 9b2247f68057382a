/*
 * Runs a two-button rating prompt from opening to the player's answer. Open keeps the settings
 * that later steps read and hands the labels their text and font sources; OnShow then makes the
 * labels use them. A click reaches OnYes or OnNo, which report the answer, step back and play the
 * click sound. Connections come in pairs: the view holds its theme connection from ShowLogic to
 * HideLogic, and the controller holds its button connections from OnSubscribe to OnUnsubscribe.
 */
#include "modules/rateus/UI/RateUsWindow.hpp"

#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rateus/Themes/RateUsTheme.hpp"
#include "modules/rateus/UI/RateUsWindowCommon.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace rateus {

// ---- view ------------------------------------------------------------------------------------

void RateUsWindowView::ApplyTheme() {
    engine::Button* no = _noButton.Get();
    if (!no) return;
    themes::Color pressed;
    // An unknown key answers transparent black, which is applied as it is.
    (void)themes::ThemeManager::GetColorStatic(std::string(ToString(RateThemeColorsKey::image_button_no_pressed)),
                                               pressed);
    engine::ColorBlock colors = no->colors();
    colors.pressedColor = pressed;
    no->SetColors(colors);
}

void RateUsWindowView::ShowLogic(ui::Action onComplete) {
    theme_ = themes::ThemeManager::OnThemeChanged().Connect([this] { ApplyTheme(); });
    // The direct call colours the button before it is shown, without waiting for a theme change.
    ApplyTheme();
    ui::AbstractWindowView::ShowLogic(std::move(onComplete));
}

void RateUsWindowView::HideLogic(ui::Action onComplete) {
    // Dropped before the base hides the view, so a theme change during the hide no longer reaches
    // ApplyTheme.
    theme_.Disconnect();
    ui::AbstractWindowView::HideLogic(std::move(onComplete));
}

// ---- controller ------------------------------------------------------------------------------

void RateUsWindowController::Open(RateUsWindowSettings value) {
    _settings = value;
    RateUsWindowView* view = View();
    if (!view) return;
    // Zero means no request: the canvas keeps the sorting it has. A value such as 10 overrides it.
    if (value.SortingOrder != 0) {
        if (auto* canvas = view->_canvas.Get()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(value.SortingOrder);
        }
    }
    if (auto* facade = value.LocalizationFacade) {
        // SetLocalization just stores the sources in the labels. Their text follows when OnShow
        // calls Restart.
        for (auto* label : {view->_titleTextField.Get(), view->_descriptionTextField.Get(),
                            view->_yesButtonTextField.Get(), view->_noButtonTextField.Get()})
            if (label) label->SetLocalization(facade->CurrentController(), facade->CurrentFontsController());
    }
}

void RateUsWindowController::ApplyLocalization(const std::string& languageCode) {
    RateUsLocalizationFacade* facade = _settings ? _settings->LocalizationFacade : nullptr;
    // The facade tells whether the language is Arabic. Without one the layout is left alone, but
    // OnLanguageChanged still runs.
    if (auto* view = View(); view && facade)
        ui::ApplyMirroring(view->gameObject(), facade->LocalizationListener()->IsArabic());
    OnLanguageChanged(languageCode);
}

void RateUsWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    // A label that has already started would go on using its earlier controllers; Restart
    // unsubscribes it and sets it up again with the ones Open stored.
    if (auto* view = View())
        for (auto* label : {view->_titleTextField.Get(), view->_descriptionTextField.Get(),
                            view->_yesButtonTextField.Get(), view->_noButtonTextField.Get()})
            if (label) label->Restart();
    ui::AbstractWindowController<RateUsWindowView>::OnShow(playAnimation, std::move(onComplete));
}

void RateUsWindowController::OnSubscribe() {
    if (auto* view = View()) {
        if (auto* yes = view->_yesButton.Get()) yes_ = yes->onClick.Connect([this] { OnYes(); });
        if (auto* no = view->_noButton.Get()) no_ = no->onClick.Connect([this] { OnNo(); });
    }
    // The back key neither closes the prompt nor goes back.
    if (auto* manager = Manager()) manager->SetOnEscape([] {});
}

void RateUsWindowController::OnUnsubscribe() {
    yes_.Disconnect();
    no_.Disconnect();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void RateUsWindowController::SendAction(RateUsAnalytics::PopupAction action) {
    // Without settings or a controller nothing is sent. With a controller that has no logic
    // object, the event goes out with a counter of 0.
    if (!_settings || !_settings->Controller) return;
    auto* logic = _settings->Controller->Controller();
    RateUsAnalytics::SendAction(logic ? logic->SuccessCounter() : 0, RateUsAnalytics::Type::custom, action,
                                _settings->Placement, std::nullopt);
}

void RateUsWindowController::Back() {
    if (auto* manager = Manager()) manager->Back(nullptr);
}

void RateUsWindowController::OnYes() {
    // The store call and the rated mark need a controller; stepping back and the click sound
    // happen with or without one.
    if (_settings && _settings->Controller) {
        RateUsController* controller = _settings->Controller;
        if (auto* provider = controller->RateUsProvider()) provider->OpenAppInStore();
        if (auto* logic = controller->Controller()) logic->SetAsRated();
    }
    SendAction(RateUsAnalytics::PopupAction::yes);
    Back();
    PlayClickSound();
}

void RateUsWindowController::OnNo() {
    SendAction(RateUsAnalytics::PopupAction::no);
    Back();
    PlayClickSound();
}

}  // namespace rateus
