/*
 * Holds the records a caller fills to open a popup: texts, page or content templates, callbacks,
 * analytics data and sorting. The popup receives them by value, so one record describes one
 * opening, while the analytics meta is shared through its pointer. Optional members and empty
 * callbacks mean that the caller leaves that choice or notice out.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace events_core {

using PopupAction = std::function<void()>;

// What one opening of the finish popup shows; the texts are already translated.
struct CommonFinishPopupSettings {
    // Gives a record with empty texts, no callbacks and no analytics meta, to be filled member by
    // member.
    CommonFinishPopupSettings() = default;
    // Mind the order of the arguments: onClosed comes before onButtonPressed, although the members
    // stand the other way round. The callbacks share one type, as do the texts, so swapped
    // arguments compile without a warning.
    CommonFinishPopupSettings(std::optional<std::string> screenId, std::string localizedTitle,
                              std::string localizedText, std::string localizedButton, bool addTimerElapsed,
                              std::string localizedTimer, PopupAction onOpen, PopupAction onClosed,
                              PopupAction onButtonPressed, ui::WindowTemplate popupContentTemplate,
                              std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta, std::uint32_t segment,
                              std::optional<std::string> openPlacement,
                              std::optional<wrappers::AnalyticsArgs> additions = std::nullopt,
                              bool isOverrideSorting = false, int sortingIndex = 0)
        : ScreenId(std::move(screenId)),
          LocalizedTitle(std::move(localizedTitle)),
          LocalizedText(std::move(localizedText)),
          LocalizedButton(std::move(localizedButton)),
          AddTimerElapsed(addTimerElapsed),
          LocalizedTimer(std::move(localizedTimer)),
          OnOpen(std::move(onOpen)),
          OnButtonPressed(std::move(onButtonPressed)),
          OnClosed(std::move(onClosed)),
          PopupContentTemplate(std::move(popupContentTemplate)),
          AnalyticsEventMeta(std::move(analyticsEventMeta)),
          Segment(segment),
          Additions(std::move(additions)),
          IsOverrideSorting(isOverrideSorting),
          SortingIndex(sortingIndex),
          OpenPlacement(std::move(openPlacement)) {}

    std::optional<std::string> ScreenId;
    std::string LocalizedTitle;
    std::string LocalizedText;
    std::string LocalizedButton;
    bool AddTimerElapsed = false;
    std::string LocalizedTimer;
    // An empty std::function throws when called, so each callback has to be tested before use.
    PopupAction OnOpen;
    PopupAction OnButtonPressed;
    PopupAction OnClosed;
    // Its root carries a CommonFinishPopupContent.
    ui::WindowTemplate PopupContentTemplate;
    // Copies of the record point to the same meta object.
    std::shared_ptr<events_core::AnalyticsEventMeta> AnalyticsEventMeta;
    std::uint32_t Segment = 0;
    std::optional<wrappers::AnalyticsArgs> Additions;
    bool IsOverrideSorting = false;
    int SortingIndex = 0;
    std::optional<std::string> OpenPlacement;
};

// A page's text from its localization key, and whether its lines are reordered for
// right-to-left.
using SlideTranslator = std::function<std::pair<std::string, bool>(const std::string& key)>;

// What one opening of a paged popup shows. Tutorial and reward popups share the record.
struct CommonPagedPopupSettings {
    // Leaves every callback empty and the page list without entries, which the paged popup
    // accepts.
    CommonPagedPopupSettings() = default;
    // Here openPlacement is the last argument, whereas the finish record takes it before the
    // additions, and additions has no default. Calls written for one record cannot be carried over
    // to the other by position.
    CommonPagedPopupSettings(std::optional<std::string> screenId, std::string localizedTitle,
                             std::string localizedButtonNext, std::string localizedButtonDone,
                             std::vector<ui::WindowTemplate> pagesTemplates, PopupAction onOpen,
                             std::function<void(int)> onPageChanged, PopupAction onClosed, PopupAction soundClick,
                             SlideTranslator translator, std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta,
                             std::uint32_t segment, std::optional<wrappers::AnalyticsArgs> additions, int startIndex,
                             bool isOverrideSorting = false, int sortingIndex = 0,
                             std::vector<std::any> specificPagesObjects = {},
                             std::optional<std::string> openPlacement = std::nullopt)
        : ScreenId(std::move(screenId)),
          LocalizedTitle(std::move(localizedTitle)),
          LocalizedButtonNext(std::move(localizedButtonNext)),
          LocalizedButtonDone(std::move(localizedButtonDone)),
          PagesTemplates(std::move(pagesTemplates)),
          OnOpen(std::move(onOpen)),
          OnPageChanged(std::move(onPageChanged)),
          OnClosed(std::move(onClosed)),
          SoundClick(std::move(soundClick)),
          Translator(std::move(translator)),
          StartIndex(startIndex),
          AnalyticsEventMeta(std::move(analyticsEventMeta)),
          Segment(segment),
          Additions(std::move(additions)),
          IsOverrideSorting(isOverrideSorting),
          SortingIndex(sortingIndex),
          SpecificPagesObjects(std::move(specificPagesObjects)),
          OpenPlacement(std::move(openPlacement)) {}

    // When absent or empty, the popup uses its own default id.
    std::optional<std::string> ScreenId;
    std::string LocalizedTitle;
    std::string LocalizedButtonNext;
    std::string LocalizedButtonDone;
    // Roots carry a CommonSliderPageBase, in page order.
    std::vector<ui::WindowTemplate> PagesTemplates;
    // Runs during opening, before the pages are built.
    PopupAction OnOpen;
    // Receives the zero-based index of the current page, also for the first page shown and when an
    // interrupted scroll returns to its page.
    std::function<void(int)> OnPageChanged;
    // Runs in the closing work, after the pages are cleared and the scroll is stopped.
    PopupAction OnClosed;
    // Played for each step to another page and for the closing click on the last page, but not
    // when a step is refused at either end.
    PopupAction SoundClick;
    SlideTranslator Translator;
    // Clamped to the existing pages when the popup is shown.
    int StartIndex = 0;
    // Null turns off the screen and action analytics, and the pages then get 0 as event id.
    std::shared_ptr<events_core::AnalyticsEventMeta> AnalyticsEventMeta;
    std::uint32_t Segment = 0;
    // Passed to analytics as a pointer, null when absent.
    std::optional<wrappers::AnalyticsArgs> Additions;
    // Goes to ApplySorting together with SortingIndex.
    bool IsOverrideSorting = false;
    int SortingIndex = 0;
    // One optional entry per page index: an award id (std::uint32_t) or a counter text.
    std::vector<std::any> SpecificPagesObjects;
    // Where the popup was opened from, as reported to analytics; "ge_screen" is sent when absent.
    std::optional<std::string> OpenPlacement;
};

// A type of its own lets ui::IOpen tell the two popups apart although the data is the same.
// OpenWith takes the base record by value, so a member added here would be cut off on the way.
struct CommonTutorialPopupSettings : CommonPagedPopupSettings {
    using CommonPagedPopupSettings::CommonPagedPopupSettings;
};

// Inherits the constructors as well; the same limit on added members holds as for the tutorial
// record.
struct CommonRewardPopupSettings : CommonPagedPopupSettings {
    using CommonPagedPopupSettings::CommonPagedPopupSettings;
};

}  // namespace events_core
