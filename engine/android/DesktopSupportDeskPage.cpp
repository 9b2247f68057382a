/*
 * Builds the support desk page out of scene objects and turns a payload into the text shown on it.
 * Open takes the title from the screen name and the field list from the payload, where known field
 * ids are replaced by names looked up in the settings file. One static reference holds the current
 * page, and whether that reference is set is the whole open or closed state. Open and Close also
 * report the change of app focus, once for each real change.
 */
#include "engine/android/DesktopSupportDeskPage.hpp"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::android {
namespace {

const Color kInk = Color::Rgba(33, 37, 51);
const Color kPageMuted = Color::Rgba(92, 98, 116);
const Color kPageAccent = Color::Rgba(46, 125, 96);
const Color kPaper = Color::Rgba(246, 247, 249);
// Above every canvas the game makes, the ad placeholders included.
constexpr int kSortingOrder = 32100;
// Counted in bytes of UTF-8, so text in a non-Latin script is cut after fewer letters.
constexpr std::size_t kMaxShownText = 600;
constexpr std::size_t kMaxShownFields = 24;

Ref<GameObject>& PageRef() {
    static Ref<GameObject> page;
    return page;
}

RectTransform* PageElement(std::string_view name, GameObject* parent) {
    return GameObject::Create(std::string(name), parent)->AddComponent<RectTransform>();
}

// Anchored to a band of the parent: x across the whole width less the margins, y between two
// fractions of its height.
RectTransform* Band(RectTransform* rect, float bottom, float top, float margin) {
    rect->SetAnchorMin({0, bottom});
    rect->SetAnchorMax({1, top});
    // Offsets are measured from the anchors, so the right one is negative: a margin of 60 in a
    // parent 1080 wide gives a band from 60 to 1020.
    rect->SetOffsetMin({margin, 0});
    rect->SetOffsetMax({-margin, 0});
    return rect;
}

Label* AddLabel(RectTransform* rect, const std::string& text, float size, Color color, TextAlignment alignment) {
    auto* label = rect->gameObject()->AddComponent<Label>();
    label->SetText(text);
    // The text may come from the payload, so tags in it are shown as typed instead of being read
    // as markup.
    label->SetRichText(false);
    label->SetFontSize(size);
    // Long field lists shrink rather than run off the page on small screens.
    label->SetEnableAutoSizing(true);
    // A field list of size 40 may shrink to 30; what still doesn't fit then ends in an ellipsis.
    label->SetFontSizeMin(size * 0.75f);
    label->SetFontSizeMax(size);
    label->SetEnableWordWrapping(true);
    label->SetOverflowMode(TextOverflow::Ellipsis);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Labels let presses through, or the one on the close button could take the press meant for
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

std::string Cut(std::string text) {
    if (text.size() <= kMaxShownText) return text;
    // `text[end]` is the first byte to be dropped. If a two-byte letter covers bytes 599 and 600,
    // byte 600 is a continuation byte, so `end` steps back to 599 and the whole letter goes.
    std::size_t end = kMaxShownText;
    // Never split a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "…";
}

// The ticket form's fields by their account ids, as the shipped settings name them ("QuidKey":
// "360…"), so the page shows what each field is rather than its number.
const std::map<std::string, std::string>& FieldNames() {
    // Filled on the first call and kept for the rest of the process. When the file can't be read
    // then, the map stays empty and ids are shown as they came.
    static const std::map<std::string, std::string> names = [] {
        static const std::map<std::string_view, std::string_view> labels = {{"AbGroupsKey", "A/B groups"},
                                                                            {"QuidKey", "Player id"},
                                                                            {"GameplayLanguage", "Language"},
                                                                            {"InstallDate", "Install date"},
                                                                            {"FreeStorageBytes", "Free space (bytes)"},
                                                                            {"TournamentKey", "Tournament"}};
        std::map<std::string, std::string> byId;
        auto text = ContentFile::ReadText(Application::ContentPath() / "settings" / "ZendeskCustomFieldsSettings.json",
                                          ContentFile::kSettingsBytes);
        if (!text) return byId;
        // Parsing without exceptions: broken text gives a discarded value, which is no object and
        // so ends in the empty map too.
        const auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_object()) return byId;
        // Turns the file's direction round, from key to id into id to label: an entry "QuidKey":
        // "123" makes "123" show as "Player id". Keys that are absent or hold no string are passed
        // over.
        for (const auto& [key, label] : labels)
            if (const auto id = parsed.find(key); id != parsed.end() && id->is_string())
                byId[id->get<std::string>()] = std::string(label);
        return byId;
    }();
    return names;
}

}  // namespace

std::string DesktopSupportDeskPage::TitleFor(std::string_view screen) {
    if (screen == "ShowUserTickets") return "Your tickets";
    if (screen == "StartNewRequest") return "New request";
    // Spelt as the game's own texts spell it.
    return "Help Center";
}

std::string DesktopSupportDeskPage::FieldName(const std::string& id) {
    const auto& names = FieldNames();
    const auto found = names.find(id);
    return found != names.end() ? found->second : id;
}

