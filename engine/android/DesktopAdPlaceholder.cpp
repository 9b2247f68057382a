/*
 * Draws placeholder ads with the engine's own UI: a full-screen page with a countdown, and a
 * banner strip. Open builds the page and attaches the component, Update runs the countdown and
 * reports a completed rewarded video, and Close destroys the page and then reports that it closed.
 * The banner has no component and no countdown; ResizeBanner finds its parts again by the child
 * names "Strip" and "Label", so those names must match the ones used in OpenBanner.
 */
#include "engine/android/DesktopAdPlaceholder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::android {
namespace {

const Color kBackdrop = Color::Rgba(18, 22, 34);
const Color kPanel = Color::Rgba(40, 48, 72);
const Color kAccent = Color::Rgba(255, 196, 64);
const Color kText = Color::Rgba(245, 246, 250);
const Color kMuted = Color::Rgba(170, 178, 200);

RectTransform* Element(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

// Makes the element fill its parent, with anchors in opposite corners and no offsets. It returns
// its argument so that calls can be nested.
RectTransform* Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

// A box anchored at a point of its parent (fractions), of a size in canvas units.
RectTransform* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rt = Element(name, parent);
    // With both anchors at one point the size delta is the size itself, whatever the size of the
    // parent.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    return rt;
}

Label* AddText(RectTransform* rt, const std::string& text, float size, Color color) {
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetEnableAutoSizing(true);
    // Long text shrinks to as little as 40% of the asked size: a label of 80 may go down to 32.
    label->SetFontSizeMin(size * 0.4f);
    label->SetFontSizeMax(size);
    label->SetColor(color);
    label->SetAlignment(TextAlignment::Center);
    // Text takes no presses, so a press on a caption reaches the button under it.
    label->SetRaycastTarget(false);
    return label;
}

// Makes a root canvas that outlives scene changes. Pages are scaled to design units; the banner is
// not, because its height and inset are given in pixels.
GameObject* MakeCanvas(const std::string& name, int order, bool scaled) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(order);
    auto* scaler = object->AddComponent<CanvasScaler>();
    if (scaled) {
        // Phone design units; Expand keeps the whole page on any shape of screen.
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    } else {
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler->SetScaleFactor(1);
    }
    object->AddComponent<GraphicRaycaster>();
    DontDestroyOnLoad(object);
    return object;
}

const char* Title(DesktopAdKind kind) {
    switch (kind) {
        case DesktopAdKind::Interstitial: return "Interstitial ad";
        case DesktopAdKind::Rewarded: return "Rewarded video";
        case DesktopAdKind::CrossPromo: return "Cross-promotion";
    }
    // Reached only by a value outside the three enumerators.
    return "Ad";
}

}  // namespace

GameObject* DesktopAdPlaceholder::Open(DesktopAdKind kind, const std::string& placement, Callbacks callbacks) {
    GameObject* root = MakeCanvas(std::string(kRootName), kSortingOrder, true);

    // The backdrop takes every press, so nothing under the page can be reached.
    auto* backdrop = Stretch(Element("Backdrop", root))->gameObject()->AddComponent<Image>();
    backdrop->SetColor(kBackdrop);
    backdrop->SetRaycastTarget(true);

    RectTransform* panel = Box("Panel", root, {0.5f, 0.55f}, {900, 900});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetSprite(SpriteFactory::RoundedRect(96, 96, 32, Color::White(), 4, kAccent));
    panelImage->SetType(Image::Type::Sliced);
    panelImage->SetColor(kPanel);
    panelImage->SetRaycastTarget(false);
    AddText(Box("Badge", panel->gameObject(), {0.5f, 0.72f}, {700, 220}), "AD", 200, kAccent);
    AddText(Box("Title", panel->gameObject(), {0.5f, 0.45f}, {820, 110}), Title(kind), 80, kText);
    AddText(Box("Placement", panel->gameObject(), {0.5f, 0.3f}, {820, 70}),
            placement.empty() ? std::string("desktop placeholder") : "placement: " + placement, 44, kMuted);
    RectTransform* countdown = Box(std::string(kCountdownName), panel->gameObject(), {0.5f, 0.13f}, {820, 90});
    Label* countdownLabel = AddText(countdown, "", 60, kText);

    RectTransform* close = Box(std::string(kCloseButtonName), root, {0.5f, 0.14f}, {560, 150});
    auto* closeImage = close->gameObject()->AddComponent<Image>();
    // The sprite is white so that the image colour set below decides how it looks.
    closeImage->SetSprite(SpriteFactory::RoundedRect(96, 96, 40, Color::White()));
    closeImage->SetType(Image::Type::Sliced);
    closeImage->SetColor(kAccent);
    auto* button = close->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(closeImage);
    AddText(Stretch(Element("Label", close->gameObject())), "Close", 64, kBackdrop);

    // The component is added once the page is built, and its fields are filled before its first
    // Update can run.
    auto* placeholder = root->AddComponent<DesktopAdPlaceholder>();
    placeholder->kind_ = kind;
    placeholder->secondsLeft_ = kind == DesktopAdKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    placeholder->callbacks_ = std::move(callbacks);
    placeholder->closeButton_ = close->gameObject();
    placeholder->countdown_ = countdownLabel;
    // The click handler keeps a Ref and checks it, so a click that arrives after the page is gone
    // does nothing.
    const Ref<Component> self = placeholder;
    button->onClick.Add([self] {
        if (auto* page = static_cast<DesktopAdPlaceholder*>(self.Get())) page->Close();
    });
    // A rewarded video can be left at any time (without its reward); an interstitial only once
    // its countdown has run out.
    close->gameObject()->SetActive(kind == DesktopAdKind::Rewarded);
    // Fills the label now; it would otherwise stay empty until the first Update.
    placeholder->ShowCountdown();
    return root;
}

