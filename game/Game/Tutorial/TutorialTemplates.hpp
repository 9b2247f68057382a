#pragma once

namespace game {

// The tutorials' scene templates, for phones and for tablets (a "-tablet" name).
//
//     TutorialTemplates::Register();
//     auto* object = engine::Resources::Instantiate(TutorialTemplates::View(isTablet), safeAreaObject);
//     auto* view = object->GetComponent<TutorialView>();
//
// The view's object stretches over its parent, which must span the safe area.
class TutorialTemplates {
public:
    TutorialTemplates() = delete;

    static constexpr const char* ViewPhone = "Tutorial.View";
    static constexpr const char* ViewTablet = "Tutorial.View-tablet";
    static constexpr const char* PointerPhone = "Tutorial.Pointer";
    static constexpr const char* PointerTablet = "Tutorial.Pointer-tablet";
    static constexpr const char* TooltipPhone = "Tutorial.Tooltip";
    static constexpr const char* TooltipTablet = "Tutorial.Tooltip-tablet";
    static constexpr const char* Blackout = "Tutorial.Blackout";
    static constexpr const char* CombinationHighlight = "Tutorial.CombinationHighlight";
    static constexpr const char* ScreenLocker = "Tutorial.ScreenLocker";
    // The label shown during the guided match, for the layout's tutorial label container.
    static constexpr const char* InfoLabelPhone = "Tutorial.InfoLabel";
    static constexpr const char* InfoLabelTablet = "Tutorial.InfoLabel-tablet";
    static constexpr const char* InfoLabelKey = "game_screen_tutorial";

    static const char* View(bool tablet) { return tablet ? ViewTablet : ViewPhone; }
    static const char* Pointer(bool tablet) { return tablet ? PointerTablet : PointerPhone; }
    static const char* Tooltip(bool tablet) { return tablet ? TooltipTablet : TooltipPhone; }
    static const char* InfoLabel(bool tablet) { return tablet ? InfoLabelTablet : InfoLabelPhone; }

    static void Register();
};

}  // namespace game
