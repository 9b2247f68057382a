#pragma once

// A page's list of feature cards as a player sees it: as the page opens at least one whole card
// stands in the list's viewport, clear of its fades; the page's own texts and buttons lie whole on
// the screen and clear of the list; and nothing the list holds is drawn outside its viewport,
// wherever it is scrolled. Each check returns what is wrong, one line each; an empty list is a pass.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/game/tests/ReadableTexts.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"

namespace playtest {

// The list's viewport in screen pixels (y up).
inline engine::Rect ViewportRect(const engine::ScrollRect& scroll) {
    const engine::RectTransform* viewport = scroll.viewport();
    return ScreenRect(viewport ? viewport->gameObject() : scroll.gameObject());
}

inline bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.xMax() <= outer.xMax() + 1 &&
           inner.yMax() <= outer.yMax() + 1;
}

// What of the viewport a player sees: the viewport less the bands its fades cover where they
// show, mostly opaque, across its top or bottom edge over what it scrolls.
inline engine::Rect ListInSight(const engine::ScrollRect& scroll) {
    engine::Rect view = ViewportRect(scroll);
    const engine::RectTransform* viewport = scroll.viewport();
    const engine::RectTransform* content = scroll.content();
    if (!viewport || !content) return view;
    bool afterTheContent = false;
    float top = view.yMax(), bottom = view.y;
    gametest::EachActive(viewport->gameObject(), [&](engine::GameObject* object) {
        if (object == content->gameObject()) afterTheContent = true;
        if (!afterTheContent || IsWithin(object, content->gameObject())) return;
        auto* fade = object->GetComponent<engine::Graphic>();
        if (!Shows(fade) || DrawnAlpha(*fade) < 0.5f) return;
        const engine::Rect band = ScreenRect(object);
        if (band.x > view.x + 1 || band.xMax() < view.xMax() - 1) return;
        if (band.yMax() >= view.yMax() - 1) top = std::min(top, band.y);
        else if (band.y <= view.y + 1) bottom = std::max(bottom, band.yMax());
    });
    return {view.x, bottom, view.width, std::max(0.0f, top - bottom)};
}

// A list that shows cards but none of them whole in sight, as it stands now.
inline std::vector<std::string> NoWholeCardInTheList(const engine::ScrollRect& scroll,
                                                     const std::vector<engine::GameObject*>& cards) {
    const engine::Rect sight = ListInSight(scroll);
    std::string shown;
    for (const engine::GameObject* card : cards) {
        if (!card || !card->activeInHierarchy()) continue;
        const engine::Rect r = ScreenRect(card);
        if (Holds(sight, r)) return {};
        shown += " " + card->name() + " " + RectText(r);
    }
    if (shown.empty()) return {};
    return {"no card lies whole in sight in the list " + RectText(ViewportRect(scroll)) + ", its fades leaving " +
            RectText(sight) + ":" + shown};
}

// Cards that hang out of the list's content, where scrolling cannot bring them into sight: the
// content ends where its layout ends, so a card left off its place is cut at either end.
inline std::vector<std::string> CardsOutOfReach(const engine::ScrollRect& scroll,
                                                const std::vector<engine::GameObject*>& cards) {
    const engine::RectTransform* content = scroll.content();
    if (!content) return {};
    const engine::Rect reach = ScreenRect(content->gameObject());
    std::vector<std::string> problems;
    for (const engine::GameObject* card : cards)
        if (card && card->activeInHierarchy() && !Holds(reach, ScreenRect(card)))
            problems.push_back(card->name() + " " + RectText(ScreenRect(card)) + " hangs out of the list's content " +
                               RectText(reach));
    return problems;
}

