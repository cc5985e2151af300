/*
 * Tests the component ownership model. A component created with an owner joins the owner's list in
 * creation order, can be found there by a case-insensitive name, and is freed by the owner last
 * first, unless it was freed on its own earlier. Names must be identifiers that are unique under
 * one owner. Class names support exact and inherited checks. Free notifications and weak
 * references tell other objects when a component goes. TProbe logs its destructor and the removal
 * notifications it hears while owner-less, so the logs show the order of events.
 */
#include "ui/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::TComponent;

// Records its own frees and the free notifications it hears.
class TProbe : public TComponent {
  UI_COMPONENT(TProbe, TComponent)

 public:
  TProbe(TComponent* owner, std::string label, std::vector<std::string>& log)
      : TComponent(owner), label_(std::move(label)), log_(log) {}
  // Logging in the destructor lets each test read the exact order in which probes are destroyed.
  ~TProbe() override { log_.push_back("free " + label_); }

 protected:
  // The base runs first so its own handling of the notification still happens. Only probes with no
  // owner log, so the entries come from top-level owners and watchers.
  void Notification(TComponent* component, ui::TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == ui::TOperation::opRemove && Owner() == nullptr)
      log_.push_back(label_ + " heard " + component->Name());
  }

 private:
  std::string label_;
  std::vector<std::string>& log_;
};

class TSpecialProbe : public TProbe {
  // Adds one more class level, so tests can tell an exact class name from an inherited one.
  UI_COMPONENT(TSpecialProbe, TProbe)

 public:
  using TProbe::TProbe;
};

TEST(Component, OwnerKeepsCreationOrderAndFreesLastFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, "owner", log);
  auto* a = new TProbe(owner, "a", log);
  auto* b = new TProbe(owner, "b", log);
  auto* c = new TProbe(owner, "c", log);
  a->SetName("btnNao");
  b->SetName("Sanitario");
  ASSERT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(owner->Components(2), c);
  EXPECT_EQ(c->ComponentIndex(), 2);
  // Lookup ignores case: "SANITARIO" finds the component named "Sanitario".
  EXPECT_EQ(owner->FindComponent("SANITARIO"), b);
  EXPECT_EQ(owner->FindComponent("missing"), nullptr);

  // Removing b from its owner sends the owner the notification it logs, and that entry comes
  // before b's own free entry. c shifts down to index 1.
  b->Free();  // leaves its owner
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(1), c);
  // The owner frees c before a, the reverse of creation order; b is not among them because it
  // already left.
  owner->Free();
  // The owner hears of the removal; then frees what is left, last first.
  EXPECT_EQ(log, (std::vector<std::string>{"owner heard Sanitario", "free b", "free c", "free a",
                                           "free owner"}));
}

TEST(Component, NamesAreIdentifiersUniqueUnderTheOwner) {
  std::vector<std::string> log;
  ui::TOwned<TProbe> owner(new TProbe(nullptr, "owner", log));
  auto* a = new TProbe(owner.get(), "a", log);
  auto* b = new TProbe(owner.get(), "b", log);
  a->SetName("edtCodigo");
  // A name that differs only in case counts as a duplicate under the same owner.
  EXPECT_THROW(b->SetName("EDTCODIGO"), ui::EComponentError);
  for (const char* bad : {"1abc", "a b", "Não", "x-y"})
    EXPECT_THROW(b->SetName(bad), ui::EComponentError) << bad;
  b->SetName("_x1");
  EXPECT_EQ(b->Name(), "_x1");
  // Moving a component under an owner that already has its name fails.
  ui::TOwned<TProbe> other(new TProbe(nullptr, "other", log));
  auto* clash = new TProbe(other.get(), "clash", log);
  clash->SetName("edtCodigo");
  // The failed insert leaves clash with its old owner, so nothing is half moved.
  EXPECT_THROW(owner->InsertComponent(clash), ui::EComponentError);
  EXPECT_EQ(clash->Owner(), other.get());
}

TEST(Component, ExactClassNamesAndIsATests) {
  std::vector<std::string> log;
  ui::TOwned<TSpecialProbe> probe(new TSpecialProbe(nullptr, "p", log));
  EXPECT_STREQ(probe->ClassName(), "TSpecialProbe");
  // ClassNameIs ignores case but not inheritance; InheritsFrom also accepts any ancestor's name.
  EXPECT_TRUE(probe->ClassNameIs("tspecialprobe"));
  EXPECT_FALSE(probe->ClassNameIs("TProbe"));
  EXPECT_TRUE(probe->InheritsFrom("TProbe"));
  EXPECT_TRUE(probe->InheritsFrom("TComponent"));
  EXPECT_FALSE(probe->InheritsFrom("TControl"));
  EXPECT_TRUE(probe->Is<TProbe>());
  TComponent* base = probe.get();
  EXPECT_EQ(base->As<TProbe>(), probe.get());
  ui::TOwned<TComponent> plain(new TComponent(nullptr));
  // As<> throws EInvalidCast when the object is not of the requested type.
  EXPECT_THROW(plain->As<TProbe>(), ui::EInvalidCast);
}

TEST(Component, FreeNotificationAndWeakReferences) {
  std::vector<std::string> log;
  ui::TOwned<TProbe> watcher(new TProbe(nullptr, "watcher", log));
  auto* watched = new TProbe(nullptr, "watched", log);
  watched->SetName("frmPedido");
  // The watcher asks to be told when watched is freed, even though it does not own it.
  watcher->FreeNotification(watched);
  ui::TWeakRef<TProbe> ref(watched);
  EXPECT_TRUE(ref);
  watched->Free();
  // Freeing the target clears the weak reference, so it tests false and yields null.
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"watcher heard frmPedido", "free watched"}));

  // A removed notification is not heard; freeing the watcher first is safe.
  log.clear();
  auto* second = new TProbe(nullptr, "second", log);
  second->SetName("second");
  watcher->FreeNotification(second);
  watcher->RemoveFreeNotification(second);
  second->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"free second"}));
  auto* third = new TProbe(nullptr, "third", log);
  watcher->FreeNotification(third);
  // The watcher goes first while still registered on third, so freeing third afterwards must not
  // reach the destroyed watcher.
  watcher.reset();
  third->Free();
}

}  // namespace
