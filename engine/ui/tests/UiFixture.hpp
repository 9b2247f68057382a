/*
 * Gives the UI tests a common starting point: a reset engine, a fixed screen size, a driver for
 * input and frames, and helpers that place elements by pixel rectangle. A test first calls
 * MakeCanvas, then hangs boxes below the canvas object and steps the driver. SetUp and TearDown
 * bracket each test, and the log sink is swapped for that time.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::uitest {

// Each axis is compared on its own and the limit is included: with a tolerance of 0.01, a
// difference of (0.009, 0.009) passes although the distance is about 0.013. A NaN coordinate
// fails, as no comparison with it is true.
inline testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

inline testing::AssertionResult NearRect(Rect actual, Rect expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "{" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << "} is not {" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << "}";
}

// A fresh engine with a 1080x1920 screen; errors logged by the engine are collected.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Set after the reset, so that the reset cannot undo it.
        Screen::SetResolution(1080, 1920);
        // The sink captures this fixture, so it must not stay installed after the test. The
        // message is only a view, so its text is copied into errors.
        previous_ = Debug::SetSink([this](LogType type, std::string_view message) {
            if (type != LogType::Log) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // Reset runs while the collecting sink is still installed, so whatever the engine logs on
        // the way down lands in errors; the earlier sink comes back afterwards.
        Engine::Reset();
        Debug::SetSink(std::move(previous_));
    }

    // An overlay canvas with a raycaster (scale 1: canvas units are pixels) and an event system.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<GraphicRaycaster>();
        // A second canvas shares the event system of the first.
        if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        return canvas;
    }

    // A child element at a pixel rectangle of the (screen-sized) parent: x, y from bottom-left.
    static RectTransform* Box(const std::string& name, GameObject* parent, Rect at) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rt = object->AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom left corner, the anchored position is that
        // corner and the size delta is the full size: {100, 100, 300, 100} covers x 100 to 400 and
        // y 100 to 200.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({at.width, at.height});
        rt->SetAnchoredPosition({at.x, at.y});
        return rt;
    }

    static Image* ImageBox(const std::string& name, GameObject* parent, Rect at) {
        return Box(name, parent, at)->gameObject()->AddComponent<Image>();
    }

    UiTestDriver driver;
    std::vector<std::string> errors;

private:
    Debug::Sink previous_;
};

}  // namespace engine::uitest
