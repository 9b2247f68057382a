#include "modules/core/DataManagement/PrefsDataProvider.hpp"

namespace core {

PrefsDataProvider::PrefsDataProvider(std::shared_ptr<IJsonProvider> jsonProvider,
                                     std::shared_ptr<IPreferencesStore> store)
    : jsonProvider_(std::move(jsonProvider)), store_(std::move(store)) {
    if (!jsonProvider_) throw base::ArgumentNullException("jsonProvider");
    if (!store_) throw base::ArgumentNullException("store");
}

}  // namespace core
