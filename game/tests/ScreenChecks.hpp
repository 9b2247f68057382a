#pragma once

// Checks a screen's layout as a player would see it, for every screen test to reuse: each label's
// text fits its rectangle at its size (or within its auto-size bounds), no two sibling controls
// overlap, and every interactive element lies inside the safe area. Each returns what is wrong,
// one line per fault, naming the objects; an empty list is a pass.
//
//     EXPECT_EQ(gametest::ScreenProblems(root, safeArea), std::vector<std::string>{});

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "game/UI/Elements/ZellToggleBase.hpp"

namespace gametest {

// The path of names from the root, for messages.
inline std::string PathOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (const engine::GameObject* up = object->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

// An element's rectangle on screen (pixels, y up).
inline engine::Rect ScreenRectOf(const engine::GameObject* object) {
    const auto* rect = engine::RectTransform::Of(object->transform());
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

inline void EachActive(engine::GameObject* root, const auto& visit) {
    if (!root || !root->activeInHierarchy()) return;
    visit(root);
    for (engine::GameObject* child : root->children()) EachActive(child, visit);
}

// Labels whose laid-out text is cut or runs past their rectangle, or whose auto size fell out
// of its bounds.
inline std::vector<std::string> TextThatDoesNotFit(engine::GameObject* root, float tolerance = 0.5f) {
    std::vector<std::string> problems;
    EachActive(root, [&](engine::GameObject* object) {
        auto* label = object->GetComponent<engine::Label>();
        if (!label || !label->enabled() || label->text().empty()) return;
        const engine::TextInfo& info = label->textInfo();
        const engine::Rect area = label->rectTransform()->rect();
        const engine::TextMargins m = label->margin();
        const float width = area.width - m.left - m.right, height = area.height - m.top - m.bottom;
        const float size = label->currentFontSize();
        std::string why;
        if (info.isTruncated) why = "is cut";
        else if (info.textSize.x > width + tolerance)
            why = "is " + std::to_string(info.textSize.x) + " wide in " + std::to_string(width);
        else if (info.textSize.y > height + tolerance)
            why = "is " + std::to_string(info.textSize.y) + " high in " + std::to_string(height);
        else if (label->enableAutoSizing() && (size < std::min(label->fontSizeMin(), label->fontSizeMax()) - 0.01f ||
                                               size > std::max(label->fontSizeMin(), label->fontSizeMax()) + 0.01f))
            why = "took size " + std::to_string(size) + " outside its auto-size bounds";
        if (!why.empty()) problems.push_back(PathOf(object) + " \"" + label->text() + "\" " + why);
    });
    return problems;
}

// What counts as a control: something that reacts to touches, a label, a row, a badge.
inline bool IsControl(engine::GameObject* object) {
    return object->GetComponent<engine::Selectable>() || object->GetComponent<game::ZellToggleBase>() ||
           object->GetComponent<engine::Label>() || object->GetComponent<game::SettingsMenuItem>() ||
           object->GetComponent<game::CounterBadge>();
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b, float tolerance) {
    return a.x + tolerance < b.xMax() && b.x + tolerance < a.xMax() && a.y + tolerance < b.yMax() &&
           b.y + tolerance < a.yMax();
}

// Pairs of active sibling controls whose rectangles overlap by more than `tolerance` pixels.
inline std::vector<std::string> OverlappingSiblings(engine::GameObject* root, float tolerance = 0.5f) {
    std::vector<std::string> problems;
    EachActive(root, [&](engine::GameObject* parent) {
        std::vector<engine::GameObject*> controls;
        for (engine::GameObject* child : parent->children())
            if (child->activeInHierarchy() && IsControl(child)) controls.push_back(child);
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (Overlap(ScreenRectOf(controls[i]), ScreenRectOf(controls[j]), tolerance))
                    problems.push_back(PathOf(controls[i]) + " overlaps " + PathOf(controls[j]));
    });
    return problems;
}

// The part of an element a player can see and touch: its rectangle cut by the masks above it
// (empty when a mask hides it all).
inline engine::Rect VisibleScreenRectOf(const engine::GameObject* object) {
    engine::Rect r = ScreenRectOf(object);
    for (const engine::GameObject* up = object->parent(); up; up = up->parent()) {
        if (!up->GetComponent<engine::RectMask>() && !up->GetComponent<engine::Mask>()) continue;
        const engine::Rect m = ScreenRectOf(up);
        const float x = std::max(r.x, m.x), y = std::max(r.y, m.y);
        const float right = std::min(r.xMax(), m.xMax()), top = std::min(r.yMax(), m.yMax());
        r = {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
    }
    return r;
}

// Pairs of active buttons anywhere under the root (a page and the cards on it) whose visible
// parts overlap by more than `tolerance` pixels: a tap there would reach only one of them.
inline std::vector<std::string> OverlappingButtons(engine::GameObject* root, float tolerance = 0.5f) {
    std::vector<std::pair<engine::GameObject*, engine::Rect>> buttons;
    EachActive(root, [&](engine::GameObject* object) {
        auto* selectable = object->GetComponent<engine::Selectable>();
        if (!selectable || !selectable->enabled()) return;
        const engine::Rect r = VisibleScreenRectOf(object);
        if (r.width > tolerance && r.height > tolerance) buttons.emplace_back(object, r);
    });
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (Overlap(buttons[i].second, buttons[j].second, tolerance))
                problems.push_back(PathOf(buttons[i].first) + " overlaps " + PathOf(buttons[j].first));
    return problems;
}

// Interactive elements (buttons, toggles) that reach outside the safe area (pixels, y up).
inline std::vector<std::string> InteractiveOutsideSafeArea(engine::GameObject* root, engine::Rect safeArea,
                                                           float tolerance = 0.5f) {
    std::vector<std::string> problems;
    EachActive(root, [&](engine::GameObject* object) {
        if (!object->GetComponent<engine::Selectable>() && !object->GetComponent<game::ZellToggleBase>()) return;
        const engine::Rect r = ScreenRectOf(object);
        if (r.x < safeArea.x - tolerance || r.y < safeArea.y - tolerance || r.xMax() > safeArea.xMax() + tolerance ||
            r.yMax() > safeArea.yMax() + tolerance)
            problems.push_back(PathOf(object) + " reaches outside the safe area");
    });
    return problems;
}

inline std::vector<std::string> ScreenProblems(engine::GameObject* root, engine::Rect safeArea) {
    std::vector<std::string> all = TextThatDoesNotFit(root);
    for (auto& p : OverlappingSiblings(root)) all.push_back(std::move(p));
    for (auto& p : InteractiveOutsideSafeArea(root, safeArea)) all.push_back(std::move(p));
    return all;
}

}  // namespace gametest
