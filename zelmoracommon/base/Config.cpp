/*
 * Moves configuration values between memory and the application profile, with one routine per
 * value type that serves both directions. Load calls SetDefaults and then runs the derived class's
 * Transfer in READ mode; Save runs the same Transfer in WRITE mode, so both work from one list of
 * entries. The defaults must come first, because a read that finds no entry falls back on what the
 * variable holds; TransferString is the exception and empties it. Failed writes do not stop a
 * transfer: Written adds them to a counter owned by Save.
 */
#include "Config.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "GridConfiguration.h"
#include "appprofile.h"
#include "Nenastaveno.h"
#include "TextNumbers.h"

namespace {

// Reads up to count comma-separated integers; values without a number in the
// text keep what they hold. Answers how many were read.
int ParseInts(const char* text, int* values, int count) {
  int read = 0;
  const char* p = text;
  while (read < count && *p) {
    char* end = nullptr;
    long number = strtol(p, &end, 10);
    // strtol leaves end at p when it finds no number, so "10,,30" yields only 10 and the second
    // and third values stay as they were.
    if (end == p) break;
    values[read++] = static_cast<int>(number);
    p = end;
    while (*p == ' ') ++p;
    // Blanks before a comma are accepted, any other character ends the list: "10 ,20" gives two
    // numbers, "10;20" only the first.
    if (*p != ',') break;
    ++p;
  }
  return read;
}

// Reads exactly 11 ints, so v must hold CPConfig::PLACEMENT_INTS values; the order and the commas
// are what ParseInts takes apart again.
CString FormatPlacement(const int* v) {
  CString text;
  text.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d",
              v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
  return text;
}

}  // namespace

// The write methods pass their result through here. A null profile arrives as FALSE through the
// short-circuited && and so counts as a failed write too.
int CPConfigTransfer::Written(BOOL ok) {
  if (!ok && Failures) ++*Failures;
  return ok ? 1 : 0;
}

int CPConfigTransfer::TransferString(const char* section, const char* entry, CString& value) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferString(%s, %s, )", section, entry);
  CWinAppProfile* profile = AfxGetAppProfile();
  if (Mode == WRITE) return Written(profile && profile->WriteProfileString(section, entry, value));
  if (Mode != READ) return 0;
  // No default: a missing entry empties the text.
  value = profile ? profile->GetProfileString(section, entry) : CString();
  return profile ? 1 : 0;
}

// The buffer is also the default for reading, so it must hold a terminated text before the call in
// either direction.
int CPConfigTransfer::TransferText(const char* section, const char* entry, char* buffer, int size) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferText(%s, %s, , %d)", section, entry, size);
  CWinAppProfile* profile = AfxGetAppProfile();
  if (Mode == WRITE) return Written(profile && profile->WriteProfileString(section, entry, buffer));
  if (Mode != READ || !profile || size <= 0) return 0;
  CString text = profile->GetProfileString(section, entry, buffer);
  // Keeps room for the closing 0: with size 8, a text of 10 characters is cut to 7 and the 0 goes
  // to buffer[7].
  int length = text.GetLength() < size - 1 ? text.GetLength() : size - 1;
  memcpy(buffer, static_cast<const char*>(text), length);
  buffer[length] = 0;
  return 1;
}

int CPConfigTransfer::TransferColor(const char* section, const char* entry, COLORREF& value) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferColor(%s, %s, )", section, entry);
  CWinAppProfile* profile = AfxGetAppProfile();
  if (Mode == WRITE) {
    CString text;
    text.Format("%d,%d,%d", GetRValue(value), GetGValue(value), GetBValue(value));
    return Written(profile && profile->WriteProfileString(section, entry, text));
  }
  if (Mode != READ || !profile) return 0;
  CString text = profile->GetProfileString(section, entry);
  // An empty or missing entry leaves the colour alone and answers 0, so the caller's default
  // survives.
  if (text.IsEmpty()) return 0;
  // A component missing from the text keeps its current byte.
  int rgb[3] = {GetRValue(value), GetGValue(value), GetBValue(value)};
  ParseInts(text, rgb, 3);
  // Only the low byte of each number is kept, so no component can spill into its neighbour: 300
  // becomes 44.
  value = RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
  return 1;
}

int CPConfigTransfer::TransferDouble(const char* section, const char* entry, double& value) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferDouble(%s, %s, )", section, entry);
  CWinAppProfile* profile = AfxGetAppProfile();
  // "%f" through the run-time's default locale: always a point. A NaN would
  // print as "1.#QNAN0" and read back as 1, so it is stored as "not set".
  CString text;
  text.Format("%f", isnan(value) ? NENASTAVENO : value);
  if (Mode == WRITE) return Written(profile && profile->WriteProfileString(section, entry, text));
  if (Mode != READ || !profile) return 0;
  // The formatted text doubles as the default, so even a value without an entry passes through
  // "%f" and its six decimals: 0.1234567 is offered as "0.123457".
  value = SettingFromText(profile->GetProfileString(section, entry, text));
  return 1;
}

