/*
 * Declares the star prompt as a view that does the geometry and a controller that holds the
 * settings and button connections. They meet in two places: the controller gives the view a
 * callback that refreshes the captions, and on show it asks the view to lay itself out. Sizes are
 * worked out in layout units, and UnitScale turns them into canvas units on the root.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/rateus/UI/RateUsLocalizedLabelTextField.hpp"
#include "modules/rateus/UI/RateUsWindowSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace rateus {

// The star prompt: five stars lead to the platform's review, fewer to feedback.
class RateUsFilteredWindowView : public ui::AbstractWindowView {
public:
    // Layout units (points of the layout root).
    struct Layout {
        std::uint32_t ContentMinWidth = 288;
        std::uint32_t ContentMaxWidth = 327;
        // Equals the minimum text heights plus the four spaces around them, so the content grows
        // as soon as one text exceeds its minimum.
        std::uint32_t ContentMinHeight = 338;
        std::uint32_t MinContentPadding = 32;
        std::uint32_t MinTitleHeight = 28;
        std::uint32_t MinDescription1Height = 40;
        std::uint32_t MinDescription2Height = 20;
        std::uint32_t SpaceBeforeTitle = 40;
        // Counted from the content's top for a title of minimum height; a taller title moves the
        // stars down by the difference.
        std::uint32_t SpaceBeforeStars = 92;
        // Runs from the title's bottom to the first description, so the row of stars has to fit
        // within it.
        std::uint32_t SpaceBeforeDescription = 98;
        std::uint32_t SpaceBetweenDescription = 6;
        std::uint32_t SpaceAfterDescription = 106;
        std::uint32_t StarsSpace = 1;
        std::uint32_t StarsSpaceSmall = 0;
        std::uint32_t StarsSize = 50;
        std::uint32_t StarsSizeSmall = 44;
        // Compared with the content's width: with the default padding, roots narrower than 344 get
        // the small stars.
        std::uint32_t StarsSmallResolution = 312;
        // Taken off the content's width on both sides; ButtonPaddings likewise counts on both
        // sides of a caption.
        std::uint32_t ButtonMargins = 24;
        std::uint32_t ButtonPaddings = 16;
        std::uint32_t ButtonSpaceDefault = 16;
        std::uint32_t ButtonSpaceMin = 8;
    };

    engine::Ref<engine::Canvas> Canvas;
    Layout LayoutSettings;
    engine::Ref<engine::RectTransform> RootRect, ContentRect, StarsRect, ButtonsParent, Button1Rect, Button2Rect;
    std::vector<engine::Ref<engine::RectTransform>> StarsRects;
    engine::Ref<RateUsLocalizedLabelTextField> Title, Description1, Description2, Button1, Button2;
    engine::Ref<engine::Button> ButtonYes, ButtonNo, Close, Background;
    // Root width of the last layout, in layout units; 0 forces the next OnRootResized to lay out.
    float _width = 0;
    // Canvas units per layout unit: the root is scaled so the layout speaks in points.
    float UnitScale = 1;
    // Set by the controller in OnInit; UpdateLayout does nothing while it is empty.
    std::function<void()> UpdateLocalization;

    // The two buttons' widths from their captions' preferred widths and the content's width.
    struct ButtonsLayout {
        float Button1Width = 0, Button2Width = 0, Space = 0;
        // True when a caption does not fit an equal half even with the smallest gap; the labels
        // may then shrink their font.
        bool AutoSize = false;
    };
    static ButtonsLayout LayoutButtons(const Layout& layout, float width, float w1, float w2);
    // The content's width for a root width.
    static float ContentWidth(const Layout& layout, float rootWidth);

    void UpdateLayout();
    // The root's width changed: lay out again.
    void OnRootResized();

protected:
    // The view makes no connections of its own; the controller holds and drops them.
    void OnUnsubscribe() override {}
};

class RateUsFilteredWindowController : public ui::AbstractWindowController<RateUsFilteredWindowView>,
                                       public virtual ui::IOpen<RateUsWindowSettings> {
public:
    std::string ScreenId() const override { return "rate_us_filtered"; }
    void Open(RateUsWindowSettings value) override;
    // Empty until Open has been called.
    const std::optional<RateUsWindowSettings>& Settings() const { return _settings; }

    void OnYes();
    void OnNo();
    void OnClose();
    void UpdateLocalization();

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void ApplyLocalization(const std::string& languageCode) override;

private:
    void SendAction(RateUsAnalytics::PopupAction action, std::optional<std::string_view> scenario);
    void Back();

    // A copy taken by Open; users check both it and the pointers inside before acting.
    std::optional<RateUsWindowSettings> _settings;
    base::ScopedConnection yes_, no_, close_, background_;
};

}  // namespace rateus
