/*
 * Opens a library with dlopen, trying the file names in order, and remembers the outcome, so a
 * failed open is not retried.
 */
#include "engine/core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace engine {

base::Status SharedLibrary::Open() {
    if (opened_) return *opened_;
    std::string errors;
    for (const std::string& name : fileNames_) {
        // RTLD_NOW makes unresolved functions fail here rather than at their first call.
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) break;
        if (const char* error = dlerror()) errors += std::string(errors.empty() ? "" : "; ") + error;
    }
    if (handle_) opened_ = base::Status{};
    else opened_ = base::Fail("cannot load '" + fileNames_.front() + "': " + errors);
    return *opened_;
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace engine
