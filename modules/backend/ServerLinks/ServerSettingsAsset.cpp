/*
 * Turns the settings JSON into an ordered list of link objects and answers lookups by module name
 * from that list. Load reads the file, and Parse hands the text of each entry to the reader
 * registered under its "type". The readers sit in one process-wide registry behind a mutex, so a
 * link type must be registered before an asset that uses it is parsed. One bad entry fails the
 * whole asset.
 */
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"

#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"

namespace backend {

namespace {

using json = nlohmann::json;

base::Result<std::shared_ptr<BaseServerLink>> ReadTournamentsLink(const std::string& text) {
    // With `false` as the last argument, bad JSON gives a discarded value instead of an exception.
    const json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return base::Fail("not a JSON object");
    const auto link = object.find("Link");
    if (link == object.end() || !link->is_string()) return base::Fail("\"Link\" is not a text");
    std::int32_t timeout = TournamentsServerLink::kDefaultTimeout;
    // A missing or null "Timeout" keeps the default. 0 is accepted, while -1, 2.5 and 2147483648
    // are refused before the value is narrowed to 32 bits.
    if (const auto found = object.find("Timeout"); found != object.end() && !found->is_null()) {
        if (!found->is_number_integer() || *found < 0 || *found > std::numeric_limits<std::int32_t>::max())
            return base::Fail("\"Timeout\" is not a whole number of seconds");
        timeout = found->get<std::int32_t>();
    }
    return std::make_shared<TournamentsServerLink>(link->get<std::string>(), timeout);
}

struct Registry {
    Registry() { readers.emplace("TournamentsServerLink", &ReadTournamentsLink); }
    std::mutex mutex;
    std::map<std::string, ServerSettingsAsset::LinkReader, std::less<>> readers;
};

Registry& TheRegistry() {
    // Built on first use, so a registration made during static initialization already finds it
    // ready.
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<BaseServerLink> ServerSettingsAsset::GetLinkObject(std::string_view moduleName) const {
    for (const auto& link : _links)
        if (link && link->ModuleName() == moduleName) return link;
    return nullptr;
}

std::optional<std::string> ServerSettingsAsset::GetLink(std::string_view moduleName) const {
    const auto link = GetLinkObject(moduleName);
    if (!link) return std::nullopt;
    return link->GetLink();
}

std::int32_t ServerSettingsAsset::GetTimeout(std::string_view moduleName) const {
    const auto link = GetLinkObject(moduleName);
    return link ? link->GetTimeout() : -1;
}

std::optional<std::vector<std::int32_t>> ServerSettingsAsset::GetRequestDelays(std::string_view moduleName) const {
    const auto link = GetLinkObject(moduleName);
    // None has two meanings for the caller: no such link, or a link that has no delays, as the
    // tournaments one.
    if (!link) return std::nullopt;
    return link->GetRequestDelays();
}

void ServerSettingsAsset::RegisterLinkType(std::string typeName, LinkReader reader) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.readers[std::move(typeName)] = std::move(reader);
}

base::Result<ServerSettingsAsset> ServerSettingsAsset::Parse(std::string_view text, std::string_view assetName) {
    const std::string name(assetName);
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    std::vector<std::shared_ptr<BaseServerLink>> links;
    const auto list = root.find("_links");
    // A missing or null "_links" is valid and gives an asset with no links.
    if (list != root.end() && !list->is_null()) {
        if (!list->is_array()) return base::Fail(name + ": \"_links\" is not a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string where = name + ": link " + std::to_string(i);
            if (!entry.is_object()) return base::Fail(where + ": not a JSON object");
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) return base::Fail(where + ": \"type\" is not a text");
            // The reader is copied under the lock and run after it is released, so a reader may
            // itself call RegisterLinkType without locking the mutex twice.
            LinkReader reader;
            {
                auto& registry = TheRegistry();
                std::lock_guard lock(registry.mutex);
                const auto found = registry.readers.find(type->get<std::string>());
                if (found != registry.readers.end()) reader = found->second;
            }
            if (!reader) return base::Fail(where + ": unknown link type '" + type->get<std::string>() + "'");
            auto link = reader(entry.dump());
            // The index counts from 0: a second entry without "Link" fails as
            // `ServerSettingsAsset.json: link 1: "Link" is not a text`.
            if (!link) return base::Fail(where + ": " + link.error().message);
            if (!*link) return base::Fail(where + ": no link");
            links.push_back(std::move(*link));
        }
    }
    return ServerSettingsAsset(std::move(links));
}

base::Result<ServerSettingsAsset> ServerSettingsAsset::Load(const std::filesystem::path& contentDirectory) {
    const auto file = contentDirectory / "settings" / kAssetFile;
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, kAssetFile);
}

base::Result<ServerSettingsAsset> ServerSettingsAsset::Load() { return Load(engine::Application::ContentPath()); }

}  // namespace backend
