#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace wrappers {

// The ids of the custom ticket fields of the desk's ticket form, each a decimal text naming a
// field of the desk's account. Shipped as "settings/ZendeskCustomFieldsSettings.json":
//   {"AbGroupsKey": "…", "QuidKey": "…", "GameplayLanguage": "…", "InstallDate": "…",
//    "FreeStorageBytes": "…", "TournamentKey": "…"}
struct ZendeskCustomFields {
    static constexpr std::string_view AssetName = "ZendeskCustomFieldsSettings.json";

    std::string AbGroupsKey;
    std::string QuidKey;
    std::string GameplayLanguage;
    std::string InstallDate;
    std::string FreeStorageBytes;
    std::string TournamentKey;

    // Every field must be present as a non-empty text of decimal digits; the error names the
    // asset and the field.
    [[nodiscard]] static base::Result<ZendeskCustomFields> Parse(std::string_view json, std::string_view assetName);
    [[nodiscard]] static base::Result<ZendeskCustomFields> Load(const std::filesystem::path& file);
    // The shipped asset, read once; when it can't be read (logged as an error) the ids the app
    // was built with.
    static const ZendeskCustomFields& Shipped();
    static ZendeskCustomFields BuiltIn();

    friend bool operator==(const ZendeskCustomFields&, const ZendeskCustomFields&) = default;
};

}  // namespace wrappers
