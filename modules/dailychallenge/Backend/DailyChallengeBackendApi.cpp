/*
 * Requests the monthly content catalogue and resource files over the network queue, and turns a
 * catalogue answer into a validated model or into fallback data describing the failure.
 * RequestContent builds the address and headers and queues the request; its success handler reads
 * the server time, then either reports unchanged content or hands the body to TryParseContent,
 * which deserializes, validates and indexes it. Resource requests skip those steps and give the
 * raw result to the caller's callbacks. Optional collaborators may be null, in which case their
 * headers are left out or sent empty.
 */
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"

#include <charconv>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/net/WebRequest.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace dailychallenge {

namespace {

// The transport refuses values with line breaks or NUL; such a header is left out.
bool SendableValue(const std::string& value) {
    // The explicit length of 3 is needed: a view built from the literal alone would end before the
    // NUL and never search for it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

void Add(DailyChallengeBackendApi::Headers& headers, std::string name, std::string value) {
    if (SendableValue(value)) headers.emplace_back(std::move(name), std::move(value));
}

const std::string* FindHeader(const std::map<std::string, std::string>& headers, std::string_view name) {
    // Scans instead of using the map's own lookup, so that HeaderNameEquals decides what matches.
    // The returned pointer refers into the map and is valid only while the map's entry is.
    for (const auto& [key, value] : headers)
        if (engine::HeaderNameEquals(key, name)) return &value;
    return nullptr;
}

std::uint32_t ParseServerTime(const std::map<std::string, std::string>& headers) {
    const std::string* value = FindHeader(headers, "X-Zell-Time");
    if (!value || value->empty()) return 0;
    std::uint32_t time = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), time);
    // The whole value must be a number: "1700000000" is accepted, while "1700000000s" stops early
    // and gives 0. A value above 4294967295 sets an error and gives 0 too, so 0 stands for no
    // usable time.
    return ec == std::errc() && end == value->data() + value->size() ? time : 0;
}

bool StorableEtag(const std::string& etag) {
    if (etag.size() > DailyChallengeBackendApi::MaxEtagBytes) return false;
    // Only printable ASCII passes. Bytes from 0x80 up fail whether char is signed (negative, so
    // below 0x20) or unsigned (above 0x7E). An empty etag passes.
    for (char c : etag)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Meaningful only inside a catch block; with no exception being handled it returns "unknown".
std::string ExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    // The text is copied into the string before the demangled buffer is freed. That buffer comes
    // from malloc, hence std::free, which also accepts the null left by a failed demangle.
    std::string name = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    return name;
}

}  // namespace

// Filters the response in place and returns whether any usable entry remains. With three entries,
// one with Date 0, one with FileId 0 and one complete, only the complete one is kept and the
// result is true. If none survive, the content list is left empty and the result is false.
bool Validator::ValidateBackendResponse(std::optional<DailyChallengeBackendResponseModel>& response,
                                        bool useCustomQvr) {
    if (!response) return false;
    auto& r = *response;
    if (!r.Cdn || r.Cdn->empty() || !r.Content || r.Content->empty() || !r.Files || r.Files->empty()) return false;
    std::vector<DailyChallengeBackendContentModel> kept;
    for (const auto& entry : *r.Content) {
        if (entry.Date == 0) {
            DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "Date=0", ErrorType::dc_content);
            continue;
        }
        // A missing award is reported but does not drop the entry: the month stays playable, and
        // the cups provider answers it as a month without a cup.
        if (entry.AwardId == 0)
            DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "AwardId=0",
                                                         ErrorType::dc_content);
        // With the custom mode on, an entry needs no file id, so FileId 0 is neither dropped nor
        // reported.
        if (useCustomQvr || entry.FileId != 0) {
            kept.push_back(entry);
        } else {
            DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "FileId=0",
                                                         ErrorType::dc_content);
        }
    }
    r.Content = std::move(kept);
    return !r.Content->empty();
}

