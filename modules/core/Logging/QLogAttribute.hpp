#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace core {

// A class's log tags ("[Awards]"). C++ has no attributes to find at run time, so a declaring
// class holds one as a static member, which records its tags for `QLog::UpdateLogTags`:
//
//     static inline const core::QLogAttribute LogTag{"[Bot]"};
class QLogAttribute {
public:
    explicit QLogAttribute(std::string tag, std::initializer_list<std::string> additionalTags = {});

    const std::vector<std::string>& Tags() const noexcept { return tags_; }

private:
    std::vector<std::string> tags_;
};

// Marks an enumeration whose value names are tags. C++ cannot list an enumeration's names, so
// a marked enumeration hands them over itself; no enumeration of the system is marked.
class QLogsEnumAttribute {
public:
    explicit QLogsEnumAttribute(std::initializer_list<std::string> valueNames);
};

}  // namespace core
