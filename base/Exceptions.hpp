/*
 * Gives each kind of error its own class under one root, so a catch can name a single kind, a
 * family such as argument errors, or every kind at once. Text is stored when an object is built,
 * and the accessors only hand out references or pointers into it, valid while that exception
 * object lives. Try in base/Result.hpp catches what is thrown and copies what() into
 * Error::message, so the parameter suffix of an argument error reaches reports too.
 */
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace base {

// The error kinds programming errors are raised with. `Message()` is the message alone;
// `what()` adds the parameter name of argument errors, as "message (Parameter 'name')".
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // Each kind overrides this with a literal; one that did not would report its parent's name.
    virtual std::string_view TypeName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// Fits only parents whose constructor takes the message alone. #Name turns the class name into the
// TypeName() text, so renaming a kind changes that text as well. The closing semicolon comes from
// each use.
#define BASE_EXCEPTION_KIND(Name, Parent, DefaultMessage)                                   \
    class Name : public Parent {                                                            \
    public:                                                                                 \
        explicit Name(std::string message = DefaultMessage) : Parent(std::move(message)) {} \
        std::string_view TypeName() const noexcept override { return #Name; }               \
    }

BASE_EXCEPTION_KIND(InvalidOperationException, Exception,
                    "Operation is not valid due to the current state of the object.");
BASE_EXCEPTION_KIND(NotSupportedException, Exception, "Specified method is not supported.");
BASE_EXCEPTION_KIND(NotImplementedException, Exception, "The method or operation is not implemented.");
BASE_EXCEPTION_KIND(InvalidCastException, Exception, "Specified cast is not valid.");
BASE_EXCEPTION_KIND(IndexOutOfRangeException, Exception, "Index was outside the bounds of the array.");
BASE_EXCEPTION_KIND(NullReferenceException, Exception, "Object reference not set to an instance of an object.");
BASE_EXCEPTION_KIND(KeyNotFoundException, Exception, "The given key was not present in the dictionary.");
BASE_EXCEPTION_KIND(OperationCanceledException, Exception, "The operation was canceled.");
BASE_EXCEPTION_KIND(IOException, Exception, "I/O error occurred.");
BASE_EXCEPTION_KIND(FormatException, Exception, "Input string was not in a correct format.");

class ArgumentException : public Exception {
public:
    // The arguments are moved from, so what_ is built from Message() and paramName_. An empty name
    // adds no suffix.
    explicit ArgumentException(std::string message = "Value does not fall within the expected range.",
                               std::string paramName = {})
        : Exception(std::move(message)),
          paramName_(std::move(paramName)),
          what_(paramName_.empty() ? Message() : Message() + " (Parameter '" + paramName_ + "')") {}

    const std::string& ParamName() const noexcept { return paramName_; }
    const char* what() const noexcept override { return what_.c_str(); }
    std::string_view TypeName() const noexcept override { return "ArgumentException"; }

private:
    std::string paramName_;
    // Must stay declared after paramName_: members initialize in declaration order, and this one
    // reads it.
    std::string what_;
};

class ArgumentNullException : public ArgumentException {
public:
    // The name comes first here, unlike in ArgumentException: a lone string is the parameter, so
    // "path" gives "Value cannot be null. (Parameter 'path')".
    explicit ArgumentNullException(std::string paramName, std::string message = "Value cannot be null.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    std::string_view TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName, std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    std::string_view TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

#undef BASE_EXCEPTION_KIND

}  // namespace base
