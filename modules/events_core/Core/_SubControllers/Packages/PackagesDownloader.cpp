/*
 * Downloads package files, trying one CDN base after another until a file passes its check.
 * Download creates or joins a request in requests_, StartRequest makes one attempt, and
 * OnAttemptResult either moves to the next base or hands the file to a registering callback;
 * CallObservers then tells the waiting callers. Requests made before the base list is known stay
 * in requests_ until OnCdnReceived starts them. Failed requests stay there too, with IsStarted
 * false, and can be started again. Initialize must come first, as it supplies the network and the
 * registering callbacks.
 */
#include "modules/events_core/Core/_SubControllers/Packages/PackagesDownloader.hpp"

#include <algorithm>
#include <system_error>

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"

namespace events_core {

namespace {

// The version is part of the identity: versions 100 and 200 of one package are two requests.
bool SameIdentity(const MasterConfigEventPackage& a, const MasterConfigEventPackage& b) {
    return a.PackageType == b.PackageType && a.PackageId == b.PackageId && a.UpdatedAtUnix == b.UpdatedAtUnix;
}

}  // namespace

PackagesDownloader::PackagesDownloader() = default;

PackagesDownloader::~PackagesDownloader() {
    if (network_)
        for (const auto& request : requests_)
            if (request->RequestId != 0) network_->Abort(request->RequestId);
}

void PackagesDownloader::Initialize(std::shared_ptr<SubControllerNetwork> network,
                                    std::shared_ptr<wrappers::IZellUtils> utils, PackageCallback addToRegistry,
                                    PackageCallback addToUpdate) {
    network_ = std::move(network);
    utils_ = std::move(utils);
    addToRegistry_ = std::move(addToRegistry);
    addToUpdate_ = std::move(addToUpdate);
    cdn_.Initialize(network_);
    // Connected before RequestCdn so that an answer given during that call is not missed.
    cdnReceivedConnection_ = cdn_.CdnReceived.Connect([this] { OnCdnReceived(); });
    cdnFailedConnection_ = cdn_.CdnFailed.Connect([this] { OnCdnFailed(); });
    cdn_.RequestCdn();
}

std::string PackagesDownloader::PackageObject(const MasterConfigEventPackage& package) {
    return std::string(Constants::Errors::PackageKey) + "_" + std::to_string(package.PackageType) + "_" +
           std::to_string(package.PackageId);
}

std::shared_ptr<PackageRequest> PackagesDownloader::Find(const MasterConfigEventPackage& package) const {
    for (const auto& request : requests_)
        if (SameIdentity(request->Config, package)) return request;
    return nullptr;
}

// Compares pointers, not package identity: after an abort and a new Download of the same version,
// a late result for the old request is not taken for the new one.
bool PackagesDownloader::IsInProcess(const std::shared_ptr<PackageRequest>& request) const {
    return std::ranges::find(requests_, request) != requests_.end();
}

void PackagesDownloader::Download(const MasterConfigEventPackage& package, std::shared_ptr<AnalyticsEventMeta> meta,
                                  EventPackageDownloadCallbackDelegate onDone, bool useColdUpdate,
                                  bool isOnNewSession) {
    // UseColdUpdate stays on for all callers once one of them asks for it. Joining a request that
    // has failed does not restart it; that waits for OnSessionChanged or OnCdnReceived.
    if (auto existing = Find(package)) {
        if (onDone) existing->Callbacks.push_back(std::move(onDone));
        existing->UseColdUpdate = existing->UseColdUpdate || useColdUpdate;
        return;
    }
    auto request = std::make_shared<PackageRequest>();
    request->Config = package;
    // Later steps dereference AnalyticsMeta without a check, so a null one is replaced here.
    request->AnalyticsMeta =
        meta ? std::move(meta) : std::make_shared<AnalyticsEventMeta>(std::nullopt, 0, std::nullopt, std::nullopt);
    if (onDone) request->Callbacks.push_back(std::move(onDone));
    request->UseColdUpdate = useColdUpdate;
    requests_.push_back(request);
    // The request stays queued until OnSessionChanged or OnCdnReceived picks it up.
    if (isOnNewSession) return;
    if (isCdnCorrect_) {
        request->Cdn = cdn_.GetApi().value_or(std::vector<std::optional<std::string>>{});
        request->CdnIndex = 0;
        StartRequest(request);
    } else if (cdn_.IsCdnReceived()) {
        cdn_.RequestCdn();
    }
}

void PackagesDownloader::StartRequest(const std::shared_ptr<PackageRequest>& request) {
    const auto& package = request->Config;
    const std::int64_t available = utils_ ? utils_->GetAvailableDiskMemoryBytes() : INT64_MAX;
    // An exact fit passes: for a 1000-byte package, 1000 free bytes go on and 999 end in NoSpace.
    // Without utils_ the test cannot fail. The request stays in requests_, so a later session can
    // try again.
    if (available < static_cast<std::int64_t>(package.SizeBytes)) {
        request->IsStarted = false;
        CallObservers(request, PackageCallbackReason::NoSpace);
        EventsCoreAnalytics::DownloadError(
            *request->AnalyticsMeta, PackageObject(package), std::string("NoSpace"),
            localization::FillMask("Available space: '{0}'. Required: '{1}'", std::to_string(available),
                                   std::to_string(package.SizeBytes)),
            package.Url.value_or(""));
        return;
    }
    if (request->CdnIndex >= request->Cdn.size()) {
        // No base to try: the list was empty.
        request->IsStarted = false;
        CallObservers(request, PackageCallbackReason::Error);
        return;
    }
    request->IsStarted = true;
    // Set anew for each attempt, so the reported time covers only the base that delivered the
    // file.
    request->StartTime = std::chrono::steady_clock::now();
    const auto& base = request->Cdn[request->CdnIndex];
    const auto savePath =
        PackagesUtils::GetPackagePathUpdateFull(package.PackageType, package.PackageId, package.UpdatedAtUnix);
    // A result may come after this object or the request is gone. The lambda checks alive before
    // it touches this, and holds the request weakly so that an aborted one is ignored.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<PackageRequest> weak = request;
    auto onResult = [this, alive, weak](PackageCallbackReason reason, const Text& reasonText, const Text& error,
                                        const std::string& url) {
        if (alive.expired()) return;
        auto locked = weak.lock();
        if (!locked || !IsInProcess(locked)) return;
        OnAttemptResult(locked, reason, reasonText, error, url);
    };
    request->RequestId = 0;
    if (!base) {
        // A missing base counts as a failed attempt on it.
        onResult(PackageCallbackReason::Error, std::string(InvalidCdnBase), std::nullopt, std::string());
        return;
    }
    PathFilesUtils::Error dirError;
    PathFilesUtils::CreateDirectory(savePath, dirError);
    const auto id = network_ ? network_->RequestPackage(package.Url, *base, savePath.string(), onResult,
                                                        std::uint64_t{package.SizeBytes} + 1)
                             : 0;
    // Covers a result that arrives inside RequestPackage: if it ended the request, the id must not
    // be stored, or a later abort would name a finished transfer.
    if (id != 0 && IsInProcess(request) && request->IsStarted) request->RequestId = id;
    if (!network_) onResult(PackageCallbackReason::Error, std::string("no network"), std::nullopt, *base);
}

bool PackagesDownloader::CheckFile(const std::filesystem::path& file, const MasterConfigEventPackage& package,
                                   std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = FileNotExists;
        return false;
    }
    const auto length = std::filesystem::file_size(file, ec);
    if (ec || length != package.SizeBytes) {
        error = localization::FillMask("File has wrong size after download. has: {0}. need {1}. remove",
                                       std::to_string(ec ? 0 : length), std::to_string(package.SizeBytes));
        std::filesystem::remove(file, ec);
        return false;
    }
    // A Crc of 0 in the config turns the checksum test off, and the size alone decides.
    if (package.Crc == 0) return true;
    std::uint32_t crc = 0;
    try {
        crc = core::CrcCalculator::GetCrc(file);
    } catch (const std::exception& e) {
        // An exception from the checksum counts as a bad file, so the next base gets its turn.
        error = e.what();
        std::filesystem::remove(file, ec);
        return false;
    }
    if (crc != package.Crc) {
        error = localization::FillMask("File has wrong crc after download. has: {0}. need {1}. remove",
                                       std::to_string(crc), std::to_string(package.Crc));
        std::filesystem::remove(file, ec);
        return false;
    }
    return true;
}