GameObject* DesktopAdPlaceholder::OpenBanner(const std::string& placement, bool top, int heightPx, int insetPx) {
    GameObject* root = MakeCanvas(std::string(kBannerName), kBannerSortingOrder, false);
    RectTransform* strip = Element("Strip", root);
    strip->SetAnchorMin({0, top ? 1.0f : 0.0f});
    strip->SetAnchorMax({1, top ? 1.0f : 0.0f});
    // The pivot lies on the same edge as the anchors, so a change of height moves only the inner
    // edge of the strip.
    strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
    // The inset lifts a bottom banner only; a top one ignores it. A negative inset counts as 0.
    strip->SetAnchoredPosition({0, top ? 0.0f : static_cast<float>(std::max(insetPx, 0))});
    auto* image = strip->gameObject()->AddComponent<Image>();
    image->SetColor(kPanel);
    image->SetRaycastTarget(true);
    AddText(Stretch(Element("Label", strip->gameObject())),
            placement.empty() ? std::string("Banner ad") : "Banner ad: " + placement, 12, kText);
    // Sets the real height and font size, replacing the 12 given to the label above.
    ResizeBanner(root, heightPx);
    return root;
}

// Does nothing when the banner is null or has no strip, and can be called again whenever the
// height changes.
void DesktopAdPlaceholder::ResizeBanner(GameObject* banner, int heightPx) {
    GameObject* strip = banner ? banner->FindChild("Strip") : nullptr;
    auto* rect = strip ? RectTransform::Of(strip->transform()) : nullptr;
    if (rect == nullptr) return;
    // The anchors already span the full width, so the width delta is 0. A negative height becomes
    // 0.
    rect->SetSizeDelta({0, static_cast<float>(std::max(heightPx, 0))});
    GameObject* text = strip->FindChild("Label");
    if (auto* label = text ? text->GetComponent<Label>() : nullptr) {
        // The font is 45% of the height but at least 12: a strip of 50 pixels gets 22.5, and one
        // of 20 would get 9 and is raised to 12.
        const float size = std::max(12.0f, static_cast<float>(heightPx) * 0.45f);
        label->SetFontSize(size);
        label->SetFontSizeMax(size);
        label->SetFontSizeMin(8);
    }
}

void DesktopAdPlaceholder::ShowCountdown() {
    auto* label = static_cast<Label*>(countdown_.Get());
    if (!label) return;
    // Rounds up, so 4.2 s left shows 5 and the last fraction of a second still shows 1.
    const int seconds = static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f)));
    if (kind_ == DesktopAdKind::Rewarded)
        label->SetText(finished_ ? std::string("Reward granted") : "Reward in " + std::to_string(seconds));
    else label->SetText(finished_ ? std::string("You can close the ad") : "Close in " + std::to_string(seconds));
}

void DesktopAdPlaceholder::Update() {
    // Once finished_ is set the countdown never runs again, so completed is called at most once.
    if (finished_ || closed_) return;
    // Unscaled time keeps the countdown going while the game's time scale is 0.
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        finished_ = true;
        // This is what lets an interstitial be closed; on a rewarded page the button is already
        // active.
        if (auto* button = closeButton_.Get()) button->SetActive(true);
        // Only a rewarded page reports completion. Closing it before this point calls closed
        // without completed, which means no reward.
        if (kind_ == DesktopAdKind::Rewarded && callbacks_.completed) callbacks_.completed();
    }
    ShowCountdown();
}

void DesktopAdPlaceholder::Close() {
    // The page closes once; a further call made while it is being destroyed stops here.
    if (closed_) return;
    closed_ = true;
    // Destroying the object also destroys this component, so the callback is moved to a local
    // first and no member is read afterwards. It is called last, when the page is already gone, so
    // it may open another one.
    auto closed = std::move(callbacks_.closed);
    callbacks_ = {};
    DestroyImmediate(gameObject());
    if (closed) closed();
}

}  // namespace engine::android
