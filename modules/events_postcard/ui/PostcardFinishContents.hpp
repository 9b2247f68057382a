#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_postcard/ui/PostcardAwardView.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_postcard {

// A finish popup's content with a gradient in the event's colours.
class PostcardFinishPopupContentBase : public events_core::CommonFinishPopupContent {
public:
    float _height = 156;
    engine::Ref<uielements::UIGradient> _gradient;
    std::string _colorKeyTop = "um_ev_postcard_finish_top";
    std::string _colorKeyBottom = "um_ev_postcard_finish_bottom";

    float ShowAndGetHeight() override;
    void SetColors();

protected:
    // The themes the colours come from and the part they are read in; none leaves the template's.
    virtual std::pair<events_core::CommonEventThemesController*, std::uint32_t> GetThemes() = 0;
};

// The content of the popup at the event's end: the gradient in the banner's theme.
class PostcardFinishContent : public PostcardFinishPopupContentBase {
protected:
    std::pair<events_core::CommonEventThemesController*, std::uint32_t> GetThemes() override;
};

// The content of the won event's popup: every postcard's award.
class PostcardFinishPopupContentWin : public events_core::CommonFinishPopupContent {
public:
    std::vector<engine::Ref<PostcardAwardView>> _awardViews;
    float _height = 156;
    engine::Ref<events_core::CommonEventsThemedColorList> _themedColorList;

    void SetEventId(std::uint32_t eventId) override;
    float ShowAndGetHeight() override;
    void TryShowAward();
};

}  // namespace events_postcard
