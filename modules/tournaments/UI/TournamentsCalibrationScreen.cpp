/*
 * Shows how many calibration games are left and handles the play, help and back buttons. Open
 * stores the settings, ShowLogic turns the tournament's remaining count into rich text and starts
 * listening for tournament updates, and an update either rewrites that text or leaves the screen
 * when there is no current tournament. The optional _settings is shared by these steps and emptied
 * in HideLogic, so whatever needs the tournament, such as the analytics reports, has to run before
 * the hide.
 */
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {
using Screen = TournamentsAnalytics::PopupType;
using Act = TournamentsAnalytics::CloseAction;

// Clamps before scaling, so a channel outside 0..1 still fits the two hex digits of a tag. The
// fraction is cut off, not rounded: 0.5 gives 127, printed as 7F.
int Byte(float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f); }

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, because an empty pattern matches at every position.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

constexpr std::string_view kOpen = "<c_desc_h>";
constexpr std::string_view kClose = "</c_desc_h>";
}  // namespace

// Both conditions must hold to switch the objects off: a tablet in portrait or a phone in
// landscape keeps them on. References that no longer resolve are skipped.
void TournamentsCalibrationScreenParticleStateSetter::Apply(bool isTablet, bool isLandscape) {
    for (auto& object : _objectsToDisableInTabletLandscape)
        if (auto* o = object.Get()) o->SetActive(!(isTablet && isLandscape));
}

std::string TournamentsCalibrationText::ColorTag(engine::Color color) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X>", Byte(color.r), Byte(color.g), Byte(color.b));
    return buffer;
}

std::string TournamentsCalibrationText::AlphaTag(engine::Color color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "<alpha=#%02X>", Byte(color.a));
    return buffer;
}

// Example without Arabic: count 3, a white title, a description alpha of 0.5 and "Play
// <c_desc_h>{0} games</c_desc_h> more" give "<alpha=#7F>Play <color=#FFFFFF>3
// games</color><alpha=#7F> more".
std::string TournamentsCalibrationText::GetLabelText(int count, const std::string& text, engine::Color title,
                                                     engine::Color description, bool isArabic, bool useHindu) {
    const std::string colorTag = ColorTag(title);
    const std::string alphaTag = AlphaTag(description);
    std::string result = text;
    const std::string number = std::to_string(count);
    // Arabic text is cut at the markers and each piece goes through the fixer separately. The
    // colour tags are added afterwards, so the fixer never sees them.
    if (isArabic) {
        const auto open = text.find(kOpen);
        const auto close = open == std::string::npos ? std::string::npos : text.find(kClose, open);
        if (open != std::string::npos && close != std::string::npos) {
            const std::string head = localization::ArabicFixer::Fix(text.substr(0, open), false, useHindu);
            std::string inner = text.substr(open + kOpen.size(), close - open - kOpen.size());
            // The number goes in before the fixer runs, so its digits are processed together with
            // the words around them. A count of 1 uses a text of its own and gets no number.
            if (count != 1) inner = localization::FillMask(inner, number);
            inner = localization::ArabicFixer::Fix(inner, false, useHindu);
            result = head + "\n" + colorTag + inner + "</color>";
        }
    } else {
        ReplaceAll(result, kOpen, colorTag);
        // The alpha tag is repeated after the closing colour tag so that the text behind the
        // highlight goes back to the description's alpha.
        ReplaceAll(result, kClose, "</color>" + alphaTag);
        if (count != 1) result = localization::FillMask(result, number);
    }
    return alphaTag + result;
}

std::string TournamentsCalibrationScreenController::GetLabelText(int count) const {
    auto* root = TournamentsController::Instance();
    // Default settings supply the keys when there is no tournaments controller. They live in a
    // named local because `settings` is a reference and must stay valid until the key has been
    // used.
    const TournamentsSettings defaults;
    const TournamentsSettings& settings = root ? root->Settings() : defaults;
    const std::string& key =
        count == 1 ? settings.CalibrationOneLevelLeftKey() : settings.CalibrationManyLevelsLeftKey();
    auto* texts = TournamentsUiKit::Localization();
    const std::string value = TournamentsUiKit::Text(key, false);
    return TournamentsCalibrationText::GetLabelText(count, value, TournamentsColor(TournamentsThemeColorsKey::tn_title),
                                                    TournamentsColor(TournamentsThemeColorsKey::tn_description),
                                                    texts && texts->IsArabic(), texts && texts->UseHindu());
}

void TournamentsCalibrationScreenController::Open(TournamentUISettings value) {
    // `value` is moved from here, so everything below reads _settings. The screen is reported only
    // when the settings carry a tournament, since the report includes its remaining games.
    _settings = std::move(value);
    if (_settings->Tournament)
        TournamentsUiKit::Screen(_settings->Tournament.get(), Screen::tr_calibration, _settings->Placement,
                                 _settings->Tournament->CalibrationGamesLeft());
}

void TournamentsCalibrationScreenController::OnInit() { ApplyParticleState(); }

