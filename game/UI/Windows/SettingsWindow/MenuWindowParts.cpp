/*
 * Builds the object trees of menu windows in code, from the root canvas down to single rows.
 * BuildFrame comes first, and its body is what BuildHeader and BuildColumn fill; the column then
 * parents captions and blocks, and a block parents its rows. The phone and tablet branches differ
 * in what surrounds the body, so the later steps need not know which one was built. At run time
 * two small components keep the sizes right: one lays the column out again when a block reports a
 * new size, the other refits the tablet panel when the screen or the safe area changes.
 */
#include "game/UI/Windows/SettingsWindow/MenuWindowParts.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Elements/TextFitter.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/ZellUI/Animation/WindowBehaviours.hpp"

namespace game {

namespace {

// The tablet panel, in canvas units, and the scale of what it holds: a tablet shows the phone's
// column a little smaller.
constexpr float kPanelWidth = 840;
constexpr float kPanelHeight = 1240;
// The body is sized as panel divided by scale and then scaled down, so it fills the panel exactly:
// 840 / 0.72 is about 1167 units of layout width, drawn 840 wide.
constexpr float kPanelScale = 0.72f;

// The column's layout follows the blocks: a block that grows or shrinks (a row shown, hidden or
// re-wrapped) lays the column out again.
class MenuBlocksColumn : public engine::Component {
protected:
    // Connects to the direct children present at this moment. Captions carry no ItemsMenuBlock and
    // are passed over, and a block added to the column after Start is not followed.
    void Start() override {
        for (engine::GameObject* child : gameObject()->children())
            if (auto* block = child->GetComponent<ItemsMenuBlock>())
                connections_.push_back(block->MenuBlockSizeChanged.Connect([this](ItemsMenuBlock*, float) {
                    engine::LayoutRebuilder::MarkLayoutForRebuild(engine::RectTransform::Of(transform()));
                }));
        // A block may have changed its size before the connections existed, so one layout pass is
        // requested whatever happened earlier.
        engine::LayoutRebuilder::MarkLayoutForRebuild(engine::RectTransform::Of(transform()));
    }

private:
    // Scoped connections end with this component, so a block that outlives it cannot call into the
    // captured `this`.
    std::vector<base::ScopedConnection> connections_;
};

// The tablet panel is taller than a turned tablet's screen: it keeps its height where it fits and
// otherwise takes the safe area's height less a margin, its body following (the column scrolls).
class PanelHeightFitter : public engine::UIBehaviour {
public:
    // Kept free above and below the panel, so it costs 64 units of height in all.
    static constexpr float kMargin = 32;

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> body;

protected:
    // Needs `panel` to be set already. BuildFrame manages that by adding this component while the
    // root is inactive.
    void OnEnable() override { Fit(); }
    void OnRectTransformDimensionsChange() override { Fit(); }
    // The safe area can change without the screen's size changing (a status bar shown).
    void LateUpdate() override {
        // Compares with the area of the last fit, so on a frame without a change nothing is
        // resized.
        if (core::ScreenUtils::SafeArea() != area_) Fit();
    }

private:
    // Works out the panel height in canvas units. Example: a root 1080 units high on a 2160 pixel
    // screen gives 0.5 units per pixel; insets of 40 pixels below and 80 above become 20 and 40,
    // the larger counts twice, and 1080 - 80 - 64 = 936 is the height. The body then gets 936 /
    // 0.72 = 1300.
    void Fit() {
        auto* root = engine::RectTransform::Of(transform());
        auto* frame = panel.Get();
        // The screen height is a divisor below, so zero has to be turned away here.
        if (!root || !frame || engine::Screen::height() <= 0) return;
        // Stored before the height test further down, so a screen with no room is not tried again
        // each frame, only when the area or the dimensions change.
        area_ = core::ScreenUtils::SafeArea();
        const float unitsPerPixel = root->rect().height / static_cast<float>(engine::Screen::height());
        const float bottom = area_.y * unitsPerPixel;
        const float top = (static_cast<float>(engine::Screen::height()) - area_.yMax()) * unitsPerPixel;
        // Centred between the insets, so it stays clear of both however they differ.
        const float height = std::min(kPanelHeight, root->rect().height - 2 * std::max(top, bottom) - 2 * kMargin);
        // With no room left the panel keeps its last size instead of taking a negative one.
        if (height <= 0) return;
        frame->SetSizeDelta({kPanelWidth, height});
        // Must change together with the frame, or the scaled body would no longer match the
        // panel's edges.
        if (auto* inner = body.Get()) inner->SetSizeDelta({kPanelWidth / kPanelScale, height / kPanelScale});
    }