// Checks a single entry and stops at the first problem, so one call reports at most one error.
// Unlike the list check above, it always requires a file id and does not look at the award id.
bool Validator::IsValidContent(const DailyChallengeBackendContentModel* content) {
    if (!content) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "Content is null",
                                                     ErrorType::dc_content_local);
        return false;
    }
    if (content->Date == 0) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "Date=0",
                                                     ErrorType::dc_content_local);
        return false;
    }
    if (content->FileId == 0) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "FileId=0",
                                                     ErrorType::dc_content_local);
        return false;
    }
    return true;
}

// Null settings are replaced by defaults, which is why settings_ is used below without checks. The
// other three may stay null and are tested at each use.
DailyChallengeBackendApi::DailyChallengeBackendApi(std::shared_ptr<const DailyChallengeSettings> settings,
                                                   std::shared_ptr<wrappers::IZellAppController> appController,
                                                   std::shared_ptr<wrappers::IZellAbController> abController,
                                                   std::shared_ptr<network::QNetwork> network)
    : settings_(settings ? std::move(settings) : std::make_shared<DailyChallengeSettings>()),
      appController_(std::move(appController)),
      abController_(std::move(abController)),
      network_(std::move(network)) {}

std::string DailyChallengeBackendApi::ContentUrl(const std::string& base) {
    std::string url = base;
    // Joins with one slash whether or not the base already ends in one; an empty base gives a path
    // starting with "/".
    if (url.empty() || url.back() != '/') url += '/';
    return url + std::string(EditorConstants::GetContentRequest);
}

std::string DailyChallengeBackendApi::MonthHeader(std::uint32_t date) {
    const core::DateTime d = DateTimeExtensions::FromUnixTimestamp(date);
    char text[24];
    // The month is not padded: a timestamp in March 2024 gives "3_2024". The 24 bytes hold even
    // two of the longest 32-bit integers, the underscore and the terminator.
    std::snprintf(text, sizeof text, "%d_%04d", d.Month(), d.Year());
    return text;
}

// Gives no value without a controller or when it throws, and callers then leave the header out.
std::optional<std::string> DailyChallengeBackendApi::UserAgent(const std::string& appVersion) const {
    if (!appController_) return std::nullopt;
    try {
        return appController_->Qaid() + "/" + appVersion;
    } catch (...) { return std::nullopt; }
}

DailyChallengeBackendApi::Headers DailyChallengeBackendApi::GetContentHeaders(const std::string& appVersion,
                                                                              const std::string& configHash,
                                                                              std::uint32_t fromDate,
                                                                              std::uint32_t toDate) const {
    Headers h;
    Add(h, "x-zell-from", MonthHeader(fromDate));
    Add(h, "x-zell-to", MonthHeader(toDate));
    Add(h, "x-zell-status", "published");
    Add(h, "Content-Type", "application/octet-stream");
    Add(h, "x-zell-platform", "android");
    Add(h, "x-zell-ram", std::to_string(engine::Application::SystemMemorySizeMb()));
    Add(h, "x-zell-qaid", std::to_string(settings_->AppId));
    std::string quid;
    if (appController_) {
        try {
            // A throwing controller must not stop the request, so the id falls back to empty and
            // the header is still sent with an empty value.
            quid = appController_->Quid();
        } catch (...) { quid.clear(); }
    }
    Add(h, "x-zell-quid", quid);
    Add(h, "x-zell-app-version", appVersion);
    Add(h, "x-zell-module-version", std::string(Constants::PackageVersion));
    Add(h, "x-zell-screen-resolution",
        std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()));
    // Makes the request conditional: the server can answer "not modified" only if told which
    // version the caller holds. An empty hash asks for the full content.
    if (!configHash.empty()) Add(h, "If-None-Match", configHash);
    if (abController_) {
        try {
            std::string joined;
            // Groups "a" and "b" become "a,b". Since the header is added after the loop, an
            // exception while reading the groups leaves it out entirely instead of sending a
            // partial list.
            for (const auto& group : abController_->ActualGroups()) joined += (joined.empty() ? "" : ",") + group;
            Add(h, "x-zell-ab", joined);
        } catch (...) {}
    }
    if (auto agent = UserAgent(appVersion)) Add(h, "user-agent", *agent);
    return h;
}

