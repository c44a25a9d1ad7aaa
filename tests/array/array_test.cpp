/*
 * Tests the two array templates: TDirectArray, which holds values, and TIndirectArray, which holds
 * pointers and may delete the objects. Many checks pair the visible state (Count, Capacity, State)
 * with the messages that a TraceRecords object collects, so the wording and order of the messages
 * count too. Fatal errors end the process, so those cases run elsewhere: the parent test names a
 * case in an environment variable, starts the disabled test in a child process, and judges it by
 * exit code and log.
 */
#include "array.h"

#include <afx.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "testsupport.h"
#include "tracetest.h"

using Texts = std::vector<std::string>;

namespace {

const char kStateError[] = "Incorrect call to array method (this->State = ";

// Exposes the internal steps for the cases that only they reach.
template <class T>
class OpenArray : public TDirectArray<T> {
public:
  using TDirectArray<T>::TDirectArray;
  using TDirectArray<T>::Grow;
};

struct Counted {
  explicit Counted(int* deaths) : deaths_(deaths) {}
  virtual ~Counted() { ++*deaths_; }
  int* deaths_;
};

// Deleted through the base's virtual destructor.
struct CountedChild : Counted {
  CountedChild(int* deaths, int* childDeaths) : Counted(deaths), childDeaths_(childDeaths) {}
  ~CountedChild() override { ++*childDeaths_; }
  int* childDeaths_;
};

// One megabyte per item: a Delta or Base of 2^30 of these cannot be had on
// either build (past the 32-bit size range, past the 64-bit address space).
struct Mega {
  char bytes[1 << 20];
};
Mega megaItem;

// The values start at 100, so they cannot be mistaken for indexes and show where an item came
// from.
void Fill(TDirectArray<int>& a, int count) {
  for (int i = 0; i < count; i++) a.Add(100 + i);
}

std::vector<int> Values(TDirectArray<int>& a) {
  std::vector<int> values;
  for (int i = 0; i < a.Count; i++) values.push_back(a[i]);
  return values;
}

}  // namespace

TEST(ArrayState, WritesItsNameIntoATraceText) {
  struct Row { int value; const char* text; };
  const Row rows[] = {{0, "etNone"},      {1, "etLowMemory"},  {2, "etUnknownIndex"},
                      {3, "etBadInsert"}, {4, "etBadDispose"}, {5, "etDestructed"},
                      {6, "6"},           {-1, "-1"}};
  for (const Row& row : rows) {
    std::ostringstream out;
    out << static_cast<TArrayErrorType>(row.value);
    EXPECT_EQ(row.text, out.str()) << "value " << row.value;
  }
}

TEST(DirectArray, CorrectsBaseAndDeltaWithErrorTraces) {
  // Has to exist before the array, whose constructor already writes the two messages.
  TraceRecords traces;
  TDirectArray<int> a(0, -3);
  ASSERT_EQ(2u, traces.All().size());
  EXPECT_EQ(TRACE_KIND_ERROR, traces.All()[0].kind);
  EXPECT_EQ("this->Base is less or equal to zero, correcting to 1.", traces.All()[0].text);
  EXPECT_EQ(TRACE_KIND_ERROR, traces.All()[1].kind);
  EXPECT_EQ("this->Delta is less or equal to zero, correcting to 1.", traces.All()[1].text);
  EXPECT_EQ(1, a.Base);
  EXPECT_EQ(1, a.Delta);
  EXPECT_EQ(1, a.Capacity);
  EXPECT_EQ(etNone, a.State);
  // With Base and Delta both 1, the first item fills the block and the second makes it grow to 2.
  EXPECT_EQ(0, a.Add(7));
  EXPECT_EQ(1, a.Add(8));
  EXPECT_EQ(2, a.Capacity);

  traces.Clear();
  TDirectArray<int> good(3, 2);
  EXPECT_TRUE(traces.All().empty());
  EXPECT_EQ(3, good.Capacity);
}

