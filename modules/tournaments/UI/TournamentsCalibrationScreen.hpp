#pragma once

#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"

namespace tournaments {

// Switches its objects off on tablets in landscape (the particles there would cover the texts).
class TournamentsCalibrationScreenParticleStateSetter : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _objectsToDisableInTabletLandscape;

    void Apply(bool isTablet, bool isLandscape);
};

// The calibration description: the count of games still needed, its highlighted part in the
// title colour and the rest at the description's alpha.
struct TournamentsCalibrationText {
    // `text` is the localized value of the one-level key (count 1) or the many-levels key.
    static std::string GetLabelText(int count, const std::string& text, engine::Color title, engine::Color description,
                                    bool isArabic, bool useHindu);
    static std::string ColorTag(engine::Color color);
    static std::string AlphaTag(engine::Color color);
};

// "tournaments_calibration": how many games the tournament still wants before it ranks the
// player, with play, help and back.
class TournamentsCalibrationScreenController : public ui::AbstractWindowViewController,
                                               public virtual ui::IOpen<TournamentUISettings> {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_calibration";

    engine::Ref<engine::Button> _backBtn;
    engine::Ref<engine::Button> _helpBtn;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::Button> _actionBtn;
    engine::Ref<engine::RectTransform> _actionBtnRect;
    engine::Ref<TournamentsCalibrationScreenParticleStateSetter> _particleStateSetter;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(TournamentUISettings value) override;
    const std::optional<TournamentUISettings>& Settings() const noexcept { return _settings; }

    void OnInfoButton();
    void OnBackButton();
    void OnPlayButton();
    std::string GetLabelText(int count) const;

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;

private:
    void OnTournamentUpdated();
    void SetDescriptionText(const std::string& text);
    void ApplyParticleState();

    std::optional<TournamentUISettings> _settings;
    std::vector<base::ScopedConnection> connections_;
    base::ScopedConnection updated_;
};

}  // namespace tournaments
