/*
 * Turns the bytes of a bundle into parsed data together with the archive they came from.
 * TournamentsBundleReader::Read opens the archive, passes its settings entry to FromJson, then
 * checks the images and language files named there and finally every entry in the archive. The
 * first problem ends the read with an error text. FromJson judges shape only and leaves absent
 * sections unset; whether the sections needed for use are present is answered separately by
 * IsValid, which Read does not call.
 */
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"

#include <algorithm>

#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace tournaments {

namespace {

using nlohmann::json;

// A member that must be a text when present.
base::Result<std::optional<std::string>> OptionalText(const json& object, const char* key) {
    // Absent and null both succeed with no value; only a value of another type is an error.
    // Callers must therefore check the result first and the optional inside it second.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::optional<std::string>{};
    if (!found->is_string()) return base::Fail(std::string(key) + " is not a text");
    return std::optional<std::string>(found->get<std::string>());
}

std::string TextOr(const json& object, const char* key) {
    // More lenient than OptionalText: a wrong type reads as empty text, so a Title of 5 becomes
    // "". Where the text is required, a later check has to reject the empty one.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// Returns the first problem found, and an empty text when there is none; IsValid relies on that
// meaning.
std::string TournamentsBundleBannerData::Check() const {
    if (BannerType.empty()) return "BannerType is null or empty";
    if (BannerPath.empty()) return "BannerPath is null or empty";
    return {};
}

base::Result<TournamentsBundleData> TournamentsBundleData::FromJson(const json& data) {
    if (!data.is_object()) return base::Fail("the bundle data is not an object");
    TournamentsBundleData bundle;
    if (const auto screens = data.find("UiScreenSettings"); screens != data.end() && !screens->is_null()) {
        if (!screens->is_object()) return base::Fail("UiScreenSettings is not an object");
        // Created before the loop, so an empty object still counts as a present section, unlike an
        // absent or null one.
        auto& settings = bundle.UiScreenSettings.emplace();
        for (const auto& [device, windows] : screens->items()) {
            if (!windows.is_object()) return base::Fail("UiScreenSettings." + device + " is not an object");
            for (const auto& [window, name] : windows.items()) {
                if (!name.is_string())
                    return base::Fail("UiScreenSettings." + device + "." + window + " is not a text");
                // The device's entry appears with its first window, so a device with an empty
                // object leaves no trace in the settings.
                settings[device][window] = name.get<std::string>();
            }
        }
    }
    if (const auto pages = data.find("TutorialPages"); pages != data.end() && !pages->is_null()) {
        if (!pages->is_array()) return base::Fail("TutorialPages is not a list");
        // An empty list parses successfully here and is turned down later by IsValid.
        auto& list = bundle.TutorialPages.emplace();
        for (const auto& page : *pages) {
            if (!page.is_object()) return base::Fail("a tutorial page is not an object");
            list.push_back({TextOr(page, "Title"), TextOr(page, "Description"), TextOr(page, "Sprite")});
        }
    }
    auto award = OptionalText(data, "AwardPageTemplate");
    if (!award) return std::unexpected(award.error());
    bundle.AwardPageTemplate = *award;
    auto avatar = OptionalText(data, "AwardPageTemplateAvatar");
    if (!avatar) return std::unexpected(avatar.error());
    bundle.AwardPageTemplateAvatar = *avatar;
    if (const auto texts = data.find("Localization"); texts != data.end() && !texts->is_null()) {
        if (!texts->is_object()) return base::Fail("Localization is not an object");
        auto& localization = bundle.Localization.emplace();
        // A value that is not a boolean is passed over without an error and leaves the field at
        // its default.
        if (const auto use = texts->find("UseHindu"); use != texts->end() && use->is_boolean())
            localization.UseHindu = use->get<bool>();
        if (const auto files = texts->find("Files"); files != texts->end() && !files->is_null()) {
            if (!files->is_array()) return base::Fail("Localization.Files is not a list");
            for (const auto& file : *files) {
                if (!file.is_object()) return base::Fail("a language file is not an object");
                localization.Files.push_back({TextOr(file, "Language"), TextOr(file, "Asset")});
            }
        }
    }
    if (const auto banners = data.find("Banners"); banners != data.end() && !banners->is_null()) {
        if (!banners->is_array()) return base::Fail("Banners is not a list");
        auto& list = bundle.Banners.emplace();
        for (const auto& banner : *banners) {
            // A null banner keeps its place as an empty slot, so positions match the JSON. Code
            // walking the list must test each slot before opening it.
            if (banner.is_null()) {
                list.emplace_back();
                continue;
            }
            if (!banner.is_object()) return base::Fail("a banner is not an object");
            list.push_back(TournamentsBundleBannerData{TextOr(banner, "BannerType"), TextOr(banner, "BannerPath")});
        }
    }
    return bundle;
}

// Names come out in the order settings, award pages, banners, and repeats are kept: a template
// used by two windows is listed twice. Only banner paths are tested for being empty.
std::vector<std::string> TournamentsBundleData::TemplateNames() const {
    std::vector<std::string> names;
    if (UiScreenSettings)
        for (const auto& [device, windows] : *UiScreenSettings)
            for (const auto& [window, name] : windows) names.push_back(name);
    if (AwardPageTemplate) names.push_back(*AwardPageTemplate);
    if (AwardPageTemplateAvatar) names.push_back(*AwardPageTemplateAvatar);
    if (Banners)
        for (const auto& banner : *Banners)
            if (banner && !banner->BannerPath.empty()) names.push_back(banner->BannerPath);
    return names;
}

bool TournamentsBundleData::IsValid(std::string_view requiredBannerType) const {
    if (!UiScreenSettings || !TutorialPages || !AwardPageTemplate || !AwardPageTemplateAvatar || !Localization)
        return false;
    if (TutorialPages->empty() || Localization->Files.empty()) return false;
    // With no banner type required, the banner list is not looked at, so it may be absent or
    // incomplete.
    if (requiredBannerType.empty()) return true;
    if (!Banners || Banners->empty()) return false;
    // The walk ends at the first match, so order matters. For required type B, a good A, a good B
    // and then an empty slot pass, while an empty slot ahead of B fails.
    for (const auto& banner : *Banners) {
        if (!banner || !banner->Check().empty()) return false;
        if (banner->BannerType == requiredBannerType) return true;
    }
    return false;
}

base::Result<TournamentsLoadedBundle> TournamentsBundleReader::Read(std::span<const std::uint8_t> bytes) {
    // Tested before the archive is opened, so oversized input costs no parsing; a size exactly at
    // the limit is accepted.
    if (bytes.size() > kMaxBundleBytes) return base::Fail("the bundle is larger than 32 MiB");
    auto archive = qvr::QvrAssetArchive::LoadFromBytes(bytes);
    if (!archive) return std::unexpected(archive.error());
    // Held by shared pointer because the returned bundle keeps the archive alive beyond this call.
    std::shared_ptr<qvr::QvrAssetArchive> loaded = std::move(*archive);

    const auto settings = loaded->LoadSettings(TournamentsBundleData::DefaultBundleResourceName);
    if (!settings) return base::Fail("the bundle has no TournamentsBundleData");
    // One constant serves as both the entry's name and its expected type, so an entry with the
    // right name but another type is refused.
    if (settings->type != TournamentsBundleData::DefaultBundleResourceName)
        return base::Fail("TournamentsBundleData is of type " + settings->type);
    auto data = TournamentsBundleData::FromJson(settings->data);
    if (!data) return std::unexpected(data.error());

    // A page without a sprite is allowed; a sprite that is named must be an image entry in this
    // archive.
    if (data->TutorialPages)
        for (const auto& page : *data->TutorialPages)
            if (!page.Sprite.empty() && loaded->KindOf(page.Sprite) != qvr::AssetKind::Sprite)
                return base::Fail("a tutorial page names a missing image: " + page.Sprite);

    TournamentsLoadedBundle bundle;
    if (data->Localization) {
        for (const auto& file : data->Localization->Files) {
            if (file.Language.empty()) return base::Fail("a language file has no language");
            // Language files must be of kind Other, so naming an image or the settings entry as a
            // language file fails here as well.
            if (loaded->KindOf(file.Asset) != qvr::AssetKind::Other)
                return base::Fail("a language file is missing: " + file.Asset);
            auto texts = loaded->LoadBytes(file.Asset);
            if (!texts || texts->empty()) return base::Fail("a language file does not read: " + file.Asset);
            // Texts are keyed by language, so a second file for the same language replaces the
            // first.
            bundle.LanguageTexts[file.Language] = std::move(*texts);
        }
    }
    // Only data may ride in a bundle: settings, images and the language files it names.
    for (const std::string& name : loaded->GetAllAssetNames()) {
        // Settings and images pass by kind even when nothing names them. An entry of kind Other
        // must match the Asset of a listed language file, so one stray text file rejects the whole
        // bundle, and without a Localization section no such entry is accepted.
        const auto kind = loaded->KindOf(name);
        if (kind == qvr::AssetKind::Settings || kind == qvr::AssetKind::Sprite) continue;
        if (kind != qvr::AssetKind::Other) return base::Fail("the bundle holds an entry of a kind it may not: " + name);
        const bool named =
            data->Localization && std::any_of(data->Localization->Files.begin(), data->Localization->Files.end(),
                                              [&](const auto& file) { return file.Asset == name; });
        if (!named) return base::Fail("the bundle holds an entry of a kind it may not: " + name);
    }
    // Moved out last, because the checks above still read both the data and the archive.
    bundle.Data = std::move(*data);
    bundle.Archive = std::move(loaded);
    return bundle;
}

}  // namespace tournaments
