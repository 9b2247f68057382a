#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackageFileController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/ICommonEventPackageValidator.hpp"

namespace events_core {

class SubControllerPackages;

// The package set of one event: one file controller per package type, the validators of the
// packages and the cross validators between them, and the gate that holds validation back until
// the event allows it. Event types derive from it and build their validators.
class CommonEventPackagesController {
public:
    // Kept in the order the event type adds them.
    using Validators = std::vector<std::pair<EventPackageType, std::shared_ptr<ICommonEventPackageValidator>>>;
    // Each cross validator with the package types it depends on (none or empty: no dependency).
    using CrossValidators = std::vector<
        std::pair<std::shared_ptr<ICommonEventCrossValidator>, std::optional<std::vector<EventPackageType>>>>;

    CommonEventPackagesController();
    virtual ~CommonEventPackagesController();
    CommonEventPackagesController(const CommonEventPackagesController&) = delete;
    CommonEventPackagesController& operator=(const CommonEventPackagesController&) = delete;

    // Two current packages of one type are the caller's error (invalid argument).
    void Initialize(std::shared_ptr<SubControllerPackages> packages,
                    std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta,
                    const std::vector<MasterConfigEventPackage>& packagesCurrent,
                    const std::optional<std::vector<MasterConfigEventPackage>>& updatePackages, Validators validators,
                    std::optional<CrossValidators> crossValidators);

    void StartDownload();
    void StopDownload();
    void RestartDownload();
    void ForceRunLastAttempt();
    bool IsAllDownloadRequestFinished() const;
    bool IsAllDownloaded() const;
    CommonEventPackageFileController* GetPackageFileController(EventPackageType packageType) const;
    void SetNewUpdates(const std::optional<std::vector<MasterConfigEventPackage>>& updatePackages);
    void AllowValidations();
    bool IsAllValid() const;
    bool IsAllPackagesValid() const;
    bool IsAllCrossValid() const;
    std::shared_ptr<ICommonEventPackageValidator> GetPackageValidator(EventPackageType packageType) const;
    CrossValidators GetCrossValidators() const;

    base::Event<EventPackageType> PackageDownloaded;
    base::Event<PackageCallbackReason> DownloadFailReceived;
    base::Event<> ValidationFailReceived;
    base::Event<> CrossValidationFailReceived;

    bool DownloadHasOfflineError() const { return downloadHasOfflineError_; }
    bool DownloadHasSpaceError() const { return downloadHasSpaceError_; }
    bool DownloadHasOtherError() const { return downloadHasOtherError_; }
    bool ValidatorsHaveInvalid() const { return validatorsHaveInvalid_; }
    bool CrossValidatorsHaveInvalid() const { return crossValidatorsHaveInvalid_; }

protected:
    std::shared_ptr<SubControllerPackages> _packages;
    std::shared_ptr<AnalyticsEventMeta> _analyticsEventMeta;

private:
    void OnPackageDownloaded(EventPackageType type);
    void TryValidatePackage(EventPackageType type);
    void TryValidateAll();
    void TryCrossValidateAll();
    void OnDownloadProblemReceived(PackageCallbackReason reason);
    void OnValidationProblemReceived();
    void OnCrossValidationProblemReceived();

    std::vector<std::pair<EventPackageType, std::unique_ptr<CommonEventPackageFileController>>> fileControllers_;
    Validators validators_;
    std::optional<CrossValidators> crossValidators_;
    std::vector<base::ScopedConnection> connections_;
    bool _isValidationAllowed = false;
    bool downloadHasOfflineError_ = false;
    bool downloadHasSpaceError_ = false;
    bool downloadHasOtherError_ = false;
    bool validatorsHaveInvalid_ = false;
    bool crossValidatorsHaveInvalid_ = false;
};

}  // namespace events_core
