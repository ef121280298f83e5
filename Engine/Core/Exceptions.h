#pragma once
// The general error kinds of the system, named after the managed runtime's: every one derives from Exception, which
// carries a message, an optional inner exception and a data map of named values.

#include <any>
#include <exception>
#include <map>
#include <string>

namespace Engine {

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}, std::exception_ptr inner = nullptr)
        : _message(std::move(message)), _inner(std::move(inner)) {}
    ~Exception() override = default;

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    const std::exception_ptr& InnerException() const { return _inner; }
    // The full name of the run-time class ("System.InvalidOperationException", "Kovrin.Quillon...").
    std::string TypeName() const;

    // Named entries attached to the exception; the values are the values themselves (types, keys, texts, states).
    std::map<std::string, std::any> Data;

private:
    std::string _message;
    std::exception_ptr _inner;
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base)  \
    class Name : public Base {                \
    public:                                   \
        using Base::Base;                     \
        Name() : Base(DefaultMessage()) {}    \
        static const char* DefaultMessage();  \
    }

class SystemException : public Exception {
public:
    using Exception::Exception;
};

ENGINE_DECLARE_EXCEPTION(ArgumentException, SystemException);
ENGINE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException);
ENGINE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
// The duplicate-key argument error of a map ("An item with the same key has already been added.").
ENGINE_DECLARE_EXCEPTION(DuplicateKeyException, ArgumentException);
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, SystemException);
ENGINE_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException);
ENGINE_DECLARE_EXCEPTION(InvalidCastException, SystemException);
ENGINE_DECLARE_EXCEPTION(FormatException, SystemException);
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, SystemException);
ENGINE_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException);
ENGINE_DECLARE_EXCEPTION(NullReferenceException, SystemException);
ENGINE_DECLARE_EXCEPTION(OverflowException, SystemException);
ENGINE_DECLARE_EXCEPTION(NotSupportedException, SystemException);
ENGINE_DECLARE_EXCEPTION(NotImplementedException, SystemException);
ENGINE_DECLARE_EXCEPTION(TimeoutException, SystemException);
ENGINE_DECLARE_EXCEPTION(IOException, SystemException);

#undef ENGINE_DECLARE_EXCEPTION

// Follows the chain of inner exceptions (Exception::InnerException, or std::nested_exception) to the innermost one.
std::exception_ptr InnermostException(std::exception_ptr error);
// The full type name of the exception held (a foreign std::exception reads as "System.Exception").
std::string ExceptionTypeName(const std::exception_ptr& error);
std::string ExceptionMessage(const std::exception_ptr& error);
// "TypeName: message", then for each inner exception " ---> TypeName: message", like the runtime's text form.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace Engine
