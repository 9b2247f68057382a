#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"

namespace game {

// One saved record of the game: read lazily on first access, marked dirty when it changes and
// written through the storage at the moments its manager chooses. Main thread only.
template <class TWrapper, class TData>
class LocalDataManagerBase {
public:
    virtual ~LocalDataManagerBase() = default;

    // The game's save folder: the persistent data folder plus "save".
    static std::filesystem::path SaveDirectory() { return core::ApplicationUtils::SaveDirectory(); }

    // Makes the record's wrapper; nothing is read yet.
    void Initialize(localdatastorage::LocalStorage& localStorage, const std::filesystem::path& directory,
                    const std::string& fileName) {
        _dataWrapper = localStorage.CreateDataWrapper<TWrapper>(directory.string(), fileName);
    }

    // Writes when dirty or forced; a successful write clears the dirty flag.
    virtual void Save(bool force) {
        if (!_isDirty && !force) return;
        if (_dataWrapper->Write().IsSuccess()) _isDirty = false;
    }

    bool IsDirty() const { return _isDirty; }
    const std::shared_ptr<TWrapper>& Wrapper() const { return _dataWrapper; }

protected:
    TData& Data() const { return _dataWrapper->Data(); }
    void SetDirty() { _isDirty = true; }

    std::shared_ptr<TWrapper> _dataWrapper;
    bool _isDirty = false;
};

}  // namespace game
