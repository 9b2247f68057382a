#pragma once

#include <functional>
#include <string>

namespace engine {

// Where `Application::OpenURL` sends a web address (http or https) besides its record: the
// window sets the desktop's browser; headless runs and tests set none, so nothing leaves the
// process.
class UrlOpener {
public:
    UrlOpener() = delete;

    using Opener = std::function<void(const std::string& url)>;
    // Null takes the opener away.
    static void Set(Opener opener);
};

}  // namespace engine
