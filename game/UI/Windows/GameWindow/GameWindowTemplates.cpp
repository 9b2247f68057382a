#include "game/UI/Windows/GameWindow/GameWindowTemplates.hpp"

#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/Tutorial/TutorialTemplates.hpp"
#include "game/ModulesImplementation/Ads/AdaptiveBannerLayoutSpacing.hpp"
#include "game/SortingLayers/SortingOrdersConstants.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/GameWindow/Animations/DeckBonusAnimationController.hpp"
#include "game/UI/Windows/GameWindow/Animations/EmojiWrapper.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndTemplates.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameWindowAnimations.hpp"
#include "game/UI/Windows/GameWindow/Animations/GridCompletionAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/OpponentMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/UserSeparatedLettersMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/CanvasGroupFader.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/HudTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"
#include "game/UI/Windows/GameWindow/GameFieldPopupSafeArea.hpp"
#include "game/UI/Windows/GameWindow/GameWindowButtonsContainer.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTitle.hpp"
#include "game/UI/Windows/GameWindow/GameWindowView.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenDynamicLayout.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenStaticLayout.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/UI/Windows/Swap/SwapPopupTemplates.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace game {

namespace {

engine::ColorBlock PressTint() {
    engine::ColorBlock colors;
    colors.normalColor = engine::Color::White();
    colors.highlightedColor = engine::Color::White();
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = engine::Color::Rgba(205, 205, 212);
    colors.disabledColor = engine::Color::Rgba(255, 255, 255, 110);
    colors.fadeDuration = 0.08f;
    return colors;
}

// An object the layout places: anchored at the safe area's bottom-left, as the layout's
// rectangles are given.
engine::GameObject* Placed(const std::string& name, engine::GameObject* safeArea) {
    auto* object = GameUiKit::Child(name, safeArea);
    auto* rect = GameUiKit::Rect(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({1, 1});
    return object;
}

// A round icon button of the top bar: a disc with a glyph.
ZellButton* IconButton(engine::GameObject* object, const char* glyph, float glyphSize) {
    object->AddComponent<engine::CanvasGroup>();
    auto* disc = GameUiKit::Child("Disc", object);
    GameUiKit::Stretch(disc);
    auto* image = disc->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::Circle(128, engine::Color::White()));
    image->SetPreserveAspect(true);
    GameUiKit::Themed(image, "Background");
    auto* glyphObject = GameUiKit::Child("Glyph", object);
    GameUiKit::Stretch(glyphObject);
    auto* label = GameUiKit::MakeLabel(glyphObject, glyphSize, true, engine::TextAlignment::Center, "Label");
    label->SetText(glyph);
    label->SetEnableWordWrapping(false);
    // The top bar is lower on tablets: the glyph shrinks with its button.
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(16);
    label->SetFontSizeMax(glyphSize);
    label->SetRaycastTarget(false);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->SetColors(PressTint());
    return object->AddComponent<ZellButton>();
}

// A canvas of its own drawn at the order of `element` among the screen's layers.
engine::Canvas* SortedCanvas(engine::GameObject* object, SortingElement element) {
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrdersConstants::GetSortingOrderForElement(element));
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A full-screen cover in the screen's background colour.
engine::Image* Cover(const std::string& name, engine::GameObject* root) {
    auto* object = GameUiKit::Child(name, root);
    GameUiKit::Stretch(object);
    auto* image = object->AddComponent<engine::Image>();
    GameUiKit::Themed(image, "Background2");
    image->SetRaycastTarget(true);
    return image;
}

engine::GameObject* BuildWindow(bool tablet) {
    auto* root = GameUiKit::Child(tablet ? GameWindowTemplates::ViewTablet : GameWindowTemplates::ViewPhone, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* view = root->AddComponent<GameWindowView>();
    view->_isTablet = tablet;
    GameWindowView::Widgets& w = view->_widgets;

    // The layout works in the safe area; the board itself is drawn by the world camera behind
    // this canvas, so nothing here covers the grid.
    auto* safeAreaObject = GameUiKit::Child("SafeArea", root);
    auto* safeAreaRect = GameUiKit::Stretch(safeAreaObject);
    auto* safeArea = safeAreaObject->AddComponent<ui::SafeAreaContent>();
    view->SetSafeArea(safeArea);
    view->_safeAreaRect = safeAreaRect;
    auto* builder = safeAreaObject->AddComponent<GameScreenLayoutBuilder>();
    builder->SetSafeArea(safeAreaRect);
    auto* staticLayout = safeAreaObject->AddComponent<GameScreenStaticLayout>();
    auto* dynamicLayout = safeAreaObject->AddComponent<GameScreenDynamicLayout>();
    view->_layoutBuilder = builder;
    view->_staticCanvasLayout = staticLayout;
    view->_dynamicCanvasLayout = dynamicLayout;
    auto* points = GameUiKit::Child("LayoutPoints", safeAreaObject);
    auto* pointsRect = GameUiKit::Rect(points);
    pointsRect->SetAnchorMin({0.5f, 0.5f});
    pointsRect->SetAnchorMax({0.5f, 0.5f});
    view->_layoutPointsRect = pointsRect;

    // Everything the layout places hangs in one rect drawn in the templates' units and scaled to
    // the safe area, so the widgets keep their proportions whatever the canvas's units are.
    auto* content = GameUiKit::Child("Content", safeAreaObject);
    auto* contentRect = GameUiKit::Rect(content);
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({0, 0});
    contentRect->SetPivot({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
    view->_layoutContentRect = contentRect;

    auto* gridContent = Placed("GridContent", content);
    staticLayout->SetGridContent(GameUiKit::Rect(gridContent));

    // The cells' landing targets, under everything that can lie on them.
    auto* cells = GameUiKit::Child("Cells", content);
    GameUiKit::Stretch(cells);
    dynamicLayout->SetCellsParent(cells);

    // The score panel: its card where the layout puts the panel, the two scores and the versus
    // label lifted out of it so the layout can place each.
    auto* panelObject = engine::Resources::Instantiate(PanelTemplates::ScorePanel, content);
    auto* panel = panelObject->GetComponent<ScorePanel>();
    staticLayout->SetScorePanel(GameUiKit::Rect(panelObject));
    // The two scores stand apart on this screen: the shared card goes.
    if (auto* card = panelObject->FindChild("Card")) card->SetActive(false);
    w.Score = panel;
    engine::CanvasGroup* userScoreGroup = nullptr;
    engine::CanvasGroup* opponentScoreGroup = nullptr;
    engine::CanvasGroup* versusGroup = nullptr;
    for (const char* part : {"PlayerScore", "Versus", "OpponentScore"}) {
        engine::GameObject* child = panelObject->FindChild(part);
        if (child == nullptr) continue;
        child->SetParent(content);
        auto* rect = GameUiKit::Rect(child);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        view->_topBandParts.emplace_back(rect);
        auto* group = child->GetComponent<engine::CanvasGroup>();
        if (!group) group = child->AddComponent<engine::CanvasGroup>();
        const std::string name = part;
        if (name == "PlayerScore") {
            dynamicLayout->SetPlayerScorePanel(rect);
            userScoreGroup = group;
        } else if (name == "OpponentScore") {
            dynamicLayout->SetOpponentScorePanel(rect);
            opponentScoreGroup = group;
        } else {
            staticLayout->SetVsText(rect);
            versusGroup = group;
        }
    }

    // The top bar: back, the title, settings with the support desk's unread count.
    auto* topBar = GameUiKit::Child("TopBar", content);
    GameUiKit::Stretch(topBar);
    auto* topGroup = topBar->AddComponent<engine::CanvasGroup>();
    topGroup->SetBlocksRaycasts(true);
    w.TopBarButtonsCanvasGroup = topGroup;
    auto* back = Placed("BackButton", content);
    back->SetParent(topBar);
    w.BackButton = IconButton(back, "\xE2\x80\xB9", 96);  // a chevron
    dynamicLayout->SetBackButton(GameUiKit::Rect(back));
    auto* settings = Placed("SettingsButton", content);
    settings->SetParent(topBar);
    w.SettingsButton = IconButton(settings, "\xE2\x9A\x99", 64);  // a gear
    dynamicLayout->SetSettingsButton(GameUiKit::Rect(settings));
    auto* badgeObject = engine::Resources::Instantiate(GameUiKit::Badge, settings);
    auto* badgeRect = GameUiKit::Rect(badgeObject);
    badgeRect->SetAnchorMin({1, 1});
    badgeRect->SetAnchorMax({1, 1});
    badgeRect->SetAnchoredPosition({-8, -8});
    view->_zendeskBadge = badgeObject->GetComponent<CounterBadge>();

    auto* title = Placed("Title", content);
    title->SetParent(topBar);
    auto* titleGroup = title->AddComponent<engine::CanvasGroup>();
    auto* titleLabel = GameUiKit::MakeLabel(title, 56, true, engine::TextAlignment::Center, "Label");
    titleLabel->SetEnableWordWrapping(false);
    titleLabel->SetEnableAutoSizing(true);
    titleLabel->SetFontSizeMin(20);
    titleLabel->SetFontSizeMax(56);
    auto* titleComponent = title->AddComponent<GameWindowTitle>();
    titleComponent->_gameTitleText = titleLabel;
    staticLayout->SetGameTitle(GameUiKit::Rect(title));
    w.Title = titleComponent;
    for (engine::GameObject* part : {back, settings, title, panelObject})
        view->_topBandParts.emplace_back(GameUiKit::Rect(part));

    // The bag band under the grid.
    auto* bagContainer = Placed("BagContainer", content);
    dynamicLayout->SetBagRemainingTilesContainer(GameUiKit::Rect(bagContainer));
    auto* bagObject = engine::Resources::Instantiate(TileBagTemplates::BagButton, bagContainer);
    w.BagRemainingTiles = bagObject->GetComponent<BagRemainingTiles>();

    // The bottom row: swap, submit, hint; the screen's buttons container holds all of them.
    auto* bottom = GameUiKit::Child("BottomButtons", content);
    GameUiKit::Stretch(bottom);
    auto* bottomGroup = bottom->AddComponent<engine::CanvasGroup>();
    w.BottomButtonsCanvasGroup = bottomGroup;
    auto* buttons = bottom->AddComponent<GameWindowButtonsContainer>();
    buttons->_canvasGroup = bottomGroup;
    w.ButtonsContainer = buttons;
    auto* submitObject = engine::Resources::Instantiate(PanelTemplates::SubmitButton, bottom);
    auto* submit = submitObject->GetComponent<SubmitButton>();
    auto* submitRect = GameUiKit::Rect(submitObject);
    submitRect->SetAnchorMin({0, 0});
    submitRect->SetAnchorMax({0, 0});
    dynamicLayout->SetSubmitButton(submitRect);
    w.Submit = submit;
    auto* swapObject = engine::Resources::Instantiate(HudTemplates::SwapButton, bottom);
    auto* swapRect = GameUiKit::Rect(swapObject);
    swapRect->SetAnchorMin({0, 0});
    swapRect->SetAnchorMax({0, 0});
    dynamicLayout->SetSwapButton(swapRect);
    auto* swapGroup = swapObject->GetComponent<engine::CanvasGroup>();
    if (!swapGroup) swapGroup = swapObject->AddComponent<engine::CanvasGroup>();
    auto* swap = swapObject->GetComponent<SwapBehaviour>();
    auto* hintObject = engine::Resources::Instantiate(HudTemplates::HintButton, bottom);
    auto* hintRect = GameUiKit::Rect(hintObject);
    hintRect->SetAnchorMin({0, 0});
    hintRect->SetAnchorMax({0, 0});
    dynamicLayout->SetHintButton(hintRect);
    auto* hintGroup = hintObject->GetComponent<engine::CanvasGroup>();
    if (!hintGroup) hintGroup = hintObject->AddComponent<engine::CanvasGroup>();
    auto* hint = hintObject->GetComponent<HintBehaviour>();

    // The hand spans the safe area; the layout places each tile's place.
    auto* handObject = engine::Resources::Instantiate(HudTemplates::UserHand, content);
    GameUiKit::Stretch(handObject);
    auto* hand = handObject->GetComponent<UserNumbersHandBehaviour>();
    dynamicLayout->SetUserHand(hand);
    // The hand's touch areas reach over the low bag band; the bag button stays above the tiles
    // at rest (a lifted tile is drawn over it).
    bagContainer->SetAsLastSibling();
    SortedCanvas(bagContainer, SortingElement::InactiveDraggableNumber);
    if (hand) w.UserHand = hand->ForMatch();
    if (hint) w.HintBehaviour = hint->ForMatch();
    if (swap) w.SwapBehaviour = swap->ForMatch();
    engine::Ref<HintBehaviour> hintRef = hint;
    engine::Ref<SwapBehaviour> swapRef = swap;
    w.SubscribeBehaviours = [hintRef, swapRef] {
        if (auto* s = swapRef.Get()) s->Subscribe();
        if (auto* h = hintRef.Get()) h->Subscribe();
    };
    w.UnsubscribeBehaviours = [hintRef, swapRef] {
        if (auto* s = swapRef.Get()) s->Unsubscribe();
        if (auto* h = hintRef.Get()) h->Unsubscribe();
    };
    w.SwapPopupBack = [swapRef] {
        SwapBehaviour* s = swapRef.Get();
        return s != nullptr && s->Back();
    };

    // The opponent's tiles fly from the pool by the opponent's score onto the cells.
    auto* opponentObject = engine::Resources::Instantiate(OpponentTemplates::OpponentView, content);
    w.OpponentView = opponentObject->GetComponent<OpponentView>();

    // The emoji and the deck bonus play over the grid.
    auto* emojiObject = Placed("EmojiWrapper", content);
    auto* emojiRect = GameUiKit::Rect(emojiObject);
    dynamicLayout->SetEmojiWrapper(emojiRect);
    auto* emoji = emojiObject->AddComponent<EmojiWrapper>();
    emoji->Bind(emojiRect);
    w.EmojiWrapper = emoji;

    // The end of the match: the shine sweeps over the grid.
    auto* shineRoot = Placed("GameEndShine", content);
    dynamicLayout->SetGameEndShineRoot(GameUiKit::Rect(shineRoot));
    auto* endObject = engine::Resources::Instantiate(GameEndTemplates::GameEndCanvas, shineRoot);
    auto* endView = endObject->GetComponent<GameEndCanvasView>();
    // The game-end animation switches it on when the grid is full.
    endObject->SetActive(false);

    // The tutorial's info line and the area popups over the field use.
    auto* info = Placed("TutorialInfoLabelContainer", content);
    w.TutorialInfoLabelContainerTransform = GameUiKit::Rect(info);
    auto* popupArea = GameUiKit::Child("FieldPopupArea", content);
    auto* popupAreaRect = GameUiKit::Rect(popupArea);
    popupAreaRect->SetAnchorMin({0.5f, 0.5f});
    popupAreaRect->SetAnchorMax({0.5f, 0.5f});
    auto* popupSafeArea = popupArea->AddComponent<GameFieldPopupSafeArea>();
    popupSafeArea->_rectParent = contentRect;
    popupSafeArea->_rectTransform = popupAreaRect;
    popupSafeArea->_topMainLayoutElement = GameUiKit::Rect(gridContent);
    popupSafeArea->_bottomMainLayoutElement = GameUiKit::Rect(bagContainer);
    w.PopupSafeArea = popupSafeArea;

    // The banner's area at the bottom; its height follows the banner the ads expect.
    auto* bannerContainer = Placed("BannerContainer", content);
    auto* bannerGroup = bannerContainer->AddComponent<engine::CanvasGroup>();
    bannerGroup->SetBlocksRaycasts(false);
    auto* spacing = bannerContainer->AddComponent<AdaptiveBannerLayoutSpacing>();
    spacing->Bind(contentRect, contentRect);
    w.BannerContainer = GameUiKit::Rect(bannerContainer);
    w.BannerContainerCanvasGroup = bannerGroup;
    auto* banner = Placed("Banner", content);
    w.BannerTransform = GameUiKit::Rect(banner);

    // The swap popup stands over the screen down to the banner room (placed with the layout).
    auto* popups = GameUiKit::Child("PopupContainer", root);
    w.FieldPopupContainer = GameUiKit::Stretch(popups);
    SortedCanvas(popups, SortingElement::GameFieldPopupsContainer);
    if (swap)
        swap->SetSwapPopupTemplate(tablet ? SwapPopupTemplates::ViewTablet : SwapPopupTemplates::ViewPhone,
                                   popups->transform());

    // The turn's conductor and its stages.
    auto* animationsObject = GameUiKit::Child("Animations", root);
    auto* letters = animationsObject->AddComponent<UserSeparatedLettersMoveAnimation>();
    auto* bonus = animationsObject->AddComponent<DeckBonusAnimationController>();
    bonus->Bind(emojiRect);
    auto* opponent = animationsObject->AddComponent<OpponentMoveAnimation>();
    auto* completion = animationsObject->AddComponent<GridCompletionAnimation>();
    auto* ending = animationsObject->AddComponent<GameEndAnimation>();
    auto* conductor = animationsObject->AddComponent<GameWindowAnimations>();
    conductor->Bind({letters, bonus, opponent, completion, ending});
    w.Animations = conductor;

    // The cover that hides the screen until the match has started, and the show animation's.
    engine::Image* loading = Cover("LoadingCover", root);
    SortedCanvas(loading->gameObject(), SortingElement::GameFieldLoadingBack);
    auto* loadingGroup = loading->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* fader = loading->gameObject()->AddComponent<CanvasGroupFader>();
    fader->_canvasGroup = loadingGroup;
    w.LoadingCover = fader;
    engine::Image* showCover = Cover("ShowCover", root);
    SortedCanvas(showCover->gameObject(), SortingElement::GameFieldLoadingBack);
    showCover->gameObject()->SetActive(false);
    view->_bgScreen = showCover;

    GameEndAnimation::References end;
    end.Canvas = endView ? endView->Canvas.Get() : nullptr;
    end.LoadingCanvasGroup = loadingGroup;
    end.ShineRectTransform = endView ? endView->Shine.Get() : nullptr;
    end.ShineMoveTarget = endView ? endView->ShineMoveTarget.Get() : nullptr;
    end.BackButtonCanvasGroup = back->GetComponent<engine::CanvasGroup>();
    end.GameTitleCanvasGroup = titleGroup;
    end.SettingsButtonCanvasGroup = settings->GetComponent<engine::CanvasGroup>();
    end.UserScoreCanvasGroup = userScoreGroup;
    end.OpponentScoreCanvasGroup = opponentScoreGroup;
    end.VsTextCanvasGroup = versusGroup;
    end.SubmitButtonCanvasGroup = submitObject->GetComponent<engine::CanvasGroup>();
    end.SwapButtonCanvasGroup = swapGroup;
    end.HintButtonCanvasGroup = hintGroup;
    ending->Bind(end);

    root->SetActive(true);
    return root;
}

}  // namespace

void GameWindowTemplates::Register(ui::UiSceneSettings& settings) {
    GameUiKit::Register();
    PanelTemplates::Register();
    OpponentTemplates::Register();
    HandTileTemplate::Register();
    HudTemplates::Register();
    SwapPopupTemplates::Register();
    GameEndTemplates::Register();
    TileBagTemplates::RegisterBagButton();
    TutorialTemplates::Register();
    ui::RegisterWindow<GameWindowView>(
        settings, {.phone = [] { return BuildWindow(false); }, .tablet = [] { return BuildWindow(true); }});
}

}  // namespace game
