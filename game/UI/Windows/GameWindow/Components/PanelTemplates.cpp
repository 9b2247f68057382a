/*
 * Builds the score panel and the submit button in code and registers both as templates. The panel
 * is two mirrored score views around a versus label; the button stacks four looks, active and
 * inactive for Submit and for Pass, under one touch area. Small helpers make the pill images and
 * localized labels that both share. The builders write straight into the fields of ScoreView,
 * ScorePanel and SubmitButton while the root is inactive, and activate it only when all of them
 * are set.
 */
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"

#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"

namespace game {

namespace {

// A score view as the game screen lays it out: 140 by 28 points (2.88 units a point on a phone),
// the score on the 58 points next to the versus label, the name on the outer rest.
constexpr float kViewWidth = 403;
// Follows from the points above: 28 * 2.88 is 80.64, rounded to 81, as 140 * 2.88 = 403.2 gives
// the width of 403.
constexpr float kViewHeight = 81;
// About 0.414 of the width, so 167 of 403 units go to the score and 236 to the name.
constexpr float kScoreShare = 58.0f / 140.0f;
// Kept free on both sides of the name, which leaves it about 216 units at the default width.
constexpr float kNamePadding = 10;

// Ties a label to a localization key. The font flag is cleared before the key is set, so it is
// already off when setting the key touches the label.
void Localized(engine::Label* label, const char* key) {
    auto* text = label->gameObject()->AddComponent<localization::LocalizedLabelTextFieldV2>();
    // The panel keeps its own type: the shipped fonts at its sizes.
    text->NeedUpdateFontStyleSettings = false;
    text->SetKey(key);
}

// A pill whose corners are half its height.
std::shared_ptr<engine::Sprite> Pill(int height) {
    // Halved as a float, so an odd height keeps its half: 81 gives a radius of 40.5.
    const float radius = static_cast<float>(height) / 2;
    auto sprite = engine::SpriteFactory::RoundedRect(height * 2, height, radius, engine::Color::White());
    // Wraps the same texture in a sprite whose borders equal the radius. At height 144 the texture
    // is 288 wide with borders of 72, so a middle strip of 144 can stretch while the round ends
    // keep their shape.
    return engine::Sprite::Create(sprite->texture(), 100, {radius, radius, radius, radius});
}

// `height` should match the height the object is drawn at, otherwise the ends are not true half
// circles. Colour is left to the caller.
engine::Image* PillImage(engine::GameObject* object, int height) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(Pill(height));
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

// Builds one side of the panel. `scoreOnRight` mirrors the layout: the user's view sits left of
// the versus label and has its score on the right, the opponent's the other way round, so both
// scores face the centre.
ScoreView* BuildScoreView(const char* name, engine::GameObject* parent, float x, const char* nameKey,
                          const char* activeHighlight, bool scoreOnRight) {
    auto* root = GameUiKit::Child(name, parent);
    // The screen fades each part of the panel on its own at the end of a match.
    root->AddComponent<engine::CanvasGroup>();
    auto* rect = GameUiKit::Rect(root);
    rect->SetSizeDelta({kViewWidth, kViewHeight});
    rect->SetAnchoredPosition({x, 0});

    // Both parts stretch with the view, so any rectangle the screen gives it keeps them apart.
    const float scoreMin = scoreOnRight ? 1 - kScoreShare : 0;
    // With the score on the right it covers the anchors from about 0.586 to 1 and the name those
    // from 0 to 0.586; on the left, the score covers 0 to 0.414 and the name the rest.
    const float scoreMax = scoreOnRight ? 1 : kScoreShare;
    auto* title = GameUiKit::Child("Name", root);
    auto* titleRect = GameUiKit::Rect(title);
    titleRect->SetAnchorMin({scoreOnRight ? 0 : kScoreShare, 0});
    titleRect->SetAnchorMax({scoreOnRight ? 1 - kScoreShare : 1, 1});
    titleRect->SetOffsetMin({kNamePadding, 0});
    titleRect->SetOffsetMax({-kNamePadding, 0});
    auto* nameLabel = GameUiKit::MakeLabel(title, 40, false, engine::TextAlignment::Center, "");
    nameLabel->SetEnableWordWrapping(false);
    // Lets a long translated name shrink from 40 down to 20 on its single line, as wrapping is
    // off.
    nameLabel->SetEnableAutoSizing(true);
    nameLabel->SetFontSizeMin(20);
    nameLabel->SetFontSizeMax(40);
    Localized(nameLabel, nameKey);

    // The score sits on its highlight, so the two grow and tint together.
    auto* highlight = GameUiKit::Child("Highlight", root);
    auto* highlightRect = GameUiKit::Rect(highlight);
    highlightRect->SetAnchorMin({scoreMin, 0});
    highlightRect->SetAnchorMax({scoreMax, 1});
    // No extra size on top of the anchors, so the highlight fills exactly the score's share of the
    // view.
    highlightRect->SetSizeDelta({0, 0});
    auto* highlightImage = PillImage(highlight, static_cast<int>(kViewHeight));

    auto* score = GameUiKit::Child("Score", highlight);
    GameUiKit::Stretch(score);
    auto* scoreLabel = GameUiKit::MakeLabel(score, 60, true, engine::TextAlignment::Center, "");
    scoreLabel->SetEnableWordWrapping(false);
    scoreLabel->SetEnableAutoSizing(true);
    scoreLabel->SetFontSizeMin(28);
    scoreLabel->SetFontSizeMax(60);
    // Matches the zero that ScorePanel starts from; the panel later reads this text back as the
    // start of its count.
    scoreLabel->SetText("0");

    // The view gets a colour key for each state of highlight, score and name. Only the active
    // highlight differs between the two players, so it comes in as a parameter.
    auto* view = root->AddComponent<ScoreView>();
    view->_highlightImage = highlightImage;
    view->_scoreLabel = scoreLabel;
    view->_playerNameLabel = nameLabel;
    view->_activeScoreTextColor = "CalloutText";
    view->_inactiveScoreTextColor = "Label2";
    view->_activeHighlightColor = activeHighlight;
    view->_inactiveHighlightColor = "Background2";
    view->_activeNameColor = "Label";
    view->_inactiveNameColor = "Label3";
    return view;
}

engine::GameObject* BuildScorePanel() {
    auto* root = GameUiKit::Child(PanelTemplates::ScorePanel, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({PanelTemplates::PanelWidth, PanelTemplates::PanelHeight});
    GameUiKit::BlockBackground(root);

    // Works out to 492 - 201.5 - 24 = 266.5, so each view spans 65 to 468 units from the centre
    // and ends 24 short of the panel's edge.
    const float side = PanelTemplates::PanelWidth / 2 - kViewWidth / 2 - 24;
    ScoreView* player = BuildScoreView("PlayerScore", root, -side, PanelTemplates::UserNameKey, "MainColor", true);
    auto* versus = GameUiKit::Child("Versus", root);
    versus->AddComponent<engine::CanvasGroup>();
    auto* versusRect = GameUiKit::Rect(versus);
    versusRect->SetSizeDelta({160, 64});
    versusRect->SetAnchoredPosition({0, 0});
    auto* versusLabel = GameUiKit::MakeLabel(versus, 40, true, engine::TextAlignment::Center, "Label3");
    versusLabel->SetEnableWordWrapping(false);
    versusLabel->SetEnableAutoSizing(true);
    versusLabel->SetFontSizeMin(24);
    versusLabel->SetFontSizeMax(40);
    Localized(versusLabel, PanelTemplates::VersusKey);
    ScoreView* opponent =
        BuildScoreView("OpponentScore", root, side, PanelTemplates::OpponentNameKey, "ZellOrange", false);

    // The views must be assigned before the panel is first used, because it caches them by player
    // on first access.
    auto* panel = root->AddComponent<ScorePanel>();
    panel->_playerScoreView = player;
    panel->_opponentScoreView = opponent;
    panel->_failColor = "ZellRed";
    root->SetActive(true);
    return root;
}

// One group of a look: a pill of the look's colours with its title, hidden until shown.
engine::CanvasGroup* BuildLookGroup(const char* name, engine::GameObject* parent, const char* background,
                                    const char* text, const char* key) {
    // `background` and `text` are theme colour keys, while `key` names the localized title.
    auto* root = GameUiKit::Child(name, parent);
    GameUiKit::Stretch(root);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // All four looks start hidden and lie on top of each other, so the button shows nothing until
    // its component raises one.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    GameUiKit::Themed(PillImage(root, static_cast<int>(PanelTemplates::ButtonHeight)), background);
    auto* title = GameUiKit::Child("Title", root);
    GameUiKit::Stretch(title)->SetOffsetMin({40, 0});
    // Insets of 40 on both sides keep the title off the round ends and leave it 340 of the 420
    // units.
    GameUiKit::Rect(title)->SetOffsetMax({-40, 0});
    auto* label = GameUiKit::MakeLabel(title, 52, true, engine::TextAlignment::Center, text);
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(30);
    label->SetFontSizeMax(52);
    Localized(label, key);
    return group;
}

// Submit and Pass are separate parents with equally named children, so a path such as
// "Pass/Active" tells the groups apart. Their inactive looks share the same colours and differ
// only in the title.
engine::GameObject* BuildSubmitButton() {
    auto* root = GameUiKit::Child(PanelTemplates::SubmitButton, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({PanelTemplates::ButtonWidth, PanelTemplates::ButtonHeight});
    root->AddComponent<engine::CanvasGroup>();

    auto* submit = GameUiKit::Child("Submit", root);
    GameUiKit::Stretch(submit);
    auto* submitActive =
        BuildLookGroup("Active", submit, "button_background", "button_text", PanelTemplates::SubmitKey);
    auto* submitInactive = BuildLookGroup("Inactive", submit, "button_disabled_background", "button_disabled_text",
                                          PanelTemplates::SubmitKey);
    auto* pass = GameUiKit::Child("Pass", root);
    GameUiKit::Stretch(pass);
    auto* passActive =
        BuildLookGroup("Active", pass, "button_tonal_background", "button_tonal_text", PanelTemplates::PassKey);
    auto* passInactive =
        BuildLookGroup("Inactive", pass, "button_disabled_background", "button_disabled_text", PanelTemplates::PassKey);

    // One touch area over both looks: whichever shows, a tap is the same action.
    auto* touch = GameUiKit::Child("Touch", root);
    GameUiKit::Stretch(touch);
    auto* area = touch->AddComponent<ui::EmptyGraphic>();
    // This graphic is the button's only raycast target, as the pills are not targets and their
    // groups don't block.
    area->SetRaycastTarget(true);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(area);
    // No tint or other transition of the button's own: its target is only the touch area, and the
    // look changes through the four groups.
    button->SetTransition(engine::Selectable::Transition::None);
    auto* zell = root->AddComponent<ZellButton>();
    zell->SetButton(button);

    // Takes the wrapped button and the four groups, paired by action and then by state; a swapped
    // pair would show the wrong title or colours.
    auto* component = root->AddComponent<SubmitButton>();
    component->_button = zell;
    component->_submitState._activeCanvasGroup = submitActive;
    component->_submitState._inactiveCanvasGroup = submitInactive;
    component->_passState._activeCanvasGroup = passActive;
    component->_passState._inactiveCanvasGroup = passInactive;
    root->SetActive(true);
    return root;
}

}  // namespace

void PanelTemplates::Register() {
    GameUiKit::Register();
    // Inside this struct `ScorePanel` and `SubmitButton` mean the template name constants, not the
    // component classes of the same name. The builders are free functions, where the plain names
    // are the classes.
    engine::Resources::RegisterTemplate(ScorePanel, [] { return BuildScorePanel(); });
    engine::Resources::RegisterTemplate(SubmitButton, [] { return BuildSubmitButton(); });
}

}  // namespace game
