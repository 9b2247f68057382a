/*
 * Turns the JSON text of a tutorial's page list into a SlidedPages object. Load reads the file and
 * passes its text to Parse, which checks entries in order and returns an error at the first bad
 * one, so a caller gets a complete list or none.
 */
#include "modules/uielements/UI/Tutorial/SlidedPages.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"

namespace uielements {

base::Result<std::shared_ptr<SlidedPages>> SlidedPages::Parse(std::string_view json, std::string_view name) {
    const std::string file(name);
    // The false argument turns exceptions off: bad syntax yields a discarded value, which the next
    // line tests.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(file + ": not a JSON object");
    auto pages = std::make_shared<SlidedPages>();
    auto list = root.find("Pages");
    // A missing list is no error: {} gives an object without pages.
    if (list == root.end()) return pages;
    if (!list->is_array()) return base::Fail(file + ".Pages: not an array");
    std::set<int> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = file + ".Pages[" + std::to_string(i) + "]";
        if (!entry.is_object()) return base::Fail(where + ": not an object");
        auto id = entry.find("Id");
        auto page = entry.find("Page");
        if (id == entry.end() || !id->is_number_integer()) return base::Fail(where + ".Id: missing or not an integer");
        // A JSON integer can be too wide for int, such as 3000000000, so the conversion is checked
        // separately from the type.
        const auto checked = engine::JsonInteger<int>(*id, "Id");
        if (!checked) return base::Fail(where + ".Id: " + checked.error().message);
        if (page == entry.end() || !page->is_string() || page->get<std::string>().empty())
            return base::Fail(where + ".Page: missing or not a template name");
        const int value = *checked;
        // Ids name kept pages across openings, so two pages may not share one.
        if (!ids.insert(value).second) return base::Fail(where + ".Id: " + std::to_string(value) + " given twice");
        pages->Pages.push_back({value, page->get<std::string>()});
    }
    return pages;
}

// A read error is passed on unchanged. Messages from Parse carry only the file name, not its
// folder.
base::Result<std::shared_ptr<SlidedPages>> SlidedPages::Load(const std::filesystem::path& file) {
    auto text = localization::ReadSettingsFile(file);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

}  // namespace uielements