TEST(DirectArray, GrowsByDeltaAndShrinksBackToBase) {
  TraceRecords traces;
  TDirectArray<int> a(2, 3);
  std::vector<int> capacities;
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(i, a.Add(100 + i));
    capacities.push_back(a.Capacity);
  }
  // Base 2 and Delta 3: the third item finds 2 slots full and makes 5, the sixth makes 8.
  EXPECT_EQ((std::vector<int>{2, 2, 5, 5, 5, 8, 8, 8}), capacities);

  // Delete from the front: the block shrinks exactly when the count falls to
  // Capacity - Delta, and never below Base.
  capacities.clear();
  while (a.Count > 0) {
    a.Delete(0);
    capacities.push_back(a.Capacity);
  }
  // From 8 items: 7 and 6 stay at 8, 5 is 8 - 3 and shrinks the block to 5, 4 and 3 stay, 2 is 5 -
  // 3 and shrinks it to 2, the Base.
  EXPECT_EQ((std::vector<int>{8, 8, 5, 5, 5, 2, 2, 2}), capacities);

  Fill(a, 8);
  ASSERT_EQ(8, a.Capacity);
  a.DeleteAll();
  EXPECT_EQ(0, a.Count);
  EXPECT_EQ(2, a.Capacity);
  Fill(a, 6);
  a.DetachAll();
  EXPECT_EQ(2, a.Capacity);
  EXPECT_TRUE(traces.All().empty());
}

TEST(DirectArray, KeepsOrderThroughInsertDeleteAndDetach) {
  TDirectArray<int> a(2, 2);
  Fill(a, 3);  // 100 101 102
  // Inserting at Count appends. 99 then goes to the front and shifts the rest, so index 2 for 55
  // lies between 100 and 101.
  a.Insert(a.Count, 103);
  a.Insert(0, 99);
  a.Insert(2, 55);
  EXPECT_EQ((std::vector<int>{99, 100, 55, 101, 102, 103}), Values(a));
  a.Delete(2);
  a.Detach(0);
  a.Delete(a.Count - 1);
  EXPECT_EQ((std::vector<int>{100, 101, 102}), Values(a));
  a[1] = 7;
  EXPECT_EQ(7, a[1]);
}

TEST(DirectArray, CopiesItsOwnItemsWhereTheBlockStays) {
  TraceRecords traces;
  TDirectArray<int> a(4, 4);
  Fill(a, 3);  // room for one more
  // a[0] is a reference into the block; with the fourth slot free the block stays where it is and
  // the reference remains valid. The fatal cases cover the full block.
  EXPECT_EQ(3, a.Add(a[0]));
  EXPECT_EQ((std::vector<int>{100, 101, 102, 100}), Values(a));

  TDirectArray<int> b(4, 4);
  Fill(b, 3);
  b.Insert(1, b[1]);  // the slot the argument sits in is not overwritten
  EXPECT_EQ((std::vector<int>{100, 101, 101, 102}), Values(b));
  EXPECT_TRUE(traces.All().empty());
}

TEST(DirectArray, RefusesEveryChangeInAnErrorStateUntilReset) {
  TraceRecords traces;
  TDirectArray<int> a(2, 2);
  Fill(a, 3);
  // Error sets the state without a message; a second error, further down, is reported.
  a.Error(etBadInsert);
  EXPECT_EQ(etBadInsert, a.State);
  EXPECT_TRUE(traces.All().empty());

  const std::string refusal = std::string(kStateError) + "etBadInsert).";
  // Four refused calls, four equal messages; DeleteAll and DetachAll below are refused in silence.
  EXPECT_EQ(-1, a.Add(1));
  a.Insert(0, 1);
  a.Delete(0);
  a.Detach(0);
  EXPECT_EQ(Texts(4, refusal), traces.Texts());
  for (const auto& record : traces.All()) EXPECT_EQ(TRACE_KIND_ERROR, record.kind);

  traces.Clear();
  a.DeleteAll();
  a.DetachAll();
  EXPECT_TRUE(traces.All().empty());
  EXPECT_EQ(3, a.Count);
  EXPECT_EQ(4, a.Capacity);
  EXPECT_EQ((std::vector<int>{100, 101, 102}), Values(a));  // access still works

  a.Error(etLowMemory);  // the first error stays
  EXPECT_EQ(Texts{"Incorrect call to Error method (State = etBadInsert)."}, traces.Texts());
  EXPECT_EQ(etBadInsert, a.State);

  traces.Clear();
  a.ResetState();
  ASSERT_EQ(1u, traces.All().size());
  EXPECT_EQ(TRACE_KIND_INFO, traces.All()[0].kind);
  EXPECT_EQ("Array state reset (TDirectArray).", traces.All()[0].text);
  EXPECT_EQ(etNone, a.State);
  EXPECT_EQ(3, a.Add(9));
  EXPECT_EQ(4, a.Count);
}

