/*
 * Holds the service's address, time-out and retry delays, starting from built-in defaults that a
 * JSON asset may override. `Load` reads the asset and hands its text to `Parse`, which returns
 * either a complete object or an error, never a half-filled one. The delay list is kept non-empty
 * on both paths that set it, because the retry code relies on it.
 */
#include "modules/qgas/Network/QGASServerLink.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"

namespace qgas {

namespace {

using json = nlohmann::json;

// One shared list; callers that assign it to a member take a copy, so the defaults themselves
// never change.
const std::vector<std::int32_t>& DefaultDelays() {
    static const std::vector<std::int32_t> delays{30, 60, 120, 240, 300};
    return delays;
}

}  // namespace

QGASServerLink::QGASServerLink() : _requestDelays(DefaultDelays()), _link(kDefaultLink) {}

// Resolved on each read, while `_link` keeps the address as it was set.
std::string QGASServerLink::GetLink() const { return backend::ServerAddress::Resolve(_link); }

void QGASServerLink::SetLink(std::string link) { _link = std::move(link); }

// Restores the delays only; the address and the time-out keep their values.
void QGASServerLink::Reset() { _requestDelays = DefaultDelays(); }

base::Result<QGASServerLink> QGASServerLink::Parse(std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into an error.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail("QGASServerLink: not a JSON object");
    QGASServerLink link;
    // An explicit null counts as a missing field here and in the two fields below.
    if (const auto found = root.find("_link"); found != root.end() && !found->is_null()) {
        if (!found->is_string()) return base::Fail("QGASServerLink: \"_link\" is not a text");
        link._link = found->get<std::string>();
    }
    if (const auto found = root.find("_timeOut"); found != root.end() && !found->is_null()) {
        const auto seconds = engine::JsonInteger<std::int32_t>(*found, "_timeOut");
        if (!seconds) return base::Fail("QGASServerLink: \"_timeOut\" is not a whole number of seconds");
        link._timeOut = *seconds;
    }
    if (const auto found = root.find("_requestDelays"); found != root.end() && !found->is_null()) {
        if (!found->is_array()) return base::Fail("QGASServerLink: \"_requestDelays\" is not a list");
        std::vector<std::int32_t> delays;
        for (const auto& delay : *found) {
            // The last argument is the lowest value accepted: 0 passes, while one -1 among good
            // delays fails the whole asset.
            const auto seconds = engine::JsonInteger<std::int32_t>(delay, "_requestDelays", 0);
            if (!seconds)
                return base::Fail(
                    "QGASServerLink: \"_requestDelays\" holds a value that is no whole number of "
                    "seconds at or above 0");
            delays.push_back(*seconds);
        }
        // The retry chains index into the list: it may never be empty.
        link._requestDelays = delays.empty() ? DefaultDelays() : std::move(delays);
    }
    return link;
}

base::Result<QGASServerLink> QGASServerLink::Load(const std::filesystem::path& contentFolder) {
    auto text = engine::ContentFile::ReadText(contentFolder / "settings" / "QGASServerLink.json",
                                              engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(std::move(text.error()));
    return Parse(*text);
}

}  // namespace qgas
