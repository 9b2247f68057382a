/*
 * Decides between moves whether an interstitial is due and runs it as a coroutine. Initialize
 * fixes the limits from the configuration and counts match seconds; ShowGsInter checks them, locks
 * the banner, waits for the emoji, then for the ad, and its callback sets the count back to 0. The
 * banner lock is shared state that ShowGsInter, Dispose and the destructor each give back through
 * ReleaseBanner.
 */
#include "game/ModulesImplementation/Ads/GsInterController.hpp"

#include <string>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchCommands.hpp"

namespace game {
namespace {

namespace P = Constants::ExtendedParams;

// The remote integer, or the default when it is absent, not an integer or not yet loaded.
int ConfigValue(const wrappers::IConfigController* config, std::string_view key, int defaultValue) {
    if (!config) return defaultValue;
    // Only this exception counts as not loaded yet; others pass on to the caller.
    try {
        int value = 0;
        return config->TryGetValue(key, value) ? value : defaultValue;
    } catch (const wrappers::ZellInitializationException&) { return defaultValue; }
}

}  // namespace

// Covers a controller dropped without Dispose: the lock was taken with this pointer and must not
// outlast it.
GsInterController::~GsInterController() { ReleaseBanner(); }

std::function<std::shared_ptr<IGsInterController>()> GsInterController::Factory(GsInterServices services) {
    return [services = std::move(services)]() -> std::shared_ptr<IGsInterController> {
        return std::make_shared<GsInterController>(services);
    };
}

void GsInterController::Initialize(GameInstance& gameInstance) {
    // A plain pointer: the match must stay alive while ShowGsInter runs, which reads its services
    // again after the emoji.
    _gameInstance = &gameInstance;
    const wrappers::IConfigController* config = _services.Config.get();
    const int completions = _services.TotalCompletions ? _services.TotalCompletions() : 0;
    // The explicit test of TotalCompletions matters when the configured minimum is 0, which the
    // substitute count of 0 would otherwise pass.
    _gsInterEnabled = ConfigValue(config, P::GsInterEnable, P::GsInterEnableDefaultValue) >= 1 &&
                      _services.TotalCompletions &&
                      completions >= ConfigValue(config, P::GsInterMinSolved, P::GsInterMinSolvedDefaultValue);
    const int delay = ConfigValue(config, P::GsInterDelay, P::GsInterDelayDefaultValue);
    // A negative delay falls back to the default; 0 is kept and opens the time gate at once.
    _gsInterDelay = static_cast<float>(delay < 0 ? P::GsInterDelayDefaultValue : delay);
    _gsInterCellsLimit = ConfigValue(config, P::GameInterCellsLimit, P::GameInterCellsLimitDefaultValue);
    timerConnection_ = gameInstance.Timer().OnSecondElapsed.Connect([this] { _gsInterTimer += 1; });
}

void GsInterController::Dispose() {
    timerConnection_.Disconnect();
    // A match left while the emoji or the ad runs must not keep the banner hidden.
    ReleaseBanner();
}

bool GsInterController::GetNeedToShowGsInter(int cellsLeft) const {
    // Both limits are inclusive: with a delay of 240 and a limit of 5, 240 seconds and 5 empty
    // cells pass, 239 seconds or 4 cells do not.
    return _gsInterEnabled && _gsInterTimer >= _gsInterDelay && cellsLeft >= _gsInterCellsLimit;
}

engine::Routine GsInterController::ShowGsInter(int cellsLeftOnMoveStart) {
    if (!_gameInstance || !GetNeedToShowGsInter(cellsLeftOnMoveStart)) co_return;
    // Held while suspended, so that the controller outlives the frames it waits.
    const std::shared_ptr<GsInterController> self = shared_from_this();
    const MatchServices& services = _gameInstance->Services();
    // Read once and used again at the end. When no ad is ready the emoji and the banner lock are
    // skipped, but the show is still requested below.
    const bool isReady =
        services.AdsManager && services.AdsManager->IsInterstitialReady(Constants::AdsPlacements::GameOnProgress);
    if (isReady) {
        if (_services.BannerLocker && !holdsBanner_) {
            _services.BannerLocker->Lock(this);
            holdsBanner_ = true;
        }
        // Shared with the callback, so a late call still writes to live memory even if this frame
        // is gone.
        auto emojiDone = std::make_shared<bool>(false);
        ShowEmojiAnimation([emojiDone] { *emojiDone = true; });
        while (!*emojiDone) co_await engine::NextFrame();
    }
    auto adDone = std::make_shared<bool>(false);
    // The ad's callback holds the controller weakly: it does not prolong its life, and the wait
    // still ends if the controller is gone.
    const std::weak_ptr<GsInterController> weak = self;
    ShowInterstitialCommand::ShowInterstitial(services.AdsManager, services.Progress,
                                              std::string(Constants::AdsPlacements::GameOnProgress), [weak, adDone] {
                                                  if (auto controller = weak.lock()) controller->_gsInterTimer = 0;
                                                  *adDone = true;
                                              });
    while (!*adDone) co_await engine::NextFrame();
    if (isReady) ReleaseBanner();
}

void GsInterController::ShowEmojiAnimation(std::function<void()> callback, int /*animationIndex*/, int /*textIndex*/) {
    // Emojis and texts keep separate flags, so each list runs through its own cycle, 4 and 14
    // long.
    const int emojiId = _EmojiIndices[GetRandomUniqueIndex(static_cast<int>(_EmojiIndices.size()), _emojiIndexFlags)];
    const std::string_view key =
        _LocalizationKeys[GetRandomUniqueIndex(static_cast<int>(_LocalizationKeys.size()), _localizationKeyFlags)];
    // Without a player the callback runs before this returns, so the caller's wait ends without a
    // frame passing.
    if (!_services.Emoji) {
        if (callback) callback();
        return;
    }
    const auto* localization = _services.Localization.get();
    std::string text = localization ? localization->GetValueByKey(std::string(key)) : std::string();
    const bool isArabic = localization && localization->IsArabic();
    auto data = std::make_shared<uielements::ZellEmojiData>(emojiId, isArabic, std::move(text), std::string(),
                                                            engine::Vector2{_services.Emoji->ContainerWidth(), 0}, true,
                                                            false, true);
    _services.Emoji->Play(std::move(data), std::move(callback));
}

int GsInterController::GetRandomUniqueIndex(int arrayLength, std::vector<bool>& flags) {
    if (arrayLength <= 0) return 0;
    // Empty flags on first use, or a changed length, start a new cycle.
    if (static_cast<int>(flags.size()) != arrayLength) flags.assign(static_cast<std::size_t>(arrayLength), false);
    int index = engine::Random::Range(0, arrayLength);
    // Walks on from the drawn index to the next unused one: of 4 with 1 and 2 used, a draw of 1
    // gives 3. If all 4 are used, the fourth look clears the flags and the walk returns to the
    // drawn index, which is then free.
    for (int looked = 1; flags[static_cast<std::size_t>(index)]; ++looked) {
        if (looked == arrayLength) flags.assign(flags.size(), false);
        index = (index + 1) % arrayLength;
    }
    flags[static_cast<std::size_t>(index)] = true;
    return index;
}

void GsInterController::ReleaseBanner() {
    if (!holdsBanner_) return;
    // Cleared before unlocking, so repeated calls give the lock back once.
    holdsBanner_ = false;
    if (_services.BannerLocker) _services.BannerLocker->Unlock(this);
}

}  // namespace game
