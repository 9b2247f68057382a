/*
 * Takes one font set through the whole path: a local server offers it, the resources provider
 * downloads it, the font provider turns it into a set of label styles, and a label draws text with
 * it into a picture. The download advances while frames are stepped, so the test waits with
 * RunUntil before it reads the set. The checks follow the same order, since each stage uses the
 * result of the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/qgas/ResourcesProvider.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/QgasService.hpp"

namespace qgas {
namespace {

namespace fs = std::filesystem;

// TEST_OUTPUT_DIR wins when it is set; otherwise the folder compiled in as QGAS_TEST_OUTPUT_DIR is
// used. The picture is not written relative to the profile folder, which TearDown deletes.
fs::path OutputFolder() {
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    return dir ? fs::path(dir) : fs::path(QGAS_TEST_OUTPUT_DIR);
}

// The shipped fixtures of the loopback back-end: the Latin set is downloaded, read as a font set
// and drawn.
class QGASFontSetDownloadTest : public testing::EngineTest {};

TEST_F(QGASFontSetDownloadTest, TheLatinFontSetDownloadsFromTheDevServerAndDraws) {
    auto service = devserver::QgasService::FromContent();
    ASSERT_TRUE(service) << service.error().message;
    devserver::DevServer server;
    (*service)->Install(server);
    ASSERT_TRUE(server.Start());
    auto queue = std::make_shared<network::QNetwork>(7);
    auto link = std::make_shared<QGASServerLink>();
    link->SetLink(server.Url("/qgas/api/v2/"));
    auto provider = std::make_shared<ResourcesProvider>(nullptr, link, std::make_shared<core::EngineJsonProvider>(),
                                                        std::make_shared<testing::FakeHeadersProvider>(), queue, 4);

    auto meta = std::make_shared<localization::LabelFontFileMeta>();
    meta->Languages = {"en"};
    meta->QgasLink = "fonts/latin";
    localization::LabelFontsProviderExternal fonts(localization::LabelFontsControllerSetup{provider});
    int downloaded = 0;
    [[maybe_unused]] const auto token =
        fonts.FontDownloaded.Add([&](const std::shared_ptr<localization::LabelFontFileMeta>& which) {
            // Compares pointers, so the event has to carry the very object that was asked about,
            // not an equal copy.
            EXPECT_EQ(which, meta);
            ++downloaded;
        });
    // Asking is also what starts the download: nothing before this line hands meta to the font
    // provider, so without the call the wait below would run out.
    EXPECT_FALSE(fonts.IsFontDownloaded(meta)) << "nothing is cached yet";
    ASSERT_TRUE(RunUntil([&] { return downloaded > 0; }));
    EXPECT_EQ(server.RequestsTo("/cdn/qgas/fonts/latin.bytes").size(), 1u);
    EXPECT_TRUE(fonts.IsFontDownloaded(meta));

    auto file = fonts.GetFontFile(meta);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "latin_fonts");
    ASSERT_FALSE(file->LabelFonts.empty());
    // Refers into the set's own list, so file has to stay alive for as long as body is used.
    const auto& body = file->LabelFonts.front();
    EXPECT_EQ(body->style, localization::ProjectFontStyle::BodyDefault);
    EXPECT_EQ(body->fontSize, 34);
    ASSERT_NE(body->asset, nullptr);
    EXPECT_EQ(body->asset->name(), "DejaVuSans");
    EXPECT_EQ(file->LabelFonts.back()->asset, body->asset) << "the styles share the archive's faces";

    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    engine::Screen::SetResolution(600, 160);
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* labelObject = engine::GameObject::Create("Label", canvasObject);
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    // With anchors and pivot at zero the position counts from a corner. A 560 by 120 label placed
    // at 20, 20 leaves a margin of 20 on each side of the 600 by 160 screen.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({560, 120});
    rect->SetAnchoredPosition({20, 20});
    auto* label = labelObject->AddComponent<engine::Label>();
    label->SetFont(body->asset);
    label->SetFontSize(56);
    label->SetText("Downloaded font");
    // The step has to come before textInfo is read and the screenshot is taken, because the label
    // was only just given its font and text.
    backend.Step();
    ASSERT_FALSE(label->textInfo().characterInfo.empty());
    // Looks at the face used for the first character, which would differ if the text had been laid
    // out with some other font.
    EXPECT_EQ(label->textInfo().characterInfo.front().face->name(), "DejaVuSans");
    fs::create_directories(OutputFolder());
    const fs::path picture = OutputFolder() / "qgas-downloaded-latin-font.png";
    auto saved = backend.SaveScreenshot(picture);
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_GT(fs::file_size(picture), 1000u);
    provider.reset();
}

}  // namespace
}  // namespace qgas
