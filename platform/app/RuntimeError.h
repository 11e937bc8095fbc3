#pragma once
// The run-time errors of the original program: one exception type carrying the error kind.
// They are raised where the original raised them and caught only where it trapped them.

#include <stdexcept>
#include <string>

namespace tobrin::app {

// The numbers are the original runtime's error numbers, so a message can name them.
enum class ErrorKind {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  FileNotFound = 53,
  PathNotFound = 76,
  InvalidPicture = 481,
  ObjectRequired = 424,
  ObjectLacksMember = 438,
  ComponentFailure = 429,
  ControlArrayElementMissing = 340,
  ObjectAlreadyLoaded = 360,
  CannotUnloadLayoutControl = 362,
  InvalidPropertyValue = 380,
  InvalidPropertyArrayIndex = 381,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(ErrorKind kind, const std::string& detail);
  ErrorKind Kind() const { return kind_; }
  int Number() const { return static_cast<int>(kind_); }

 private:
  ErrorKind kind_;
};

[[noreturn]] void Raise(ErrorKind kind, const std::string& detail = {});

// Thrown by App::End to unwind every handler up to the event loop; not an error.
class ProcessEnded {
 public:
  explicit ProcessEnded(int code) : code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace tobrin::app
