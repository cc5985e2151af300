/*
 * Replays a table of Registration records onto the process-wide registries, one registry call per
 * record, in table order. Each record's texts are read from fixed slots in the operation's
 * argument order, and its number field is passed on as the XML options, the invoke option, or the
 * packed RegisterXSClass flags.
 */
#include "soap/registration.h"

#include "soap/registry.h"

namespace soap {

void Register(std::span<const Registration> table) {
  // An empty table returns before InvRegistry is called, so it does not create the registries on
  // demand.
  if (table.empty()) return;
  TInvokableClassRegistry& invokable = InvRegistry();
  TRemotableTypeRegistry& remotable = RemClassRegistry();
  for (const Registration& r : table) {
    const TypeInfo& info = *r.info;
    // There are always four text slots; an operation reads only the ones it needs, and the unused
    // ones are empty views.
    const std::string_view* t = r.texts;
    switch (r.op) {
      case RegistryOp::RegisterInterface:
        invokable.RegisterInterface(info, t[0], t[1], t[2], t[3]);
        break;
      case RegistryOp::RegisterDefaultSOAPAction:
        invokable.RegisterDefaultSOAPAction(info, t[0]);
        break;
      case RegistryOp::RegisterInvokeOptions:
        invokable.RegisterInvokeOptions(info, static_cast<TIntfInvokeOption>(r.number));
        break;
      case RegistryOp::RegisterMethodInfo:
        invokable.RegisterMethodInfo(info, t[0], t[1], t[2], r.number);
        break;
      case RegistryOp::RegisterParamInfo:
        invokable.RegisterParamInfo(info, t[0], t[1], t[2], t[3], r.number);
        break;
      case RegistryOp::RegisterXSClass:
        // Bit 0 carries IsScalar and the bits from 8 up carry MultiRefOpt; e.g. 0x201 gives
        // IsScalar true and ocNoMultiRef.
        remotable.RegisterXSClass(info, t[0], t[1], t[2], (r.number & 1) != 0,
                                  static_cast<TObjMultiOptions>(r.number >> 8));
        break;
      case RegistryOp::RegisterXSInfo:
        remotable.RegisterXSInfo(info, t[0], t[1], t[2]);
        break;
      case RegistryOp::RegisterExternalPropName:
        remotable.RegisterExternalPropName(info, t[0], t[1]);
        break;
    }
  }
}

}  // namespace soap
