#pragma once

// The log of the calls made to the SOAP registries: each call's operation,
// type description, text arguments and number argument, in call order. The
// texts are copied into the log's own pool as the calls arrive; the calls are
// spelled out as RegistryCall values only when someone reads them.
// Single-threaded.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "soap/text_pool.h"
#include "soap/types.h"

namespace soap {

// The eight registration operations of the two registries.
enum class RegistryOp : uint8_t {
  RegisterInterface,
  RegisterDefaultSOAPAction,
  RegisterInvokeOptions,
  RegisterMethodInfo,
  RegisterParamInfo,
  RegisterXSClass,
  RegisterXSInfo,
  RegisterExternalPropName,
};

const char* RegistryOpName(RegistryOp op);

// One registry call with its arguments as the caller passed them: the type
// description, the text arguments in the operation's order, and the number
// argument: the XML options, the invoke option's ordinal, or for
// RegisterXSClass IsScalar in bit 0 and MultiRefOpt's ordinal from bit 8.
struct RegistryCall {
  RegistryOp op;
  const TypeInfo* info;
  std::vector<std::string> texts;
  uint32_t number = 0;

  // 'RegisterXSClass(requestTO, "uri", "requestTO", "", False, ocDefault)':
  // the operation, the type's name, each text quoted (quotes and backslashes
  // escaped), then the number argument where the operation has one.
  std::string ToString() const;
};

// Every call made to the registries that share this log, in call order.
class RegistryLog {
 public:
  void Add(RegistryOp op, const TypeInfo* info, std::initializer_list<std::string_view> texts,
           uint32_t number = 0);
  // The calls in call order. The reference stays valid until the next Add or
  // Clear.
  const std::vector<RegistryCall>& Calls() const;
  size_t Size() const { return records_.size(); }
  void Clear();

 private:
  struct Record {
    RegistryOp op;
    uint8_t text_count;
    uint32_t first_text;  // into texts_
    uint32_t number;
    const TypeInfo* info;
  };
  TextPool pool_;
  std::vector<Record> records_;
  std::vector<std::string_view> texts_;
  // The first records spelled out, as Calls last saw them.
  mutable std::vector<RegistryCall> calls_;
};

}  // namespace soap
