/*
 * Gives the exception classes their registered names and default messages, and turns a held
 * exception into text. The registrars run during static initialisation and enter each class with
 * its base in the type registry, where TypeName and ExceptionTypeName later look it up. The
 * reporting functions take a std::exception_ptr, whose content can be reached only by rethrowing
 * it, so they rethrow and sort the result by handler. ExceptionText walks the chain through
 * InnerOf and joins the type name and message of each level.
 */
#include "Engine/Core/Exceptions.h"

#include "Engine/Core/TypeRegistry.h"

namespace Engine {

namespace {
// The root of the registered tree. std::exception is not declared as its base, so the registry's
// ancestor walks end here.
const TypeRegistrar<Exception> regException{"System.Exception", "mscorlib"};
// The template arguments after the first are the declared bases. A class without a registrar would
// still work in catch clauses, but its TypeName would be the demangled C++ name, such as
// "Engine.FooException", and the registry would know no bases for it.
const TypeRegistrar<SystemException, Exception> regSystem{"System.SystemException", "mscorlib"};
const TypeRegistrar<ArgumentException, SystemException> regArgument{"System.ArgumentException", "mscorlib"};
const TypeRegistrar<ArgumentNullException, ArgumentException> regArgumentNull{"System.ArgumentNullException",
                                                                              "mscorlib"};
const TypeRegistrar<ArgumentOutOfRangeException, ArgumentException> regOutOfRange{
    "System.ArgumentOutOfRangeException", "mscorlib"};
// The "+" marks a nested name, so TypeInfo::Name gives "DuplicateKey". Handlers for
// ArgumentException catch this class too.
const TypeRegistrar<DuplicateKeyException, ArgumentException> regDuplicate{"System.ArgumentException+DuplicateKey",
                                                                           "mscorlib"};
const TypeRegistrar<InvalidOperationException, SystemException> regInvalidOp{"System.InvalidOperationException",
                                                                             "mscorlib"};
const TypeRegistrar<ObjectDisposedException, InvalidOperationException> regDisposed{"System.ObjectDisposedException",
                                                                                   "mscorlib"};
const TypeRegistrar<InvalidCastException, SystemException> regCast{"System.InvalidCastException", "mscorlib"};
const TypeRegistrar<FormatException, SystemException> regFormat{"System.FormatException", "mscorlib"};
const TypeRegistrar<KeyNotFoundException, SystemException> regKey{"System.Collections.Generic.KeyNotFoundException",
                                                                  "mscorlib"};
const TypeRegistrar<IndexOutOfRangeException, SystemException> regIndex{"System.IndexOutOfRangeException",
                                                                        "mscorlib"};
const TypeRegistrar<NullReferenceException, SystemException> regNull{"System.NullReferenceException", "mscorlib"};
const TypeRegistrar<OverflowException, SystemException> regOverflow{"System.OverflowException", "mscorlib"};
const TypeRegistrar<NotSupportedException, SystemException> regNotSupported{"System.NotSupportedException",
                                                                            "mscorlib"};
const TypeRegistrar<NotImplementedException, SystemException> regNotImpl{"System.NotImplementedException",
                                                                         "mscorlib"};
const TypeRegistrar<TimeoutException, SystemException> regTimeout{"System.TimeoutException", "mscorlib"};
const TypeRegistrar<IOException, SystemException> regIO{"System.IO.IOException", "mscorlib"};
}  // namespace

// These texts are used by the parameterless constructors. The functions are static because they
// are called to build the argument of the base constructor, before the object exists. A message
// passed explicitly replaces the default, even an empty one.
const char* ArgumentException::DefaultMessage() { return "Value does not fall within the expected range."; }
const char* ArgumentNullException::DefaultMessage() { return "Value cannot be null."; }
const char* ArgumentOutOfRangeException::DefaultMessage() { return "Specified argument was out of the range of valid values."; }
const char* DuplicateKeyException::DefaultMessage() { return "An item with the same key has already been added."; }
const char* InvalidOperationException::DefaultMessage() { return "Operation is not valid due to the current state of the object."; }
const char* ObjectDisposedException::DefaultMessage() { return "Cannot access a disposed object."; }
const char* InvalidCastException::DefaultMessage() { return "Specified cast is not valid."; }
const char* FormatException::DefaultMessage() { return "One of the identified items was in an invalid format."; }
const char* KeyNotFoundException::DefaultMessage() { return "The given key was not present in the dictionary."; }
const char* IndexOutOfRangeException::DefaultMessage() { return "Index was outside the bounds of the array."; }
const char* NullReferenceException::DefaultMessage() { return "Object reference not set to an instance of an object."; }
const char* OverflowException::DefaultMessage() { return "Arithmetic operation resulted in an overflow."; }
const char* NotSupportedException::DefaultMessage() { return "Specified method is not supported."; }
const char* NotImplementedException::DefaultMessage() { return "The method or operation is not implemented."; }
const char* TimeoutException::DefaultMessage() { return "The operation has timed out."; }
const char* IOException::DefaultMessage() { return "I/O error occurred."; }

// The look-up uses the run-time class, so a call through an Exception reference still names the
// derived class.
std::string Exception::TypeName() const { return RuntimeTypeOf(*this).FullName(); }

namespace {
// Returns the next exception down the chain, or null at its end, for a null pointer, or for a
// thrown value that carries no inner one.
std::exception_ptr InnerOf(const std::exception_ptr& error) {
    if (!error) return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // An explicit inner exception wins over a nested one.
        if (e.InnerException()) return e.InnerException();
        // std::throw_with_nested throws an object that is both an Exception and a
        // std::nested_exception. The handler above has already matched it, so the nested part must
        // be looked for here; the next handler serves nested errors that are not an Exception.
        if (auto* nested = dynamic_cast<const std::nested_exception*>(&e)) return nested->nested_ptr();
    } catch (const std::nested_exception& n) {
        return n.nested_ptr();
    } catch (...) {
    }
    return nullptr;
}
}  // namespace

