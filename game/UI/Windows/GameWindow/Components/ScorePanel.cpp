/*
 * Keeps both players' scores and shows them in their score views. A match talks to a handle that
 * forwards to the panel, and each score change ends in SetScore, which stores the number at once
 * and then lets the label catch up by tweens or jump to it. Stored score and shown text can
 * therefore differ while a count runs. The tweens are kept per player, so a new change stops only
 * that player's animation.
 */
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {

// The match holds its widgets by shared pointer; the panel belongs to the scene. This handle
// reaches the panel while it exists and does nothing afterwards.
class MatchScorePanelHandle final : public IScorePanel {
public:
    explicit MatchScorePanelHandle(ScorePanel* panel) : _panel(panel) {}
    void Initialize(GameInstance& gameInstance) override {
        if (auto* panel = _panel.Get()) panel->Initialize(gameInstance);
    }
    void HighlightPlayer(PlayerType player) override {
        if (auto* panel = _panel.Get()) panel->HighlightPlayer(player);
    }
    engine::Vector3 UserScoreLabelPosition() const override {
        auto* panel = _panel.Get();
        // With the panel gone the caller gets the zero vector, so it can't tell this from a real
        // position at the origin.
        return panel ? panel->UserScoreLabelPosition() : engine::Vector3{};
    }
    void AddScore(PlayerType playerType, int score, bool immediately) override {
        if (auto* panel = _panel.Get()) panel->AddScore(playerType, score, immediately);
    }

private:
    engine::Ref<ScorePanel> _panel;
};

// The number a label shows, or 0 when its text is not one.
int ParseShown(const std::string& text) {
    // The whole text has to be a number that fits an int: "12" gives 12, while "12a", an empty
    // text or an overflowing one gives 0.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end ? value : 0;
}

}  // namespace

// Stops whatever still plays and tells whether there was anything to stop. It goes through all
// five tweens without leaving early, since pop, flash and count can be active together.
bool ScorePanel::Running::Kill() {
    bool any = false;
    for (engine::Tween* tween : {&popUp, &popDown, &flash, &flashBack, &count})
        if (*tween && tween->IsActive()) {
            tween->Kill();
            any = true;
        }
    return any;
}

std::shared_ptr<IScorePanel> ScorePanel::ForMatch() { return std::make_shared<MatchScorePanelHandle>(this); }

std::map<PlayerType, int>& ScorePanel::CurrentScore() {
    // Filled on first use, so both players have an entry at zero before any score is read or
    // written.
    if (currentScore_.empty()) currentScore_ = {{PlayerType::User, 0}, {PlayerType::Opponent, 0}};
    return currentScore_;
}

const std::map<PlayerType, engine::Ref<ScoreView>>& ScorePanel::ScoreViewsByPlayerType() {
    // The references are copied once, on first use. Assigning another view to the fields after
    // that doesn't reach this map.
    if (scoreViewsByPlayerType_.empty())
        scoreViewsByPlayerType_ = {{PlayerType::User, _playerScoreView}, {PlayerType::Opponent, _opponentScoreView}};
    return scoreViewsByPlayerType_;
}

// Takes over the match's current scores without animation, so joining a match in progress doesn't
// count up from zero.
void ScorePanel::Initialize(GameInstance& gameInstance) {
    SetScore(PlayerType::User, gameInstance.ScoreController().GetScore(PlayerType::User), true);
    SetScore(PlayerType::Opponent, gameInstance.ScoreController().GetScore(PlayerType::Opponent), true);
    HighlightPlayer(PlayerType::User);
}

int ScorePanel::GetScore(PlayerType playerType) { return CurrentScore()[playerType]; }

void ScorePanel::AddScore(PlayerType playerType, int score, bool immediately) {
    // The sum is clamped at zero: a score of 5 with -8 added becomes 0, not -3.
    SetScore(playerType, std::max(0, GetScore(playerType) + score), immediately);
}