int CPConfigTransfer::TransferUInt(const char* section, const char* entry, unsigned int& value) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferUInt(%s, %s, %u)", section, entry, value);
  CWinAppProfile* profile = AfxGetAppProfile();
  // The profile takes a signed int, so a value above INT_MAX is handed over as a negative number,
  // 4294967295 as -1; the assignment to unsigned when reading turns -1 back.
  if (Mode == WRITE) return Written(profile && profile->WriteProfileInt(section, entry, static_cast<int>(value)));
  if (Mode != READ || !profile) return 0;
  value = profile->GetProfileInt(section, entry, static_cast<int>(value));
  return 1;
}

int CPConfigTransfer::TransferWord(const char* section, const char* entry, WORD& value) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferWord(%s, %s, %u)", section, entry, value);
  CWinAppProfile* profile = AfxGetAppProfile();
  if (Mode == WRITE) return Written(profile && profile->WriteProfileInt(section, entry, value));
  if (Mode != READ || !profile) return 0;
  // Cut to 16 bits: a stored 65537 is read as 1.
  value = static_cast<WORD>(profile->GetProfileInt(section, entry, value));
  return 1;
}

int CPConfigTransfer::TransferWindowPlacement(const char* section, const char* entry, int* placement) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferWindowPlacement(%s, %s, )", section, entry);
  CWinAppProfile* profile = AfxGetAppProfile();
  CString text = FormatPlacement(placement);
  if (Mode == WRITE) return Written(profile && profile->WriteProfileString(section, entry, text));
  if (Mode != READ || !profile) return 0;
  // The current placement is the default text, so a missing entry parses back to the same numbers.
  // An entry with fewer than 11 numbers replaces only the leading ones.
  ParseInts(profile->GetProfileString(section, entry, text), placement, CPConfig::PLACEMENT_INTS);
  return 1;
}

int CPConfigTransfer::TransferGridConfig(const char* section, const char* entry, CGridConfiguration& configuration) {
  CALL_STACK_MESSAGE("CPConfigTransfer::TransferGridConfig(%s, %s, )", section, entry);
  CWinAppProfile* profile = AfxGetAppProfile();
  if (Mode == WRITE) {
    unsigned char* buffer = nullptr;
    int size = 0;
    // A layout that cannot be put into its stored form counts as a failed write, and the entry in
    // the profile is not touched.
    if (!configuration.Save(&buffer, &size)) return Written(FALSE);
    const BOOL written = profile && profile->WriteProfileBinary(section, entry, buffer, (UINT)size);
    delete[] buffer;
    return Written(written);
  }
  if (Mode != READ || !profile) return 0;
  BYTE* bytes = nullptr;
  UINT size = 0;
  if (!profile->GetProfileBinary(section, entry, &bytes, &size)) return 0;
  const int loaded = LoadGridConfigurationValue(configuration, bytes, (int)size);
  // The bytes belong to this method once GetProfileBinary succeeds; they are released only after
  // the layout has been loaded from them, whether or not that worked.
  delete[] bytes;
  return loaded;
}

// SetDefaults is pure virtual and cannot be called from this constructor, so the members get plain
// starting values here and the program's own defaults in Load.
CPConfig::CPConfig()
  : RecentFileCount(4), OpenLastJob(1), UseJobWorkspace(1), OfferRecentNames(1),
    ConfirmDelete(1), EnterAsTab(0), BeginnerUser(0) {
  memset(MainWindowPlacement, 0, sizeof(MainWindowPlacement));
  memset(CustomColors, 0, sizeof(CustomColors));
}

int CPConfig::Load() {
  CALL_STACK_MESSAGE("CPConfig::Load()");
  SetDefaults();
  // A named object, so that it lives until Load returns and spans the whole Transfer; an unnamed
  // temporary would be destroyed before the first read.
  CWinAppProfile::CKeepKeysOpen keys(AfxGetAppProfile());
  Transfer(CPConfigTransfer(CPConfigTransfer::READ));
  return 1;
}

int CPConfig::Save() {
  CALL_STACK_MESSAGE("CPConfig::Save()");
  int failures = 0;
  // Transfer takes its argument by value, so the count comes back through the pointer; failures
  // outlives every copy made during the call.
  Transfer(CPConfigTransfer(CPConfigTransfer::WRITE, &failures));
  return failures == 0 ? 1 : 0;
}