// For A holding B holding C, two moves reach C and the third pass finds nothing and stops. A null
// pointer comes back as null. If the bound is reached, the result is the exception found at that
// depth.
std::exception_ptr InnermostException(std::exception_ptr error) {
    // Bounded so that a cyclic chain cannot hang the reporter.
    for (int depth = 0; depth < 64; ++depth) {
        std::exception_ptr inner = InnerOf(error);
        if (!inner) break;
        error = std::move(inner);
    }
    return error;
}

std::string ExceptionTypeName(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // This handler must come before the one for std::exception, from which Exception derives.
        return e.TypeName();
    } catch (const std::exception& e) {
        // Find does not create an entry, unlike RuntimeTypeOf. An entry that exists but was not
        // registered holds a demangled C++ name, so it is reported as "System.Exception" as well.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(e)));
        return info && info->IsRegistered() ? info->FullName() : std::string("System.Exception");
    } catch (...) {
    }
    return "System.Exception";
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    // Reached for thrown values outside std::exception, such as an int.
    return "Unknown exception";
}

// An InvalidOperationException "Load failed" holding a default TimeoutException gives
// "System.InvalidOperationException: Load failed ---> System.TimeoutException: The operation has
// timed out." A null pointer gives an empty string.
std::string ExceptionText(const std::exception_ptr& error) {
    std::string text;
    std::exception_ptr current = error;
    // The same bound as in InnermostException keeps a cyclic chain from growing the text without
    // end; deeper levels are left out.
    for (int depth = 0; current && depth < 64; ++depth) {
        if (depth > 0) text += " ---> ";
        text += ExceptionTypeName(current);
        std::string message = ExceptionMessage(current);
        // Without a message the colon is dropped too, leaving the bare type name.
        if (!message.empty()) text += ": " + message;
        current = InnerOf(current);
    }
    return text;
}

}  // namespace Engine
