/*
 * Supplies the about window's addresses from a JSON asset, with a compiled-in set as the fallback.
 * `Shipped` calls `Load`, which reads the file and passes its text to `Parse`; a failure in either
 * is logged and `BuiltIn` answers instead. One entry that is missing or refused by `IsSafeAddress`
 * rejects the whole asset, so the two sets are never mixed.
 */
#include "game/UI/Windows/AboutWindow/AboutLinks.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"

namespace game {

bool AboutLinks::IsSafeAddress(std::string_view address) {
    // Only web pages leave the app: another scheme (a file, an intent, a script) could make the
    // system do something other than show a page.
    constexpr std::string_view scheme = "https://";
    // An address no longer than the scheme has no host; this test also guarantees that the
    // character read after the loop exists.
    if (address.size() <= scheme.size() || address.size() > 2048) return false;
    if (address.substr(0, scheme.size()) != scheme) return false;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned cast matters where `char` is signed: bytes from 0x80 up would otherwise be
        // negative and fail the first comparison.
        if (u <= 0x20 || u == 0x7F || c == '\\') return false;
    }
    const char first = address[scheme.size()];
    // A delimiter right after the scheme means that the host is empty.
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

base::Result<AboutLinks> AboutLinks::Parse(std::string_view json, std::string_view assetName) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested below.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    const std::string name(assetName);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    AboutLinks links;
    // Pairs each JSON key with the field it fills. A new link needs an entry here, or its field
    // stays empty; other keys in the asset are ignored.
    const std::pair<const char*, std::string*> entries[] = {
        {"StoreLink", &links.StoreLink},         {"WebSite", &links.WebSite},
        {"Facebook", &links.Facebook},           {"Terms", &links.Terms},
        {"PrivacyPolicy", &links.PrivacyPolicy}, {"Licenses", &links.Licenses},
    };
    for (const auto& [key, target] : entries) {
        const auto found = root.find(key);
        if (found == root.end()) return base::Fail(name + ": \"" + key + "\" is missing");
        if (!found->is_string()) return base::Fail(name + ": \"" + key + "\" is not a text");
        const auto& text = found->get_ref<const std::string&>();
        if (!IsSafeAddress(text)) return base::Fail(name + ": \"" + key + "\" is not an https address");
        *target = text;
    }
    return links;
}

base::Result<AboutLinks> AboutLinks::Load(const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

AboutLinks AboutLinks::BuiltIn() {
    // The values are matched to fields by position, so they must follow the declaration order of
    // the struct.
    return {"https://store.pendra.example/developer/pendra",
            "https://pendra.example",
            "https://social.pendra.example/pendra",
            "https://pendra.example/terms",
            "https://pendra.example/privacy",
            "https://pendra.example/licenses"};
}

const AboutLinks& AboutLinks::Shipped() {
    // The initialiser runs once, on the first call, so a failure is logged once and a changed file
    // is not seen until the next run.
    static const AboutLinks links = [] {
        auto loaded = Load(engine::Application::ContentPath() / "settings" / std::string(AssetName));
        if (loaded) return *loaded;
        engine::Debug::LogError("[about] " + loaded.error().message);
        return BuiltIn();
    }();
    return links;
}

}  // namespace game