std::string DesktopSupportDeskPage::FieldLines(const std::optional<std::string>& payload) {
    if (!payload) return "No ticket fields were sent.";
    // The ordered variant keeps the fields in the order they were sent; plain `json` would sort
    // them by key.
    const auto parsed = nlohmann::ordered_json::parse(*payload, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return Cut("Ticket fields: " + *payload);
    if (parsed.empty()) return "No ticket fields were sent.";
    std::string lines = "Ticket fields sent with this screen:";
    std::size_t shown = 0;
    for (const auto& [key, value] : parsed.items()) {
        // Counted before the test, so 24 fields are listed and a 25th is replaced by a single
        // ellipsis line.
        if (++shown > kMaxShownFields) {
            lines += "\n…";
            break;
        }
        // A string is taken without its quotes and anything else as JSON text, so "7" and 7 both
        // show as 7.
        std::string text = value.is_string() ? value.get<std::string>()
                                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.empty()) text = "(empty)";
        // Name and value are cut separately, so a very long id can't push its value out.
        lines += "\n" + Cut(FieldName(key)) + ": " + Cut(text);
    }
    return lines;
}

bool DesktopSupportDeskPage::IsOpen() { return static_cast<bool>(PageRef()); }
GameObject* DesktopSupportDeskPage::Page() { return PageRef().Get(); }

void DesktopSupportDeskPage::Open(std::string_view screen, const std::optional<std::string>& payload) {
    // Read before the old page goes, because the last step needs to know whether the app had
    // already lost focus.
    const bool wasOpen = IsOpen();
    if (wasOpen) DestroyImmediate(PageRef().Get());

    GameObject* page = GameObject::Create(std::string(PageName));
    DontDestroyOnLoad(page);
    PageRef() = page;
    auto* canvas = page->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = page->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // The whole reference page fits on any screen: a phone fills it, a tablet centres it.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    page->AddComponent<GraphicRaycaster>();

    // The background takes every press, so nothing below reacts while the desk is open.
    auto* back = Band(PageElement("Background", page), 0, 1, 0);
    back->gameObject()->AddComponent<Image>()->SetColor(kPaper);

    auto* header = PageElement("Header", page);
    header->SetAnchorMin({0, 1});
    header->SetAnchorMax({1, 1});
    header->SetPivot({0.5f, 1});
    header->SetSizeDelta({0, 220});
    auto* headerImage = header->gameObject()->AddComponent<Image>();
    headerImage->SetColor(kPageAccent);
    headerImage->SetRaycastTarget(false);
    AddLabel(Band(PageElement(TitleName, header->gameObject()), 0, 1, 60), TitleFor(screen), 72, Color::White(),
             TextAlignment::Center);

    auto* body = PageElement("Body", page);
    body->SetAnchorMin({0, 0});
    body->SetAnchorMax({1, 1});
    // The header is 220 high, so 280 leaves a gap of 60 under it. The close button reaches from
    // 100 to 250, so 300 leaves 50 above it. These sizes have to change together.
    body->SetOffsetMin({70, 300});
    body->SetOffsetMax({-70, -280});
    AddLabel(Band(PageElement("SupportDeskNote", body->gameObject()), 0.84f, 1, 0),
             "Support desk\nOn a phone the support service opens here. Close this page to return to the game.", 44,
             kInk, TextAlignment::TopLeft);
    AddLabel(Band(PageElement(FieldsName, body->gameObject()), 0, 0.8f, 0), FieldLines(payload), 40, kPageMuted,
             TextAlignment::TopLeft);

    auto* closeRect = PageElement(CloseButtonName, page);
    closeRect->SetAnchorMin({0.5f, 0});
    closeRect->SetAnchorMax({0.5f, 0});
    closeRect->SetPivot({0.5f, 0});
    closeRect->SetSizeDelta({560, 150});
    closeRect->SetAnchoredPosition({0, 100});
    auto* closeImage = closeRect->gameObject()->AddComponent<Image>();
    // The sprite is white so that the tint below gives the exact accent colour, and sliced so that
    // its corners keep their shape when stretched to 560 by 150.
    closeImage->SetSprite(SpriteFactory::RoundedRect(96, 96, 32, Color::White()));
    closeImage->SetType(Image::Type::Sliced);
    closeImage->SetColor(kPageAccent);
    auto* close = closeRect->gameObject()->AddComponent<Button>();
    close->SetTargetGraphic(closeImage);
    close->onClick.Add([] { Close(); });
    AddLabel(Band(PageElement("Label", closeRect->gameObject()), 0, 1, 10), "Close", 56, Color::White(),
             TextAlignment::Center);

    // Raised last, so a listener finds the finished page. Swapping one page for another raises
    // nothing, which keeps one loss of focus for the one gain in Close.
    if (!wasOpen) Application::RaiseFocusChanged(false);
}

void DesktopSupportDeskPage::Close() {
    if (!IsOpen()) return;
    // Close runs from the click of a button that belongs to this page, hence Destroy and not the
    // immediate form used in Open.
    Destroy(PageRef().Get());
    // Cleared before the focus event, so a listener that asks IsOpen gets false and one that calls
    // Close again returns at once.
    PageRef().Reset();
    Application::RaiseFocusChanged(true);
}

}  // namespace engine::android
