/*
 * Decides which relative paths may be used below a cache folder and which CDN bases may be
 * downloaded from. Paths are judged by their text alone, without touching the disk. A base needs
 * https, with plain http left for loopback hosts.
 */
#include "modules/qvcs/QVCSPaths.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace qvcs {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects a lower-case host without its port. "127.1" fails for having one dot instead of three.
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

}  // namespace

// Refuses empty segments too, so "a//b" and "a/" fail just as "a/../b" does.
bool QVCSPaths::IsSafeRelativePath(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\\') != std::string_view::npos || relativePath.find('\0') != std::string_view::npos)
        return false;
    // A drive letter ("C:...") would make the path absolute elsewhere.
    if (relativePath.size() >= 2 && std::isalpha(static_cast<unsigned char>(relativePath[0])) && relativePath[1] == ':')
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = relativePath.find('/', start);
        const std::string_view segment =
            relativePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Checks the joined result again: for folder "/x/c" and path "a/b" the part inside is "a/b", while
// one starting with ".." would lie outside.
std::optional<std::filesystem::path> QVCSPaths::Resolve(const std::filesystem::path& folder,
                                                        std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    const auto root = folder.lexically_normal();
    const auto full = (root / std::filesystem::path(std::string(relativePath))).lexically_normal();
    const auto inside = full.lexically_relative(root);
    if (inside.empty() || inside.is_absolute() || *inside.begin() == "..") return std::nullopt;
    return full;
}

bool QVCSPaths::IsAllowedCdnBase(std::string_view base) {
    const std::string lower = Lower(base);
    // The scheme takes 8 characters, so something has to follow it.
    if (lower.starts_with("https://")) return lower.size() > 8;
    if (!lower.starts_with("http://")) return false;
    std::string_view rest = std::string_view(lower).substr(7);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    // Credentials before the host would let "127.0.0.1@elsewhere" pass for loopback.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    // An IPv6 host contains colons itself, so it is cut at the bracket: "[::1]:80" gives "[::1]",
    // while "localhost:80" is cut at the colon.
    if (host.starts_with("[")) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return IsLoopbackHost(host);
}

}  // namespace qvcs
