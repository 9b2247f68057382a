#pragma once

#include <utility>

namespace base {

// A value that is built in place and never destroyed, for a function-local static that another
// thread may still reach while the process's statics are torn down at exit (a destroyed mutex or
// map there is a crash, a kept one costs nothing). Use only for state that needs no teardown.
template <class T>
union Immortal {
    T value;

    template <class... Args>
    explicit Immortal(Args&&... args) : value(std::forward<Args>(args)...) {}
    ~Immortal() {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;
};

}  // namespace base
