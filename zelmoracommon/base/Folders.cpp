/*
 * Finds, creates and remembers the program's folders, and turns file and system errors into Czech
 * texts for the user. The document root and table folders are read from the registry first; a
 * missing root leads to a question, a missing table folder to one below the root, and the result
 * is stored for the next start. The error half works in layers: Windows codes become errno values,
 * and these become texts, with the attributes and free space of the target consulted first for
 * failed writes. The folder dialog and the logo callbacks are process-wide state, so they must be
 * set before the services that use them.
 */
#include "Folders.h"

#include <errno.h>
#include <stdio.h>
#include <shlobj.h>

#include "CallStack.h"
#include "afx.h"
#include "appprofile.h"
#include "trace.h"

namespace {

// A stored path above its limit is not cut: it counts as a failed read, so the root is asked for
// again and a table folder is set up anew below the root.
const int kRootMax = 259;     // characters of the stored document root
const int kFolderMax = 247;   // characters of a stored document folder

const char kReadError[] = "VytvoritAdresareProDokumenty() - maly buffer nebo chyba pri volani RegQueryValueEx()!";

TargetDirectoryChooser g_chooser = GetTargetDirectory;
void (*g_logoHide)() = nullptr;
void (*g_logoWaitForHide)() = nullptr;

// A box at start-up would hide behind the logo, so the logo goes first.
void CloseStartupLogo() {
  // Without a logo set there is nothing to close; the wait callback is optional even when the hide
  // callback is set.
  if (!g_logoHide) return;
  g_logoHide();
  TRACE_I("ZelmoraProgramLogo.WaitForHide();");
  if (g_logoWaitForHide) g_logoWaitForHide();
}

// Empty text stays empty, because a lone backslash would mean the root of the current drive.
// "C:\Data" becomes "C:\Data\", and "C:\" stays as it is.
CString WithBackslash(const char* path) {
  CString text(path);
  if (!text.IsEmpty() && text[text.GetLength() - 1] != '\\') text += '\\';
  return text;
}

enum ReadResult { READ_OK, READ_MISSING, READ_FAILED };

// A REG_SZ value of HKCU keyPath of at most maxLength characters. An empty
// value counts as missing.
ReadResult ReadUserText(const char* keyPath, const char* name, int maxLength, CString& text) {
  HKEY key = nullptr;
  // A key that cannot be opened for whatever reason counts as missing, so callers go on to their
  // default without a trace entry.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return READ_MISSING;
  CString value;
  LONG result = PRegQueryString(key, name, value);
  RegCloseKey(key);
  if (result == ERROR_FILE_NOT_FOUND) return READ_MISSING;
  // The caller's text is assigned only on READ_OK; a failed or overlong read leaves it as it was.
  if (result != ERROR_SUCCESS || value.GetLength() > maxLength) return READ_FAILED;
  if (value.IsEmpty()) return READ_MISSING;
  text = value;
  return READ_OK;
}

enum WriteResult { WRITE_OK, WRITE_KEY_FAILED, WRITE_VALUE_FAILED };

// RegCreateKeyExA opens an existing key or creates it with its missing parent keys, so callers
// need not prepare the path. The two failure results let each caller trace which step went wrong.
WriteResult WriteUserText(const char* keyPath, const char* name, const char* text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return WRITE_KEY_FAILED;
  // The size of a REG_SZ value includes its terminating NUL, hence the extra byte.
  LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                               static_cast<DWORD>(strlen(text) + 1));
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? WRITE_OK : WRITE_VALUE_FAILED;
}

// The help folder from HKLM "Software\<registry key>\Common\Path" "HELP".
bool ReadHelpFolder(int size, CString& folder) {
  CWinAppProfile* app = AfxGetAppProfile();
  // Without an application profile or its registry key no path can be formed; the caller then
  // falls back to the folder beside the program.
  if (!app || !app->m_pszRegistryKey) return false;
  CString keyPath;
  keyPath.Format("Software\\%s\\Common\\Path", app->m_pszRegistryKey);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  LONG result = PRegQueryString(key, "HELP", folder);
  RegCloseKey(key);
  if (result == ERROR_SUCCESS && folder.GetLength() < size) return true;
  TRACE_E("GetHelpPath() - maly buffer nebo chyba pri volani RegQueryValueEx()!");
  return false;
}

