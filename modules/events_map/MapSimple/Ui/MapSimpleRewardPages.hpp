/*
 * Layers a second text, shown while the event runs, over the framework's reward slider pages. The
 * template keeps the state taken when the event id is set and picks the localization key from it
 * at each request. The final classes only plug in the state check, which asks the controller about
 * the page's event.
 */
#pragma once

#include <string>

#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"

namespace events_map {

// The map's reward pages: while the event still runs a page says so with its own text.
template <class TCommon>
class MapEventRewardSliderPageBaseOf : public TCommon {
public:
    using BaseOfCommon = TCommon;
    std::string _localizationKeyInProcess;
    bool IsInProcess = false;

    void SetEventId(std::uint32_t eventId) override {
        TCommon::SetEventId(eventId);
        // The check reads EventId, so the base call comes first. The result is stored: progress
        // made later shows after the id is set again.
        IsInProcess = CheckIsInProcess();
    }
    const std::string& LocalizationKey() const override {
        // An empty in-process key falls back to the common one, so a page without its own running
        // text still has a key.
        return IsInProcess && !_localizationKeyInProcess.empty() ? _localizationKeyInProcess
                                                                 : TCommon::LocalizationKey();
    }

protected:
    virtual bool CheckIsInProcess() = 0;
};

using MapEventRewardSliderPageBase = MapEventRewardSliderPageBaseOf<events_core::CommonRewardSliderPage>;
using MapEventRewardSliderPageCountedBase = MapEventRewardSliderPageBaseOf<events_core::CommonRewardSliderPageCounted>;
using MapEventRewardSliderPageAwardBase = MapEventRewardSliderPageBaseOf<events_core::CommonRewardSliderPageAward>;

// True while the page's event exists and its walk is not complete.
bool MapSimpleIsEventInProcess(std::uint32_t eventId);

class MapSimpleEventRewardSliderPage final : public MapEventRewardSliderPageBase {
protected:
    bool CheckIsInProcess() override { return MapSimpleIsEventInProcess(EventId); }
};

class MapSimpleEventRewardSliderPageCounted final : public MapEventRewardSliderPageCountedBase {
protected:
    bool CheckIsInProcess() override { return MapSimpleIsEventInProcess(EventId); }
};

class MapSimpleEventRewardSliderPageAward final : public MapEventRewardSliderPageAwardBase {
protected:
    bool CheckIsInProcess() override { return MapSimpleIsEventInProcess(EventId); }
};

}  // namespace events_map
