#pragma once

// Whether a player can read a screen: every text that shows stands out from what is drawn behind
// it, and no text runs into a pill or a button it does not stand on. The colours are the ones the
// software renderer draws: the frame as shown, and the same frame again with the texts made
// transparent, which leaves what lies behind them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game/tests/ScreenShapes.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/ColorContrast.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"

namespace playtest {

inline std::string RectText(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// What of `r` the masks above `object` and the screen leave in sight; none when nothing.
inline std::optional<engine::Rect> InSight(const engine::GameObject* object, engine::Rect r) {
    std::optional<engine::Rect> seen = Intersection(
        r, {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    for (const engine::GameObject* up = object; seen && up; up = up->parent())
        if (up->GetComponent<engine::RectMask>() || up->GetComponent<engine::Mask>())
            seen = Intersection(*seen, ScreenRect(up));
    return seen;
}

// The alpha a graphic is drawn with: its own, its cross-fade's and the canvas groups' above it.
inline float DrawnAlpha(const engine::Graphic& graphic) {
    float alpha = graphic.color().a * graphic.crossFadeColor().a;
    for (const engine::GameObject* node = graphic.gameObject(); node; node = node->parent()) {
        bool ignoresParents = false;
        for (const auto* group : node->GetComponents<engine::CanvasGroup>()) {
            if (!group->enabled()) continue;
            alpha *= group->alpha();
            ignoresParents = ignoresParents || group->ignoreParentGroups();
        }
        if (ignoresParents) break;
    }
    return alpha;
}

inline bool Shows(const engine::Graphic* graphic) {
    return graphic && graphic->isActiveAndEnabled() && DrawnAlpha(*graphic) > 0.05f;
}

// A text a player sees: its label and the part of its drawn glyphs in sight, in screen pixels.
struct SeenText {
    engine::Label* label = nullptr;
    engine::Rect drawn{};
};

// Where a label's glyphs are drawn, in screen pixels (y up): the bounds of its visible characters,
// each from its line's descender to its ascender; empty for none.
inline engine::Rect TextRect(engine::Label& label) {
    const engine::RectTransform* rect = label.rectTransform();
    if (!rect) return {};
    const engine::TextInfo& info = label.textInfo();
    std::vector<engine::Vector2> corners;
    for (const engine::CharacterInfo& c : info.characterInfo) {
        if (!c.isVisible || c.lineNumber < 0 || c.lineNumber >= static_cast<int>(info.lineInfo.size())) continue;
        const engine::LineInfo& line = info.lineInfo[static_cast<std::size_t>(c.lineNumber)];
        corners.push_back({c.origin.x, c.origin.y + line.descender});
        corners.push_back({c.origin.x + c.advance, c.origin.y + line.ascender});
    }
    if (corners.empty()) return {};
    const engine::Canvas* canvas = label.gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Matrix2D toScreen =
        (canvas ? canvas->worldToScreen() : engine::Matrix2D{}) * rect->localToWorldMatrix();
    return BoundsOf(corners, [&](const engine::Vector2& corner) { return toScreen.Apply(corner); });
}

inline std::string Named(const engine::Label& label) {
    return NameOf(label.gameObject()) + " \"" + label.text() + "\"";
}

// The texts under `root` that show now, each with what of its glyphs is in sight.
inline std::vector<SeenText> SeenTexts(engine::GameObject* root) {
    std::vector<SeenText> texts;
    gametest::EachActive(root, [&texts](engine::GameObject* object) {
        auto* label = object->GetComponent<engine::Label>();
        if (!label || !Shows(label) || label->text().empty()) return;
        const engine::Rect drawn = TextRect(*label);
        if (drawn.width < 1 || drawn.height < 1) return;
        if (const auto seen = InSight(object, drawn); seen && seen->width >= 2 && seen->height >= 2)
            texts.push_back({label, *seen});
    });
    return texts;
}

// The texts under `root` whose drawn colour stands out from what is drawn behind them by a
// contrast of less than `minimum`, one line each. A text is judged by its solid strokes (the
// pixels its glyphs change most), each against the same pixel without the text. A text that
// something opaque covers (a list's fading edge) is not read; one that shows in another colour
// but not in its own is.
inline std::vector<std::string> IllegibleTexts(engine::GameObject* root, float minimum = 3) {
    const std::vector<SeenText> texts = SeenTexts(root);
    if (texts.empty()) return {};
    // Frames of no time, so that nothing but the texts changes between them.
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    const auto pixels = [&backend](const engine::Rect& r, int stride) {
        std::vector<engine::Color> read;
        const engine::DrawTarget* target = backend.offscreenTarget();
        for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.yMax()); y += stride)
            for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.xMax()); x += stride)
                read.push_back(target->ReadPixel(x, y));
        return read;
    };
    // About 40,000 pixels of each text at most.
    const auto strideOf = [](const engine::Rect& r) {
        return std::max(1, static_cast<int>(std::ceil(std::sqrt(r.width * r.height / 40000.0f))));
    };
    backend.Step(0);
    std::vector<std::vector<engine::Color>> shown;
    for (const SeenText& text : texts) shown.push_back(pixels(text.drawn, strideOf(text.drawn)));
    std::vector<engine::Color> colors;
    for (const SeenText& text : texts) {
        colors.push_back(text.label->color());
        text.label->SetColor(text.label->color().WithAlpha(0));
    }
    backend.Step(0);
    std::vector<std::vector<engine::Color>> behind;
    for (const SeenText& text : texts) behind.push_back(pixels(text.drawn, strideOf(text.drawn)));
    // Each text in black or white, whichever is farther from its own colour.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].label->SetColor(engine::RelativeLuminance(colors[i]) < 0.5f ? engine::Color::White()
                                                                             : engine::Color::Black());
    backend.Step(0);
    std::vector<std::vector<engine::Color>> probed;
    for (const SeenText& text : texts) probed.push_back(pixels(text.drawn, strideOf(text.drawn)));
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i].label->SetColor(colors[i]);
    backend.Step(0);
    engine::Engine::SetRunning(true);

    std::vector<std::string> problems;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto change = [](engine::Color a, engine::Color b) {
            return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        };
        float most = 0, seen = 0;
        for (std::size_t p = 0; p < shown[i].size(); ++p) {
            most = std::max(most, change(shown[i][p], behind[i][p]));
            seen = std::max(seen, change(probed[i][p], behind[i][p]));
        }
        if (seen < 0.02f) continue;
        std::vector<float> ratios;
        if (most > 0.02f)
            for (std::size_t p = 0; p < shown[i].size(); ++p)
                if (change(shown[i][p], behind[i][p]) >= 0.9f * most)
                    ratios.push_back(engine::ContrastRatio(shown[i][p], behind[i][p]));
        float ratio = 1;
        if (!ratios.empty()) {
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            ratio = ratios[ratios.size() / 2];
        }
        if (ratio < minimum) {
            char figure[16];
            std::snprintf(figure, sizeof figure, "%.2f", static_cast<double>(ratio));
            problems.push_back(Named(*texts[i].label) + " " + RectText(texts[i].drawn) + " has a contrast of " +
                               figure + " on what lies behind it");
        }
    }
    return problems;
}