void ShowFolderError(HWND owner, const char* folder, DWORD error) {
  // The error code comes in as a parameter because closing the logo can change the thread's last
  // error.
  CloseStartupLogo();
  CString text;
  text.Format("Nepodařilo se vytvořit složku:\n%s\n\n%s", folder, (const char*)SystemErrorText(error));
  PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONWARNING);
}

// The document root from HKCU "Software\<key>\Path" "DOCUMENTS".
bool ReadDocumentRoot(const char* keyName, CString& root) {
  CString keyPath;
  keyPath.Format("Software\\%s\\Path", keyName);
  ReadResult result = ReadUserText(keyPath, "DOCUMENTS", kRootMax, root);
  // A missing value is the normal state of a first run and is not traced; only an unreadable or
  // overlong one is.
  if (result == READ_FAILED) TRACE_E(kReadError);
  return result == READ_OK;
}

bool StoreDocumentRoot(const char* keyName, const char* root) {
  CString keyPath;
  keyPath.Format("Software\\%s\\Path", keyName);
  switch (WriteUserText(keyPath, "DOCUMENTS", root)) {
    case WRITE_KEY_FAILED:
      TRACE_E("VytvoritAdresareProDokumenty() - chyba pri volani RegCreateKeyEx(..)!");
      return false;
    case WRITE_VALUE_FAILED:
      TRACE_E("VytvoritAdresareProDokumenty() - chyba pri volani RegSetValueEx(hKey, \"DOCUMENTS\", .. !");
      return false;
    default:
      return true;
  }
}

// First run in this user account: propose "<Documents>\<key>", ask, let the
// user choose another folder, and store the root. Empty when it stays unknown.
CString AskDocumentRoot(HWND owner, const char* keyName) {
  char documents[MAX_PATH] = "";
  if (!SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE)) {
    TRACE_E("VytvoritAdresareProDokumenty() - chyba pri volani SHGetSpecialFolderPath()!");
    return CString();
  }
  CString proposed;
  proposed.Format("%s\\%s", documents, keyName);
  // The proposed folder is created before the question, so it already exists when the dialog gets
  // it as its initial folder. createdNow is true only if this call made it, which keeps a folder
  // that was there before from being removed below.
  BOOL createdNow = CreateDirectoryA(proposed, nullptr);
  CloseStartupLogo();
  CString root = proposed;
  int answer = PMessageBox(owner,
      "Toto je první spuštění programů ZELMORA z tohoto uživatelského účtu.\n\n"
      "Výchozí složka pro Vaše zakázky a ostatní výstupní data je umístěna pod standardní složkou Dokumenty. "
      "Pokud si přejete výchozí složku změnit, klikněte na tlačítko Ne a následně zvolte jinou cestu.\n\n"
      "Přejete si použít standardní výchozí složku?",
      "Programy ZELMORA", MB_YESNO | MB_ICONQUESTION);
  // Only an explicit No opens the dialog; every other answer keeps the proposed folder.
  if (answer == IDNO) {
    char chosen[MAX_PATH] = "";
    // A cancelled dialog or an empty choice keeps the proposal. The comparison ignores case as
    // Windows paths do; without it, picking the proposed folder itself would remove the folder
    // just created.
    if (g_chooser(owner, "Výchozí složka pro zakázky a ostatní výstupní data",
                  "Zvolte složku, do které budou programy ZELMORA ukládána data (zakázky, exporty RTF, PDF, DXF, atd.)",
                  chosen, FALSE, proposed) &&
        chosen[0] && proposed.CompareNoCase(chosen) != 0) {
      if (createdNow) RemoveDirectoryA(proposed);
      root = chosen;
    }
  }
  // A root that could not be stored is answered as empty, so the caller stops and the question
  // comes again at the next run.
  return StoreDocumentRoot(keyName, root) ? root : CString();
}