TEST(DirectArray, LowMemoryOnGrowKeepsTheBlockAndRefusesChanges) {
  // The first item fits the Base of 1. The second asks for 2^30 more slots of 2^20 bytes, about
  // 2^50 bytes in all, so growing has to fail.
  TDirectArray<Mega> a(1, 1 << 30);
  ASSERT_EQ(etNone, a.State);
  megaItem.bytes[0] = 'x';
  ASSERT_EQ(0, a.Add(megaItem));

  TraceRecords traces;
  EXPECT_EQ(-1, a.Add(megaItem));
  EXPECT_EQ(Texts{"Low memory for array enlargement."}, traces.Texts());
  EXPECT_EQ(etLowMemory, a.State);
  EXPECT_EQ(1, a.Count);
  EXPECT_EQ(1, a.Capacity);
  EXPECT_EQ('x', a[0].bytes[0]);

  traces.Clear();
  a.Insert(0, megaItem);
  EXPECT_EQ(Texts{std::string(kStateError) + "etLowMemory)."}, traces.Texts());
  EXPECT_EQ(1, a.Count);
}

TEST(DirectArray, FailedFirstAllocationLeavesAnEmptyRefusingArray) {
  TraceRecords traces;
  // Here the Base itself is too large, so the first allocation fails and there is no block at all;
  // Capacity is 0 and not the Base asked for.
  TDirectArray<Mega> a(1 << 30, 1);
  EXPECT_EQ(Texts{"Out of memory."}, traces.Texts());
  EXPECT_EQ(etLowMemory, a.State);
  EXPECT_EQ(0, a.Capacity);
  EXPECT_EQ(nullptr, a.Items);

  traces.Clear();
  EXPECT_EQ(-1, a.Add(megaItem));
  EXPECT_EQ(0, a.Count);
  EXPECT_EQ(Texts{std::string(kStateError) + "etLowMemory)."}, traces.Texts());
}

TEST(DirectArray, DeleteAllOfAnEmptyArrayKeepsACapacityAboveBase) {
  OpenArray<int> a(2, 3);
  // Grow makes 2 + 3 = 5 slots with no item in them. Emptying an array that is already empty is
  // expected to leave them all.
  a.Grow();
  ASSERT_EQ(5, a.Capacity);
  a.DeleteAll();
  a.DetachAll();
  EXPECT_EQ(5, a.Capacity);
}

TEST(DirectArray, DisposeReleasesOnlyAWorkingArray) {
  TraceRecords traces;
  TDirectArray<int> a(2, 2);
  Fill(a, 3);
  a.Dispose();
  EXPECT_EQ(etDestructed, a.State);
  EXPECT_EQ(nullptr, a.Items);
  EXPECT_EQ(0, a.Count);
  a.Dispose();  // a second dispose does nothing
  EXPECT_TRUE(traces.All().empty());
  EXPECT_EQ(-1, a.Add(1));
  EXPECT_EQ(Texts{std::string(kStateError) + "etDestructed)."}, traces.Texts());
}

TEST(IndirectArray, OnlyOwnerOneDeletesItsObjects) {
  for (int owner : {0, 1, 2}) {
    SCOPED_TRACE(owner);
    int deaths = 0;
    std::vector<Counted*> objects;
    // Seven objects account for the counts under owner 1: one goes by Delete, five by DeleteAll,
    // and the detached first one is put back twice and dies with the array.
    for (int i = 0; i < 7; i++) objects.push_back(new Counted(&deaths));
    {
      TIndirectArray<Counted> a(2, 2, owner);
      EXPECT_EQ(owner, a.Owner);
      for (Counted* object : objects) a.Add(object);
      a.Add(nullptr);  // an empty slot is skipped
      a.Detach(0);     // never deletes
      EXPECT_EQ(0, deaths);
      a.Delete(0);
      EXPECT_EQ(owner == 1 ? 1 : 0, deaths);
      a.DeleteAll();
      EXPECT_EQ(owner == 1 ? 6 : 0, deaths);
      a.Add(objects[0]);
      a.DetachAll();
      EXPECT_EQ(owner == 1 ? 6 : 0, deaths);
      a.Add(objects[0]);  // left for the destructor
    }
    EXPECT_EQ(owner == 1 ? 7 : 0, deaths);
    // The array left them alone, so the test frees them; under owner 1 they are gone already.
    if (owner != 1)
      for (Counted* object : objects) delete object;
  }
}

TEST(IndirectArray, DeletesThroughTheVirtualDestructor) {
  int deaths = 0, childDeaths = 0;
  {
    TIndirectArray<Counted> a(1, 1, 1);
    // The array knows only Counted, so the child's counter moves only if the destructor call is
    // virtual.
    a.Add(new CountedChild(&deaths, &childDeaths));
  }
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(1, childDeaths);
}

