#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/TypeKey.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/wrappers/Ads/AdsManager.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace game {

// The app's one way to a rewarded ad: owns the rewarded module's manager, runs one request at a
// time and tells the caller when the ad was watched and when the request is over. Main thread.
class RewardedFacade final : public core::QInitializeBase,
                             public IRewardedFacade,
                             public std::enable_shared_from_this<RewardedFacade> {
public:
    using AdCompletedCallback = std::function<void(int count, std::optional<rewarded::RewardedAdditionalData>)>;
    using RequestCompletedCallback = std::function<void(RewardRequestCompletionData)>;
    using Dependencies = base::TypeList<wrappers::IConfigController, SoundManager>;

    // Services left null are taken at initialization: the ads from the wrappers' context, the
    // rest from the project context. The UI adapter defaults to the app's.
    explicit RewardedFacade(rewarded::RewardedManagerSettings settings,
                            std::shared_ptr<wrappers::AdsManager> adsManager = nullptr,
                            std::shared_ptr<SoundManager> soundManager = nullptr,
                            std::shared_ptr<wrappers::IConfigController> configController = nullptr,
                            std::shared_ptr<rewarded::IRewardedUiAdapter> uiAdapter = nullptr);

    // Starts a request. While one runs the call is refused: it returns false and calls
    // `requestCompleted` once, at once, with an Error end and no reward; `adCompleted` never.
    bool GetReward(const std::string& rewardKey, AdCompletedCallback adCompleted,
                   RequestCompletedCallback requestCompleted);
    // The match's form: the ad-completed callback takes nothing.
    bool GetReward(const std::string& rewardKey, std::function<void()> adCompletedCallback,
                   std::function<void(RewardRequestCompletionData)> requestCompletedCallback) override;
    // Drops the running request: none of its callbacks is called any more.
    void Abort();
    bool IsProcessingRequest() const { return _isProcessingRequest; }

    rewarded::RewardedManager& Manager() { return _manager; }
    const rewarded::RewardedManagerSettings& FeatureConfig() const { return _featureConfig; }

protected:
    // Throws base::InvalidOperationException naming a service that is not there.
    void OnInitialize() override;

private:
    void OnSoundRequested(rewarded::SoundPlacement placement);

    rewarded::RewardedManager _manager;
    std::shared_ptr<wrappers::AdsManager> _adsManager;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<rewarded::IRewardedUiAdapter> _uiAdapter;
    rewarded::RewardedManagerSettings _featureConfig;
    bool _isProcessingRequest = false;
    // Told apart so that an aborted request's late report cannot end the next one.
    unsigned requestId_ = 0;
    base::ScopedConnection soundConnection_;
};

}  // namespace game
