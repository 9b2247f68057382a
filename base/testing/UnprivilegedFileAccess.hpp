#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

namespace base::testing {

// Makes this thread's file accesses an unprivileged user's, so that permission bits refuse root
// too: root's overriding capabilities go with its file-system user id. A process that is not root
// is unprivileged already. Restored with the object.
class UnprivilegedFileAccess {
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedFileAccess() {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        previousGroup_ = static_cast<gid_t>(::setfsgid(kNobody));
        previous_ = static_cast<uid_t>(::setfsuid(kNobody));
        changed_ = true;
        // Each call answers the id that was in force: asking again tells whether the change took.
        active_ = ::setfsuid(kNobody) == static_cast<int>(kNobody);
    }
    ~UnprivilegedFileAccess() {
        if (!changed_) return;
        ::setfsuid(previous_);
        ::setfsgid(previousGroup_);
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    bool Active() const { return active_; }

private:
    uid_t previous_ = 0;
    gid_t previousGroup_ = 0;
    bool changed_ = false;
    bool active_ = false;
};

}  // namespace base::testing
