/*
 * Reads the offer settings from JSON text into plain structs and looks offers up by key. Load
 * reads the file and hands its text to Parse, which checks the root object and then sends the
 * entries of the item list through ParseItem. Errors travel back as results rather than
 * exceptions, and the first one ends the parse, so a caller gets either complete settings or one
 * message. The Read overloads choose the type check from the target field's type.
 */
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"
#include "engine/core/Resources.hpp"

namespace rewarded {
namespace {

using nlohmann::json;

// Reads `name` of `object` into `out` when present; false when it is there with the wrong type.
bool Read(const json& object, const char* name, int& out) {
    const auto found = object.find(name);
    // An absent field and an explicit null are treated alike: `out` keeps the default from the
    // struct, and that counts as success.
    if (found == object.end() || found->is_null()) return true;
    // Read as a signed 64-bit number, a huge unsigned one would wrap into range.
    const auto number = engine::JsonInteger<int>(*found, name);
    if (!number) return false;
    out = *number;
    return true;
}

bool Read(const json& object, const char* name, bool& out) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return true;
    // There is no conversion between types: 1 or "true" for a flag is an error, not true.
    if (!found->is_boolean()) return false;
    out = found->get<bool>();
    return true;
}

bool Read(const json& object, const char* name, std::string& out) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

// In JSON a template reference is a bare string. Whether a template of that name is registered is
// not checked here but by Exists.
bool Read(const json& object, const char* name, TemplateReference& out) { return Read(object, name, out.Name); }

// Adds the place to Read's plain false, so that the message leads to the field, as in
// `RewardedManagerSettings.json: item 2: "FreeAfter" has the wrong type`.
template <class T>
base::Status Field(const json& object, const char* name, T& out, const std::string& where) {
    if (Read(object, name, out)) return {};
    return base::Fail(where + ": \"" + name + "\" has the wrong type");
}

base::Result<RewardedItem> ParseItem(const json& object, const std::string& where) {
    if (!object.is_object()) return base::Fail(where + ": not a JSON object");
    RewardedItem item;
    base::Status status;
    auto field = [&](const char* name, auto& out) {
        // After the first failure the remaining calls do nothing, so the reported field is the
        // first wrong one in the order of the calls below.
        if (status) status = Field(object, name, out, where);
    };
    field("Key", item.Key);
    field("Placement", item.Placement);
    field("FreeAfter", item.FreeAfter);
    field("CountRewards", item.CountRewards);
    field("ShowPopup", item.ShowPopup);
    field("IsBottomPopup", item.IsBottomPopup);
    field("CloseByBackgroundClick", item.CloseByBackgroundClick);
    field("IsCustomContent", item.IsCustomContent);
    field("CustomContent", item.CustomContent);
    field("IsGraphicPopup", item.IsGraphicPopup);
    field("ShowGraphicBackground", item.ShowGraphicBackground);
    field("WithCounter", item.WithCounter);
    field("WithDescription", item.WithDescription);
    field("Sprite", item.Sprite);
    field("DescriptionLocalizationKey", item.DescriptionLocalizationKey);
    field("IsTitleEnabled", item.IsTitleEnabled);
    field("TitleKey", item.TitleKey);
    field("SpecialButton", item.SpecialButton);
    field("SpecialCountReward", item.SpecialCountReward);
    field("SpecialPrice", item.SpecialPrice);
    field("IsCustomAdButton", item.IsCustomAdButton);
    field("CustomOkAdButton", item.CustomOkAdButton);
    field("ButtonOkKey", item.ButtonOkKey);
    field("IsCustomCancelButton", item.IsCustomCancelButton);
    field("CustomCancelButton", item.CustomCancelButton);
    field("ButtonCancelKey", item.ButtonCancelKey);
    if (!status) return std::unexpected(status.error());
    // Checked after the types: a missing key, a null one and an empty string all arrive here as an
    // empty string and give the same message.
    if (item.Key.empty()) return base::Fail(where + ": \"Key\" is missing");
    if (item.Placement.empty()) return base::Fail(where + ": \"Placement\" is missing");
    return item;
}

}  // namespace

bool TemplateReference::Exists() const { return !Name.empty() && engine::Resources::HasTemplate(Name); }

const RewardedItem* RewardedManagerSettings::GetItemByKey(std::string_view key) const {
    // A linear search in file order. Parse does not reject duplicate keys, so the earlier item
    // hides the later one. The pointer leads into RewardedItems and dies when that vector changes
    // or the settings go away.
    for (const RewardedItem& item : RewardedItems)
        if (item.Key == key) return &item;
    return nullptr;
}

base::Result<RewardedManagerSettings> RewardedManagerSettings::Parse(std::string_view text,
                                                                     std::string_view assetName) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // check below turns into an error.
    const json root = json::parse(text, nullptr, false);
    const std::string name(assetName);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    RewardedManagerSettings settings;
    if (auto status = Field(root, "WaitSeconds", settings.WaitSeconds, name); !status)
        return std::unexpected(status.error());
    // The ad button counts down from it: a wait shorter than a second never happens.
    if (settings.WaitSeconds < 1) return base::Fail(name + ": \"WaitSeconds\" is below 1");
    const auto items = root.find("RewardedItems");
    // A missing or null list is valid and leaves the settings without offers.
    if (items != root.end() && !items->is_null()) {
        if (!items->is_array()) return base::Fail(name + ": \"RewardedItems\" is not a list");
        for (std::size_t i = 0; i < items->size(); ++i) {
            // The index counts from 0, so a fault in the second entry is reported as "item 1".
            auto item = ParseItem((*items)[i], name + ": item " + std::to_string(i));
            if (!item) return std::unexpected(item.error());
            settings.RewardedItems.push_back(std::move(*item));
        }
    }
    return settings;
}

base::Result<RewardedManagerSettings> RewardedManagerSettings::Load(const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    // Messages carry just the file's name, without its folders.
    return Parse(*text, file.filename().string());
}

}  // namespace rewarded
