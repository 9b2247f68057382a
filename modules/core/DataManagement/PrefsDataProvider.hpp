#pragma once

#include <memory>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"

namespace core {

// The app-wide typed key-value store over the platform's settings store. Conversion and JSON
// errors reach the caller.
class PrefsDataProvider final : public IDataProvider {
public:
    // A null codec or store is an argument-null error.
    PrefsDataProvider(std::shared_ptr<IJsonProvider> jsonProvider, std::shared_ptr<IPreferencesStore> store);

    void Delete(std::string_view key) override { store_->DeleteKey(key); }
    void DeleteAll() override { store_->DeleteAll(); }
    bool HasKey(std::string_view key) override { return store_->HasKey(key); }
    void ForceSave() override { store_->Save(); }

protected:
    const IJsonProvider& Json() const override { return *jsonProvider_; }
    void WriteText(std::string_view key, std::string text) override { store_->SetString(key, std::move(text)); }
    std::optional<std::string> ReadText(std::string_view key) override { return store_->GetString(key); }

private:
    std::shared_ptr<IJsonProvider> jsonProvider_;
    std::shared_ptr<IPreferencesStore> store_;
};

}  // namespace core
