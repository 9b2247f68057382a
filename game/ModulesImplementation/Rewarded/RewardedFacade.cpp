/*
 * Resolves the services the rewarded manager needs, then runs ad requests through it one at a
 * time. GetReward raises _isProcessingRequest and hands the manager one callback, which notes a
 * watched ad in a shared record and, at the end, lowers the flag and reports that record to the
 * caller. Abort moves requestId_ on, so later reports of the dropped request no longer match and
 * are ignored. OnInitialize gives the manager its setup, so it comes before the first request.
 */
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"

#include <string>
#include <utility>

#include "base/Exceptions.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedUiAdapter.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"

namespace game {
namespace {

// A service given to the constructor wins; the context is asked only when the pointer is null.
template <class T>
void TakeFromProjectContext(std::shared_ptr<T>& service, const char* name) {
    if (!service) service = core::ProjectContext::GetInstance<T>();
    if (!service) throw base::InvalidOperationException(std::string("RewardedFacade: no ") + name);
}

}  // namespace

RewardedFacade::RewardedFacade(rewarded::RewardedManagerSettings settings,
                               std::shared_ptr<wrappers::AdsManager> adsManager,
                               std::shared_ptr<SoundManager> soundManager,
                               std::shared_ptr<wrappers::IConfigController> configController,
                               std::shared_ptr<rewarded::IRewardedUiAdapter> uiAdapter)
    : _adsManager(std::move(adsManager)),
      _soundManager(std::move(soundManager)),
      _configController(std::move(configController)),
      _uiAdapter(std::move(uiAdapter)),
      _featureConfig(std::move(settings)) {}

void RewardedFacade::OnInitialize() {
    // The context is asked for the IAdsManager interface while this class holds the concrete
    // AdsManager, so a different implementation casts to null and ends in the throw below.
    if (!_adsManager)
        _adsManager = std::dynamic_pointer_cast<wrappers::AdsManager>(
            wrappers::WrapperContext::GetInstance<wrappers::IAdsManager>());
    if (!_adsManager) throw base::InvalidOperationException("RewardedFacade: no AdsManager");
    TakeFromProjectContext(_soundManager, "SoundManager");
    TakeFromProjectContext(_configController, "IConfigController");
    if (!_uiAdapter) _uiAdapter = std::make_shared<RewardedUiAdapter>();
    // Comes after the checks above, so the manager is not set up with a null service.
    _manager.Init(rewarded::RewardedManagerSetup{_adsManager, _configController, _uiAdapter}, _featureConfig);
    soundConnection_ =
        _manager.SoundRequested.Connect([this](rewarded::SoundPlacement placement) { OnSoundRequested(placement); });
    SetInitialized();
}

void RewardedFacade::OnSoundRequested(rewarded::SoundPlacement placement) {
    // Only the click has a sound; any other placement is ignored rather than thrown out of the
    // popup's handler.
    if (placement == rewarded::SoundPlacement::click && _soundManager) _soundManager->PlayButtonClick();
}

bool RewardedFacade::GetReward(const std::string& rewardKey, AdCompletedCallback adCompleted,
                               RequestCompletedCallback requestCompleted) {
    if (_isProcessingRequest) {
        // Refused, but answered: a waiter must never be left hanging.
        if (requestCompleted) requestCompleted(RewardRequestCompletionData{false, RewardedState::Error, 0, {}, {}});
        return false;
    }
    _isProcessingRequest = true;
    // The callback keeps this number and compares it on each report. If request 1 is aborted,
    // requestId_ becomes 2 and a late report carrying 1 is dropped; the next request gets 3.
    const unsigned id = ++requestId_;
    struct Record {
        bool adCompleted = false;
        int count = 0;
        std::optional<rewarded::RewardedAdditionalData> additionalData;
    };
    // Shared because the reports come in separate calls and the lambda's own captures are const;
    // copies of the callback also see the same record.
    auto record = std::make_shared<Record>();
    _manager.GetReward(
        rewardKey,
        [this, id, record, adCompleted = std::move(adCompleted), requestCompleted = std::move(requestCompleted)](
            rewarded::RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallbackData,
            std::optional<rewarded::RewardedAdditionalData> additionalData) {
            if (id != requestId_) return;
            switch (state) {
                case RewardedState::CompletedAd:
                    // Kept for the final report, whose own count and additional data are not used:
                    // CompletedAd with count 5, then FinallyDone with count 0, still ends as 5
                    // with adCompleted true.
                    record->additionalData = additionalData;
                    record->adCompleted = true;
                    record->count = count;
                    if (adCompleted) adCompleted(count, additionalData);
                    break;
                case RewardedState::FinallyDone:
                case RewardedState::Error: {
                    // Lowered before the caller is told, so that requestCompleted can start the
                    // next request without being refused.
                    _isProcessingRequest = false;
                    RewardRequestCompletionData data{record->adCompleted, state, record->count, record->additionalData,
                                                     std::move(fallbackData)};
                    if (requestCompleted) requestCompleted(std::move(data));
                    break;
                }
                default: break;
            }
        },
        false, 0);
    // True means the request was handed to the manager, not that an ad was shown; the outcome
    // comes only through the callbacks.
    return true;
}

bool RewardedFacade::GetReward(const std::string& rewardKey, std::function<void()> adCompletedCallback,
                               std::function<void(RewardRequestCompletionData)> requestCompletedCallback) {
    AdCompletedCallback adCompleted;
    // An empty callback must stay empty: wrapped, it would pass the check before the call and then
    // throw std::bad_function_call.
    if (adCompletedCallback)
        adCompleted = [callback = std::move(adCompletedCallback)](
                          int, std::optional<rewarded::RewardedAdditionalData>) { callback(); };
    return GetReward(rewardKey, std::move(adCompleted), RequestCompletedCallback(std::move(requestCompletedCallback)));
}

void RewardedFacade::Abort() {
    _manager.Abort();
    ++requestId_;
    _isProcessingRequest = false;
}

}  // namespace game
