/*
 * Stores typed values as text in files or in a settings store. The base-class templates turn a
 * value into text and hand it to WriteText or ReadText; for the file stores PathOf maps the key to
 * a path and WriteTextAt or ReadTextAt does the I/O. The plain and gzip stores share that I/O and
 * differ in Pack and Unpack, while the encrypted ones pass the text through the crypto provider.
 * The plain and gzip stores log conversion failures and carry on, whereas decryption errors travel
 * up to the caller of GetValue.
 */
#include "modules/core/DataManagement/FileDataProviders.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/Crypto/Base64.hpp"
#include "modules/core/DataManagement/FileBytes.hpp"
#include "modules/core/Utils/GZipUtils.hpp"

namespace core {

namespace {

// Subfolders and their contents stay. A missing folder sets ec at once, so the loop body does not
// run and nothing is raised.
void RemoveFilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: a file that cannot be removed is skipped and
        // the rest are still tried.
        std::error_code fileError;
        if (it->is_regular_file(fileError)) std::filesystem::remove(it->path(), fileError);
    }
}

// Compares resolved paths, so links and ".." steps in the existing part are followed first. With
// folder /app/content, /app/content/a gives "a" and is inside, /app/other gives "../other" and is
// not; the folder itself gives "." and counts as inside.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
    const auto f = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), ec);
    const auto relative = p.lexically_relative(f);
    return !relative.empty() && *relative.begin() != "..";
}

// Copies byte for byte with no decoding, so zero bytes and invalid UTF-8 survive the round trip
// through BytesOf.
std::string TextOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<std::uint8_t> BytesOf(std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

}  // namespace

// ---- BinaryFileDataProvider -------------------------------------------------------------------

BinaryFileDataProvider::BinaryFileDataProvider(std::filesystem::path prepath)
    : BinaryFileDataProvider(std::move(prepath), true) {}

BinaryFileDataProvider::BinaryFileDataProvider(std::filesystem::path prepath, bool createFolder)
    : prepath_(std::move(prepath)) {
    if (prepath_.empty()) throw base::ArgumentNullException("prepath");
    // The throwing overload: a folder that cannot be created fails the construction instead of
    // each later write.
    if (createFolder) std::filesystem::create_directories(prepath_);
}

void BinaryFileDataProvider::Delete(std::string_view key) {
    if (!FileBytes::IsContainedKey(key)) return;
    std::error_code ec;
    std::filesystem::remove(PathOf(key), ec);
}

void BinaryFileDataProvider::DeleteAll() { RemoveFilesIn(prepath_); }

// A folder that bears the key's name does not count as a value, and a failed file check reads as
// false.
bool BinaryFileDataProvider::HasKey(std::string_view key) {
    std::error_code ec;
    return FileBytes::IsContainedKey(key) && std::filesystem::is_regular_file(PathOf(key), ec);
}

// Returning true tells SetValue to drop the value quietly instead of rethrowing. WriteTextAt also
// calls this for its own failures and ignores the result.
bool BinaryFileDataProvider::EncodeFailed(const std::exception& error) {
    engine::Debug::LogError(std::string("Failed to serialize. Reason: ") + error.what());
    return true;
}

// Returning true makes GetValue fall back to the caller's default, so damaged text costs a log
// line and not an exception.
bool BinaryFileDataProvider::DecodeFailed(const std::exception& error) {
    engine::Debug::LogError(std::string("Failed to deserialize. Reason: ") + error.what());
    return true;
}

void BinaryFileDataProvider::WriteTextAt(const std::filesystem::path& fullPath, std::string text) {
    try {
        // Creates what the constructor may have left out, as well as subfolders named in the key:
        // "a/b" needs prepath/a before the write.
        if (fullPath.has_parent_path()) std::filesystem::create_directories(fullPath.parent_path());
        // Pack runs to its end before Write is entered, so a failure while packing leaves the
        // existing file as it was.
        FileBytes::Write(fullPath, Pack(text));
    } catch (const std::exception& error) { EncodeFailed(error); }
}

std::optional<std::string> BinaryFileDataProvider::ReadTextAt(const std::filesystem::path& fullPath) {
    try {
        const auto bytes = FileBytes::Read(fullPath);
        // A missing file is a normal absence and is not logged; only exceptions reach
        // DecodeFailed.
        if (!bytes) return std::nullopt;
        return Unpack(*bytes);
    } catch (const std::exception& error) {
        DecodeFailed(error);
        return std::nullopt;
    }
}

std::vector<std::uint8_t> BinaryFileDataProvider::Pack(const std::string& text) const { return BytesOf(text); }
std::string BinaryFileDataProvider::Unpack(const std::vector<std::uint8_t>& bytes) const { return TextOf(bytes); }

// ---- CompressedBinaryFileDataProvider ---------------------------------------------------------

CompressedBinaryFileDataProvider::CompressedBinaryFileDataProvider(std::filesystem::path prepath)
    : BinaryFileDataProvider(std::move(prepath), false) {}

std::vector<std::uint8_t> CompressedBinaryFileDataProvider::SerializeToBytes(std::span<const std::uint8_t> bytes) {
    return GZipUtils::Compress(bytes).value_or(std::vector<std::uint8_t>{});
}