// One table folder: the path already stored for it, else the folder below the
// root, whose path is then stored. Answers false when it cannot be created.
bool MakeTableFolder(HWND owner, const char* keyName, const char* programKey, const CString& root,
                     const structRegDirName& entry) {
  // Both the subkey and the value name are needed to remember a folder; an entry lacking either is
  // created below the root on each call and not stored.
  bool registered = entry.szRegKey && entry.szValue;
  CString keyPath;
  if (registered) {
    keyPath.Format("Software\\%s\\%s\\%s", keyName, programKey, entry.szRegKey);
    CString stored;
    ReadResult result = ReadUserText(keyPath, entry.szValue, kFolderMax, stored);
    // A stored path wins even if it lies outside the present root, so folders the user moved are
    // respected. If it cannot be created, the call fails without trying the folder below the root.
    if (result == READ_OK) return CreateFolderPath(owner, stored) != 0;
    if (result == READ_FAILED) TRACE_E(kReadError);
  }
  CString folder = root + entry.szDirName;
  if (!CreateFolderPath(owner, folder)) return false;
  if (!registered) return true;
  // The folder exists by now, so a failed store is only traced; the next call finds no stored path
  // and works it out again from the root.
  switch (WriteUserText(keyPath, entry.szValue, folder)) {
    case WRITE_KEY_FAILED:
      TRACE_E("VytvoritAdresareProDokumenty() - chyba pri volani RegCreateKeyEx(....)!");
      break;
    case WRITE_VALUE_FAILED:
      TRACE_E("VytvoritAdresareProDokumenty() - chyba pri volani RegSetValueEx(hKey, aRegDirNames[ix].szValue, .. !");
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// Lines longer than the buffer are joined from pieces: 300 characters arrive as 255 and then 45
// with the line feed. A last line without a line feed still answers true, and so does an empty
// line, which lets callers tell it from the end of the file.
bool ReadTextLine(FILE* file, CString& line) {
  line.Empty();
  char chunk[256];
  bool any = false;
  while (fgets(chunk, sizeof(chunk), file)) {
    any = true;
    size_t length = strlen(chunk);
    bool end = length > 0 && chunk[length - 1] == '\n';
    if (end) chunk[length - 1] = 0;
    line += chunk;
    if (end) break;
  }
  return any;
}

// The first cut removes the file name, the second the program's own folder: "C:\Apps\Prog\a.exe"
// gives "C:\Apps\Prog", then "C:\Apps".
CString ProgramParentFolder(const char* programPath) {
  CString path = programPath;
  // A path without a backslash names no folder: its "parent" would be the
  // file name itself, and every path built on it relative to the current folder.
  int slash = path.ReverseFind('\\');
  if (slash < 0) return CString();
  path = path.Left(slash);
  // A program in a drive's root: the root stands for its own parent.
  slash = path.ReverseFind('\\');
  return slash < 0 ? path : path.Left(slash);
}

CString ProgramParentFolder() {
  // The buffer starts empty, so a failed query yields an empty parent folder instead of stray
  // characters.
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return ProgramParentFolder(path);
}

TargetDirectoryChooser SetTargetDirectoryChooser(TargetDirectoryChooser chooser) {
  TargetDirectoryChooser previous = g_chooser;
  // A null chooser brings back the standard dialog, so g_chooser can be called without a null
  // test.
  g_chooser = chooser ? chooser : GetTargetDirectory;
  return previous;
}

void SetStartupLogo(void (*hide)(), void (*waitForHide)()) {
  g_logoHide = hide;
  g_logoWaitForHide = waitForHide;
}

int DejNazevRegistru(const char* folder, CString& name) {
  CALL_STACK_MESSAGE("DejNazevRegistru(%s, )", folder);
  CString path = WithBackslash(folder) + "QKT\\Register.txt";
  name.Empty();
  FILE* file = fopen(path, "rt");
  if (!file) {
    TRACE_E("ptools.DejNazevRegistru() - nenalezen soubor " << path);
    return 0;
  }
  // The first line is read only to step over it. Text mode turns CR LF into a single line feed, so
  // the name ends without a carriage return.
  CString first;
  if (ReadTextLine(file, first)) ReadTextLine(file, name);
  fclose(file);
  if (name.IsEmpty()) {
    TRACE_E("ptools.DejNazevRegistru() - chybny obsah souboru (prazdna cesta do registry) " << path);
    return 0;
  }
  return 1;
}

CString DejNazevRegistruNeboVychozi(const char* folder) {
  CALL_STACK_MESSAGE("DejNazevRegistruNeboVychozi(%s)", folder);
  CString name;
  return DejNazevRegistru(folder, name) ? name : CString("ZELMORA");
}

int GetHelpPath(HWND owner, const char* name, char* path, int size) {
  CALL_STACK_MESSAGE("GetHelpPath(, %s, , %d)", name, size);
  CString folder, helpPath;
  // The registry folder is taken without checking that it exists; if the help file is not in it,
  // the user is told and the folder beside the program is not tried.
  if (ReadHelpFolder(size, folder))
    helpPath = WithBackslash(folder) + name + ".chm";
  else
    helpPath.Format("%s\\spolecne\\Help\\%s.CHM", static_cast<const char*>(ProgramParentFolder()), name);
  // The path is filled in before the check, so the caller receives it even when the answer is 0.
  lstrcpynA(path, helpPath, size);
  if (!FileExists(helpPath)) {
    CString text;
    text.Format("Soubor s nápovědou\n%s\nnebyl nalezen.", static_cast<const char*>(helpPath));
    PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONWARNING);
    return 0;
  }
  return 1;
}

int CreateFolderPath(HWND owner, const char* path) {
  CALL_STACK_MESSAGE("CreateFolderPath(, %s)", path);
  CString folder = WithBackslash(path);
  // The walk starts behind the root, which cannot be created. "C:\A\B" yields the levels "C:\A"
  // and "C:\A\B"; for "\\srv\share\A" the server and share are skipped and only the last level is
  // created.
  int start = 3;  // after "C:\"
  if (folder.Left(2) == "\\\\") {
    int server = folder.Find('\\', 2);
    int share = server < 0 ? -1 : folder.Find('\\', server + 1);
    start = share < 0 ? folder.GetLength() : share + 1;
  }
  for (int end = folder.Find('\\', start); end >= 0; end = folder.Find('\\', end + 1)) {
    CString level = folder.Left(end);
    if (CreateDirectoryA(level, nullptr)) continue;
    // The code must be read right after the failed call, before another one overwrites it. An
    // existing level is the usual case and not an error; levels created before a real failure stay
    // in place.
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) continue;
    ShowFolderError(owner, level, error);
    return 0;
  }
  return 1;
}

