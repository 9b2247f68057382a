#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Utils/Locker.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace game {

// The game screen's host of emoji animations as the interstitial uses it: the emoji plays over
// the grid and says when it has finished.
class IEmojiPlayer : public virtual base::Object {
public:
    // The width the emoji's texts may use.
    virtual float ContainerWidth() const = 0;
    virtual void Play(std::shared_ptr<uielements::ZellEmojiData> data, std::function<void()> onComplete) = 0;
};

// What the interstitial between moves takes from the app. Any may be absent: without
// configuration the defaults hold, without the completions count the feature stays off, without
// a banner locker the banner is left alone and without an emoji player the ad comes at once.
struct GsInterServices {
    std::shared_ptr<wrappers::IConfigController> Config;
    // The player's completed levels over all difficulties.
    std::function<int()> TotalCompletions;
    std::shared_ptr<localization::ILocalizationController> Localization;
    std::shared_ptr<Locker> BannerLocker;
    std::shared_ptr<IEmojiPlayer> Emoji;
};

// Now and then, between the player's move and the opponent's reply, an interstitial on
// "gamescreen", announced by an emoji with a congratulation while the banner is hidden. It comes
// once enough match time has passed since the last one, while enough cells are still empty, for
// players who have completed enough levels. One per match.
class GsInterController final : public IGsInterController, public std::enable_shared_from_this<GsInterController> {
public:
    static constexpr std::array<int, 4> _EmojiIndices{3, 4, 5, 6};
    static constexpr std::array<std::string_view, 14> _LocalizationKeys{
        "gamescreen_congratulation1",  "gamescreen_congratulation2",  "gamescreen_congratulation3",
        "gamescreen_congratulation4",  "gamescreen_congratulation5",  "gamescreen_congratulation6",
        "gamescreen_congratulation7",  "gamescreen_congratulation8",  "gamescreen_congratulation9",
        "gamescreen_congratulation10", "gamescreen_congratulation11", "gamescreen_congratulation12",
        "gamescreen_congratulation13", "gamescreen_congratulation14"};

    explicit GsInterController(GsInterServices services) : _services(std::move(services)) {}
    ~GsInterController() override;

    // What `MatchServices.CreateGsInterController` holds: a new controller for every match.
    static std::function<std::shared_ptr<IGsInterController>()> Factory(GsInterServices services);

    // Fixes the gate for this match and starts counting its seconds.
    void Initialize(GameInstance& gameInstance) override;
    void Dispose() override;
    engine::Routine ShowGsInter(int cellsLeftOnMoveStart) override;
    bool GetNeedToShowGsInter(int cellsLeft) const;
    // Plays a random emoji with a random congratulation; the indices are not used.
    void ShowEmojiAnimation(std::function<void()> callback, int animationIndex = 0, int textIndex = 0);

    // A random index of [0, arrayLength) not used since the last reset; once all are used the
    // flags are cleared and the cycle starts again.
    static int GetRandomUniqueIndex(int arrayLength, std::vector<bool>& flags);

    bool IsEnabled() const { return _gsInterEnabled; }
    float Delay() const { return _gsInterDelay; }
    float Timer() const { return _gsInterTimer; }
    int CellsLimit() const { return _gsInterCellsLimit; }

private:
    void ReleaseBanner();

    GsInterServices _services;
    GameInstance* _gameInstance = nullptr;
    bool _gsInterEnabled = false;
    float _gsInterDelay = 240;
    float _gsInterTimer = 0;
    int _gsInterCellsLimit = 5;
    std::vector<bool> _localizationKeyFlags;
    std::vector<bool> _emojiIndexFlags;
    bool holdsBanner_ = false;
    base::ScopedConnection timerConnection_;
};

}  // namespace game