    engine::Rect area_{};
};

// With an empty key the image gets no theme colour and the caller sets one itself, as the clear
// touch areas do.
engine::Image* Fill(engine::GameObject* object, std::string_view colorKey, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(raycast);
    if (!colorKey.empty()) GameUiKit::Themed(image, colorKey);
    return image;
}

// The shade is not a raycast target, so touches pass through it to whatever lies below.
engine::Image* Shade(engine::GameObject* object, float alpha) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetColor(engine::Color{0, 0, 0, alpha});
    return image;
}

// Starts invisible and out of the way of touches. The group's alpha multiplies the alpha of the
// shade on the same object: a 0.2 shade at group alpha 0.5 darkens by 0.1.
engine::CanvasGroup* QuietGroup(engine::GameObject* object) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// `left` picks the side, the text alignment and the weight together: the left caption is regular,
// the right one bold.
engine::Button* TextButton(engine::GameObject* header, const char* name, std::string_view key, bool left) {
    auto* object = GameUiKit::Child(name, header);
    auto* rect = GameUiKit::Rect(object);
    // Anchors and pivot share one edge, so the 24 units of offset are the gap to the header's
    // edge. The caption is inset by another 24, which puts the word 48 units in, the same as
    // kColumnInset.
    rect->SetAnchorMin({left ? 0.0f : 1.0f, 0.5f});
    rect->SetAnchorMax({left ? 0.0f : 1.0f, 0.5f});
    rect->SetPivot({left ? 0.0f : 1.0f, 0.5f});
    rect->SetSizeDelta({250, 120});
    rect->SetAnchoredPosition({left ? 24.0f : -24.0f, 0});
    // A clear area takes the touch, larger than the word.
    auto* hit = Fill(object, "", true);
    hit->SetColor(engine::Color::Clear());
    auto* caption = GameUiKit::Child("Caption", object);
    GameUiKit::Stretch(caption)->SetOffsetMin({24, 0});
    GameUiKit::Rect(caption)->SetOffsetMax({-24, 0});
    auto* label = MenuWindowParts::KeyedLabel(
        caption, key, 46, !left, left ? engine::TextAlignment::Left : engine::TextAlignment::Right, "MainColor");
    // The caption stays on one line; a long translation shrinks from 46 down to 30 at the least.
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(30);
    label->SetFontSizeMax(46);
    auto* button = object->AddComponent<engine::Button>();
    // The clear image is also the button's target graphic, so the caption itself is not the
    // graphic the button acts on.
    button->SetTargetGraphic(hit);
    return button;
}

}  // namespace

// Puts the localization component on the label's own object, so the text comes from the key and no
// caller sets it directly. The key is turned into a string here and need not outlive the call.
engine::Label* MenuWindowParts::KeyedLabel(engine::GameObject* object, std::string_view key, float size, bool bold,
                                           engine::TextAlignment alignment, std::string_view colorKey) {
    auto* label = GameUiKit::MakeLabel(object, size, bold, alignment, colorKey);
    auto* text = object->AddComponent<localization::LocalizedLabelTextFieldV2>();
    text->SetKey(std::string(key));
    return label;
}

