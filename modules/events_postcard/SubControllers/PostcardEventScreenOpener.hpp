#pragma once

#include <string>

#include "modules/events_core/Ui/Common/CommonEventScreenOpenerBase.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"

namespace events_postcard {

class PostcardEventPackagesController;

// Decides for one event whether its screen may open now, and what stands in the way.
class PostcardEventScreenOpener final : public events_core::CommonEventScreenOpenerBase<PostcardEvent>,
                                        public IPostcardEventScreenOpener {
public:
    // Lives inside the event it opens, which it refers to without owning.
    PostcardEventScreenOpener(PostcardEvent& ev, PostcardEventPackagesController& packagesController);
    ~PostcardEventScreenOpener() override;

    void OnEventTerminated() override { OnTerminated(); }

    bool NeedTryOpenEventScreen(std::string& reason) { return IsCanTryOpenEventScreen(reason); }

protected:
    bool IsCanTryOpenEventScreen(std::string& reason) override;
    bool IsHasValidationError() override;
    bool IsHasCrossValidationError() override;
    DownloadInfo GetDownloadInfo() override;
    void ResetFailsAndRestartDownload() override;
    void SubscribeToFails(DownloadFail downloadFail, Fail validationFail, Fail combinationFail) override;
    void UnsubscribeFromFails() override;

private:
    PostcardEventPackagesController& packagesController_;
    base::ScopedConnection downloadFail_, validationFail_, combinationFail_;
};

}  // namespace events_postcard
