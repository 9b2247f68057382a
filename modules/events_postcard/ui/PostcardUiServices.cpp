/*
 * Gives the postcard screens colours, texts and the win delay through static calls. A call asks
 * the overrides first, where it has one, and then the running controller's sub-controllers, which
 * are looked up anew each time and not kept. Without a controller the calls return an empty or
 * neutral value.
 */
#include "modules/events_postcard/ui/PostcardUiServices.hpp"

#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardLocalizationSubController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace events_postcard {
namespace {

// Created on first use and empty until a test sets it; passing null later brings the controller's
// answers back.
std::shared_ptr<PostcardUiServices::Overrides>& TestOverrides() {
    static std::shared_ptr<PostcardUiServices::Overrides> overrides;
    return overrides;
}

SubControllerLocalization* Texts() {
    PostcardController* controller = PostcardController::Instance();
    return controller ? controller->SubControllers().Localization().get() : nullptr;
}

}  // namespace

events_core::CommonEventThemesController* PostcardUiServices::Themes() {
    PostcardController* controller = PostcardController::Instance();
    return controller ? controller->SubControllers().Themes().get() : nullptr;
}

std::optional<engine::Color> PostcardUiServices::EventColor(std::uint32_t eventId, const std::string& key) {
    // Only a filled function replaces the controller here: overrides with just `Text` set still
    // read colours from the themes.
    if (const auto& o = TestOverrides(); o && o->Color) return o->Color(eventId, key);
    auto* themes = Themes();
    themes::Color color = themes::Color::Clear();
    if (!themes || !themes->GetColor(eventId, key, color, false, false)) return std::nullopt;
    return color;
}

std::optional<engine::Color> PostcardUiServices::EventColorWritten(std::uint32_t eventId, const std::string& key) {
    if (const auto& o = TestOverrides(); o && o->Color) {
        auto color = o->Color(eventId, key);
        // Mirrors the white start value used with the real themes below, so a missing key gives a
        // colour here too.
        return color ? color : std::optional<engine::Color>(engine::Color::White());
    }
    auto* themes = Themes();
    if (!themes) return std::nullopt;
    themes::Color color = themes::Color::White();
    // The result is ignored on purpose: whatever the call leaves in `color` is returned, white if
    // it writes nothing.
    themes->GetColor(eventId, key, color, false, false);
    return color;
}

std::optional<std::string> PostcardUiServices::EventText(std::uint32_t eventId, const std::string& key) {
    if (const auto& o = TestOverrides(); o && o->Text) return o->Text(eventId, key);
    auto* texts = Texts();
    return texts ? texts->GetTranslationWithSwap(key, eventId, false, false) : std::nullopt;
}

bool PostcardUiServices::IsArabic() {
    if (const auto& o = TestOverrides(); o && o->IsArabic) return o->IsArabic();
    auto* texts = Texts();
    return texts && texts->IsArabic();
}

std::string PostcardUiServices::FixArabicIfNeeded(const std::string& text) {
    // Unlike the colour and text lookups, present overrides decide alone: without an `IsArabic`
    // function the text comes back unchanged and the controller is not asked.
    if (const auto& o = TestOverrides(); o)
        return o->IsArabic && o->IsArabic() ? localization::ArabicFixer::Fix(text) : text;
    auto* texts = Texts();
    return texts ? texts->FixArabicIfNeeded(text) : text;
}

float PostcardUiServices::WinDelay() {
    // Overrides that leave the delay unset give 0, not the controller's delay.
    if (const auto& o = TestOverrides(); o) return o->WinDelay;
    PostcardController* controller = PostcardController::Instance();
    return controller ? controller->PostcardWinDelay() : 0.0f;
}

void PostcardUiServices::SetOverridesForTests(std::shared_ptr<Overrides> overrides) {
    TestOverrides() = std::move(overrides);
}

}  // namespace events_postcard
