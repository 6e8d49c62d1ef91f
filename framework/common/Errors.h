#pragma once
// Errors the framework raises. Misuse gets one of the framework's fixed texts (FrameworkError);
// look-ups of absent keys raise KeyNotFoundError rather than answering a neutral value.
#include <stdexcept>
#include <string>

namespace MorvaneUtils {

// Misuse of a framework service, with its fixed text.
class FrameworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An empty entry where an object is required.
class NullEntryError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A value used as a type it is not.
class TypeMismatchError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An operation that is not allowed in the object's current state.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace MorvaneUtils
