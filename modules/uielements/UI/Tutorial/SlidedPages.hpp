#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace uielements {

// The pages of a tutorial popup: an id that names a page across openings, and its template.
class SlidedPages {
public:
    struct TutorialPage {
        int Id = 0;
        std::string Page;  // the registered builder of the page's rectangle
    };

    std::vector<TutorialPage> Pages;

    // {"Pages": [{"Id": 1, "Page": "TemplateName"}, ...]}; a malformed file, a page without an
    // id or template, or an id given twice fails with a message naming the asset.
    [[nodiscard]] static base::Result<std::shared_ptr<SlidedPages>> Parse(std::string_view json, std::string_view name);
    [[nodiscard]] static base::Result<std::shared_ptr<SlidedPages>> Load(const std::filesystem::path& file);
};

// What opens a paged popup; derived settings add their own fields.
class PagesSettings {
public:
    std::shared_ptr<SlidedPages> Pages;

    PagesSettings() = default;
    explicit PagesSettings(std::shared_ptr<SlidedPages> pages) : Pages(std::move(pages)) {}
    virtual ~PagesSettings() = default;
};

}  // namespace uielements
