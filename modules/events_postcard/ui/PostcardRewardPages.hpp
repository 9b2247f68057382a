#pragma once

#include <cstdint>
#include <string>

#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"

namespace events_postcard {

// True while the event of that id is running and its postcards are not all collected: rewards
// handed out during the event read differently from those at its end.
bool PostcardEventIsInProcess(std::uint32_t eventId);

// What the three reward page kinds add to the framework's pages: a second text key used while
// the event is still in progress.
template <class Page>
class PostcardEventRewardSliderPageKind : public Page {
public:
    std::string _localizationKeyInProcess;
    bool IsInProcess = false;

    void SetEventId(std::uint32_t eventId) override {
        Page::SetEventId(eventId);
        IsInProcess = CheckIsInProcess();
    }
    const std::string& LocalizationKey() const override {
        return IsInProcess ? _localizationKeyInProcess : Page::LocalizationKey();
    }

protected:
    virtual bool CheckIsInProcess() = 0;
};

class PostcardEventRewardSliderPageBase
    : public PostcardEventRewardSliderPageKind<events_core::CommonRewardSliderPage> {};
class PostcardEventRewardSliderPageAwardBase
    : public PostcardEventRewardSliderPageKind<events_core::CommonRewardSliderPageAward> {};
class PostcardEventRewardSliderPageCountedBase
    : public PostcardEventRewardSliderPageKind<events_core::CommonRewardSliderPageCounted> {};

class PostcardEventRewardSliderPage final : public PostcardEventRewardSliderPageBase {
protected:
    bool CheckIsInProcess() override { return PostcardEventIsInProcess(EventId); }
};

class PostcardEventRewardSliderPageAward final : public PostcardEventRewardSliderPageAwardBase {
protected:
    bool CheckIsInProcess() override { return PostcardEventIsInProcess(EventId); }
};

class PostcardEventRewardSliderPageCounted final : public PostcardEventRewardSliderPageCountedBase {
protected:
    bool CheckIsInProcess() override { return PostcardEventIsInProcess(EventId); }
};

}  // namespace events_postcard