// The page's own texts and buttons (what its list does not hold) that the screen's edge cuts or
// that lie under the list's viewport, where what it scrolls would be drawn over them; what is
// drawn after the list stands over it and stays whole.
inline std::vector<std::string> PagePartsInTheListsWay(engine::GameObject* page, const engine::ScrollRect& scroll) {
    const engine::Rect view = ViewportRect(scroll);
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    const engine::GameObject* list = scroll.viewport() ? scroll.viewport()->gameObject() : scroll.gameObject();
    std::vector<std::string> problems;
    // Visited in drawing order: the list's subtree comes right after the list itself.
    bool afterTheList = false;
    gametest::EachActive(page, [&](engine::GameObject* object) {
        if (object == list) afterTheList = true;
        if (IsWithin(object, list)) return;
        std::optional<engine::Rect> part;
        std::string name;
        if (auto* label = object->GetComponent<engine::Label>(); label && Shows(label) && !label->text().empty()) {
            part = TextRect(*label);
            name = Named(*label);
        } else if (auto* selectable = object->GetComponent<engine::Selectable>();
                   selectable && selectable->enabled() && selectable->IsInteractable()) {
            part = ScreenRect(object);
            name = NameOf(object);
        }
        if (!part || part->width < 1 || part->height < 1) return;
        if (!Holds(screen, *part)) problems.push_back(name + " " + RectText(*part) + " is cut by the screen's edge");
        if (!afterTheList && Intersection(*part, view))
            problems.push_back(name + " " + RectText(*part) + " lies under the list " + RectText(view));
    });
    return problems;
}

// Where the list's content is drawn outside its viewport: the bounds of the pixels outside the
// viewport that change when the content's graphics are made transparent.
inline std::vector<std::string> DrawnOutsideTheList(const engine::ScrollRect& scroll) {
    engine::RectTransform* content = scroll.content();
    if (!content) return {};
    const engine::Rect view = ViewportRect(scroll);
    std::vector<engine::Graphic*> graphics;
    gametest::EachActive(content->gameObject(), [&graphics](engine::GameObject* object) {
        for (engine::Graphic* graphic : object->GetComponents<engine::Graphic>())
            if (graphic->isActiveAndEnabled()) graphics.push_back(graphic);
    });
    // Frames of no time, so that nothing but the content changes between them.
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    const engine::DrawTarget* target = backend.offscreenTarget();
    const int width = target->width(), height = target->height();
    const auto frame = [&] {
        backend.Step(0);
        std::vector<engine::Color> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(target->ReadPixel(x, y));
        return pixels;
    };
    const std::vector<engine::Color> shown = frame();
    std::vector<engine::Color> colors;
    for (engine::Graphic* graphic : graphics) {
        colors.push_back(graphic->color());
        graphic->SetColor(graphic->color().WithAlpha(0));
    }
    const std::vector<engine::Color> without = frame();
    for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->SetColor(colors[i]);
    backend.Step(0);
    engine::Engine::SetRunning(true);

    // A pixel's edge may be touched by what stands at the viewport's border.
    const int x0 = static_cast<int>(std::floor(view.x)) - 1, x1 = static_cast<int>(std::ceil(view.xMax())) + 1;
    const int y0 = static_cast<int>(std::floor(view.y)) - 1, y1 = static_cast<int>(std::ceil(view.yMax())) + 1;
    std::optional<engine::Rect> outside;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
            const engine::Color a = shown[i], b = without[i];
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 0.02f) continue;
            const engine::Rect pixel{static_cast<float>(x), static_cast<float>(y), 1, 1};
            if (!outside) {
                outside = pixel;
                continue;
            }
            const float left = std::min(outside->x, pixel.x), bottom = std::min(outside->y, pixel.y);
            const float right = std::max(outside->xMax(), pixel.xMax()), top = std::max(outside->yMax(), pixel.yMax());
            outside = engine::Rect{left, bottom, right - left, top - bottom};
        }
    if (!outside) return {};
    return {"what the list holds is drawn outside it, at " + RectText(*outside) + ", around the list " +
            RectText(view)};
}

}  // namespace playtest
