/*
 * Drives the paged tutorial window: building its settings, filling slide texts and reporting steps
 * to analytics. MakeSettings creates one slide per bundle page, and ShowLogic later pairs slides
 * with those pages by index to pass on the title keys. Descriptions come from the controller's
 * settings instead, through TutorialSlideTextConfigurator. Opening, moving between pages and
 * closing send their events only when the settings hold a tournament.
 */
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"

#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {
using Screen = TournamentsAnalytics::PopupType;
using Act = TournamentsAnalytics::CloseAction;
}  // namespace

std::string TutorialSlideTextConfigurator::KeyFor(int index) const {
    auto* root = TournamentsController::Instance();
    if (!root) return _templateKey;
    const auto& keys = root->Settings().TutorialDescKey();
    // A negative index, one past the list or an empty entry falls through to the template key.
    // With two filled keys, index 1 gives the second and index 2 the template.
    if (index >= 0 && static_cast<std::size_t>(index) < keys.size() && !keys[static_cast<std::size_t>(index)].empty())
        return keys[static_cast<std::size_t>(index)];
    return _templateKey;
}

void TutorialSlideTextConfigurator::Apply(int index, const std::string& titleKey) {
    slideIndex = index;
    shownKey_ = KeyFor(index);
    if (auto* text = _text.Get()) text->SetText(TournamentsUiKit::Text(shownKey_));
    if (auto* title = _title.Get()) title->SetText(TournamentsUiKit::Text(titleKey));
}

void ScalerPaginationElement::Apply(float rootWidth, bool isTablet) {
    if (isTablet) return;
    auto* rect = engine::RectTransform::Of(transform());
    if (!rect) return;
    const float margins = static_cast<float>(offsetX + offsetY);
    // With the default sizes the limit is 328 + 40 = 368: a root 360 wide gives a width of 320,
    // while 368 or more leaves the size alone.
    if (rootWidth >= preferredWidth + margins) return;
    const float width = rootWidth - margins;
    // A proportional element becomes a square; otherwise the height stays.
    rect->SetSizeDelta({width, isProportional ? width : rect->sizeDelta().y});
}

TournamentWithStepsSettings TournamentsTutorialPopUpVc::MakeSettings(std::shared_ptr<TournamentEvent> tournament,
                                                                     const std::vector<TournamentsTutorialPage>& pages,
                                                                     std::string placement, bool overrideSorting,
                                                                     std::int32_t sortingOrder) {
    TournamentWithStepsSettings settings;
    settings.Pages = std::make_shared<uielements::SlidedPages>();
    // Page numbers start at 1 while the vector starts at 0, so the first page is number 1, like
    // the step OnOpen reports.
    for (std::size_t i = 0; i < pages.size(); ++i)
        settings.Pages->Pages.push_back({static_cast<int>(i) + 1, SlideTemplate});
    settings.BundlePages = pages;
    settings.Tournament = std::move(tournament);
    settings.Placement = std::move(placement);
    settings.OverrideSorting = overrideSorting;
    settings.SortingOrder = sortingOrder;
    return settings;
}

// The settings check comes first, so Settings() is read here only once it has passed.
bool TournamentsTutorialPopUpVc::IsValid() const { return IsSettingsValid() && Settings().Tournament != nullptr; }

void TournamentsTutorialPopUpVc::OnOpen() {
    if (!IsValid()) return;
    TournamentsAnalytics::TournamentScreenWithStep(Settings().Tournament->Name(), Screen::tr_onboarding,
                                                   Settings().Placement, 1);
}

void TournamentsTutorialPopUpVc::RequestButtonSound() { TournamentsUiKit::Click(); }

void TournamentsTutorialPopUpVc::SendOnBoardingStep(int stepNumber, int fromPage) {
    // Going from 2 to 3 reports continue_ on step 2, then the screen at step 3; going from 3 to 2
    // reports back on step 3, then the screen at step 2. An unchanged page sends nothing.
    if (stepNumber == fromPage || !IsValid()) return;
    const std::string& name = Settings().Tournament->Name();
    TournamentsAnalytics::TournamentScreenActionWithStep(name, Screen::tr_onboarding,
                                                         stepNumber > fromPage ? Act::continue_ : Act::back, fromPage);
    TournamentsAnalytics::TournamentScreenWithStep(name, Screen::tr_onboarding, Settings().Placement, stepNumber);
}

void TournamentsTutorialPopUpVc::ClosePopUp() {
    // Sent before the base class closes the window, with the slide count as the step number.
    // Invalid settings skip the event but not the closing.
    if (IsValid())
        TournamentsAnalytics::TournamentScreenActionWithStep(Settings().Tournament->Name(), Screen::tr_onboarding,
                                                             Act::ok, SlidesCount());
    uielements::SlidedPopUpVc<TournamentWithStepsSettings>::ClosePopUp();
}

void TournamentsTutorialPopUpVc::ShowLogic(ui::Action onComplete) {
    uielements::SlidedPopUpVc<TournamentWithStepsSettings>::ShowLogic(std::move(onComplete));
    if (IsSettingsValid())
        TournamentsUiKit::ApplySorting(gameObject(), Settings().OverrideSorting, Settings().SortingOrder);
    if (auto* title = _titleText.Get()) title->SetText(TournamentsUiKit::Text("tournaments_tutorial_title"));
    if (!IsSettingsValid()) return;
    const auto& slides = Slides();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        auto* configurator = slides[i]->gameObject()->GetComponent<TutorialSlideTextConfigurator>();
        if (!configurator) continue;
        // A slide with no page at its index gets an empty title key, which Text returns unchanged,
        // so its title is blank.
        const auto& pages = Settings().BundlePages;
        configurator->Apply(static_cast<int>(i), i < pages.size() ? pages[i].TitleKey : std::string());
    }
}

}  // namespace tournaments
