#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"

#include <algorithm>
#include <filesystem>

#include "base/File.hpp"
#include "engine/core/Application.hpp"
#include "engine/net/DownloadHandler.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"
#include "modules/qvcs/QVCSPaths.hpp"

namespace events_core {

namespace {

// Keeps at most `limit` + 1 bytes of the body and lets the rest pass unstored, so an oversized
// answer costs no memory and is still seen as oversized. What passes is still an API answer: past
// that cap the request fails, at the headers when they declare the length.
class BoundedBodyHandler final : public engine::DownloadHandler {
public:
    explicit BoundedBodyHandler(std::size_t limit)
        : engine::DownloadHandler(engine::DownloadHandlerBuffer::kAnswerMaxBytes), limit_(limit) {}

protected:
    bool OnBegin(std::string&) override { return true; }
    bool OnReceive(std::span<const std::uint8_t> bytes, std::string&) override {
        const std::size_t room = limit_ + 1 - std::min(body_.size(), limit_ + 1);
        body_.insert(body_.end(), bytes.begin(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(std::min(room, bytes.size())));
        return true;
    }
    void OnComplete(bool) override {}
    void OnRead(const std::function<void(std::span<const std::uint8_t>)>& each) const override { each(body_); }
    std::vector<std::uint8_t> OnTake() override { return std::move(body_); }
    void OnDispose() override { std::vector<std::uint8_t>().swap(body_); }

private:
    std::size_t limit_;
    std::vector<std::uint8_t> body_;
};

// Writes at most `limit` bytes of the body into the file and reads the rest unstored, up to the cap
// of any file download; an aborted transfer deletes the file.
class BoundedFileHandler final : public engine::DownloadHandler {
public:
    BoundedFileHandler(std::filesystem::path path, std::uint64_t limit)
        : engine::DownloadHandler(engine::DownloadHandlerFile::kDefaultMaxBytes),
          path_(std::move(path)),
          limit_(limit) {}

protected:
    bool OnBegin(std::string& error) override {
        if (file_.IsOpen()) return true;
        // Only a regular file, and without waiting: a FIFO in its place would hold the transfer.
        auto file = base::File::OpenForWriting(path_, base::File::WriteMode::Truncate);
        if (!file) {
            error = "Cannot open the download file: " + file.error().message;
            return false;
        }
        file_ = std::move(*file);
        return true;
    }
    bool OnReceive(std::span<const std::uint8_t> bytes, std::string& error) override {
        if (!file_.IsOpen() && !OnBegin(error)) return false;
        const std::uint64_t room = limit_ - std::min(written_, limit_);
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(room, bytes.size()));
        if (take > 0) {
            if (auto wrote = file_.Write(bytes.first(take)); !wrote) {
                error = "Cannot write the download file: " + wrote.error().message;
                return false;
            }
        }
        written_ += take;
        return true;
    }
    void OnComplete(bool aborted) override {
        const bool closed = file_.Close().has_value();
        if (aborted || !closed) {
            std::error_code ignored;
            if (base::File::KindOf(path_, base::File::Links::Refuse) == base::File::EntryKind::RegularFile)
                std::filesystem::remove(path_, ignored);
        }
    }

private:
    std::filesystem::path path_;
    std::uint64_t limit_;
    std::uint64_t written_ = 0;
    base::FileHandle file_;
};

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool IsHex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// A query as a signed CDN address carries it: what a query may hold goes on unchanged (its
// escapes too, so a signature stays byte for byte), anything else is escaped.
std::optional<std::string> EncodeQuery(std::string_view query) {
    static constexpr std::string_view allowed = "!$&'()*+,;=:@/?";
    std::string out;
    for (std::size_t i = 0; i < query.size(); ++i) {
        const auto c = static_cast<unsigned char>(query[i]);
        if (c == '\0') return std::nullopt;
        const bool escape = c == '%' && i + 2 < query.size() && IsHex(static_cast<unsigned char>(query[i + 1])) &&
                            IsHex(static_cast<unsigned char>(query[i + 2]));
        if (IsUnreserved(c) || allowed.find(static_cast<char>(c)) != std::string_view::npos || escape)
            out += static_cast<char>(c);
        else AppendEscaped(out, c);
    }
    return out;
}

}  // namespace

SubControllerNetwork::SubControllerNetwork(std::shared_ptr<IEventTypeControllersSource> eventTypes)
    : eventTypes_(std::move(eventTypes)) {}

void SubControllerNetwork::Initialize(std::shared_ptr<network::QNetwork> eNetwork,
                                      std::shared_ptr<EventCoreSettingsNetworkAsset> settings,
                                      std::shared_ptr<wrappers::IZellAppController> appController,
                                      std::shared_ptr<wrappers::IZellAbController> ab,
                                      std::shared_ptr<IEventsAdapterBannerType> adapterBannerType) {
    network_ = std::move(eNetwork);
    settings_ = std::move(settings);
    appController_ = std::move(appController);
    ab_ = std::move(ab);
    bannerType_ = std::move(adapterBannerType);
}

std::vector<std::shared_ptr<IEventTypeController>> SubControllerNetwork::EnabledEventTypes() const {
    std::vector<std::shared_ptr<IEventTypeController>> enabled;
    if (!eventTypes_) return enabled;
    for (auto& type : eventTypes_->GetEventTypeControllers())
        if (type && type->IsEnabled()) enabled.push_back(std::move(type));
    return enabled;
}

std::vector<std::pair<std::string, std::optional<std::string>>> SubControllerNetwork::MasterConfigHeaders() const {
    std::optional<std::string> qaid;
    if (appController_) {
        std::string value = appController_->Qaid();
        if (!value.empty()) qaid = std::move(value);
    }
    const std::string version = engine::Application::Version();
    std::vector<std::string> groups;
    if (ab_)
        for (auto& group : ab_->ActualGroups())
            if (!group.empty()) groups.push_back(std::move(group));
    const auto types = EnabledEventTypes();
    std::vector<std::string> cached;
    std::vector<std::string> submodules;
    for (const auto& type : types) {
        if (const auto ids = type->GetCachedEvents())
            for (const auto id : *ids) cached.push_back(std::to_string(id));
        submodules.push_back(type->EventTypeName().value_or("") + "=" + type->Version().value_or(""));
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> headers;
    headers.emplace_back("user-agent", qaid.value_or("") + "/" + version);
    headers.emplace_back("X-Zell-QAID", qaid);
    headers.emplace_back("X-Zell-Version", version);
    headers.emplace_back("X-Zell-Module-Version", std::string(ModuleVersion));
    headers.emplace_back("X-Zell-AB", Join(groups, ","));
    if (!cached.empty()) headers.emplace_back("X-Zell-Cached", Join(cached, ","));
    if (bannerType_) {
        auto banner = bannerType_->GetBannerType();
        if (banner && !banner->empty()) headers.emplace_back("X-Zell-Banner-Type", std::move(*banner));
    }
    headers.emplace_back("X-Zell-Submodule-Version", Join(submodules, ";"));
    return headers;
}

std::uint64_t SubControllerNetwork::SendBodyRequest(const std::string& url,
                                                    std::optional<network::QNetworkHeaders> headers,
                                                    std::size_t maxBytes, bool isMasterConfig,
                                                    MaterConfigRequestCallbackDelegate callback) {
    const float timeout = static_cast<float>(settings_ ? settings_->TimeoutConfig() : 15);
    std::weak_ptr<bool> alive = alive_;
    auto onSuccess = [this, alive, isMasterConfig, callback, url](const network::QNetworkRequestSucceedResult& result) {
        if (alive.expired()) return;
        std::optional<Bytes> data;
        if (result.DownloadHandler && !result.DownloadHandler->IsDisposed()) data = result.DownloadHandler->TakeData();
        if (isMasterConfig) masterConfigRequestId_ = 0;
        if (callback) callback(true, data, std::nullopt, std::to_string(result.ResponseCode), url);
    };
    auto onFailed = [this, alive, isMasterConfig, callback, url](const network::QNetworkRequestFailedResult& result) {
        if (alive.expired()) return;
        if (isMasterConfig) masterConfigRequestId_ = 0;
        if (callback)
            callback(false, std::nullopt, std::string(network::ToString(result.Reason)),
                     std::to_string(result.ResponseCode), url);
    };
    network::QNetworkRequestModel model(
        url, [maxBytes] { return std::make_shared<BoundedBodyHandler>(maxBytes); }, 0, std::move(headers), std::nullopt,
        timeout, std::move(onSuccess), std::move(onFailed), true, false);
    return network_->Get(std::move(model));
}

void SubControllerNetwork::RequestMasterConfig(MaterConfigRequestCallbackDelegate onConfigReceived) {
    if (!network_ || EnabledEventTypes().empty()) return;
    network::QNetworkHeaders headers;
    for (auto& [name, value] : MasterConfigHeaders()) headers[name] = std::move(value);
    if (masterConfigRequestId_ != 0) {
        network_->Abort(masterConfigRequestId_);
        masterConfigRequestId_ = 0;
    }
    const std::string url = backend::ServerAddress::Resolve(settings_ ? settings_->ConfigUrl() : std::string());
    // The id is kept before the queue can answer; an immediate failure clears it again.
    masterConfigRequestId_ = UINT64_MAX;
    const std::uint64_t id =
        SendBodyRequest(url, std::move(headers), MaxMasterConfigBytes, true, std::move(onConfigReceived));
    masterConfigRequestId_ = masterConfigRequestId_ == 0 ? 0 : id;
}

void SubControllerNetwork::RequestCdn(CdnRequestCallbackDelegate onCdnReceived) {
    if (!network_) return;
    const std::string url = backend::ServerAddress::Resolve(settings_ ? settings_->CdnUrl() : std::string());
    auto callback = [onCdnReceived = std::move(onCdnReceived)](bool success, const std::optional<Bytes>& data,
                                                               const Text& reason, const Text& error,
                                                               const std::string& address) {
        if (!onCdnReceived) return;
        // An oversized list reaches its reader as no container at all, so it takes the reader's
        // parse failure; the stored part of it is never read.
        if (success && data && data->size() > MaxCdnBytes) {
            onCdnReceived(true, Bytes{}, std::nullopt, std::nullopt, address);
            return;
        }
        onCdnReceived(success, data, reason, success ? std::nullopt : error, address);
    };
    SendBodyRequest(url, std::nullopt, MaxCdnBytes, false, std::move(callback));
}

std::optional<std::string> SubControllerNetwork::JoinPackageUrl(std::string_view cdnBase,
                                                                std::string_view packagePath) {
    if (!qvcs::QVCSPaths::IsAllowedCdnBase(cdnBase)) return std::nullopt;
    if (cdnBase.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    // A fragment never reaches the server; a query goes on after the checked path.
    if (const std::size_t hash = packagePath.find('#'); hash != std::string_view::npos)
        packagePath = packagePath.substr(0, hash);
    std::optional<std::string> query;
    if (const std::size_t mark = packagePath.find('?'); mark != std::string_view::npos) {
        query = EncodeQuery(packagePath.substr(mark + 1));
        if (!query) return std::nullopt;
        packagePath = packagePath.substr(0, mark);
    }
    if (!packagePath.empty() && packagePath.front() == '/') packagePath.remove_prefix(1);
    if (packagePath.empty()) return std::nullopt;
    std::string encoded;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = packagePath.find('/', start);
        const std::string_view segment = packagePath.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        // A colon in the first segment reads as a scheme.
        if (first && segment.find(':') != std::string_view::npos) return std::nullopt;
        for (const char ch : segment) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\\' || c == '\0') return std::nullopt;
            if (IsUnreserved(c)) encoded += ch;
            else AppendEscaped(encoded, c);
        }
        first = false;
        if (end == std::string_view::npos) break;
        encoded += '/';
        start = end + 1;
    }
    std::string url(cdnBase);
    if (url.back() != '/') url += '/';
    url += encoded;
    if (query && !query->empty()) url += '?' + *query;
    return url;
}

std::uint64_t SubControllerNetwork::RequestPackage(const Text& packageUrl, const std::string& cdn,
                                                   const std::string& savePath,
                                                   PackageRequestCallbackDelegate onPackageReceived,
                                                   std::uint64_t maxBytes) {
    const auto url = packageUrl ? JoinPackageUrl(cdn, *packageUrl) : std::nullopt;
    if (!url || !network_) {
        if (onPackageReceived)
            onPackageReceived(PackageCallbackReason::Error, std::string(InvalidPackageUrl), std::nullopt,
                              packageUrl.value_or(""));
        return 0;
    }
    const float timeout = static_cast<float>(settings_ ? settings_->TimeoutPackage() : 180);
    std::weak_ptr<bool> alive = alive_;
    auto onSuccess = [alive, onPackageReceived, address = *url](const network::QNetworkRequestSucceedResult&) {
        if (!alive.expired() && onPackageReceived)
            onPackageReceived(PackageCallbackReason::Success, std::nullopt, std::nullopt, address);
    };
    auto onFailed = [alive, onPackageReceived, address = *url](const network::QNetworkRequestFailedResult& result) {
        if (alive.expired() || !onPackageReceived) return;
        const auto reason = result.Reason == network::QNetworkRequestFailedReason::NoInternet
                                ? PackageCallbackReason::NoInternet
                                : PackageCallbackReason::Error;
        onPackageReceived(reason, std::string(network::ToString(result.Reason)), std::to_string(result.ResponseCode),
                          address);
    };
    network::QNetworkRequestModel model(
        *url, [savePath, maxBytes] { return std::make_shared<BoundedFileHandler>(savePath, maxBytes); }, 0,
        std::nullopt, std::nullopt, timeout, std::move(onSuccess), std::move(onFailed), true, true);
    return network_->Get(std::move(model));
}

void SubControllerNetwork::Abort(std::uint64_t requestId) {
    if (network_) network_->Abort(requestId);
}

}  // namespace events_core
