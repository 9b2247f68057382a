#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"

namespace game {

// A key-value store that keeps nothing: every read gives the caller's default, also right after a
// write. Given to features whose data must not land in the app's store.
class DummyDataProvider final : public core::IDataProvider {
public:
    void Delete(std::string_view) override {}
    void DeleteAll() override {}
    bool HasKey(std::string_view) override { return false; }
    void ForceSave() override {}

protected:
    const core::IJsonProvider& Json() const override { return json_; }
    void WriteText(std::string_view, std::string) override {}
    std::optional<std::string> ReadText(std::string_view) override { return std::nullopt; }

private:
    core::LibraryJsonProvider json_;
};

}  // namespace game
