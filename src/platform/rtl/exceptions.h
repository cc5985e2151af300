#pragma once

// The exception classes of the system: rtl::Exception (a message shown to
// the user) and the kinds derived from it (database, engine, conversion and
// variant errors), and the silent abort (EAbort), which every handler lets
// pass without showing anything. Header only; plain values, safe from any
// thread.

#include <exception>
#include <string>

namespace rtl {

// Base of every exception the system raises: a message shown to the user.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

#define RTL_EXCEPTION_CLASS(Name, Base)                      \
  class Name : public Base {                                 \
   public:                                                   \
    using Base::Base;                                        \
    const char* ClassName() const override { return #Name; } \
  }

// The silent abort: every handler lets it pass without showing anything.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  explicit EAbort(std::string message) : Exception(std::move(message)) {}
  const char* ClassName() const override { return "EAbort"; }
};

RTL_EXCEPTION_CLASS(EDatabaseError, Exception);
// An error reported by the database server; the message is the server's text.
RTL_EXCEPTION_CLASS(EDBEngineError, EDatabaseError);
RTL_EXCEPTION_CLASS(EConvertError, Exception);
RTL_EXCEPTION_CLASS(EVariantError, Exception);

#undef RTL_EXCEPTION_CLASS

// Raises the silent abort.
[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace rtl