TEST(IndirectArray, DisposeInAnErrorStateKeepsTheObjects) {
  TraceRecords traces;
  int deaths = 0;
  TIndirectArray<Counted> a(1, 1, 1);
  a.Add(new Counted(&deaths));
  a.Add(new Counted(&deaths));
  a.Error(etBadInsert);
  traces.Clear();
  // Refused, and nothing may be freed: both objects must still be there for the Dispose after the
  // reset.
  a.Dispose();
  EXPECT_EQ(Texts{std::string(kStateError) + "etBadInsert)."}, traces.Texts());
  EXPECT_EQ(0, deaths);
  EXPECT_EQ(etBadInsert, a.State);
  EXPECT_EQ(2, a.Count);
  EXPECT_NE(nullptr, a.Items);

  a.ResetState();
  a.Dispose();
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(etDestructed, a.State);
}

// --- Fatal internal errors: each runs in a child process, which must show
// its box and end without returning to the test.

namespace {

// An array of two items with room for two more, or full.
struct Child : TDirectArray<int> {
  // Both kinds hold two items: Base 2 leaves no free slot, Base 4 leaves two.
  explicit Child(bool full) : TDirectArray<int>(full ? 2 : 4, 2) {
    Add(10);
    Add(20);
  }
};

// Each case: what the child does, and the text its fatal error shows.
struct FatalCase {
  const char* name;
  bool full;
  void (*call)(Child& a);
  const char* text;
};

// The names are the keys the child looks up, so they must differ. The last three cases pass an
// item of the array itself. In a full array, growth could leave the reference pointing at the old
// block; inserting the last item at the front has room, but moving 10 into slot 1 would overwrite
// the 20 that is being inserted.
const FatalCase kFatalCases[] = {
    {"IndexPastCount", false, [](Child& a) { a[2] = 1; }, "Index is out of range (index = 2, Count = 2)."},
    {"NegativeIndex", false, [](Child& a) { FatalChild::Note("returned " + std::to_string(a[-1])); },
     "Index is out of range (index = -1, Count = 2)."},
    {"DeletePastCount", false, [](Child& a) { a.Delete(5); },
     "Attempt to delete item out of array range. index = 5, count = 2"},
    {"DetachNegative", false, [](Child& a) { a.Detach(-1); },
     "Attempt to detach item out of array range. index = -1, count = 2"},
    {"InsertPastCount", false, [](Child& a) { a.Insert(a.Count + 1, 5); }, "Attempt to insert item out of array range."},
    {"AddOwnItemToFullArray", true, [](Child& a) { a.Add(a[0]); }, "Added item could become invalid during operation."},
    {"InsertOwnItemIntoFullArray", true, [](Child& a) { a.Insert(1, a[1]); },
     "Inserted item could become invalid during operation."},
    {"InsertOwnLastItemAtFront", false, [](Child& a) { a.Insert(0, a[a.Count - 1]); },
     "Inserted item will change value during operation."},
};

const char kFatalCaseVariable[] = "ARRAY_FATAL_CASE";

}  // namespace

// The child: runs the case that the parent names.
TEST(ArrayFatal, DISABLED_Case) {
  const char* name = getenv(kFatalCaseVariable);
  ASSERT_NE(nullptr, name);
  for (const FatalCase& c : kFatalCases) {
    if (strcmp(c.name, name) != 0) continue;
    Child a(c.full);
    FatalChild::Install();
    c.call(a);
    // Reached only when the call came back, which the parent takes as a failure.
    FatalChild::Note("returned");
    return;
  }
  FAIL() << "no case " << name;
}

TEST(ArrayFatal, EndsTheProcessAfterTheBox) {
  for (const FatalCase& c : kFatalCases) {
    // Set before the child starts, which reads it with getenv, and removed after each run so that
    // it does not stay in the parent.
    SetEnvironmentVariableA(kFatalCaseVariable, c.name);
    FatalChild::Result child = FatalChild::Run("ArrayFatal", "DISABLED_Case");
    SetEnvironmentVariableA(kFatalCaseVariable, nullptr);
    // The fatal path hands the error on as the internal exception, which
    // ends a process without a crash filter with that code.
    EXPECT_EQ(FatalChild::kFatalExitCode, child.code) << c.name;
    EXPECT_NE(std::string::npos, child.log.find(FatalChild::FatalRecordAndBox(c.text))) << child.log;
    EXPECT_NE(std::string::npos, child.log.find(std::string("Message: ") + c.text)) << child.log;
    // Also catches NegativeIndex, whose own note starts with the same word.
    EXPECT_EQ(std::string::npos, child.log.find("returned")) << child.log;
  }
}
