#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "modules/core/Crypto/ICryptoProvider.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"

namespace core {

// A value per file, prepath/key. Values are written as ValueText (JSON for records), the
// self-describing form; serialization failures are logged ("Failed to serialize. Reason: ...",
// "Failed to deserialize. Reason: ...") and write nothing or read the default.
class BinaryFileDataProvider : public IPathDataProvider {
public:
    // An empty prepath is an argument-null error; the folder is created when missing.
    explicit BinaryFileDataProvider(std::filesystem::path prepath);

    // Delete removes the key's file; DeleteAll the files directly in the folder.
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool HasKey(std::string_view key) override;
    void ForceSave() override {}

    const std::filesystem::path& Prepath() const noexcept { return prepath_; }

protected:
    BinaryFileDataProvider(std::filesystem::path prepath, bool createFolder);

    const IJsonProvider& Json() const override { return json_; }
    bool EncodeFailed(const std::exception& error) override;
    bool DecodeFailed(const std::exception& error) override;
    std::filesystem::path PathOf(std::string_view key) const override { return prepath_ / key; }
    void WriteTextAt(const std::filesystem::path& fullPath, std::string text) override;
    std::optional<std::string> ReadTextAt(const std::filesystem::path& fullPath) override;

    // The stored form of a value's text, and back.
    virtual std::vector<std::uint8_t> Pack(const std::string& text) const;
    virtual std::string Unpack(const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path prepath_;
    LibraryJsonProvider json_;
};

// The same inside a gzip stream per file; the folder is not created up front.
class CompressedBinaryFileDataProvider final : public BinaryFileDataProvider {
public:
    explicit CompressedBinaryFileDataProvider(std::filesystem::path prepath);

    static std::vector<std::uint8_t> SerializeToBytes(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> DeserializeBytes(std::span<const std::uint8_t> bytes);

protected:
    std::vector<std::uint8_t> Pack(const std::string& text) const override;
    std::string Unpack(const std::vector<std::uint8_t>& bytes) const override;
};

// A value per file, prepath/key.extension, encrypted whole. Read-only when the prepath lies in
// the app's packaged assets: writes are then ignored. A failed write is logged; a file that does
// not decrypt (altered, or other settings) raises the crypto provider's error.
class EncryptedFileDataProvider final : public IPathDataProvider {
public:
    // Argument-null errors name the first missing of "jsonProvider", "cryptoProvider", "prepath".
    EncryptedFileDataProvider(std::shared_ptr<IJsonProvider> jsonProvider,
                              std::shared_ptr<ICryptoProvider> cryptoProvider, std::filesystem::path prepath,
                              std::string extension);

    bool IsReadOnly() const noexcept { return readOnly_; }

    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool HasKey(std::string_view key) override;
    void ForceSave() override {}

protected:
    const IJsonProvider& Json() const override { return *jsonProvider_; }
    std::filesystem::path PathOf(std::string_view key) const override;
    void WriteTextAt(const std::filesystem::path& fullPath, std::string text) override;
    std::optional<std::string> ReadTextAt(const std::filesystem::path& fullPath) override;
    std::optional<std::string> ReadText(std::string_view key) override;

private:
    std::shared_ptr<IJsonProvider> jsonProvider_;
    std::shared_ptr<ICryptoProvider> cryptoProvider_;
    std::filesystem::path prepath_;
    std::string extension_;
    bool readOnly_ = false;
};

// The settings store with encrypted entries: the stored key is Base64 of the crypto provider's
// keyed name of the key, the stored text Base64 of the encrypted value text.
class EncryptedPrefsDataProvider final : public IDataProvider {
public:
    EncryptedPrefsDataProvider(std::shared_ptr<IJsonProvider> jsonProvider,
                               std::shared_ptr<ICryptoProvider> cryptoProvider,
                               std::shared_ptr<IPreferencesStore> store);

    // An empty key is an argument-null error.
    void Delete(std::string_view key) override { store_->DeleteKey(StoredKey(key)); }
    void DeleteAll() override { store_->DeleteAll(); }
    bool HasKey(std::string_view key) override { return store_->HasKey(StoredKey(key)); }
    void ForceSave() override { store_->Save(); }

protected:
    const IJsonProvider& Json() const override { return *jsonProvider_; }
    void WriteText(std::string_view key, std::string text) override;
    std::optional<std::string> ReadText(std::string_view key) override;

private:
    std::string StoredKey(std::string_view key) const;

    std::shared_ptr<IJsonProvider> jsonProvider_;
    std::shared_ptr<ICryptoProvider> cryptoProvider_;
    std::shared_ptr<IPreferencesStore> store_;
};

}  // namespace core
