#pragma once

#include <string>
#include <string_view>

#include "base/Exceptions.hpp"
#include "base/TypeKey.hpp"

namespace wrappers {

// A second instance of a wrapper that may exist once; the message is the type's short name.
class ZellMultipleInstanceException : public base::Exception {
public:
    explicit ZellMultipleInstanceException(const base::TypeKey& type) : base::Exception(type.ShortName()) {}
    std::string_view TypeName() const noexcept override { return "ZellMultipleInstanceException"; }
};

}  // namespace wrappers
