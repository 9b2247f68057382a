#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tournaments {

// A parsed app link "<scheme>://<target>?<key>=<value>&…", lower-cased.
struct BaseDeepLink {
    std::string UrlScheme;
    std::string Target;
    std::vector<std::string> SupportedTargets;
    // None when the link has no query; a key without "=" or with nothing after it has no value.
    std::optional<std::map<std::string, std::optional<std::string>>> Parameters;

    // None for a link that is not an app link (a scheme of only the letters h, t, p and s, as
    // the web's own are, never is) or whose target is not supported. A repeated key keeps its
    // first value.
    static std::optional<BaseDeepLink> ParseDeepLink(std::string_view text,
                                                     const std::vector<std::string>& supportedTargets);
    // False when the key is absent; `value` is none for a key without a value.
    bool TryGetParameter(const std::string& key, std::optional<std::string>& value) const;
};

}  // namespace tournaments
