/*
 * Builds the scene that scroll list tests run in: a canvas, an event system, a viewport and a
 * content column, with ZellScrollV2 wired to the last two. KitProvider supplies row kinds and
 * heights and KitRow records what it was filled with, so a test can compare what the list shows
 * with what it should show. SetUp gives the list neither a provider nor the factory; that is left
 * to each test. ActiveRows looks into the fixture's own `factory`, so it reports only rows taken
 * from that one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/awards/UI/Scroll/IScrollerDataProvider.hpp"
#include "modules/awards/UI/Scroll/PooledRowsFactory.hpp"
#include "modules/awards/UI/Scroll/ZellScrollV2.hpp"

namespace awards::uitest {

// A row that remembers which index it was last filled for.
class KitRow : public AScrollerRowItem {
public:
    // Stays -1 until the first fill, so a row shown without being filled stands out.
    std::int32_t index = -1;
    int fills = 0;
};

inline constexpr std::string_view kKitRowA = "AwardsKitRowA";
inline constexpr std::string_view kKitRowB = "AwardsKitRowB";

inline void RegisterKitRowTemplates() {
    for (std::string_view name : {kKitRowA, kKitRowB}) {
        // The lambda runs later, whenever a row is created. Capturing the view by value is enough
        // because it points at a string literal, which lives as long as the program.
        engine::Resources::RegisterTemplate(std::string(name), [name] {
            engine::GameObject* root = engine::GameObject::Create(std::string(name));
            auto* rect = root->AddComponent<engine::RectTransform>();
            // Anchored across the top edge with no extra width, a row is as wide as the content.
            // The height of 10 is a placeholder until FillItem sets the real one.
            rect->SetAnchorMin({0, 1});
            rect->SetAnchorMax({1, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, 10});
            root->AddComponent<KitRow>();
            return root;
        });
    }
}

// Rows of the given heights; even rows are of kind A, odd ones of kind B. Counts what it is asked.
class KitProvider final : public IScrollerDataProvider {
public:
    explicit KitProvider(std::vector<float> rowHeights) : heights(std::move(rowHeights)) {}

    std::int32_t GetCount() override { return static_cast<std::int32_t>(heights.size()); }
    std::string_view GetItemReference(std::int32_t index) override { return index % 2 == 0 ? kKitRowA : kKitRowB; }
    void FillItem(AScrollerRowItem& item, std::int32_t index) override {
        // The cast holds because both templates carry a KitRow; a new kind of row in this kit must
        // do the same.
        auto& row = static_cast<KitRow&>(item);
        row.index = index;
        ++row.fills;
        ++fills;
        // The height is applied during the fill, so a reused row drops the height of its former
        // index. `index` must lie in 0 to GetCount() - 1, as nothing checks it here.
        row.SetHeight(heights[static_cast<std::size_t>(index)]);
    }

    std::vector<float> heights;
    int fills = 0;
};

// A screen-sized overlay canvas (canvas units are pixels) with a 1000 x 1000 viewport at (40, 100)
// whose content is pinned to its top and stacks its children top to bottom.
class ListTest : public ::testing::Test {
protected:
    static constexpr float kView = 1000;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1080, 1920);
        // Collects warnings as well as errors, everything but plain logs. The fixture itself
        // asserts nothing about them, so a test that cares must look at `errors`. The handler
        // holds `this`, so it has to be removed before the fixture goes away.
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            if (type != engine::LogType::Log) errors.emplace_back(message);
        });
        RegisterKitRowTemplates();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        engine::GameObject* viewObject = engine::GameObject::Create("List", canvasObject);
        viewport = viewObject->AddComponent<engine::RectTransform>();
        viewport->SetAnchorMin({0, 0});
        viewport->SetAnchorMax({0, 0});
        viewport->SetPivot({0, 0});
        // With the corner pivot the view spans 40 to 1040 across and 100 to 1100 up, which fits
        // the 1080 x 1920 screen and gives pointer tests fixed coordinates.
        viewport->SetSizeDelta({kView, kView});
        viewport->SetAnchoredPosition({40, 100});
        viewObject->AddComponent<engine::Image>();  // what the pointer grabs

        engine::GameObject* contentObject = engine::GameObject::Create("Content", viewObject);
        content = contentObject->AddComponent<engine::RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* column = contentObject->AddComponent<engine::VerticalLayoutGroup>();
        // Both switches are off so that rows keep the heights FillItem gave them.
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);

        list = viewObject->AddComponent<ZellScrollV2>();
        list->SetContent(content);
        list->SetViewport(viewport);
    }

    void TearDown() override {
        // The scene goes first, while the sink is still in place, so messages logged during the
        // reset do not reach the restored one.
        engine::Engine::Reset();
        engine::Debug::SetSink(std::move(previous_));
    }

    // A vertical move of the content to offset `y` (up is later rows), as every movement makes.
    void MoveTo(float y) { list->SetContentAnchoredPosition({content->anchoredPosition().x, y}); }
    float Offset() const { return content->anchoredPosition().y; }

    // The rows of the pools now in use.
    std::vector<KitRow*> ActiveRows() const {
        // Grouped by kind, all of A before all of B, not in index order: sort by `index` before
        // comparing with a range. A kind without a pool is skipped.
        std::vector<KitRow*> rows;
        for (std::string_view kind : {kKitRowA, kKitRowB})
            if (auto* pool = factory.PoolOf(kind))
                for (AScrollerRowItem* row : pool->GetAllWithState(true)) rows.push_back(static_cast<KitRow*>(row));
        return rows;
    }

    // The content's active children in sibling order, by name: padders and rows ("#<index>").
    std::vector<std::string> ActiveChildren() const {
        // Follows the order on screen, unlike ActiveRows. A row that was never filled appears as
        // "#-1".
        std::vector<std::string> names;
        for (engine::GameObject* child : content->gameObject()->children()) {
            if (!child->activeSelf()) continue;
            if (auto* row = child->GetComponent<KitRow>()) names.push_back("#" + std::to_string(row->index));
            else names.push_back(child->name());
        }
        return names;
    }

    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    ZellScrollV2* list = nullptr;
    PooledRowsFactory factory;
    engine::UiTestDriver driver;
    std::vector<std::string> errors;

private:
    engine::Debug::Sink previous_;
};

}  // namespace awards::uitest