// Returns true with content filled, or false with content empty and fallbackData set. The outputs
// are cleared first so that no value from an earlier call survives.
bool DailyChallengeBackendApi::TryParseContent(const network::QNetworkRequestSucceedResult& result,
                                               std::optional<DailyChallengeBackendResponseModel>& content,
                                               std::string& hash,
                                               std::shared_ptr<core::IFallbackData>& fallbackData) const {
    content.reset();
    hash.clear();
    fallbackData.reset();
    // Declared outside the try so that the catch block can still report the text that failed to
    // parse.
    std::vector<std::uint8_t> body;
    try {
        if (result.DownloadHandler) body = result.DownloadHandler->TakeData();
        // An etag that cannot be stored becomes an empty hash without failing the parse; passed to
        // a later request, an empty hash makes it unconditional.
        if (const std::string* etag = FindHeader(result.ResponseHeaders, "x-zell-etag"))
            hash = StorableEtag(*etag) ? *etag : std::string();
        if (body.size() > MaxBodyBytes) {
            fallbackData = std::make_shared<core::ExceptionFallbackData>();
            return false;
        }
        std::optional<base::Error> error;
        if (!DailyChallengeSerializer::TryDeserializeGenericStatic(body, content, error) || !content) {
            content.reset();
            fallbackData = std::make_shared<core::ExceptionFallbackData>();
            return false;
        }
        if (!Validator::ValidateBackendResponse(content, settings_->UseCustomQvr)) {
            content.reset();
            fallbackData = std::make_shared<core::ExceptionFallbackData>();
            return false;
        }
        // Must follow validation, which replaces the entry list, so that the dictionary is built
        // from the kept entries alone.
        content->PrepareDictionary();
        return true;
    } catch (...) {
        const std::string text(body.begin(), body.end());
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::CantParseContent, ExceptionTypeName() + "::" + text,
                                                     ErrorType::dc_content);
        content.reset();
        // current_exception has to be taken here, while the exception is still being handled.
        fallbackData = std::make_shared<core::ExceptionFallbackData>(std::current_exception());
        return false;
    }
}

