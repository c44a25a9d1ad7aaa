// The preview's output commands and the postponed deletion of hand-over files.
#include "PreviewOutput.h"

#include <afxdlgs.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "CallStack.h"
#include "Folders.h"
#include "trace.h"

namespace {
// The order of the entries is a contract: the dialog returns the chosen one counted from 1, and
// WritePreviewFile switches on that number.
const char* const kSaveFilter =
    "Adobe PDF (*.PDF)|*.PDF|Microsoft Word RTF (*.RTF)|*.RTF|Prostý text (*.TXT)|*.TXT|"
    "Prostý unicode text (*.TXT)|*.TXT|";
const char* const kWordKey = "Applications\\Winword.exe\\shell\\edit\\command";

// The constant page range of the PDF options: every page.
const int32_t kEveryPage[3] = {1, -1, 0};

// Default implementation of the ChooseSavePath seam. The path and filter index mean something only
// when the answer is IDOK.
INT_PTR ChooseSavePathByDialog(CWnd* owner, const char* folder, CString& path, int& filterIndex) {
  CFileDialog dialog(FALSE, "PLQ", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kSaveFilter,
                     owner);
  char initial[MAX_PATH] = "";
  if (folder) {
    // The dialog keeps a pointer to this buffer, so it has to live until DoModal returns. A null
    // folder leaves the choice of the starting folder to the system.
    lstrcpynA(initial, folder, MAX_PATH);
    dialog.m_ofn.lpstrInitialDir = initial;
  }
  const INT_PTR answer = dialog.DoModal();
  path = dialog.GetPathName();
  filterIndex = (int)dialog.m_ofn.nFilterIndex;
  return answer;
}

// Gives back hInstApp, where values up to 32 are errors, while further details stay in the
// structure for the caller.
HINSTANCE ShellExecuteBySystem(SHELLEXECUTEINFOA* info) {
  ::ShellExecuteExA(info);
  return info->hInstApp;
}

// The process-wide list, processed when it is destroyed at program end.
struct PostponedList {
  std::vector<CPostponedDeletePath> paths;
  ~PostponedList() { Process(); }
  void Process() {
    // The file goes first, then the folder that held it, as RemoveDirectory succeeds only on an
    // empty one. Cutting at the last backslash turns ...\ZELMORA\1A2B\vypocet.pdf into
    // ...\ZELMORA\1A2B.
    for (const CPostponedDeletePath& entry : paths) {
      ::DeleteFileA(entry.Path);
      char folder[260];
      lstrcpynA(folder, entry.Path, sizeof(folder));
      if (char* slash = strrchr(folder, '\\')) {
        *slash = 0;
        ::RemoveDirectoryA(folder);
      }
    }
    // Emptied so that the run at program end does not repeat the work of an earlier
    // DeletePostponedPaths.
    paths.clear();
  }
};
PostponedList g_Postponed;

int HandOverFolder(char* folder) { return MakePreviewTempFolder(folder); }
}  // namespace

// The save dialog, the mail and the program start are called through this table, so each can be
// exchanged; the order must follow the members of PreviewSeams.
PreviewSeams g_PreviewSeams = {ChooseSavePathByDialog, SendFileByMail, ShellExecuteBySystem};

void FillPreviewPdfOptions(QIRPdfOptionsA* options) {
  ZeroMemory(options, sizeof(*options));
  // Points to a constant with static lifetime, so the options stay valid after this function
  // returns.
  options->pageRange = kEveryPage;
  options->option24 = 1;
  options->option32 = 10.0;
  options->option40 = 2.0;
}

// Shared by saving, the clipboard and Word, so a change here alters the RTF of all three.
void FillPreviewRtfOptions(QIRRtfOptionsA* options) {
  ZeroMemory(options, sizeof(*options));
  options->option44 = 1;
  options->option56 = 2.0;
  options->option64 = 100.0;
  options->option88 = 1;
}

