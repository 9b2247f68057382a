/*
 * Draws the preparation banner and the default and promo widgets at three screen sizes and saves a
 * PNG for each. Each pass starts again from an empty fixture, instantiates the registered
 * templates in two boxes, fills in their texts, runs a few steps and writes the offscreen target
 * to disk. The checks cover that the objects exist and the file was written; what the picture
 * looks like is left to a person.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"
#include "modules/event_preparation/ui/EventPreparationWidgets.hpp"

namespace event_preparation::uitest {
namespace {

using engine::Color;

class PreparationBannerPictures : public PreparationUiTest {
protected:
    // Puts the texts the event would give, so the picture shows a full card.
    static void Words(engine::GameObject* root) {
        // Here name is the parent's name and own is the label's. Many labels are called "Text", so
        // the parent tells them apart; a label that matches no branch keeps the text it has.
        for (auto* label : root->GetComponentsInChildren<engine::Label>()) {
            const std::string name = label->gameObject()->parent() ? label->gameObject()->parent()->name() : "";
            const std::string own = label->gameObject()->name();
            if (own == "Title") label->SetText("Holiday preparation");
            else if (own == "Text" && name == "Timer") label->SetText("13d 22h");
            else if (own == "Text" && (name == "PlayButton" || name == "Button")) label->SetText("Play");
            else if (own == "Text" && name == "Progress") label->SetText("2/3");
            else if (own == "Text" && name == "Content") label->SetText("Decorate the square for the holiday!");
            else if (own == "Description") label->SetText("Win levels to decorate the square for the holiday!");
        }
    }
};

TEST_F(PreparationBannerPictures, TheBannerAndBothWidgetsOnPhoneAndTablet) {
    struct Case {
        int width, height;
        bool tablet;
    };
    for (const Case c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{720, 1280, false}}) {
        const std::string name =
            "preparation-banner-widgets-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        SCOPED_TRACE(name);
        const engine::Vector2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        // Reset comes first in each pass, and the offscreen target, templates and clear colour are
        // then set again for the new size.
        Reset(c.width, c.height, c.tablet, screen);
        backend_->EnableOffscreenRendering();
        EventPreparationTemplates::Register();
        engine::RenderSystem::SetClearColor(Color::Rgba(60, 72, 110));
        // Sizes follow the screen width: 1080 gives a 972 x 648 box.
        auto* bannerArea = Box("BannerArea", {screen.x * 0.9f, screen.x * 0.6f});
        bannerArea->SetAnchoredPosition({0, screen.y * 0.55f});
        auto* banner = engine::Resources::Instantiate(EventPreparationTemplates::Banner, bannerArea->gameObject());
        ASSERT_NE(banner, nullptr);
        ASSERT_NE(banner->GetComponent<EventPreparationBanner>(), nullptr);
        Words(banner);

        auto* widgetsArea = Box("Widgets", {screen.x * 0.9f, 300});
        widgetsArea->SetAnchoredPosition({screen.x * 0.05f, screen.y * 0.3f});
        auto* widget = engine::Resources::Instantiate(EventPreparationTemplates::Widget, widgetsArea->gameObject());
        auto* promo = engine::Resources::Instantiate(EventPreparationTemplates::PromoWidget, widgetsArea->gameObject());
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(promo, nullptr);
        Words(widget);
        Words(promo);
        // Under the progress widget, as a result screen's list puts them.
        const float below = widget->GetComponent<engine::RectTransform>()->rect().height + 24;
        // The offset is measured from the widget's own height: a height of 200 would put the promo
        // at -224.
        promo->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -below});
        if (auto* progress = widget->GetComponentInChildren<EventPreparationWidgetProgress>()) {
            Step();
            progress->Configure(2, 3, "2/3");
        }
        Step();
        Step();
        const std::filesystem::path path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
        auto saved = backend_->offscreenTarget()->SavePng(path);
        // A failed ASSERT leaves the whole test, so the sizes after it are not drawn; SCOPED_TRACE
        // names the one that failed.
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace event_preparation::uitest
