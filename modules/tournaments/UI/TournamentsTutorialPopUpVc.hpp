#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/uielements/UI/Tutorial/SlidedPopUpVc.hpp"

namespace tournaments {

// Fills a tutorial slide's text from the settings' description keys by the slide's index; a
// slide past the list keeps its template key.
class TutorialSlideTextConfigurator : public engine::Component {
public:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Image> _image;
    // The template's own key, kept when the settings name none for this slide.
    std::string _templateKey;
    int slideIndex = 0;

    // The key the slide shows for this index.
    std::string KeyFor(int index) const;
    void Apply(int index, const std::string& titleKey);
    const std::string& ShownKey() const noexcept { return shownKey_; }

private:
    std::string shownKey_;
};

// Narrows pagination elements on narrow phones, keeping a margin on each side.
class ScalerPaginationElement : public engine::Component {
public:
    float preferredWidth = 328;
    int offsetX = 20;
    int offsetY = 20;
    bool isProportional = false;

    // `rootWidth` is the root canvas's width; tablets keep the element as it is.
    void Apply(float rootWidth, bool isTablet);
};

// "tournaments_tutorial_popup": the feature explained in pages, shown on the first visit and
// from the help buttons.
class TournamentsTutorialPopUpVc : public uielements::SlidedPopUpVc<TournamentWithStepsSettings> {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_tutorial_popup";
    // The slide template every page uses.
    static constexpr const char* SlideTemplate = "tournaments_tutorial_slide";

    engine::Ref<engine::Label> _titleText;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    bool IsValid() const;
    void ClosePopUp() override;

    // The settings for the bundle's pages, one slide each.
    static TournamentWithStepsSettings MakeSettings(std::shared_ptr<TournamentEvent> tournament,
                                                    const std::vector<TournamentsTutorialPage>& pages,
                                                    std::string placement, bool overrideSorting,
                                                    std::int32_t sortingOrder);

protected:
    void OnOpen() override;
    void RequestButtonSound() override;
    void SendOnBoardingStep(int stepNumber, int fromPage) override;
    void ShowLogic(ui::Action onComplete) override;
};

}  // namespace tournaments