// Entries 3 and 4 share the TXT extension, so only the index tells them apart. An index outside 1
// to 4 writes nothing.
void WritePreviewFile(PSDocument document, const char* path, int filterIndex) {
  CALL_STACK_MESSAGE("WritePreviewFile(, %s, %d)", path, filterIndex);
  switch (filterIndex) {
    case 1: {
      QIRPdfOptionsA options;
      FillPreviewPdfOptions(&options);
      PSWritePDFA(document, path, &options);
      break;
    }
    case 2: {
      QIRRtfOptionsA options;
      FillPreviewRtfOptions(&options);
      PSWriteRTFA(document, path, &options);
      break;
    }
    case 3: PSWriteTextA(document, path, 1250, 0); break;
    case 4: PSWriteTextA(document, path, 1200, 1); break;
  }
}

void SavePreviewAs(CWnd* owner, PSDocument document, const char* folder) {
  CALL_STACK_MESSAGE("SavePreviewAs()");
  CString path;
  int filterIndex = 0;
  // A cancelled dialog leaves before anything is written.
  if (g_PreviewSeams.ChooseSavePath(owner, folder, path, filterIndex) != IDOK) return;
  WritePreviewFile(document, path, filterIndex);
}

void CopyPreviewToClipboard(PSDocument document, int selectionOnly) {
  CALL_STACK_MESSAGE("CopyPreviewToClipboard(, %d)", selectionOnly);
  QIRRtfOptionsA options;
  FillPreviewRtfOptions(&options);
  PSWriteRTFToClipboardA(document, &options, selectionOnly);
}

void MailPreviewAsPdf(PSDocument document) {
  CALL_STACK_MESSAGE("MailPreviewAsPdf()");
  // The folder takes up to MAX_PATH bytes and ends with a backslash; the extra 16 leave room for
  // the 11 letters of the file name.
  char path[MAX_PATH + 16];
  if (!HandOverFolder(path)) return;
  strcat(path, "vypocet.pdf");
  QIRPdfOptionsA options;
  FillPreviewPdfOptions(&options);
  PSWritePDFA(document, path, &options);
  CWnd* main = AfxGetMainWnd();
  HWND owner = main ? main->m_hWnd : nullptr;
  // A sent or cancelled mail is not reported; a mail that could not even
  // start (no mail program) would otherwise leave the designer with nothing.
  if (!g_PreviewSeams.SendMail(owner, path, "Výpočet")) {
    char folder[MAX_PATH + 16];
    lstrcpynA(folder, path, sizeof(folder));
    if (char* slash = strrchr(folder, '\\')) *slash = 0;
    char text[MAX_PATH + 300];
    _snprintf(text, sizeof(text) - 1,
              "Výpočet se nepodařilo odeslat e-mailem: v počítači není nastaven poštovní program.\n\n"
              "Soubor PDF je uložen ve složce „%s“ a bude smazán při ukončení programu.",
              folder);
    text[sizeof(text) - 1] = 0;
    PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONWARNING);
  }
  // Registered whether or not the mail started, which is what the message above tells the user.
  PostponeDeletion(path);
}

void EditPreviewInWord(CWnd* owner, PSDocument document) {
  CALL_STACK_MESSAGE("EditPreviewInWord()");
  char path[MAX_PATH + 16];
  if (!HandOverFolder(path)) return;
  strcat(path, "vypocet.rtf");
  char word[MAX_PATH];
  if (!GetMicrosoftWordPath(word, sizeof(word))) return;
  QIRRtfOptionsA options;
  FillPreviewRtfOptions(&options);
  PSWriteRTFA(document, path, &options);
  char parameters[MAX_PATH + 16];
  _snprintf(parameters, sizeof(parameters) - 1, "/f %s", path);
  parameters[sizeof(parameters) - 1] = 0;
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof(info);
  // NO_UI suppresses the system's error box, as this function shows its own. NOCLOSEPROCESS
  // returns a process handle that has to be closed here.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = owner ? owner->m_hWnd : nullptr;
  info.lpFile = word;
  info.lpParameters = parameters;
  info.nShow = SW_SHOWNORMAL;
  const HINSTANCE result = g_PreviewSeams.ShellExecute(&info);
  if ((INT_PTR)result <= 32) {
    // The error code is read before any other call can overwrite it.
    const CString system = SystemErrorText(::GetLastError());
    char text[700];
    _snprintf(text, sizeof(text) - 1, "Nepodařilo se spustit soubor Microsoft Word\n\n%s", (const char*)system);
    text[sizeof(text) - 1] = 0;
    PMessageBox(info.hwnd, text, "Chyba", MB_OK | MB_ICONWARNING);
  } else if (info.hProcess) {
    ::CloseHandle(info.hProcess);
  }
  // Word still needs the file after this function returns, so the deletion waits.
  PostponeDeletion(path);
}

