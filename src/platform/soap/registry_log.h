#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  void Add(RegistryCall call) { calls_.push_back(std::move(call)); }
  const std::vector<RegistryCall>& Calls() const { return calls_; }
  size_t Size() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  std::vector<RegistryCall> calls_;
};

}  // namespace soap
