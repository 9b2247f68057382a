/*
 * Gives the storage tests a small record and the wrappers that keep it. Serialize and
 * TryDeserialize pass the text through EncodeNote and DecodeNote, and the other overrides mark the
 * note or record the failure, so a test can see which path the data took: created, read, or
 * replaced after a failed read. The wrappers differ only in their base and share one format, so
 * one kind reads what another wrote.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/localdatastorage/DataWrappers/StopSafeDataWrapper.hpp"

namespace localdatastorage::testing {

struct Note {
    std::string text = "fresh";
    bool repaired = false;
    bool fromReadFailure = false;
};

// "NOTE", a one-byte length, the text and a one-byte sum: truncated or random bytes never pass.
inline Bytes EncodeNote(const std::string& text) {
    // For "ab" the result is N, O, T, E, 2, a, b and the sum 97 + 98 = 195, eight bytes. The text
    // must fit in 255 bytes: a length of 300 would be stored as 44, and DecodeNote would refuse
    // the size.
    Bytes bytes = {'N', 'O', 'T', 'E', static_cast<std::uint8_t>(text.size())};
    std::uint8_t sum = 0;
    for (char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    }
    bytes.push_back(sum);
    return bytes;
}

inline bool DecodeNote(const Bytes& bytes, std::string& text) {
    if (bytes.size() < 6 || bytes[0] != 'N' || bytes[1] != 'O' || bytes[2] != 'T' || bytes[3] != 'E') return false;
    if (bytes.size() != 6u + bytes[4]) return false;
    std::uint8_t sum = 0;
    text.clear();
    for (std::size_t i = 5; i < bytes.size() - 1; ++i) {
        text += static_cast<char>(bytes[i]);
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    return sum == bytes.back();
}

template <class Base>
class NoteWrapperOf : public Base {
public:
    int readFailures = 0;
    std::vector<WriteFailureReason> writeFailures;
    std::optional<ReadFailureReason> lastReadFailure;

protected:
    Note Create() override { return Note{}; }
    bool TryDeserialize(const Bytes& bytes, Note& data) override { return DecodeNote(bytes, data.text); }
    std::optional<Bytes> Serialize(const Note& data) override {
        // Lets a test make a write fail for want of data, without any fault in the file system.
        if (data.text == "<null>") return std::nullopt;
        return EncodeNote(data.text);
    }
    void ValidateDataAfterRead(Note& data) override { data.repaired = true; }
    Note OnReadFailed(const DeserializationResult<Note>& failed) override {
        ++readFailures;
        lastReadFailure = failed.FailureReason;
        Note note;
        note.fromReadFailure = true;
        return note;
    }
    void OnWriteFailed(const WriteResult& failed) override { writeFailures.push_back(failed.FailureReason()); }
};

class NoteWrapper : public NoteWrapperOf<LazyDataWrapper<Note>> {};
class EagerNoteWrapper : public NoteWrapperOf<AsyncDataWrapper<Note>> {};
class StopSafeNoteWrapper : public NoteWrapperOf<StopSafeDataWrapper<Note>> {};

}  // namespace localdatastorage::testing