// The plate a text stands on: the smallest mostly opaque picture on the text's own object, an
// object above it or one drawn before either beside it, that holds the middle of the drawn text
// and is at most two and a half times as high; none for a text on a card or on the page.
inline std::optional<engine::GameObject*> PillOf(const SeenText& text, engine::GameObject* root) {
    const engine::Vector2 middle{text.drawn.x + text.drawn.width / 2, text.drawn.y + text.drawn.height / 2};
    engine::GameObject* pill = nullptr;
    float area = 0;
    const auto consider = [&](engine::GameObject* object) {
        auto* image = object->GetComponent<engine::Image>();
        if (!object->activeInHierarchy() || !Shows(image) || DrawnAlpha(*image) < 0.5f) return;
        const engine::Rect r = ScreenRect(object);
        if (middle.x < r.x || middle.x > r.xMax() || middle.y < r.y || middle.y > r.yMax()) return;
        if (r.height > 2.5f * text.drawn.height) return;
        if (!pill || r.width * r.height < area) {
            pill = object;
            area = r.width * r.height;
        }
    };
    for (engine::GameObject* up = text.label->gameObject(); up && up != root; up = up->parent()) {
        consider(up);
        // Beside it and drawn before it, so under it: a list's fading edge drawn over a text is
        // no plate.
        if (engine::GameObject* parent = up->parent())
            for (engine::GameObject* beside : parent->children()) {
                if (beside == up) break;
                consider(beside);
            }
    }
    if (!pill) return std::nullopt;
    return pill;
}

// The texts under `root` whose drawn glyphs run into a pill or a button they do not stand on, or
// run out of the one they stand on, one line each.
inline std::vector<std::string> TextsInTheWay(engine::GameObject* root) {
    struct Part {
        engine::GameObject* object;
        engine::Rect rect;
    };
    std::vector<Part> buttons;
    gametest::EachActive(root, [&](engine::GameObject* object) {
        if (auto* selectable = object->GetComponent<engine::Selectable>();
            selectable && selectable->enabled() && selectable->IsInteractable())
            if (const auto seen = InSight(object, ScreenRect(object))) buttons.push_back({object, *seen});
    });
    const std::vector<SeenText> texts = SeenTexts(root);
    std::vector<Part> pills;
    std::vector<engine::GameObject*> pillOf;
    for (const SeenText& text : texts) {
        const std::optional<engine::GameObject*> pill = PillOf(text, root);
        pillOf.push_back(pill.value_or(nullptr));
        if (!pill || std::any_of(pills.begin(), pills.end(), [&](const Part& p) { return p.object == *pill; }))
            continue;
        if (const auto seen = InSight(*pill, ScreenRect(*pill))) pills.push_back({*pill, *seen});
    }
    const auto holds = [](const engine::Rect& outer, const engine::Rect& inner) {
        return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.xMax() <= outer.xMax() + 1 &&
               inner.yMax() <= outer.yMax() + 1;
    };
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SeenText& text = texts[i];
        for (const std::vector<Part>* parts : {&pills, &buttons})
            for (const Part& part : *parts) {
                if (IsWithin(text.label->gameObject(), part.object) || pillOf[i] == part.object) {
                    if (!holds(part.rect, text.drawn))
                        problems.push_back(Named(*text.label) + " " + RectText(text.drawn) + " runs out of " +
                                           NameOf(part.object) + " " + RectText(part.rect));
                } else if (Intersection(text.drawn, part.rect)) {
                    problems.push_back(Named(*text.label) + " " + RectText(text.drawn) + " runs into " +
                                       NameOf(part.object) + " " + RectText(part.rect));
                }
            }
    }
    return problems;
}

}  // namespace playtest
