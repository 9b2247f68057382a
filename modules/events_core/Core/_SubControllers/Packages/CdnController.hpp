#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"

namespace events_core {

// The list of CDN bases packages download from: asked once at start-up, again after a failure
// (next session start or next new download), never again once a correct list has arrived.
class CdnController {
public:
    // Bases beyond this many are dropped: the list comes from the network.
    static constexpr std::size_t MaxBases = 16;

    CdnController() = default;
    CdnController(const CdnController&) = delete;
    CdnController& operator=(const CdnController&) = delete;

    void Initialize(std::shared_ptr<SubControllerNetwork> network);
    void RequestCdn();
    void OnSessionChanged();
    // The bases when the list is correct, else none.
    std::optional<std::vector<std::optional<std::string>>> GetApi() const;

    bool IsCdnRequested() const { return isCdnRequested_; }
    void SetIsCdnRequested(bool value) { isCdnRequested_ = value; }
    bool IsCdnReceived() const { return isCdnReceived_; }
    void SetIsCdnReceived(bool value) { isCdnReceived_ = value; }
    bool IsCdnCorrect() const { return isCdnCorrect_; }
    void SetIsCdnCorrect(bool value) { isCdnCorrect_ = value; }

    base::Event<> CdnReceived;
    base::Event<> CdnFailed;

private:
    void OnCdnReceived(bool success, const std::optional<Bytes>& data, const Text& reason, const Text& error,
                       const std::string& url);
    void Fail();

    std::shared_ptr<SubControllerNetwork> network_;
    std::optional<CdnContent> content_;
    bool isCdnRequested_ = false;
    bool isCdnReceived_ = false;
    bool isCdnCorrect_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