void ScorePanel::SetScore(PlayerType playerType, int score, bool immediately) {
    // Stored before the view is looked up, so the score stays right even when there is no label to
    // show it.
    CurrentScore()[playerType] = score;
    const auto found = ScoreViewsByPlayerType().find(playerType);
    ScoreView* view = found != ScoreViewsByPlayerType().end() ? found->second.Get() : nullptr;
    engine::Label* label = view ? view->ScoreLabel() : nullptr;
    if (label == nullptr) return;
    Running& running = running_[playerType];
    // A new change takes over from one still playing, counting on from what the label shows.
    const bool interrupted = running.Kill();
    if (immediately) {
        label->SetText(std::to_string(score));
        // A change cut short by an immediate one leaves no swell or flash behind.
        if (interrupted) {
            view->TextRectTransform()->SetLocalScale({1, 1, 1});
            label->SetColor(view->TextColor());
        }
        return;
    }
    // Read from the label, not from the stored score. If a count from 10 to 20 is cut at 14 by a
    // change to 25, the new one runs from 14 to 25 without a jump.
    const int previous = ParseShown(label->text());
    const engine::GameObject* link = gameObject();
    const auto& curve = DesignConstants::MainCurve_25_01_25_1();

    engine::RectTransform* rect = view->TextRectTransform();
    running.popUp = engine::DOScale(rect, PopScale, PopDuration).SetLink(link);
    // Both scale tweens are started now, so PopHold is counted from the start of the swell, not
    // from its end.
    running.popDown = engine::DOScale(rect, 1.0f, PopDuration).SetDelay(PopHold).SetLink(link);

    // The fail colour is used when the new score is below the number shown; otherwise the flash
    // aims at the view's own text colour.
    const engine::Color flashColor = score < previous ? ScoreView::ThemeColor(_failColor) : view->TextColor();
    running.flash = engine::DOColor(label, flashColor, FlashDuration).SetEase(curve).SetLink(link);
    engine::Ref<ScoreView> viewRef(view);
    running.flashBack = engine::DOColor(label, view->TextColor(), FlashDuration)
                            .SetEase(curve)
                            .SetDelay(FlashHold)
                            .SetLink(link)
                            .OnComplete([viewRef] {
                                // The tween's target colour was fixed when it was made. The view
                                // may have changed its highlight since, so the colour is read
                                // again at the end.
                                if (auto* v = viewRef.Get())
                                    if (auto* l = v->ScoreLabel()) l->SetColor(v->TextColor());
                            });

    engine::Ref<engine::Label> labelRef(label);
    running.count = engine::Tweens::VirtualFloat(static_cast<float>(previous), static_cast<float>(score), CountDuration,
                                                 [labelRef](float value) {
                                                     // Rounding up shows whole numbers on the way: from
                                                     // 10 to 13, a value of 10.2 already shows 11, and
                                                     // from 13 to 10, a value of 12.2 still shows 13. The
                                                     // end value is whole, so the count lands on the
                                                     // score.
                                                     if (auto* l = labelRef.Get())
                                                         l->SetText(std::to_string(static_cast<int>(std::ceil(value))));
                                                 })
                        .SetEase(engine::Ease::Linear)
                        .SetDelay(CountDelay)
                        .SetLink(link);
}

void ScorePanel::HighlightPlayer(PlayerType targetPlayer) {
    // Every view is set on each call, so highlighting one player also dims the other.
    for (const auto& [player, view] : ScoreViewsByPlayerType())
        if (auto* v = view.Get()) v->SetIsVisuallyActive(player == targetPlayer);
}

engine::Vector3 ScorePanel::UserScoreLabelPosition() {
    ScoreView* view = _playerScoreView.Get();
    engine::RectTransform* rect = view ? view->TextRectTransform() : nullptr;
    if (rect == nullptr) return {};
    engine::Vector3 position = rect->position();
    // Flattened to the z = 0 plane, so the label's depth doesn't carry over to whatever is placed
    // there.
    position.z = 0;
    return position;
}

}  // namespace game