// Called at init, at each show and after each orientation change, so the objects follow the
// current layout. Without a manager both conditions count as false and the objects stay on.
void TournamentsCalibrationScreenController::ApplyParticleState() {
    auto* setter = _particleStateSetter.Get();
    if (!setter) return;
    auto* manager = Manager();
    setter->Apply(manager && manager->IsTablet(),
                  manager && manager->Orientation() == ui::ZellScreenOrientation::Landscape);
}

void TournamentsCalibrationScreenController::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    ApplyParticleState();
}

// The handlers capture a bare `this`; the button connections are kept in connections_ so that
// OnUnsubscribe can drop them together. Escape takes the same path as the back button, including
// its report.
void TournamentsCalibrationScreenController::OnSubscribe() {
    if (auto* b = _backBtn.Get()) connections_.push_back(b->onClick.Connect([this] { OnBackButton(); }));
    if (auto* b = _helpBtn.Get()) connections_.push_back(b->onClick.Connect([this] { OnInfoButton(); }));
    if (auto* b = _actionBtn.Get()) connections_.push_back(b->onClick.Connect([this] { OnPlayButton(); }));
    if (Manager()) Manager()->SetOnEscape([this] { OnBackButton(); });
    auto* root = TournamentsController::Instance();
    // The tutorial is put off by one frame. The screen may be gone by then, so the callback holds
    // a Ref and checks it, and it looks the controller up again instead of keeping the pointer.
    if (root && root->UiController() && !root->UiController()->IsTutorialPopUpShown())
        TournamentsUiKit::RunNextFrame([self = engine::Ref<TournamentsCalibrationScreenController>(this)] {
            if (!self) return;
            auto* r = TournamentsController::Instance();
            if (r && r->UiController()) r->UiController()->ShowTutorialPopUp();
        });
}

void TournamentsCalibrationScreenController::OnUnsubscribe() { connections_.clear(); }

void TournamentsCalibrationScreenController::ShowLogic(ui::Action onComplete) {
    ApplyParticleState();
    // Settings without a tournament are dropped in the else branch, so later handlers see either
    // no settings or settings with a tournament. The description is filled before the base class
    // starts showing the window.
    if (_settings && _settings->Tournament) {
        _settings->Tournament->Data().SetVisitedTournamentScreen(true);
        SetDescriptionText(GetLabelText(_settings->Tournament->CalibrationGamesLeft()));
        if (auto* root = TournamentsController::Instance())
            updated_ = root->TournamentUpdated.Connect([this] { OnTournamentUpdated(); });
    } else {
        _settings.reset();
    }
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
}

void TournamentsCalibrationScreenController::HideLogic(ui::Action onComplete) {
    // Updates are disconnected first, so OnTournamentUpdated cannot run during the hide and call
    // Back a second time or find the settings already emptied.
    updated_.Disconnect();
    _settings.reset();
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
    if (auto* root = TournamentsController::Instance(); root && root->UiController())
        root->UiController()->CloseTournamentsScreen();
}

// While a current tournament exists, only the text changes, and the count comes from the
// tournament the screen was opened with. Otherwise the screen reports a close and goes back by
// itself.
void TournamentsCalibrationScreenController::OnTournamentUpdated() {
    auto* root = TournamentsController::Instance();
    if (root && root->CurrentTournament()) {
        if (_settings && _settings->Tournament)
            SetDescriptionText(GetLabelText(_settings->Tournament->CalibrationGamesLeft()));
        return;
    }
    TournamentsUiKit::Action(_settings ? _settings->Tournament.get() : nullptr, Screen::tr_calibration, Act::close);
    if (Manager()) Manager()->Back(nullptr);
}

void TournamentsCalibrationScreenController::SetDescriptionText(const std::string& text) {
    if (auto* label = _description.Get()) label->SetText(text);
}

void TournamentsCalibrationScreenController::OnBackButton() {
    // The report comes before Back because hiding empties _settings, and the tournament could then
    // no longer be passed on.
    TournamentsUiKit::Action(_settings ? _settings->Tournament.get() : nullptr, Screen::tr_calibration, Act::back);
    TournamentsUiKit::Click();
    if (Manager()) Manager()->Back(nullptr);
}

void TournamentsCalibrationScreenController::OnInfoButton() {
    TournamentsUiKit::Action(_settings ? _settings->Tournament.get() : nullptr, Screen::tr_calibration, Act::info);
    TournamentsUiKit::Click();
    if (auto* root = TournamentsController::Instance(); root && root->UiController())
        root->UiController()->ShowTutorialPopUp();
}

// Only asks the app state sender to start a level, handing over the button's rect; this method
// does not call Back. Without a controller, data or sender, the press is still reported but
// nothing is requested.
void TournamentsCalibrationScreenController::OnPlayButton() {
    TournamentsUiKit::Action(_settings ? _settings->Tournament.get() : nullptr, Screen::tr_calibration, Act::play);
    TournamentsUiKit::Click();
    auto* root = TournamentsController::Instance();
    if (root && root->Data() && root->Data()->AppStateSender)
        root->Data()->AppStateSender->PlayLevelRequested(_actionBtnRect.Get());
}

}  // namespace tournaments
