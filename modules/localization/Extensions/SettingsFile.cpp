#include "modules/localization/Extensions/SettingsFile.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.hpp"

namespace localization {

namespace {
template <class Out>
[[nodiscard]] base::Result<Out> ReadAll(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return base::Fail("cannot read '" + path.string() + "': " + ec.message());
    if (size > limit) return base::Fail("'" + path.string() + "' is larger than " + std::to_string(limit) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return base::Fail("cannot open '" + path.string() + "'");
    Out data(static_cast<std::size_t>(size), 0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return base::Fail("cannot read all of '" + path.string() + "'");
    return data;
}
}  // namespace

base::Result<std::string> ReadSettingsFile(const std::filesystem::path& path, std::size_t limit) {
    return ReadAll<std::string>(path, limit);
}
base::Result<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path, std::size_t limit) {
    return ReadAll<std::vector<std::uint8_t>>(path, limit);
}

std::filesystem::path ContentFolder() { return engine::Application::ContentPath() / "localization"; }

}  // namespace localization
