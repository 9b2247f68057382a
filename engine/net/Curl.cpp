/*
 * Opens libcurl at run time, fills one table with the addresses of its functions and runs its
 * global initialisation, all inside a single static initialiser. Callers then share a pointer to
 * that table, or the error that stopped the loading.
 */
#include "engine/net/Curl.hpp"

#include <optional>
#include <string>

#include "engine/core/SharedLibrary.hpp"

namespace engine::curl {

// A failure is kept as well: once loading has failed, later calls get the same error without
// another try.
base::Result<const Functions*> Library() {
    // A function-local static: requests start on several threads, and the first one opens the
    // library while the others wait for it.
    static const base::Result<const Functions*> loaded = []() -> base::Result<const Functions*> {
        // Static, like the table below, because the returned pointer and the addresses in it are
        // used long after this lambda ends.
        static SharedLibrary library({"libcurl.so.4", "libcurl.so"});
        if (auto opened = library.Open(); !opened) return std::unexpected(opened.error());
        static Functions found;
        std::optional<base::Error> missing;
        // Stops at the first miss, so the error names that function: if curl_multi_poll is absent,
        // nothing after it is looked up.
        const auto find = [&](const char* name, auto*& function) {
            if (missing) return;
            if (auto f = library.Find(name, function); !f) missing = f.error();
        };
        find("curl_easy_init", found.easy_init);
        find("curl_easy_setopt", found.easy_setopt);
        find("curl_easy_getinfo", found.easy_getinfo);
        find("curl_easy_perform", found.easy_perform);
        find("curl_easy_cleanup", found.easy_cleanup);
        find("curl_easy_strerror", found.easy_strerror);
        find("curl_slist_append", found.slist_append);
        find("curl_slist_free_all", found.slist_free_all);
        find("curl_multi_init", found.multi_init);
        find("curl_multi_cleanup", found.multi_cleanup);
        find("curl_multi_add_handle", found.multi_add_handle);
        find("curl_multi_remove_handle", found.multi_remove_handle);
        find("curl_multi_perform", found.multi_perform);
        find("curl_multi_info_read", found.multi_info_read);
        find("curl_multi_poll", found.multi_poll);
        find("curl_multi_wakeup", found.multi_wakeup);
        find("curl_url", found.url);
        find("curl_url_set", found.url_set);
        find("curl_url_get", found.url_get);
        find("curl_url_cleanup", found.url_cleanup);
        find("curl_free", found.free);
        // Needed just once, so it stays out of the table.
        decltype(&curl_global_init) globalInit = nullptr;
        find("curl_global_init", globalInit);
        // Must come before the call below, since a failed lookup leaves globalInit or
        // easy_strerror null.
        if (missing) return std::unexpected(*missing);
        if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
            return base::Fail("libcurl could not be initialised: " + std::string(found.easy_strerror(code)));
        return &found;
    }();
    return loaded;
}

}  // namespace engine::curl
