#pragma once

// Checks that hold for every data class of every contract, driven by the
// element tables the generated classes describe themselves with.

#include <span>
#include <vector>

#include "soap/registry.h"
#include "soap/remotable.h"
#include "soap/types.h"

namespace contract_tests {

// Records the address of every TRemotable freed while it lives.
class ReleaseRecorder {
 public:
  ReleaseRecorder();
  ~ReleaseRecorder();
  const std::vector<const void*>& Released() const { return released_; }
  void Clear() { released_.clear(); }

 private:
  std::vector<const void*> released_;
};

// Stores a new object in every object element and a record array of three
// slots (an item, a null slot, an item) in every record-array element of a
// record of class cls. Returns the addresses in the order the destructor must
// free them: array items first, element by element, then the single objects
// in declaration order.
std::vector<const void*> Populate(soap::TRemotable& record, const soap::TypeInfo& cls);

// Construction, flags, setters, stored tests, required elements and the
// release order of one class (gtest assertions).
void CheckClass(const soap::TypeInfo& cls);
// The class is found by class and by namespace and XML name, and its array
// elements' item names are registered.
void CheckRegisteredClass(const soap::TRemotableTypeRegistry& registry,
                          const soap::TRemotableTypeRegistry::ClassEntry& entry);

}  // namespace contract_tests