// Turns the error result into an exception because ReadTextAt expects one: there it is logged and
// the read yields nothing, so GetValue returns its default.
std::vector<std::uint8_t> CompressedBinaryFileDataProvider::DeserializeBytes(std::span<const std::uint8_t> bytes) {
    auto result = GZipUtils::DecompressFile(bytes);
    if (!result) throw base::FormatException(result.error().message);
    return result->value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> CompressedBinaryFileDataProvider::Pack(const std::string& text) const {
    return SerializeToBytes(BytesOf(text));
}

std::string CompressedBinaryFileDataProvider::Unpack(const std::vector<std::uint8_t>& bytes) const {
    return TextOf(DeserializeBytes(bytes));
}

// ---- EncryptedFileDataProvider ----------------------------------------------------------------

EncryptedFileDataProvider::EncryptedFileDataProvider(std::shared_ptr<IJsonProvider> jsonProvider,
                                                     std::shared_ptr<ICryptoProvider> cryptoProvider,
                                                     std::filesystem::path prepath, std::string extension)
    : jsonProvider_(std::move(jsonProvider)),
      cryptoProvider_(std::move(cryptoProvider)),
      prepath_(std::move(prepath)),
      extension_(std::move(extension)) {
    // Checked after the moves, hence on the members; the parameters are already emptied by then.
    if (!jsonProvider_) throw base::ArgumentNullException("jsonProvider");
    if (!cryptoProvider_) throw base::ArgumentNullException("cryptoProvider");
    if (prepath_.empty()) throw base::ArgumentNullException("prepath");
    // The shipped content folder stands for the packaged read-only assets.
    readOnly_ = IsInside(prepath_, engine::Application::ContentPath());
}

// The extension is appended rather than swapped in, so key "a.b" with extension "dat" gives
// "a.b.dat" and keys that differ only after a dot stay distinct. An empty extension adds no dot.
std::filesystem::path EncryptedFileDataProvider::PathOf(std::string_view key) const {
    std::string name(key);
    if (!extension_.empty()) name += "." + extension_;
    return prepath_ / name;
}

void EncryptedFileDataProvider::Delete(std::string_view key) {
    if (readOnly_ || !FileBytes::IsContainedKey(key)) return;
    std::error_code ec;
    std::filesystem::remove(PathOf(key), ec);
}

void EncryptedFileDataProvider::DeleteAll() {
    if (!readOnly_) RemoveFilesIn(prepath_);
}

bool EncryptedFileDataProvider::HasKey(std::string_view key) {
    std::error_code ec;
    return FileBytes::IsContainedKey(key) && std::filesystem::is_regular_file(PathOf(key), ec);
}

void EncryptedFileDataProvider::WriteTextAt(const std::filesystem::path& fullPath, std::string text) {
    if (readOnly_) return;
    // Empty text cannot be encrypted: the crypto provider's argument error reaches the caller.
    const auto cipher = cryptoProvider_->EncryptString(text);
    // Encryption sits before this block on purpose: its errors reach the caller, while folder and
    // file errors are only logged. It also means that the old file is untouched when encryption
    // fails.
    try {
        if (fullPath.has_parent_path()) std::filesystem::create_directories(fullPath.parent_path());
        FileBytes::Write(fullPath, cipher);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Failed to write ") + fullPath.string() + ": " + error.what());
    }
}

// An empty key would otherwise name the bare extension, such as ".dat", or the folder itself when
// there is no extension. It reads as absent instead.
std::optional<std::string> EncryptedFileDataProvider::ReadText(std::string_view key) {
    if (key.empty()) return std::nullopt;
    return IPathDataProvider::ReadText(key);
}

std::optional<std::string> EncryptedFileDataProvider::ReadTextAt(const std::filesystem::path& fullPath) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = FileBytes::Read(fullPath);
    } catch (const std::exception&) { return std::nullopt; }
    // An empty file holds no cipher text and reads as absent, so the crypto provider is not asked
    // to decrypt it.
    if (!bytes || bytes->empty()) return std::nullopt;
    // Outside the try block, and GetValue calls the read outside its own, so a decryption error is
    // raised and not replaced by the default.
    return cryptoProvider_->DecryptString(*bytes);
}

// ---- EncryptedPrefsDataProvider ---------------------------------------------------------------

EncryptedPrefsDataProvider::EncryptedPrefsDataProvider(std::shared_ptr<IJsonProvider> jsonProvider,
                                                       std::shared_ptr<ICryptoProvider> cryptoProvider,
                                                       std::shared_ptr<IPreferencesStore> store)
    : jsonProvider_(std::move(jsonProvider)), cryptoProvider_(std::move(cryptoProvider)), store_(std::move(store)) {
    if (!jsonProvider_) throw base::ArgumentNullException("jsonProvider");
    if (!cryptoProvider_) throw base::ArgumentNullException("cryptoProvider");
    if (!store_) throw base::ArgumentNullException("store");
}

// Every access by key goes through here, so an entry is found again only while KeyedName gives the
// same bytes for the same key; other crypto settings may make existing entries unreachable. Base64
// turns those bytes into plain text for the store.
std::string EncryptedPrefsDataProvider::StoredKey(std::string_view key) const {
    if (key.empty()) throw base::ArgumentNullException("key");
    return Base64::Encode(cryptoProvider_->KeyedName(key));
}

void EncryptedPrefsDataProvider::WriteText(std::string_view key, std::string text) {
    // Worked out first so that an empty key is refused before anything is encrypted or stored.
    const std::string storedKey = StoredKey(key);
    store_->SetString(storedKey, Base64::Encode(cryptoProvider_->EncryptString(text)));
}

std::optional<std::string> EncryptedPrefsDataProvider::ReadText(std::string_view key) {
    const auto stored = store_->GetString(StoredKey(key));
    // An empty entry counts as no value and skips decoding; errors from decrypting other entries
    // go to the caller.
    if (!stored || stored->empty()) return std::nullopt;
    return cryptoProvider_->DecryptString(Base64::Decode(*stored));
}

}  // namespace core