int VytvoritAdresareProDokumenty(HWND owner, const char* keyName, const char* programKey,
                                 const structRegDirName* aRegDirNames) {
  CALL_STACK_MESSAGE("VytvoritAdresareProDokumenty(, %s, %s, )", keyName ? keyName : "", programKey ? programKey : "");
  if (!keyName || !*keyName || !programKey || !*programKey || !aRegDirNames) {
    TRACE_E("VytvoritAdresareProDokumenty() - chybne parametry!");
    return 0;
  }
  CString root;
  // The user is asked only when no usable root is stored. An empty root after that means the
  // folder is unknown or could not be stored, and no table folder is touched.
  if (!ReadDocumentRoot(keyName, root)) root = AskDocumentRoot(owner, keyName);
  if (root.IsEmpty()) return 0;
  // MakeTableFolder joins the root and the entry's name directly, so the separator has to be
  // there.
  root = WithBackslash(root);
  // The first folder that fails ends the run, and those made before it remain. The root needs no
  // step of its own, as CreateFolderPath creates it as a level of the folders below it.
  for (const structRegDirName* entry = aRegDirNames; entry->szDirName; ++entry)
    if (!MakeTableFolder(owner, keyName, programKey, root, *entry)) return 0;
  return 1;
}

// The root keeps its trailing backslash, which GetDiskFreeSpaceA needs for a share:
// "\\srv\data\a.txt" gives "\\srv\data\", and "D:\x\y" gives "D:\". The target must hold the path
// plus two characters, since a share without a trailing backslash gets one added before the NUL.
void GetRootPath(char* root, const char* path) {
  if (path[0] == '\\' && path[1] == '\\') {
    const char* server = strchr(path + 2, '\\');
    const char* share = server ? strchr(server + 1, '\\') : nullptr;
    if (share) {
      // The count covers the characters before the backslash, the backslash itself and the NUL:
      // with it at index 10, 12 are passed and 11 copied.
      lstrcpynA(root, path, static_cast<int>(share - path) + 2);
    } else {
      strcpy(root, path);
      strcat(root, "\\");
    }
    return;
  }
  root[0] = path[0];
  strcpy(root + 1, ":\\");
}