MenuWindowParts::Frame MenuWindowParts::BuildFrame(const char* name, bool tablet,
                                                   ui::AbstractWindowView* (*addView)(engine::GameObject*)) {
    Frame frame;
    auto* root = GameUiKit::Child(name, nullptr);
    // Switched off before any component is added, so their enable and start hooks wait until the
    // fields assigned below are in place. PanelHeightFitter depends on this.
    root->SetActive(false);
    GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();
    // The phone branch uses the result without a test, so addView has to return a view.
    ui::AbstractWindowView* view = addView(root);
    frame.root = root;

    if (!tablet) {
        auto* page = GameUiKit::Child("Page", root);
        GameUiKit::Stretch(page);
        // The page takes every touch, so nothing under it reacts.
        Fill(page, "Background2", true);
        // Only the content is held inside the safe area. The page's background stays stretched
        // over the whole screen, so no bare strip shows at the insets.
        auto* safe = GameUiKit::Child("SafeArea", page);
        GameUiKit::Stretch(safe);
        view->SetSafeArea(safe->AddComponent<ui::SafeAreaContent>());
        // Added after the safe area, so it draws over the content once it is switched on.
        auto* blackout = GameUiKit::Child("Blackout", page);
        GameUiKit::Stretch(blackout);
        auto* shade = Shade(blackout, 0.3f);
        blackout->SetActive(false);
        auto* slide = root->AddComponent<ui::TransitionWindowBehaviour>();
        slide->_contentRect = GameUiKit::Rect(page);
        slide->_contentBlackout = shade;
        frame.body = safe;
        return frame;
    }

    // Covers the whole screen and takes touches, so a tap beside the panel does not reach the
    // window below.
    auto* backdrop = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(backdrop);
    auto* backdropImage = Fill(backdrop, "modal_blackout_full", true);
    auto* panelFrame = GameUiKit::Child("Frame", root);
    // A starting size; the fitter below replaces it once it knows the real height.
    GameUiKit::Rect(panelFrame)->SetSizeDelta({kPanelWidth, kPanelHeight});
    auto* mask = panelFrame->AddComponent<engine::RectMask>();
    mask->SetEnabled(false);
    auto* content = GameUiKit::Child("Content", panelFrame);
    GameUiKit::Stretch(content);
    auto* card = GameUiKit::Child("Card", content);
    GameUiKit::Stretch(card);
    GameUiKit::RoundedImage(card, ButtonRounding::Around, "Background2")->SetRaycastTarget(true);
    auto* body = GameUiKit::Child("Body", content);
    auto* bodyRect = GameUiKit::Rect(body);
    // Not stretched like the card, because the local scale would shrink a stretched body to 72% of
    // the panel.
    bodyRect->SetSizeDelta({kPanelWidth / kPanelScale, kPanelHeight / kPanelScale});
    bodyRect->SetLocalScale({kPanelScale, kPanelScale, 1});
    auto* contentBlackout = GameUiKit::Child("ContentBlackout", content);
    GameUiKit::Stretch(contentBlackout);
    Shade(contentBlackout, 0.2f);
    auto* contentGroup = QuietGroup(contentBlackout);
    // A child of the root, after the frame, so it covers backdrop and panel alike, while
    // ContentBlackout covers the panel's content alone.
    auto* fullBlackout = GameUiKit::Child("FullBlackout", root);
    GameUiKit::Stretch(fullBlackout);
    Shade(fullBlackout, 0.3f);
    auto* fullGroup = QuietGroup(fullBlackout);

    auto* modal = root->AddComponent<ui::ModalWindowBehaviour>();
    modal->_contentRect = GameUiKit::Rect(content);
    modal->_background = backdropImage;
    modal->_modalContentBlackoutCanvasGroup = contentGroup;
    modal->_modalFullBlackoutCanvasGroup = fullGroup;
    modal->_mask = mask;
    // Sits on the root because it measures its own rect as the full canvas height.
    auto* fitter = root->AddComponent<PanelHeightFitter>();
    fitter->panel = GameUiKit::Rect(panelFrame);
    fitter->body = bodyRect;
    frame.body = body;
    return frame;
}

