/*
 * Gives the spooler a PostScript test printer and makes it the default. Install first asks whether
 * the printer opens by its name; when it does not, the PPD is copied, the driver registered and
 * the printer added, in that order because the printer record refers to the driver by name. A
 * repeated run goes straight to setting the default.
 */
#include "testprinter.h"

#include <windows.h>
#include <winspool.h>

#include <string>

namespace testprinter {

const wchar_t kName[] = L"QIR Test";

namespace {

const wchar_t kDriver[] = L"QIR Test PostScript";
const wchar_t kPpdName[] = L"qirtest.ppd";

bool PrinterExists() {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(kName), &handle, nullptr)) return false;
  ClosePrinter(handle);
  return true;
}

// The spooler copies the driver's files from the driver folder into its
// version folder ("3") when the driver is added.
bool AddDriver() {
  wchar_t folder[MAX_PATH];
  DWORD needed = 0;
  // The buffer's size is given in bytes, not characters; a folder path that does not fit makes the
  // call fail, and Install with it.
  if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof(folder), &needed))
    return false;
  const std::wstring target = std::wstring(folder) + L"\\" + kPpdName;
  if (!CopyFileW(L"" QIR_TEST_PPD, target.c_str(), FALSE)) return false;
  DRIVER_INFO_3W info = {};
  info.cVersion = 3;
  info.pName = const_cast<wchar_t*>(kDriver);
  info.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
  info.pDataFile = const_cast<wchar_t*>(kPpdName);
  info.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
  info.pDefaultDataType = const_cast<wchar_t*>(L"RAW");
  // A driver that is already registered counts as success, so a prefix that lacks just the printer
  // can still be completed.
  return AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info)) || GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

bool AddPrinter() {
  PRINTER_INFO_2W info = {};
  info.pPrinterName = const_cast<wchar_t*>(kName);
  info.pPortName = const_cast<wchar_t*>(L"FILE:");
  info.pDriverName = const_cast<wchar_t*>(kDriver);
  info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
  info.pDatatype = const_cast<wchar_t*>(L"RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE handle = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (!handle) return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
  ClosePrinter(handle);
  return true;
}

}  // namespace

bool Install() {
  if (!PrinterExists() && !(AddDriver() && AddPrinter())) return false;
  SetDefaultPrinterW(kName);
  // Success is judged by opening the printer again, not by the result of setting the default.
  return PrinterExists();
}

}  // namespace testprinter