int DirectoryExists(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it must be ruled out
  // first or a missing path would pass for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int FileExists(const char* path) {
  // The test opens the file for reading, so a folder answers 0, and so does a file that cannot be
  // opened.
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

namespace {

// The drive of path cannot take size more bytes for this user (quota
// included), at least one allocation unit. A failed question answers false.
bool NoRoomFor(const char* path, unsigned long long size) {
  // The space query takes a folder, and the file itself may not exist yet, so the name after the
  // last backslash is cut off.
  CString folder = path;
  const int slash = folder.ReverseFind('\\');
  if (slash >= 0) folder = folder.Left(slash + 1);
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA(folder, &available, nullptr, nullptr)) return false;
  char root[MAX_PATH + 2];
  GetRootPath(root, folder);
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters, clusters;
  // This value stands in when the cluster query fails. An unknown size of 0 is thus still compared
  // with one unit: 3000 free bytes count as full, while a size of 10000 needs all 10000.
  unsigned long long unit = 4096;
  if (GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
    unit = (unsigned long long)sectorsPerCluster * bytesPerSector;
  return available.QuadPart < (size > unit ? size : unit);
}

const char kFullDisk[] = "Na disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.";
const char kDenied[] = "Přístup k souboru byl odepřen.";
const char kFolder[] = "Na místě souboru je složka.";

}  // namespace

// The order decides which cause is named. A folder or a read-only file at the path also fails with
// EACCES, so the attributes are looked at before errNo, and plain denial is reported only when the
// drive has room.
CString WriteFailureReason(const char* path, int errNo, unsigned long long size) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kFolder;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return "Soubor je určen pouze pro čtení.";
  if (errNo == ENAMETOOLONG)
    return "Cesta k souboru je příliš dlouhá: soubor se ukládá přes dočasný soubor vedle něj, jehož cesta "
           "(s příponou .tmp navíc) by měla víc než 259 znaků.";
  // The drive is asked even when errNo names another error, so a full disk is recognised behind a
  // less telling number.
  if (errNo == ENOSPC || NoRoomFor(path, size)) return kFullDisk;
  if (errNo == EACCES) return kDenied;
  return "";
}

CString WriteFailureText(const char* path, int errNo, unsigned long long size) {
  const CString reason = WriteFailureReason(path, errNo, size);
  return reason.IsEmpty() ? CString(ErrnoText(errNo)) : reason;
}

CString OpenFailureText(const char* path, int errNo) {
  // Opening a folder as a file gives only EACCES on Windows, so the folder is tested first to name
  // the real cause.
  return DirectoryExists(path) ? CString(kFolder) : CString(ErrnoText(errNo));
}