void PackagesDownloader::OnAttemptResult(const std::shared_ptr<PackageRequest>& request, PackageCallbackReason reason,
                                         const Text& reasonText, const Text& error, const std::string& url) {
    request->RequestId = 0;
    Text reasonOut = reasonText;
    Text errorOut = error;
    const auto& package = request->Config;
    if (reason == PackageCallbackReason::Success) {
        std::string checkError;
        if (!CheckFile(
                PackagesUtils::GetPackagePathUpdateFull(package.PackageType, package.PackageId, package.UpdatedAtUnix),
                package, checkError)) {
            reason = PackageCallbackReason::BadFile;
            reasonOut = std::string(BadFileReason);
            errorOut = checkError;
        }
    }
    if (reason != PackageCallbackReason::Success) {
        EventsCoreAnalytics::DownloadError(*request->AnalyticsMeta, PackageObject(package), reasonOut, errorOut,
                                           url.empty() ? Text(std::string()) : Text(url));
        // With two bases, a failure at index 0 starts index 1. A failure there makes the index 2,
        // equal to the list size, and the callers get the reason of that last attempt.
        ++request->CdnIndex;
        if (request->CdnIndex < request->Cdn.size()) {
            StartRequest(request);
            return;
        }
        // The failed request is not erased: it keeps its callbacks and can start again from the
        // first base.
        request->IsStarted = false;
        CallObservers(request, reason);
        return;
    }
    const auto elapsed = std::chrono::steady_clock::now() - request->StartTime;
    request->AnalyticsMeta->Time =
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    request->AnalyticsMeta->Url = url;
    // Erased before the callbacks run, so that a Download of the same version made inside one
    // creates a new request instead of joining this finished one. The caller's own shared_ptr
    // keeps the request alive.
    std::erase(requests_, request);
    request->IsStarted = false;
    const auto& callback = request->UseColdUpdate ? addToUpdate_ : addToRegistry_;
    const bool registered = callback ? callback(package, *request->AnalyticsMeta) : false;
    CallObservers(request, registered ? PackageCallbackReason::Success : PackageCallbackReason::Error);
}

