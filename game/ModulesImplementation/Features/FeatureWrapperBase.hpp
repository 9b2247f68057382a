#pragma once

#include <memory>
#include <string>

#include "base/TypeKey.hpp"

namespace game {

// A feature behind a facade (its controller a base::Object): until it is built the facade given at construction
// answers; `Init` builds the controller and the real facade once, when the feature has its settings. Without them the
// first facade stays for good and `Init` never tries again.
template <class TController, class TConfig, class TFacade, class TDependencies>
class FeatureWrapperBase {
public:
    FeatureWrapperBase(std::shared_ptr<TConfig> config, std::shared_ptr<TFacade> facade)
        : FeatureConfig(std::move(config)), Facade_(std::move(facade)) {}
    virtual ~FeatureWrapperBase() = default;

    const std::shared_ptr<TFacade>& Facade() const noexcept { return Facade_; }
    static std::string LogTag() { return base::TypeKey::Of<TController>().ShortName(); }

    void Init(TDependencies& dep) {
        if (_isInited) return;
        if (FeatureConfig) {
            Controller = CreateController(dep);
            OnInitStart(dep);
            Facade_ = CreateFacade(dep);
            OnInitFinish(dep);
        }
        _isInited = true;
    }

protected:
    virtual std::shared_ptr<TController> CreateController(TDependencies& dep) = 0;
    virtual void OnInitStart(TDependencies&) {}
    virtual std::shared_ptr<TFacade> CreateFacade(TDependencies& dep) = 0;
    virtual void OnInitFinish(TDependencies&) {}

    std::shared_ptr<TConfig> FeatureConfig;
    std::shared_ptr<TController> Controller;

private:
    std::shared_ptr<TFacade> Facade_;
    bool _isInited = false;
};

}  // namespace game
