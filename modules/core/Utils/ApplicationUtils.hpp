#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "base/Result.hpp"

namespace core {

// The app's folders on the device and a few process-level operations. The save folders lie
// inside the persistent data folder; the downloaded-content folders lie beside it, under
// "QuorvantaData". No property creates its folder: callers do, with `CreateDirectory`.
class ApplicationUtils {
public:
    ApplicationUtils() = delete;

    static constexpr std::string_view QuorvantaData_ = "QuorvantaData";

    static std::filesystem::path PersistentDirectory();
    static std::filesystem::path AssetsDirectory();
    static std::filesystem::path SaveDirectory();
    static std::filesystem::path OpsSaveDirectory();
    static std::filesystem::path GameResources();
    static std::filesystem::path OpsResources();

    // False only when the platform reports the network as not reachable.
    static bool IsInternetConnection();

    // 1 when `v2` is the newer version, -1 when `v1` is, 0 when they are equal. Missing parts
    // count as 0; an empty or malformed version is older than any well-formed one.
    static int CompareVersions(std::string_view v1, std::string_view v2);

    // Sends the app to the background without quitting (the main menu's back action).
    static void GoToBackground();
    static void Quit();

    // Creates the folder and its missing parents unless it exists. Never raises: a failure
    // answers false and leaves the caught error in `error`, which is empty after a success.
    [[nodiscard]] static bool CreateDirectory(const std::filesystem::path& directory,
                                              std::optional<base::Error>& error);

    // The sum of the bytes, kept to its low 8 bits; the text form sums the text's UTF-32
    // (little-endian) bytes.
    static int CalculateChecksum(std::string_view text);
    static int CalculateChecksum(std::span<const std::uint8_t> bytes);

    // Opens `httpsUrl`; the app link is not tried.
    static void OpenURL(std::string_view appUrl, std::string_view httpsUrl);
    static bool IsCanOpenAppUrl(std::string_view appUrl);
    static bool IsBuildOrSimulator();
};

}  // namespace core
