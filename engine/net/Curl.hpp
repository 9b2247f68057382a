#pragma once

#include <curl/curl.h>

#include "base/Result.hpp"

// libcurl and the score of libraries it brings (TLS, HTTP/2, LDAP, SSH, IDN, Kerberos...) are
// opened on the first request, not by the program's loader, so a start that sends nothing maps
// none of them. The engine's transfers and the downloads reach its functions through this table.
// Only the sources of the network code include this header.
namespace engine::curl {

struct Functions {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

// The table, with the library opened and globally initialised on the first call from any
// thread; later calls return the same outcome. A failure names the library and what is missing.
[[nodiscard]] base::Result<const Functions*> Library();

}  // namespace engine::curl
