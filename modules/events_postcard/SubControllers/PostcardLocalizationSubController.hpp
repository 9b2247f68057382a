/*
 * Keeps two things for the postcard events: a shared link to the framework's localization, and a
 * map of key swap dictionaries by event id. The Add methods feed them, and the text getters go
 * through GetTranslationWithSwap, which reads both. The texts are returned by value, so they stay
 * valid after an event's files are removed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_postcard/Packages/PostcardPackageAssets.hpp"

namespace events_postcard {

// The postcard events' texts: each event's banner and full language files registered with the
// framework, looked up through the event's key swap dictionary, never falling back to the app's
// own texts.
class SubControllerLocalization {
public:
    // Sent with the event id in each framework call, so that files are added, found and removed
    // under the same pair. The screen opener passes the same number to its base.
    static constexpr std::uint32_t EventType = 107;

    // A missing text is nullopt, so readers must check each field before use. IsArabic tells the
    // popup which language case applies to the texts.
    struct PopupTexts {
        std::optional<std::string> Title, Next, Done;
        bool IsArabic = false;
    };
    // Shared by the win, lose and avatar promo texts. Only GetLoseTranslations looks up a Timer;
    // the others leave it nullopt.
    struct FinishTexts {
        std::optional<std::string> Title, Timer, Text, Button;
    };
    struct AvatarTexts {
        std::optional<std::string> Title, Text, Apply, Later;
    };

    void Initialize(std::shared_ptr<events_core::SubControllerLocalization> coreLocalization);

    void AddEventLocalizationBanner(std::uint32_t eventId, std::shared_ptr<localization::ILocalizationFiles> files);
    // Can be called with only the files or only the dictionary; whichever is null is skipped.
    void AddEventLocalizationFull(std::uint32_t eventId, std::shared_ptr<localization::ILocalizationFiles> files,
                                  std::shared_ptr<PostcardLocalizationKeysSwapDictionary> swapDictionary);
    // The stored swap dictionary stays.
    void RemoveEventLocalization(std::uint32_t eventId);

    // With useGeneralAsFallback set, the framework is told it may fall back to general texts. The
    // getters in this class pass false; only outside callers can ask for it.
    std::optional<std::string> GetTranslationWithSwap(const std::string& key, std::uint32_t eventId, bool withFix,
                                                      bool useGeneralAsFallback);
    // Same lookup with the event id and the key in the opposite order.
    std::optional<std::string> GetTranslation(std::uint32_t eventId, const std::string& key, bool withFix,
                                              bool useGeneralAsFallback) {
        return GetTranslationWithSwap(key, eventId, withFix, useGeneralAsFallback);
    }

    PopupTexts GetTutorialPopupTranslations(std::uint32_t eventId);
    PopupTexts GetRewardPopupTranslations(std::uint32_t eventId);
    // Title, text, button.
    FinishTexts GetAvatarPromoPopupTranslations(std::uint32_t eventId);
    AvatarTexts GetAvatarRewardPopupTranslations(std::uint32_t eventId);
    // Title, text, button (no timer).
    FinishTexts GetWinTranslations(std::uint32_t eventId);
    FinishTexts GetLoseTranslations(std::uint32_t eventId);
    std::optional<std::string> GetTitle(std::uint32_t eventId);
    // Returns a plain string, so a missing mask or suffix does not show in the result's type.
    std::string GetAmountLocalized(std::uint32_t eventId, std::uint64_t rewardAmount, bool withPlus);
    // Unshaped title and text.
    std::pair<std::optional<std::string>, std::optional<std::string>> GetNotification(const std::string& titleKey,
                                                                                      const std::string& textKey,
                                                                                      std::uint32_t eventId);
    std::string FixArabicIfNeeded(const std::string& text) const;
    bool IsArabic() const;

    // Valid only until the event's dictionary is replaced or this object is destroyed; do not
    // store it.
    const PostcardLocalizationKeysSwapDictionary* SwapDictionary(std::uint32_t eventId) const;

private:
    // The common path for displayed texts: fix on, general fallback off.
    std::optional<std::string> Shaped(const std::string& key, std::uint32_t eventId) {
        return GetTranslationWithSwap(key, eventId, true, false);
    }

    std::shared_ptr<events_core::SubControllerLocalization> coreLocalization_;
    // Entries are added or replaced but not erased here, so an event's dictionary outlives the
    // removal of its files.
    std::map<std::uint32_t, std::shared_ptr<PostcardLocalizationKeysSwapDictionary>> swapDictionaries_;
};

}  // namespace events_postcard
