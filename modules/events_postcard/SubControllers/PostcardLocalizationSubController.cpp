/*
 * Registers each event's language files with the framework's localization and looks texts up for a
 * given event. A lookup first passes the key through the event's swap dictionary, if one is
 * stored, and then asks the framework for the resulting key. The popup, finish and title getters
 * ask for fixed text, while the notification getter asks for it unfixed. Initialize has to come
 * first: without the framework object no files are registered and lookups give nullopt.
 */
#include "modules/events_postcard/SubControllers/PostcardLocalizationSubController.hpp"

#include "modules/events_core/Core/Utils/LocalizationUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace events_postcard {

void SubControllerLocalization::Initialize(std::shared_ptr<events_core::SubControllerLocalization> coreLocalization) {
    coreLocalization_ = std::move(coreLocalization);
}

// Does nothing without the framework object or the files. The outcome of the registration is
// discarded, so a refused provider goes unnoticed by the caller.
void SubControllerLocalization::AddEventLocalizationBanner(std::uint32_t eventId,
                                                           std::shared_ptr<localization::ILocalizationFiles> files) {
    if (!coreLocalization_ || !files) return;
    auto provider = coreLocalization_->CreateAdditionalProvider(EventType, eventId, std::move(files),
                                                                std::string("banner"), 0, true);
    (void)coreLocalization_->TryAddLocalizationEvent(provider);
}

// The files and the dictionary are handled independently: a dictionary is stored even when the
// files are null or the framework object is absent.
void SubControllerLocalization::AddEventLocalizationFull(
    std::uint32_t eventId, std::shared_ptr<localization::ILocalizationFiles> files,
    std::shared_ptr<PostcardLocalizationKeysSwapDictionary> swapDictionary) {
    if (coreLocalization_ && files) {
        auto provider =
            coreLocalization_->CreateAdditionalProvider(EventType, eventId, std::move(files), std::nullopt, 1, true);
        (void)coreLocalization_->TryAddLocalizationEvent(provider);
    }
    // A null dictionary leaves one stored earlier for this event in place and in use.
    if (!swapDictionary) return;
    // The dictionary is initialized before it is stored, so a lookup through the map finds it
    // ready.
    swapDictionary->InitDictionary();
    // Replaces an earlier dictionary for the same event and releases the map's hold on it, so
    // pointers obtained from SwapDictionary before this call must not be used afterwards.
    swapDictionaries_[eventId] = std::move(swapDictionary);
}

void SubControllerLocalization::RemoveEventLocalization(std::uint32_t eventId) {
    if (coreLocalization_) (void)coreLocalization_->TryRemoveLocalizationEvent(EventType, eventId, std::nullopt);
}

// The pointer is borrowed from the map and is null when the event has no dictionary.
const PostcardLocalizationKeysSwapDictionary* SubControllerLocalization::SwapDictionary(std::uint32_t eventId) const {
    const auto it = swapDictionaries_.find(eventId);
    return it == swapDictionaries_.end() ? nullptr : it->second.get();
}

// The key is swapped at most once. If the dictionary maps A to B, the framework is asked for B,
// even when B has an entry of its own; a key without an entry is asked for as it is.
std::optional<std::string> SubControllerLocalization::GetTranslationWithSwap(const std::string& key,
                                                                             std::uint32_t eventId, bool withFix,
                                                                             bool useGeneralAsFallback) {
    if (!coreLocalization_) return std::nullopt;
    std::string lookedUp = key;
    if (const auto* swap = SwapDictionary(eventId)) {
        std::string replaced;
        if (swap->TryGetValue(key, replaced)) lookedUp = std::move(replaced);
    }
    return coreLocalization_->GetTranslation(lookedUp, EventType, eventId, withFix, useGeneralAsFallback);
}

// False before Initialize. FixArabicIfNeeded relies on this: once the result is true,
// coreLocalization_ is known to be set and can be dereferenced.
bool SubControllerLocalization::IsArabic() const { return coreLocalization_ && coreLocalization_->IsArabic(); }

