#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.hpp"

namespace engine {

// A system library opened when it is first needed rather than by the program's loader, so a
// library that brings many others (the sound mixer's codecs, the image formats) costs the start
// nothing until its first use. Not locked: code that opens it from several threads does so inside
// one function-local static's initialiser. It stays open until the process ends.
class SharedLibrary {
public:
    // The file names to try, in order (the versioned one first).
    explicit SharedLibrary(std::vector<std::string> fileNames) : fileNames_(std::move(fileNames)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library on the first call; the outcome is kept, a failure names the library.
    [[nodiscard]] base::Status Open();
    // A function of the opened library by name; a missing one fails with its name.
    template <class F>
    [[nodiscard]] base::Status Find(const char* name, F*& function) {
        void* symbol = Symbol(name);
        if (!symbol) return base::Fail("'" + fileNames_.front() + "' has no function " + name);
        function = reinterpret_cast<F*>(symbol);
        return {};
    }

private:
    void* Symbol(const char* name) const;

    std::vector<std::string> fileNames_;
    void* handle_ = nullptr;
    std::optional<base::Status> opened_;
};

}  // namespace engine