MenuWindowParts::Header MenuWindowParts::BuildHeader(engine::GameObject* body, std::string_view titleKey,
                                                     std::string_view leftKey, std::string_view rightKey) {
    auto* header = GameUiKit::Child("Header", body);
    auto* rect = GameUiKit::Rect(header);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    // The anchors span the body, so a width of 0 means the full width.
    rect->SetSizeDelta({0, kHeaderHeight});
    auto* title = GameUiKit::Child("Title", header);
    auto* titleRect = GameUiKit::Rect(title);
    // On a body 1080 wide the title runs from 280 to 800 and the left button ends at 24 + 250 =
    // 274, so the two do not overlap.
    titleRect->SetSizeDelta({520, 100});
    auto* label = KeyedLabel(title, titleKey, 54, true, engine::TextAlignment::Center, "Label");
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(34);
    label->SetFontSizeMax(54);
    Header result;
    // A side without a key gets no button and its pointer stays null, so callers test it before
    // use.
    if (!leftKey.empty()) result.left = TextButton(header, "BackButton", leftKey, true);
    if (!rightKey.empty()) result.right = TextButton(header, "DoneButton", rightKey, false);
    return result;
}

engine::GameObject* MenuWindowParts::BuildColumn(engine::GameObject* body) {
    auto* scroll = GameUiKit::Child("Scroll", body);
    // Leaves the header's height free at the top, so header and column can be built in either
    // order.
    GameUiKit::Stretch(scroll)->SetOffsetMax({0, -kHeaderHeight});
    // A clear touch area lets a drag that begins in a gap between blocks scroll too.
    auto* hit = Fill(scroll, "", true);
    hit->SetColor(engine::Color::Clear());
    scroll->AddComponent<engine::RectMask>();
    auto* column = GameUiKit::Child("Column", scroll);
    auto* columnRect = GameUiKit::Rect(column);
    columnRect->SetAnchorMin({0, 1});
    columnRect->SetAnchorMax({1, 1});
    columnRect->SetPivot({0.5f, 1});
    // The height of 0 is a start value; the size fitter sets it from the stacked children.
    columnRect->SetSizeDelta({0, 0});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({kColumnInset, kColumnInset, 8, 64});
    // The layout sets the children's width but leaves their height alone, so captions and blocks
    // keep the height they give themselves.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    column->AddComponent<MenuBlocksColumn>();
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(columnRect);
    scrollRect->SetViewport(GameUiKit::Rect(scroll));
    scrollRect->SetHorizontal(false);
    scrollRect->SetVertical(true);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return column;
}

engine::GameObject* MenuWindowParts::SectionTitle(engine::GameObject* column, const std::string& name,
                                                  std::string_view key) {
    auto* object = GameUiKit::Child(name, column);
    GameUiKit::Rect(object)->SetSizeDelta({0, 100});
    auto* text = GameUiKit::Child("Text", object);
    // Of the 100 units, 14 are left below the text and 36 above, so the caption keeps a 50 unit
    // strip and sits nearer to the block it names.
    GameUiKit::Stretch(text)->SetOffsetMin({GameUiKit::kRowInset, 14});
    GameUiKit::Rect(text)->SetOffsetMax({-GameUiKit::kRowInset, -36});
    auto* label = KeyedLabel(text, key, 34, false, engine::TextAlignment::BottomLeft, "Label2");
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(24);
    label->SetFontSizeMax(34);
    return object;
}

engine::GameObject* MenuWindowParts::BlockObject(engine::GameObject* column, const std::string& name) {
    auto* object = GameUiKit::Child(name, column);
    // One row high to begin with; the column's layout supplies the width.
    GameUiKit::Rect(object)->SetSizeDelta({0, GameUiKit::kRowHeight});
    GameUiKit::BlockBackground(object);
    return object;
}

engine::GameObject* MenuWindowParts::RowObject(ItemsMenuBlock* block, const char* templateName, const std::string& name,
                                               std::string_view key) {
    engine::GameObject* object = engine::Resources::Instantiate(templateName, block->gameObject());
    object->SetName(name);
    for (engine::GameObject* child : object->children()) {
        // Looks at direct children only. A template without a child of this name still gives a
        // row, but `key` is then not shown.
        if (child->name() != "Title") continue;
        auto* text = child->AddComponent<localization::LocalizedLabelTextFieldV2>();
        text->SetKey(std::string(key));
        // The row's height follows the text of its language.
        if (auto* fitter = child->GetComponent<TextFitter>()) fitter->_localizedComponent = text;
    }
    return object;
}

}  // namespace game