void PackagesDownloader::CallObservers(const std::shared_ptr<PackageRequest>& request, PackageCallbackReason reason) {
    if (request->Callbacks.empty()) return;
    // A callback may add to the request's list through Download, so the loop works on a copy, and
    // the newcomer is not called in this round.
    auto pending = request->Callbacks;
    bool aborted = false;
    // A callback may abort this very request, which must silence those after it. The lambda refers
    // to locals, so the connection must not outlive this function.
    auto connection = RequestAborted.Connect([&](const std::shared_ptr<PackageRequest>& which) {
        if (which == request) aborted = true;
    });
    // Reversed so that pop_back gives the order of joining: A, B, C becomes C, B, A, and A is
    // called first.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty() && !aborted) {
        auto callback = std::move(pending.back());
        pending.pop_back();
        if (callback) callback(reason);
    }
}

void PackagesDownloader::OnCdnReceived() {
    isCdnCorrect_ = true;
    // StartRequest can run callbacks that change requests_, so a copy is walked and IsInProcess
    // skips requests removed meanwhile.
    auto copy = requests_;
    for (const auto& request : copy) {
        if (!IsInProcess(request) || request->IsStarted) continue;
        request->Cdn = cdn_.GetApi().value_or(std::vector<std::optional<std::string>>{});
        request->CdnIndex = 0;
        StartRequest(request);
    }
}

// Callers are told Error, but the requests stay queued, so a later OnCdnReceived can start them
// and the same callbacks can run again.
void PackagesDownloader::OnCdnFailed() {
    auto copy = requests_;
    for (const auto& request : copy) {
        if (!IsInProcess(request) || request->IsStarted) continue;
        CallObservers(request, PackageCallbackReason::Error);
    }
}

void PackagesDownloader::OnSessionChanged() {
    // Without a base list no request can start, so only cdn_ is told and the queue waits for
    // OnCdnReceived.
    if (!isCdnCorrect_) {
        cdn_.OnSessionChanged();
        return;
    }
    auto copy = requests_;
    for (const auto& request : copy) {
        if (!IsInProcess(request) || request->IsStarted) continue;
        // The list is read anew and the index returns to 0, so a request that ran out of bases
        // tries them all again.
        request->Cdn = cdn_.GetApi().value_or(std::vector<std::optional<std::string>>{});
        request->CdnIndex = 0;
        StartRequest(request);
    }
}

void PackagesDownloader::AbortDownload(const MasterConfigEventPackage& package) {
    auto request = Find(package);
    if (!request) return;
    if (network_ && request->RequestId != 0) network_->Abort(request->RequestId);
    request->RequestId = 0;
    request->IsStarted = false;
    // Removed before the event is raised, so listeners no longer find it in requests_; the local
    // shared_ptr keeps it valid for them. The event also stops a CallObservers loop running for
    // this request.
    std::erase(requests_, request);
    RequestAborted.Raise(request);
}

void PackagesDownloader::ForceRunLastAttempt(const MasterConfigEventPackage&, const AnalyticsEventMeta&) {}

}  // namespace events_core