// Returns the text unchanged unless the language is Arabic. It is meant for raw text: the texts
// from Shaped have already been requested with the fix.
std::string SubControllerLocalization::FixArabicIfNeeded(const std::string& text) const {
    if (!IsArabic()) return text;
    return localization::ArabicFixer::Fix(text, false, coreLocalization_->UseHindu());
}

// A text that is not found stays nullopt in its field instead of becoming an empty string, so the
// caller can tell the two apart.
SubControllerLocalization::PopupTexts SubControllerLocalization::GetTutorialPopupTranslations(std::uint32_t eventId) {
    return {Shaped("um_postcard_tutorial_title", eventId), Shaped("um_postcard_tutorial_button_next", eventId),
            Shaped("um_postcard_tutorial_button_ok", eventId), IsArabic()};
}

SubControllerLocalization::PopupTexts SubControllerLocalization::GetRewardPopupTranslations(std::uint32_t eventId) {
    return {Shaped("um_postcard_reward_title", eventId), Shaped("um_postcard_reward_button_next", eventId),
            Shaped("um_postcard_reward_button_ok", eventId), IsArabic()};
}

SubControllerLocalization::FinishTexts SubControllerLocalization::GetAvatarPromoPopupTranslations(
    std::uint32_t eventId) {
    // The second value is the Timer field, which this popup leaves unset.
    return {Shaped("um_postcard_avatar_promo_title", eventId), std::nullopt,
            Shaped("um_postcard_avatar_promo_text", eventId), Shaped("um_postcard_avatar_promo_button_ok", eventId)};
}

SubControllerLocalization::AvatarTexts SubControllerLocalization::GetAvatarRewardPopupTranslations(
    std::uint32_t eventId) {
    return {Shaped("um_postcard_avatar_reward_title", eventId), Shaped("um_postcard_avatar_reward_text", eventId),
            Shaped("um_postcard_avatar_reward_button_apply", eventId),
            Shaped("um_postcard_avatar_reward_button_later", eventId)};
}

SubControllerLocalization::FinishTexts SubControllerLocalization::GetWinTranslations(std::uint32_t eventId) {
    return {Shaped("um_postcard_finish_win_title", eventId), std::nullopt,
            Shaped("um_postcard_finish_win_text", eventId), Shaped("um_postcard_finish_win_button_ok", eventId)};
}

SubControllerLocalization::FinishTexts SubControllerLocalization::GetLoseTranslations(std::uint32_t eventId) {
    return {Shaped("um_postcard_finish_lose_title", eventId), Shaped("um_postcard_finish_lose_timer", eventId),
            Shaped("um_postcard_finish_lose_text", eventId), Shaped("um_postcard_finish_lose_button_ok", eventId)};
}

std::optional<std::string> SubControllerLocalization::GetTitle(std::uint32_t eventId) {
    return Shaped("um_postcard_title", eventId);
}

std::string SubControllerLocalization::GetAmountLocalized(std::uint32_t eventId, std::uint64_t rewardAmount,
                                                          bool withPlus) {
    // The mask is fetched without the fix, unlike the two suffixes below. Any of the three that is
    // missing is passed on as an empty string, so the formatter is called in every case.
    const auto mask = GetTranslationWithSwap("um_postcard_counter_mask", eventId, false, false);
    const auto symbolK = Shaped("um_postcard_counter_k", eventId);
    const auto symbolM = Shaped("um_postcard_counter_m", eventId);
    return events_core::LocalizationUtils::GetCounterFormatted(rewardAmount, mask.value_or(""), symbolK.value_or(""),
                                                               symbolM.value_or(""), withPlus);
}

// Both texts come back without the Arabic fix and are looked up independently, so one may be
// present while the other is nullopt.
std::pair<std::optional<std::string>, std::optional<std::string>> SubControllerLocalization::GetNotification(
    const std::string& titleKey, const std::string& textKey, std::uint32_t eventId) {
    return {GetTranslationWithSwap(titleKey, eventId, false, false),
            GetTranslationWithSwap(textKey, eventId, false, false)};
}

}  // namespace events_postcard
