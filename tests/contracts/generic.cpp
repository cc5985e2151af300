/*
 * Runs generic contract checks on generated SOAP record classes, driven entirely by their TypeInfo
 * and PropInfo metadata. CheckClass creates records through the metadata and checks that the
 * property hooks agree with one another. It also checks that each optional setter marks only its
 * own element, and that destroying a record releases its members in a fixed order. The release
 * order is observed through ReleaseRecorder, which installs the process-wide release hook for its
 * lifetime. Populate supplies the expected order. CheckRegisteredClass checks that the registry
 * maps a class to its URI and XML name and back again.
 */
#include "generic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace contract_tests {

namespace {

// The context is the recorder's vector, so each released object's address is appended in the order
// releases happen.
void Record(const soap::TRemotable* object, void* context) {
  static_cast<std::vector<const void*>*>(context)->push_back(object);
}

}  // namespace

ReleaseRecorder::ReleaseRecorder() { soap::SetReleaseHook(&Record, &released_); }
// Clearing the hook stops later releases from being written into a vector that no longer exists.
ReleaseRecorder::~ReleaseRecorder() { soap::SetReleaseHook(nullptr, nullptr); }

// Returns the expected release order: every array item in property order, then every owned object
// in property order. For example, one array property followed by one object property gives {item0,
// item2, object}.
std::vector<const void*> Populate(soap::TRemotable& record, const soap::TypeInfo& cls) {
  std::vector<const void*> arrays, objects;
  for (const soap::PropInfo& prop : cls.props) {
    if (prop.IsRecordArray()) {
      std::vector<std::unique_ptr<soap::TRemotable>> items;
      items.push_back(prop.type->item->create());
      // The null middle slot checks that an empty array entry is accepted and releases nothing.
      items.push_back(nullptr);
      items.push_back(prop.type->item->create());
      arrays.push_back(items[0].get());
      arrays.push_back(items[2].get());
      // On a fresh record, these put calls are expected to hand back nothing.
      EXPECT_TRUE(prop.put_items(record, std::move(items)).empty()) << prop.name;
    } else if (soap::IsOwnedObject(prop.kind)) {
      std::unique_ptr<soap::TRemotable> object = prop.type->create();
      objects.push_back(object.get());
      EXPECT_EQ(prop.put_object(record, std::move(object)), nullptr) << prop.name;
    }
  }
  arrays.insert(arrays.end(), objects.begin(), objects.end());
  return arrays;
}

void CheckClass(const soap::TypeInfo& cls) {
  SCOPED_TRACE(std::string(cls.unit) + "." + std::string(cls.name));
  ASSERT_EQ(cls.kind, soap::TypeKind::Class);
  ASSERT_NE(cls.create, nullptr);
  std::unique_ptr<soap::TRemotable> fresh = cls.create();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->ClassTypeInfo(), &cls);
  if (cls.parent) {
    // An element class has exactly its data class's elements.
    EXPECT_EQ(cls.props.data(), cls.parent->props.data());
    EXPECT_EQ(cls.props.size(), cls.parent->props.size());
  }

  for (const soap::PropInfo& prop : cls.props) {
    SCOPED_TRACE(std::string(prop.name));
    // The optional flag and the specified flag go together.
    EXPECT_EQ(prop.IsOptional(), prop.stored != nullptr);
    EXPECT_EQ(prop.IsOptional(), prop.set_empty != nullptr);
    // No property in these contracts may be an attribute, text, or any-content member.
    EXPECT_EQ(prop.flags & (soap::kAttribute | soap::kText | soap::kAny), 0u);
    if (prop.stored) {
      EXPECT_FALSE(prop.stored(*fresh)) << "a new record has no element set";
    }
    EXPECT_EQ(soap::IsOwnedObject(prop.kind), prop.get_object != nullptr);
    if (prop.get_object) {
      EXPECT_EQ(prop.get_object(*fresh), nullptr);
    }
    if (prop.length) {
      EXPECT_EQ(prop.length(*fresh), 0u);
    }
    EXPECT_EQ(prop.IsRecordArray(), prop.put_items != nullptr);
    EXPECT_EQ(prop.kind == soap::MemberKind::Array, prop.length != nullptr);
    // A contract's record refers only to the contract's own types.
    if (prop.type->kind != soap::TypeKind::Scalar && !prop.type->unit.empty()) {
      EXPECT_EQ(prop.type->unit, cls.unit);
    }
  }

  // Each setter marks its own element and no other, with the empty value too.
  for (const soap::PropInfo& prop : cls.props) {
    // Only optional properties have set_empty, so only they are checked here.
    if (!prop.set_empty) continue;
    std::unique_ptr<soap::TRemotable> record = cls.create();
    prop.set_empty(*record);
    for (const soap::PropInfo& other : cls.props) {
      if (other.stored) {
        EXPECT_EQ(other.stored(*record), &other == &prop) << prop.name << " set, " << other.name;
      }
    }
    // Setting the same element twice must not toggle its flag back off.
    prop.set_empty(*record);
    EXPECT_TRUE(prop.stored(*record)) << "setting again leaves it set";
  }

  // Destroying a fully populated record releases what it owns in order, and
  // its own base part last.
  ReleaseRecorder recorder;
  std::unique_ptr<soap::TRemotable> record = cls.create();
  std::vector<const void*> expected = Populate(*record, cls);
  // The record's own base part is expected to be released after everything it owns.
  expected.push_back(record.get());
  record.reset();
  EXPECT_EQ(recorder.Released(), expected);

  // Destroying a record that holds nothing frees only itself.
  recorder.Clear();
  // fresh was never populated, so its address is the only one expected.
  const void* address = fresh.get();
  fresh.reset();
  EXPECT_EQ(recorder.Released(), std::vector<const void*>{address});
}

void CheckRegisteredClass(const soap::TRemotableTypeRegistry& registry,
                          const soap::TRemotableTypeRegistry::ClassEntry& entry) {
  const soap::TypeInfo& cls = *entry.cls;
  SCOPED_TRACE(std::string(cls.unit) + "." + std::string(cls.name));
  std::string uri, xml_name;
  // ClassToURI fills uri and xml_name through its reference parameters.
  ASSERT_TRUE(registry.ClassToURI(cls, uri, xml_name));
  EXPECT_EQ(uri, entry.uri);
  EXPECT_EQ(xml_name, entry.XmlName());
  EXPECT_FALSE(uri.empty());
  const std::vector<const soap::TypeInfo*> found = registry.FindClasses(uri, xml_name);
  // FindClasses may return several classes for one URI and name; this only requires cls to be
  // among them.
  EXPECT_NE(std::find(found.begin(), found.end(), &cls), found.end());
  EXPECT_NE(registry.URIToClass(uri, xml_name), nullptr);
  for (const soap::PropInfo& prop : cls.props) {
    // Item names are compared only where the metadata declares one.
    if (!prop.item_name.empty()) {
      EXPECT_EQ(registry.ArrayItemName(cls, prop.name), prop.item_name) << prop.name;
    }
  }
}

}  // namespace contract_tests