void DailyChallengeBackendApi::RequestContent(const std::string& url, const std::string& configHash,
                                              const std::string& appVersion, std::uint32_t fromDate,
                                              std::uint32_t toDate, ErrorCallback onError, ErrorCallback onErrorAttempt,
                                              ConfigRequestResult onComplete) {
    (void)onErrorAttempt;  // the queue reports only a request's final outcome
    // Taken before queuing, so the time reported on failure covers the wait in the queue as well
    // as the transfer.
    const core::DateTime start = DailyChallengeTimeManager::Now();
    // The shipped address follows --server like every other service's.
    const std::string requestUrl = ContentUrl(backend::ServerAddress::Resolve(url));
    network::QNetworkHeaders headers;
    for (auto& [name, value] : GetContentHeaders(appVersion, configHash, fromDate, toDate)) headers[name] = value;

    // The handler calls TryParseContent through `this`, so the object has to outlive the request.
    auto onSuccess = [this, configHash, fromDate, toDate, onError,
                      onComplete](const network::QNetworkRequestSucceedResult& result) {
        // Success here means the transfer ended with an answer; it is logged before parsing, so a
        // body that later proves invalid still counts as a finished download.
        DailyChallengeAnalytics::DailyChallengeDownloadCatalogFinished(fromDate, toDate, true, "");
        // Read before the branch because both kinds of completion pass the server time on.
        const std::uint32_t serverTime = ParseServerTime(result.ResponseHeaders);
        if (result.ResponseCode == static_cast<int>(BackendResponseCode::NotModified)) {
            // There is no new content to parse, so the caller gets none and receives back the hash
            // it sent, which still describes its stored copy.
            if (onComplete) onComplete(std::nullopt, serverTime, configHash);
            return;
        }
        std::optional<DailyChallengeBackendResponseModel> content;
        std::string hash;
        std::shared_ptr<core::IFallbackData> fallback;
        if (!TryParseContent(result, content, hash, fallback)) {
            if (onError) onError(fallback);
            return;
        }
        if (result.DownloadHandler) result.DownloadHandler->Dispose();
        if (onComplete) onComplete(std::move(content), serverTime, hash);
    };
    // Captures copies of what it needs and not `this`, unlike the success handler.
    auto onFailed = [requestUrl, start, fromDate, toDate, onError](const network::QNetworkRequestFailedResult& result) {
        const std::string reason = network::ToString(result.Reason);
        DailyChallengeAnalytics::DailyChallengeDownloadCatalogFinished(fromDate, toDate, false, reason);
        auto data = std::make_shared<core::ServerFallbackData>();
        data->Url = requestUrl;
        data->Message = reason;
        // Codes that are not positive mean no HTTP status was received and become -1, while 503
        // stays 503.
        data->ServerCode = result.ResponseCode > 0 ? static_cast<std::int32_t>(result.ResponseCode) : -1;
        data->Time1s = static_cast<std::int32_t>(DailyChallengeTimeManager::GetTime1S(start));
        if (onError) onError(data);
    };
    if (!network_) {
        // Without a queue the failure handler is called directly, so the caller gets the same
        // analytics and fallback data, but before this method returns.
        onFailed(network::QNetworkRequestFailedResult(network::QNetworkRequestFailedReason::Undefined, -1, requestUrl));
        return;
    }
    // No more of an answer is read than the reader takes.
    network_->Get(network::QNetworkRequestModel(
        requestUrl, network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(MaxBodyBytes), 0,
        std::move(headers), std::nullopt, static_cast<float>(settings_->RequestTimeoutContent), std::move(onSuccess),
        std::move(onFailed), true, true));
}

void DailyChallengeBackendApi::RequestResource(const std::string& url, const std::string& appVersion,
                                               network::QNetworkRequestModel::SuccessCallback successResult,
                                               network::QNetworkRequestModel::FailedCallback failedResult) {
    network::QNetworkHeaders headers;
    headers["keep-alive"] = "timeout=" + std::to_string(settings_->RequestTimeoutContent) + ", max=1000";
    // This header is set on the map directly and so bypasses Add, which is why the value needs its
    // own check here.
    if (auto agent = UserAgent(appVersion); agent && SendableValue(*agent)) headers["user-agent"] = *agent;
    // Without a queue the request still ends, so a caller's in-flight mark is cleared.
    if (!network_) {
        if (failedResult)
            failedResult(
                network::QNetworkRequestFailedResult(network::QNetworkRequestFailedReason::Undefined, -1, url));
        return;
    }
    // A content pack, not an API answer: it has a resource's cap.
    network_->Get(network::QNetworkRequestModel(url,
                                                network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(
                                                    network::QNetworkDownloadHandlerProviders::ResourceMaxBytes),
                                                0, std::move(headers), std::nullopt,
                                                static_cast<float>(settings_->RequestTimeoutContent),
                                                std::move(successResult), std::move(failedResult), true, true));
}

// Uses the same size cap and timeout as RequestResource but sends no headers, since the path names
// a local resource.
void DailyChallengeBackendApi::RequestLocalResource(const std::string& path,
                                                    network::QNetworkRequestModel::SuccessCallback successResult,
                                                    network::QNetworkRequestModel::FailedCallback failedResult) {
    if (!network_) return;
    network_->Get(network::QNetworkRequestModel(path,
                                                network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(
                                                    network::QNetworkDownloadHandlerProviders::ResourceMaxBytes),
                                                0, std::nullopt, std::nullopt,
                                                static_cast<float>(settings_->RequestTimeoutContent),
                                                std::move(successResult), std::move(failedResult), false, true));
}

}  // namespace dailychallenge