// The texts are literals that live as long as the program, so callers may keep the pointer and
// must not free it.
const char* ErrnoText(int errNo) {
  switch (errNo) {
    case 0: return "";
    case ENOENT: return "Soubor nebo složka neexistuje.";
    case EPERM: case EACCES: return kDenied;
    case ENOSPC: return kFullDisk;
    case EROFS: return "Disk je určen pouze pro čtení.";
    case EEXIST: return "Soubor již existuje.";
    case EISDIR: return kFolder;
    case ENOTDIR: return "Část cesty není složka.";
    case EMFILE: case ENFILE: return "Je otevřeno příliš mnoho souborů.";
    case ENOMEM: return "Nedostatek paměti.";
    case EINVAL: return "Neplatný název souboru nebo parametr.";
    case ENAMETOOLONG: return "Název souboru je příliš dlouhý.";
    case EFBIG: return "Soubor je příliš velký.";
    default: return "Chyba při čtení nebo zápisu souboru.";
  }
}

// Several causes fold into one number: denied access, sharing and lock violations all become
// EACCES. Code that must tell them apart has to look at the Windows code before converting it.
int ErrnoOfFileCause(int cause) {
  switch (cause) {
    case CFileException::none: return 0;
    case CFileException::fileNotFound: case CFileException::badPath: return ENOENT;
    case CFileException::accessDenied: case CFileException::sharingViolation:
    case CFileException::lockViolation: return EACCES;
    case CFileException::tooManyOpenFiles: return EMFILE;
    case CFileException::diskFull: return ENOSPC;
    default: return EIO;
  }
}

int ErrnoOfSystemError(unsigned long error) {
  return ErrnoOfFileCause(CFileException::OsErrorToException(static_cast<LONG>(error)));
}

// These codes are caught first because the mapping through CFileException causes has no result for
// an overlong name, an invalid name or lack of memory.
int ErrnoOfReplaceError(unsigned long error) {
  switch (error) {
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY: case ERROR_OUTOFMEMORY: return ENOMEM;
  }
  return ErrnoOfSystemError(error);
}

bool HeldByAnotherProgram(unsigned long error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

CString ReplaceFailureReason(const char* path, unsigned long error, unsigned long long size) {
  // This test must use the raw code: as EACCES the same failure would read as denied access, or as
  // a full disk.
  if (HeldByAnotherProgram(error)) return "Soubor je otevřený v jiném programu.";
  return WriteFailureText(path, ErrnoOfReplaceError(error), size);
}

CString SaveFailureMessage(const char* path, const CString& reason) {
  CString text;
  // A null path is printed as empty text, since passing null to %s is undefined.
  text.Format("Nepodařilo se uložit soubor:\n%s", path ? path : "");
  // The line feed is added only together with a reason, so the box does not end in an empty line.
  if (!reason.IsEmpty()) text += "\n" + reason;
  return text;
}

CString SystemErrorText(unsigned long error) {
  // Codes with a more exact text than their error number would give are answered first; the rest
  // go through the errno mapping.
  switch (error) {
    case ERROR_MOD_NOT_FOUND: return "Knihovna nebo některá z knihoven, které potřebuje, nebyla nalezena.";
    case ERROR_PROC_NOT_FOUND: return "V knihovně chybí potřebná funkce.";
    case ERROR_BAD_EXE_FORMAT: return "Soubor není platný program nebo knihovna pro tento systém.";
    case ERROR_NOT_ENOUGH_MEMORY: case ERROR_OUTOFMEMORY: return ErrnoText(ENOMEM);
    case ERROR_FILE_EXISTS: case ERROR_ALREADY_EXISTS: return ErrnoText(EEXIST);
    case ERROR_FILENAME_EXCED_RANGE: return ErrnoText(ENAMETOOLONG);
    case ERROR_DIRECTORY: return ErrnoText(ENOTDIR);
    case ERROR_NO_MORE_FILES: return "Nebyl nalezen žádný soubor.";
  }
  const int errNo = ErrnoOfSystemError(error);
  CString text;
  // EIO here means that nothing matched, so the system's number is shown, which tells more than
  // the general read or write text.
  if (errNo != EIO) text = ErrnoText(errNo);
  else text.Format("Systémová chyba č. %lu.", error);
  return text;
}
