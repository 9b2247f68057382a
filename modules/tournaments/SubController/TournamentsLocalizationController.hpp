#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"
#include "modules/tournaments/SubController/FormatterUtils.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace engine {
class Label;
}

namespace tournaments {

class TournamentsController;
struct TournamentsLoadedBundle;
class TimeStampController;

// A tournament bundle's packed language files as an extra source of texts, named "Tournaments".
// A language the bundle lacks reads from its English file.
class TournamentsBundleTextsProvider final : public localization::IAdditionalLocalizationProvider {
public:
    static constexpr const char* Name = "Tournaments";

    explicit TournamentsBundleTextsProvider(std::map<std::string, std::vector<std::uint8_t>> languageTexts);

    std::int32_t ProviderPriority() const override { return 0; }
    std::optional<std::string> ProviderName() const override { return std::string(Name); }
    std::optional<std::string> InternalName() const override { return std::string(Name); }
    bool HasAnyLanguageFile() const override { return !languageTexts_.empty(); }
    // A file that does not decode gives no texts.
    void SetLanguageCode(const std::string& languageCode) override;
    bool HasLanguageCode(const std::string& languageCode) const override {
        return languageTexts_.contains(languageCode);
    }
    [[nodiscard]] bool TryGetValue(const std::string& key, std::string& value) const override;

private:
    std::map<std::string, std::vector<std::uint8_t>> languageTexts_;
    std::map<std::string, std::string> table_;
};

// The tournament bundles' texts in the app's localization.
class TournamentsLocalizationController {
public:
    TournamentsLocalizationController(TournamentsController& controller, const TournamentsInitializationData& data);
    // Over a localization alone (none: the app's one).
    explicit TournamentsLocalizationController(localization::LocalizationControllerBase* localization);
    // The localization used; the app's one when not set. The timer's unit texts follow its
    // language changes.
    void SetLocalization(localization::LocalizationControllerBase* localization);

    void AddProvider(const TournamentsLoadedBundle& bundle);
    void TryRemoveProvider();
    const std::shared_ptr<TournamentsBundleTextsProvider>& CurrentProvider() const noexcept { return provider_; }

    // The timer text of a span in the current language: "" for a negative span.
    std::string FormatTime(std::int64_t seconds) const;
    // Shows the label, then sets it to the time left until `targetTime` (server seconds) once a
    // second of game time, ending at zero. Stops early when the label goes.
    engine::Routine TimerRoutine(std::int64_t targetTime, engine::Ref<engine::Label> label,
                                 std::shared_ptr<TimeStampController> timeStampController) const;
    const TimerUnits& Units() const noexcept { return units_; }
    // Reads the unit texts again (shaped in Arabic).
    void ReloadUnits();

private:
    localization::LocalizationControllerBase* Localization() const;
    void Listen();

    TournamentsController* _controller = nullptr;
    localization::LocalizationControllerBase* _localization = nullptr;
    std::shared_ptr<TournamentsBundleTextsProvider> provider_;
    TimerUnits units_;
    TimerScript script_ = TimerScript::LeftToRight;
    localization::LocalizationControllerBase* listened_ = nullptr;
    base::ScopedConnection languageChange_;
};

}  // namespace tournaments
