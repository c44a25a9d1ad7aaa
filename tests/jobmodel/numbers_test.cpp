// Room and radiator numbers: validity, splitting and their natural order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CallStack.h"
#include "DataKALV.h"
#include "testsupport.h"

namespace {

// The error traces of one call.
std::vector<std::string> g_traces;
void CollectTrace(int kind, const char*, int, const char* text) {
  g_traces.push_back((kind == TRACE_KIND_ERROR ? "E " : "I ") + std::string(text));
}

std::vector<std::string> TracesOf(int (*compare)(const char*, const char*), const char* a,
                                  const char* b, int& result) {
  g_traces.clear();
  TraceRecordHook previous = SetTraceRecordHook(&CollectTrace);
  result = compare(a, b);
  SetTraceRecordHook(previous);
  return g_traces;
}

TEST(RoomNumber, ValidAndInvalidNumbers) {
  struct Row { const char* text; bool valid; } rows[] = {
      {"101", true},      {"007", true},         {"12a", true},   {"3AB", true},
      {"1", true},        {"123456", true},      {"123456zZ", true},
      {"", false},        {"1234567", false},    {"A12", false},  {"12-a", false},
      {"12 a", false},    {"12a3", false},       {"abc", false},
      // Letters beyond ASCII are not letters, whatever the locale says.
      {"12\xE1", false},  {"12\xE8\x61", false}, {"\xB9", false},
  };
  for (const Row& row : rows) EXPECT_EQ(JePlatneCM(row.text), row.valid) << row.text;
  EXPECT_FALSE(JePlatneCM(nullptr));
}

TEST(RoomNumber, SplittingKeepsUnassignedParts) {
  struct Row {
    const char* text;
    bool result;
    const char* digits;
    const char* rest;
  } rows[] = {
      {"12a", true, "12", "a"},
      {"101", true, "101", "keep"},
      {"abc", false, "keep", "abc"},
      {"", false, "keep", "keep"},
      {"12-a", true, "12", "-a"},
      {"1234567x", true, "1234567", "x"},  // no check of the rest or the length
  };
  for (const Row& row : rows) {
    CString digits("keep"), rest("keep");
    EXPECT_EQ(RozdelitCM(row.text, digits, rest), row.result) << row.text;
    EXPECT_STREQ(digits, row.digits) << row.text;
    EXPECT_STREQ(rest, row.rest) << row.text;
  }
}

TEST(RoomNumber, ComparisonTable) {
  struct Row { const char* a; const char* b; int expected; } rows[] = {
      {"9", "10", -1},    {"10", "9", 1},      {"01", "1", -1},    {"1", "01", 1},
      {"001", "01", -1},  {"12", "12a", -1},   {"12b", "12a", 1},  {"12a", "12A", 1},
      {"12a", "12ab", -1}, {"12ba", "12ab", -1}, {"0", "00", 1},   {"0", "0", 0},
      {"00", "00", 0},    {"101a", "101a", 0}, {"215", "1203", -1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PorovnatCM(row.a, row.b), row.expected) << row.a << " : " << row.b;
}

TEST(RoomNumber, InvalidNumbersCompareAsText) {
  EXPECT_LT(PorovnatCM("A1", "B1"), 0);
  EXPECT_LT(PorovnatCM("1234567", "2"), 0);
  EXPECT_GT(PorovnatCM("2", "1234567"), 0);
  EXPECT_LT(PorovnatCM("", "1"), 0);
  EXPECT_EQ(PorovnatCM("A1", "A1"), 0);
  // Unsigned bytes: a Czech letter sorts after every ASCII letter.
  EXPECT_GT(PorovnatCM("\xE8", "z"), 0);
  EXPECT_EQ(PorovnatCM(nullptr, "1"), 0);
  EXPECT_EQ(PorovnatCM("1", nullptr), 0);
}

TEST(Numbers, ErrorTraces) {
  const std::string nullRoom = "E PorovnatCM(): nektery z parametru je nullptr!";
  const std::string zeros = "E PorovnatCM(): jeden z parametru neobsahuje validni cislo!";
  const std::string nullRadiator = "E PorovnatCTS(): nektery z parametru je NULL!";
  const std::string format = "E PorovnatCTS(): nektery z parametru neni ve formatu CM-nn!";
  struct Row {
    int (*compare)(const char*, const char*);
    const char* a;
    const char* b;
    int result;
    std::vector<std::string> traces;
  } rows[] = {
      {PorovnatCM, nullptr, "1", 0, {nullRoom}},
      {PorovnatCM, "0", "0", 0, {zeros}},
      {PorovnatCM, "00", "00", 0, {zeros}},
      {PorovnatCM, "0", "05", -1, {zeros}},  // traced, but no longer equal
      {PorovnatCM, "0", "00", 1, {}},
      {PorovnatCM, "12ab", "12cb", -1, {}},
      {PorovnatCTS, "1-01", nullptr, 0, {nullRadiator}},
      {PorovnatCTS, "101", "101-01", 0, {format}},
      {PorovnatCTS, "9-02", "10-01", -1, {}},
  };
  CCallStack stack(0);  // frames need the thread's stack, or they trace themselves
  for (const Row& row : rows) {
    int result;
    std::vector<std::string> traces = TracesOf(row.compare, row.a, row.b, result);
    EXPECT_EQ(result, row.result) << (row.a ? row.a : "null") << " : " << (row.b ? row.b : "null");
    EXPECT_EQ(traces, row.traces) << (row.a ? row.a : "null") << " : " << (row.b ? row.b : "null");
  }
}

// Numbers that the plain algorithm took for equal must stay apart, both ways.
TEST(RoomNumber, DifferentNumbersNeverCompareEqual) {
  struct Row { const char* less; const char* greater; } rows[] = {
      {"12ab", "12cb"}, {"1aa", "1ba"}, {"0", "05"}, {"0", "0a"}, {"00", "001"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PorovnatCM(row.less, row.greater), -1) << row.less << " : " << row.greater;
    EXPECT_EQ(PorovnatCM(row.greater, row.less), 1) << row.greater << " : " << row.less;
  }
}

const std::vector<std::string> kRoomOrder = {
    "000", "00", "001", "0",   "01",   "05",   "1",    "1a",  "1b",   "2",
    "9",   "10", "12",  "12A", "12a",  "12ba", "12ab", "12cb", "101", "101a",
    "215", "1203", "123456",
};

TEST(RoomNumber, CompleteOrderOfMixedNumbers) {
  for (size_t i = 0; i < kRoomOrder.size(); i++)
    for (size_t j = 0; j < kRoomOrder.size(); j++) {
      int expected = i < j ? -1 : (i > j ? 1 : 0);
      EXPECT_EQ(PorovnatCM(kRoomOrder[i].c_str(), kRoomOrder[j].c_str()), expected)
          << kRoomOrder[i] << " : " << kRoomOrder[j];
    }
  std::vector<std::string> shuffled(kRoomOrder.rbegin(), kRoomOrder.rend());
  std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
  std::stable_sort(shuffled.begin(), shuffled.end(), [](const std::string& a, const std::string& b) {
    return PorovnatCM(a.c_str(), b.c_str()) < 0;
  });
  EXPECT_EQ(shuffled, kRoomOrder);
}

// The fault as the print document meets it: a sorted room list kept every room.
TEST(RoomNumber, SortedRoomListKeepsRoomsThatDifferOnlyInLetters) {
  testsupport::MessageBoxRecorder boxes;
  TIdPtrArray<CMistnost> sorted(1, 1, 1);
  std::vector<std::string> order(kRoomOrder.rbegin(), kRoomOrder.rend());
  std::rotate(order.begin(), order.begin() + 5, order.end());
  for (const std::string& number : order) {
    CMistnost* room = new CMistnost;
    room->m_Cislo = number.c_str();
    EXPECT_GE(sorted.Add(room), 0) << number;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(sorted.Count, static_cast<int>(kRoomOrder.size()));
  for (int i = 0; i < sorted.Count; i++)
    EXPECT_STREQ(sorted.Array[i]->m_Cislo, kRoomOrder[i].c_str());
}

TEST(RadiatorNumber, ComparisonTable) {
  struct Row { const char* a; const char* b; int expected; } rows[] = {
      {"9-02", "10-01", -1},    {"101-02", "101-10", -1}, {"101-10", "101-02", 1},
      {"101-1", "101-01", 0},   {"101-01", "101-01", 0},  {"101a-01", "101-05", 1},
      {"12ab-01", "12cb-01", -1}, {"101-", "101-00", 0},  {"101-100", "101-99", 1},
      // Malformed numbers are "equal" after the trace.
      {"101", "101-01", 0},     {"101-01", "9", 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PorovnatCTS(row.a, row.b), row.expected) << row.a << " : " << row.b;
  EXPECT_EQ(PorovnatCTS(nullptr, "1-01"), 0);
  EXPECT_EQ(PorovnatCTS("1-01", nullptr), 0);
}

CTeleso* AddRadiator(CMistnost& room) {
  CTeleso* radiator = new CTeleso;
  radiator->m_Mistnost = &room;
  room.m_Telesa.Array.Add(radiator);
  return radiator;
}

TEST(RadiatorNumber, NumbersFollowTheRoomsList) {
  CMistnost room;
  room.m_Cislo = "105";
  CTeleso* first = AddRadiator(room);
  CTeleso* second = AddRadiator(room);
  CTeleso* third = AddRadiator(room);
  EXPECT_STREQ(first->DejCislo(), "105-01");
  EXPECT_STREQ(second->DejCislo(), "105-02");
  EXPECT_STREQ(room.DejCisloTelesa(third), "105-03");

  room.m_Telesa.Array.Delete(0);
  EXPECT_STREQ(second->DejCislo(), "105-01");
  EXPECT_STREQ(third->DejCislo(), "105-02");

  CTeleso stranger;
  EXPECT_STREQ(room.DejCisloTelesa(&stranger), "");
}

TEST(RadiatorNumber, PositionsFromHundredHaveThreeDigits) {
  CMistnost room;
  room.m_Cislo = "101";
  CTeleso* last = nullptr;
  for (int i = 0; i < 100; i++) last = AddRadiator(room);
  EXPECT_STREQ(last->DejCislo(), "101-100");
  EXPECT_STREQ(room.m_Telesa.Array[8]->DejCislo(), "101-09");
}

TEST(RadiatorNumber, UnlinkedRadiatorAnswersItsStoredNumber) {
  CTeleso radiator;
  radiator.m_Cislo = "7-03";
  EXPECT_STREQ(radiator.DejCislo(), "7-03");
}

}  // namespace
