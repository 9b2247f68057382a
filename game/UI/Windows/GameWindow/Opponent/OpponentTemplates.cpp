/*
 * Builds the opponent's tile and view in code and registers both builders under their template
 * names. The view's pool is given the tile's template name instead of a tile, so the two are
 * joined only by that name and both need registering. Each builder keeps its root inactive until
 * the component references are filled in, then activates it and returns it.
 */
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"

#include "engine/core/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"

namespace game {

namespace {

engine::GameObject* BuildLetter() {
    auto* root = GameUiKit::Child(OpponentTemplates::OpponentLetter, nullptr);
    // Inactive while it is assembled, because the view's Awake calls Clear, which works on the
    // canvas group and label assigned further down.
    root->SetActive(false);
    auto* rect = GameUiKit::Rect(root);
    rect->SetSizeDelta({OpponentTemplates::TileSize, OpponentTemplates::TileSize});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The tile flies over the game screen, so it must not catch touches meant for what lies
    // beneath.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    auto* shadow = GameUiKit::Child("Shadow", root);
    // Stretched to the tile's size, then shifted 6 units down so its lower edge shows.
    GameUiKit::Stretch(shadow)->SetAnchoredPosition({0, -6});
    GameUiKit::RoundedImage(shadow, ButtonRounding::Around, "ui_elements_button_shadow");
    auto* tile = GameUiKit::Child("Tile", root);
    GameUiKit::Stretch(tile);
    GameUiKit::RoundedImage(tile, ButtonRounding::Around, "ZellOrange");
    auto* text = GameUiKit::Child("Number", tile);
    GameUiKit::Stretch(text);
    auto* label = GameUiKit::MakeLabel(text, 68, true, engine::TextAlignment::Center, "CalloutText");
    label->SetEnableWordWrapping(false);

    auto* view = root->AddComponent<OpponentLetterView>();
    view->_canvasGroup = group;
    view->_rectTransform = rect;
    view->_letterText = label;
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildView() {
    auto* root = GameUiKit::Child(OpponentTemplates::OpponentView, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    auto* letters = GameUiKit::Child("Letters", root);
    GameUiKit::Stretch(letters);
    // By default the flights start above the top right corner, where the opponent's score sits.
    auto* pool = GameUiKit::Child("Pool", root);
    auto* poolRect = GameUiKit::Rect(pool);
    // Both anchors sit on the parent's top right corner, so the position below counts from there,
    // 200 units left and 160 down, whatever the parent's size.
    poolRect->SetAnchorMin({1, 1});
    poolRect->SetAnchorMax({1, 1});
    poolRect->SetSizeDelta({OpponentTemplates::TileSize, OpponentTemplates::TileSize});
    poolRect->SetAnchoredPosition({-200, -160});
    auto* lettersPool =
        pool->AddComponent<OpponentLettersPool>(OpponentTemplates::OpponentLetter, OpponentTemplates::PoolSize);
    auto* view = root->AddComponent<OpponentView>();
    // The start transform is the pool's own, so moving it also moves the place where resting tiles
    // wait.
    view->_flyStartTransform = pool->transform();
    view->_lettersContainer = letters->transform();
    view->_opponentLettersPool = lettersPool;
    root->SetActive(true);
    return root;
}

}  // namespace

void OpponentTemplates::Register() {
    // Both builders assemble their objects with the kit, so it is registered ahead of them.
    GameUiKit::Register();
    engine::Resources::RegisterTemplate(OpponentLetter, [] { return BuildLetter(); });
    engine::Resources::RegisterTemplate(OpponentView, [] { return BuildView(); });
}

}  // namespace game
