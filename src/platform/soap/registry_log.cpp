/*
 * Records registry calls compactly. Each Add stores a fixed-size record and appends the call's
 * texts, copied into the pool, to one flat vector of views. Calls expands into RegistryCall values
 * only the records added since its last read, so repeated reads cost only the new calls. ToString
 * renders one call in the argument order of its operation.
 */
#include "soap/registry_log.h"

namespace soap {

const char* RegistryOpName(RegistryOp op) {
  switch (op) {
    case RegistryOp::RegisterInterface:
      return "RegisterInterface";
    case RegistryOp::RegisterDefaultSOAPAction:
      return "RegisterDefaultSOAPAction";
    case RegistryOp::RegisterInvokeOptions:
      return "RegisterInvokeOptions";
    case RegistryOp::RegisterMethodInfo:
      return "RegisterMethodInfo";
    case RegistryOp::RegisterParamInfo:
      return "RegisterParamInfo";
    case RegistryOp::RegisterXSClass:
      return "RegisterXSClass";
    case RegistryOp::RegisterXSInfo:
      return "RegisterXSInfo";
    case RegistryOp::RegisterExternalPropName:
      return "RegisterExternalPropName";
  }
  return "?";
}

namespace {

// These are the operations that take a number argument; the printed form of the others ends after
// their texts.
bool HasNumber(RegistryOp op) {
  return op == RegistryOp::RegisterInvokeOptions || op == RegistryOp::RegisterMethodInfo ||
         op == RegistryOp::RegisterParamInfo || op == RegistryOp::RegisterXSClass;
}

// Backslashes and quotes are escaped, so a"b is written as "a\"b".
void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

void RegistryLog::Add(RegistryOp op, const TypeInfo* info,
                      std::initializer_list<std::string_view> texts, uint32_t number) {
  // first_text is where this call's texts begin in texts_; e.g. after one call with four texts,
  // the next call gets first_text 4.
  records_.push_back(
      {op, static_cast<uint8_t>(texts.size()), static_cast<uint32_t>(texts_.size()), number, info});
  for (std::string_view text : texts) texts_.push_back(pool_.Keep(text));
}

const std::vector<RegistryCall>& RegistryLog::Calls() const {
  // calls_ always holds the expansions of the first records, so the loop starts from its size.
  calls_.reserve(records_.size());
  for (size_t i = calls_.size(); i < records_.size(); ++i) {
    const Record& record = records_[i];
    RegistryCall& call =
        calls_.emplace_back(RegistryCall{record.op, record.info, {}, record.number});
    call.texts.reserve(record.text_count);
    for (size_t t = 0; t < record.text_count; ++t)
      call.texts.emplace_back(texts_[record.first_text + t]);
  }
  return calls_;
}

void RegistryLog::Clear() {
  records_.clear();
  texts_.clear();
  calls_.clear();
  // The views in texts_ point into the pool, so the pool is cleared together with them.
  pool_.Clear();
}

std::string RegistryCall::ToString() const {
  std::string out = RegistryOpName(op);
  out += '(';
  out += info ? std::string(info->name) : std::string("nil");
  for (const std::string& text : texts) {
    out += ", ";
    AppendQuoted(out, text);
  }
  if (op == RegistryOp::RegisterInvokeOptions) {
    // Ordinal 1 is printed as ioDocument, and any other value as ioDefault.
    out += number == 1 ? ", ioDocument" : ", ioDefault";
  } else if (op == RegistryOp::RegisterXSClass) {
    static const char* const kMultiRef[] = {"ocDefault", "ocMultiRef", "ocNoMultiRef"};
    out += (number & 1) ? ", True, " : ", False, ";
    // The modulo keeps the index inside the three names; e.g. number 0x101 prints ", True,
    // ocMultiRef".
    out += kMultiRef[(number >> 8) % 3];
  } else if (HasNumber(op)) {
    out += ", ";
    out += std::to_string(number);
  }
  out += ')';
  return out;
}

}  // namespace soap
