#pragma once

#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Windows/GameWindow/Components/ISwapPopup.hpp"
#include "game/UI/Windows/Swap/SwapPopupView.hpp"

namespace game {

// The swap popup of the game screen as the swap button drives it: it sits on the view's object,
// passes every call to the view and its button requests back.
class SwapPopupViewAdapter final : public engine::Component, public ISwapPopup {
public:
    // Adds one to the view's object.
    static SwapPopupViewAdapter* Attach(SwapPopupView& view);

    SwapPopupView* View() const { return _view.Get(); }

    void Initialize(GameInstance& gameInstance) override;
    bool IsAnimating() const override;
    void Show(const std::vector<std::string>& letters) override;
    void Hide() override;
    void SetLetters(const std::vector<std::string>& letters) override;
    void SetIsSwapInProgress(bool value) override;
    void Back() override;

private:
    engine::Ref<SwapPopupView> _view;
    std::vector<base::ScopedConnection> _connections;
};

}  // namespace game
