/*
 * Gives composite element tests a ready scene: registered templates, English texts, an event
 * system and a scaled canvas. SetUp builds these in order on top of the base fixture, after which
 * tests create elements by template name with Make, under the canvas or a parent of their own.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {

// The elements' fixture with the composite templates, the element texts in English and a root
// canvas of 360 x 640 points over the 1080 x 1920 phone (three pixels a point).
class CompositeTest : public ElementsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as languages is used right after it.
        ElementsTest::SetUp();
        UiElementsCompositeTemplates::Register();
        auto& en = languages->texts["en"];
        // The first entry names std::pair so that the list's type can be deduced; the others may
        // then stay in braces.
        for (auto [key, value] : {std::pair{"common_next", "Next"},
                                  {"common_on", "On"},
                                  {"common_off", "Off"},
                                  {"tab_bar_main", "Play"},
                                  {"tab_bar_daily_challenge", "Daily"},
                                  {"tab_bar_statistic", "Statistics"},
                                  {"tab_bar_meta", "Collection"},
                                  {"tab_bar_me", "Me"},
                                  {"tab_bar_more", "More"},
                                  {"booster_hint", "Hint"},
                                  {"settings_sound", "Sound"}})
            en[key] = value;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeCanvas();
    }

    static engine::GameObject* MakeCanvas() {
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({360, 640});
        // A match of 0 scales by width alone: 1080 / 360 = 3.
        scaler->SetMatchWidthOrHeight(0);
        root->AddComponent<engine::GraphicRaycaster>();
        // One frame lets the scaler act before a test measures or places anything.
        engine::Engine::Frame(0.01f);
        return root;
    }

    // EXPECT is used because ASSERT needs a void function: a missing component is reported with
    // the template's name, and null goes back to the caller.
    template <class T>
    T* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::Resources::Instantiate(name, parent ? parent : canvas);
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return component;
    }

    static engine::RectTransform* RectOf(const engine::Component* component) {
        return engine::RectTransform::Of(component->transform());
    }

    engine::GameObject* canvas = nullptr;
};

inline bool Near(float a, float b, float tolerance = 0.01f) { return std::abs(a - b) <= tolerance; }

}  // namespace uielements::testing
