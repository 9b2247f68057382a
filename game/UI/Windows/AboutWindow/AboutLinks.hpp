#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace game {

// The six pages the about window opens, each an https address. Shipped as
// "settings/AboutLinksSettings.json":
//   {"StoreLink": "…", "WebSite": "…", "Facebook": "…", "Terms": "…", "PrivacyPolicy": "…",
//    "Licenses": "…"}
struct AboutLinks {
    static constexpr std::string_view AssetName = "AboutLinksSettings.json";

    std::string StoreLink;      // the maker's developer page in the app store
    std::string WebSite;        // the maker's web site
    std::string Facebook;       // the maker's page on the social network
    std::string Terms;          // terms of use
    std::string PrivacyPolicy;  // privacy policy
    std::string Licenses;       // licence compliance

    // Every field must be an https address with a host and no spaces or control characters; the
    // error names the asset and the field.
    [[nodiscard]] static base::Result<AboutLinks> Parse(std::string_view json, std::string_view assetName);
    [[nodiscard]] static base::Result<AboutLinks> Load(const std::filesystem::path& file);
    // The shipped asset, read once; when it can't be read (logged as an error) the addresses the
    // app was built with.
    static const AboutLinks& Shipped();
    static AboutLinks BuiltIn();
    // Whether the system may be handed `address`: https, a host, at most 2048 bytes, no spaces,
    // control characters or backslashes.
    static bool IsSafeAddress(std::string_view address);

    friend bool operator==(const AboutLinks&, const AboutLinks&) = default;
};

}  // namespace game
