/*
 * Declares the view and the controller of a two-button rating prompt. The view holds the
 * references to the canvas, buttons and labels plus its theme connection. The controller reaches
 * them through View(), keeps the settings from Open and listens to the buttons between OnSubscribe
 * and OnUnsubscribe.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/rateus/UI/RateUsLocalizedLabelTextField.hpp"
#include "modules/rateus/UI/RateUsWindowSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace rateus {

// The two-button prompt: rate now, or not now.
class RateUsWindowView : public ui::AbstractWindowView {
public:
    // The references below may be unset, so the code tests what Get() returns before using it.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<RateUsLocalizedLabelTextField> _titleTextField;
    engine::Ref<RateUsLocalizedLabelTextField> _descriptionTextField;
    engine::Ref<RateUsLocalizedLabelTextField> _yesButtonTextField;
    engine::Ref<RateUsLocalizedLabelTextField> _noButtonTextField;

    // The no button's pressed colour follows the theme; its other colours stay.
    void ApplyTheme();

protected:
    void OnUnsubscribe() override {}
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;

private:
    // Connected from ShowLogic to HideLogic. Its handler captures this, so the connection must not
    // outlive the view.
    base::ScopedConnection theme_;
};

class RateUsWindowController : public ui::AbstractWindowController<RateUsWindowView>,
                               public virtual ui::IOpen<RateUsWindowSettings> {
public:
    std::string ScreenId() const override { return "rate_us"; }
    void Open(RateUsWindowSettings value) override;
    const std::optional<RateUsWindowSettings>& Settings() const { return _settings; }

    void OnYes();
    void OnNo();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void ApplyLocalization(const std::string& languageCode) override;

private:
    void SendAction(RateUsAnalytics::PopupAction action);
    void Back();

    // Empty until Open has run; SendAction, OnYes and ApplyLocalization check for that first.
    std::optional<RateUsWindowSettings> _settings;
    base::ScopedConnection yes_, no_;
};

}  // namespace rateus