// Makes a fresh folder for one hand-over file and returns 1 with its path, ending in a backslash.
// The buffer must hold MAX_PATH bytes; on 0 it is left untouched.
int MakePreviewTempFolder(char* buffer) {
  CALL_STACK_MESSAGE("MakePreviewTempFolder()");
  char folder[MAX_PATH];
  const DWORD length = ::GetTempPathA(MAX_PATH, folder);
  // GetTempPathA returns 0 on failure and the needed size when the buffer is too small, so both
  // ends are checked.
  if (length <= 1 || length >= MAX_PATH) {
    TRACE_E("Nezdařilo se získat TEMP adresář.");
    return 0;
  }
  if (folder[length - 1] != '\\') strcat(folder, "\\");
  // Keeps room for the subfolder, the number and the file name: a base of 234 characters passes
  // and leads to 234 + 8 + 4 + 1 + 11 = 258, while 235 is refused.
  if (strlen(folder) + 8 + 1 + 16 >= MAX_PATH) {
    TRACE_E("Nezdařilo se získat TEMP adresář.");
    return 0;
  }
  // The result of the creation is not checked, since the folder often exists already; a real
  // failure shows up in the loop below.
  strcat(folder, "ZELMORA");
  ::CreateDirectoryA(folder, nullptr);
  strcat(folder, "\\");
  const size_t base = strlen(folder);
  // Starts at a number taken from the clock and moves on while the name is taken: 6699 gives 1A2B,
  // then 1A2C. Success means that this call created the folder, so no other call shares it.
  for (DWORD n = ::GetTickCount() % 65536;; ++n) {
    sprintf(folder + base, "%04lX", (unsigned long)n);
    if (::CreateDirectoryA(folder, nullptr)) break;
    const DWORD error = ::GetLastError();
    // Any other error would repeat for each number, so the search ends.
    if (error != ERROR_ALREADY_EXISTS) {
      TRACE_E("Nezle vytvorit docasny adresar. Chyba: " << (unsigned long)error);
      return 0;
    }
  }
  strcat(folder, "\\");
  lstrcpynA(buffer, folder, MAX_PATH);
  return 1;
}

// Takes the program path from between the quotes of the registered edit command. It returns 0 if
// the key is absent or the value does not have that form.
int GetMicrosoftWordPath(char* buffer, int size) {
  HKEY key;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kWordKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  char value[261] = "";
  // One byte less than the array, because a registry string may come without its terminator.
  DWORD bytes = 260, type = 0;
  const LONG read = ::RegQueryValueExA(key, nullptr, nullptr, &type, (BYTE*)value, &bytes);
  ::RegCloseKey(key);
  if (read != ERROR_SUCCESS) return 0;
  value[bytes < sizeof(value) ? bytes : sizeof(value) - 1] = 0;
  if (value[0] != '"') {
    TRACE_E("GetMicrosoftWordPath() cesta nezacina uvozovkou!");
    return 0;
  }
  const char* end = strchr(value + 1, '"');
  if (!end) {
    TRACE_E("GetMicrosoftWordPath() cesta nekonci uvozovkou!");
    return 0;
  }
  // Both quotes are left out: in "C:\W.exe" /n the closing quote is at index 9, so the length is 9
  // - 0 - 1 = 8.
  const int length = (int)(end - value - 1);
  // An equal length is refused too, as the terminator needs one more byte.
  if (length >= size) {
    TRACE_E("GetMicrosoftWordPath() cesta je prilis dlouha!");
    return 0;
  }
  memcpy(buffer, value + 1, length);
  buffer[length] = 0;
  return 1;
}

// Stores a copy, so the caller's buffer may go away; the file stays until the list is processed.
void PostponeDeletion(const char* path) {
  CPostponedDeletePath entry;
  lstrcpynA(entry.Path, path, sizeof(entry.Path));
  g_Postponed.paths.push_back(entry);
}

// Does the deletion at once instead of at program end; files registered later start a new list.
void DeletePostponedPaths() { g_Postponed.Process(); }
