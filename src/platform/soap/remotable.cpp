/*
 * Gives every TRemotable one shared type description and a process-wide release hook, which each
 * destructor calls with the object's address.
 */
#include "soap/remotable.h"

namespace soap {

namespace {
ReleaseHook release_hook = nullptr;
void* release_context = nullptr;
const TypeInfo remotable_info{TypeKind::Class, "TRemotable", ""};
}  // namespace

void SetReleaseHook(ReleaseHook hook, void* context) {
  release_hook = hook;
  release_context = context;
}

// Uses the hook and context as last set; when no hook is set, nothing is called.
TRemotable::~TRemotable() {
  if (release_hook) release_hook(this, release_context);
}

const TypeInfo& TRemotable::ClassTypeInfo() const { return remotable_info; }
const TypeInfo& TRemotable::TypeInfoOfClass() { return remotable_info; }

}  // namespace soap
