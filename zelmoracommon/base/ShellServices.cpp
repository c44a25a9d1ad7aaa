// The shell-side services declared in Folders.h: folder dialog, long path
// names, common-controls version, wheel step and mail hand-over.
#include "Folders.h"

#include <ctype.h>
#include <mapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "CallStack.h"
#include "trace.h"

namespace {

// Passed from GetTargetDirectory to DirectoryBrowse through lParam. It lies on the stack and only
// borrows its texts, which is enough because SHBrowseForFolderA returns after the dialog has
// closed.
struct BrowseStart {
  const char* caption;
  const char* initialFolder;
};

// The folder selected at start, selected once more after the dialog's own
// first selection change (the dialog moves away from it while it fills).
char g_browseSelection[MAX_PATH];
bool g_browseReselect = false;

// DllGetVersion recognises the record by the size in cbSize, so the layout must not grow.
static_assert(sizeof(DLLVERSIONINFO) == 20, "the version record of DllGetVersion");

// Which leading part of a path ExpandLongPathName keeps as it is; -1 when the
// path has no form it can expand.
int KeptPrefix(const char* path) {
  size_t length = strlen(path);
  if (isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    if (path[2] == 0 || (path[2] == '\\' && path[3] == 0)) return static_cast<int>(length);
    return path[2] == '\\' ? 3 : -1;
  }
  // \\srv\share\dir keeps 12 characters, up to and including the backslash after the share,
  // because FindFirstFileA cannot look up a server or a share. \\srv\share is kept whole, and a
  // path with no backslash after the server name gives -1.
  if (path[0] == '\\' && path[1] == '\\') {
    const char* server = strchr(path + 2, '\\');
    if (!server || server == path + 2) return -1;
    const char* share = strchr(server + 1, '\\');
    if (share == server + 1) return -1;
    return share ? static_cast<int>(share - path) + 1 : static_cast<int>(length);
  }
  return path[0] == '\\' ? 1 : 0;
}

}  // namespace

int GetTargetDirectory(HWND owner, const char* caption, const char* prompt, char* path, int network,
                       const char* initialFolder) {
  CALL_STACK_MESSAGE("GetTargetDirectory(, %s, %s, , %d, %s)", caption, prompt, network,
                     initialFolder ? initialFolder : "");
  // The new dialog style needs OLE initialised on the calling thread.
  HRESULT ole = OleInitialize(nullptr);
  LPITEMIDLIST root = nullptr;
  // Without network the root stays null, and the dialog then starts from the desktop.
  if (network) SHGetSpecialFolderLocation(owner, CSIDL_NETWORK, &root);
  BrowseStart start = {caption, initialFolder};
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.pidlRoot = root;
  info.lpszTitle = prompt;
  info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
  info.lpfn = DirectoryBrowse;
  info.lParam = reinterpret_cast<LPARAM>(&start);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  int result = 0;
  if (chosen) {
    // No size is passed along, so path must have room for MAX_PATH characters.
    result = SHGetPathFromIDListA(chosen, path) ? 1 : 0;
    CoTaskMemFree(chosen);
  }
  if (root) CoTaskMemFree(root);
  // S_FALSE, for a thread already initialised, is a success too and needs its matching call; a
  // failed initialisation must not get one.
  if (SUCCEEDED(ole)) OleUninitialize();
  return result;
}

int CALLBACK DirectoryBrowse(HWND window, UINT message, LPARAM item, LPARAM data) {
  if (message == BFFM_INITIALIZED) {
    const BrowseStart* start = reinterpret_cast<const BrowseStart*>(data);
    SetWindowTextA(window, start->caption);
    if (start->initialFolder && start->initialFolder[0]) {
      // A root keeps its backslash (C:\); any other folder loses it.
      char root[MAX_PATH];
      GetRootPath(root, start->initialFolder);
      CString initial(start->initialFolder);
      if (initial[initial.GetLength() - 1] != '\\') initial += '\\';
      if (initial.CompareNoCase(root) == 0)
        lstrcpynA(g_browseSelection, root, MAX_PATH);
      else
        lstrcpynA(g_browseSelection, initial, initial.GetLength() < MAX_PATH ? initial.GetLength() : MAX_PATH);
      // TRUE says that the last argument is a path text and not an item list.
      SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(g_browseSelection));
      // Set after the send, so that a selection change raised during it does not use up the one
      // repeat.
      g_browseReselect = true;
    }
  } else if (message == BFFM_SELCHANGED) {
    if (g_browseReselect) {
      // Posted, so it is handled after the current change is finished; the text must outlive this
      // call and therefore lies in a global.
      PostMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(g_browseSelection));
      // Cleared at once, since the repeated selection can bring a change of its own and would be
      // posted again and again.
      g_browseReselect = false;
    }
    char path[MAX_PATH];
    // An item with no file system path turns the OK button off.
    BOOL folder = SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(item), path);
    SendMessageA(window, BFFM_ENABLEOK, 0, folder ? TRUE : FALSE);
  }
  return 0;
}

// Expands the path part by part, because FindFirstFileA gives the long name of the last part only.
// For C:\PROGRA~1\X it looks up C:\PROGRA~1, appends the name found, and then looks up X below the
// expanded folder. One part that cannot be found makes the answer 0.
int ExpandLongPathName(const char* path, char* longPath, int size) {
  CALL_STACK_MESSAGE("ExpandLongPathName(%s, , %d)", path ? path : "", size);
  if (!path || !longPath || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 0;
  CString source(path);
  source.Replace('/', '\\');
  int kept = KeptPrefix(source);
  if (kept < 0) return 0;
  CString result = source.Left(kept);
  int position = kept;
  while (position < source.GetLength()) {
    int end = source.Find('\\', position);
    if (end < 0) end = source.GetLength();
    // An empty part between doubled backslashes is not looked up, but its backslash is kept.
    if (end > position) {
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA(result + source.Mid(position, end - position), &found);
      if (search == INVALID_HANDLE_VALUE) return 0;
      FindClose(search);
      result += found.cFileName;
    }
    if (end < source.GetLength()) result += '\\';
    position = end + 1;
  }
  // A result of 20 characters with size 20 answers 21 and leaves longPath untouched; with size 21
  // it is copied and answers 20. An answer above size therefore means too little room.
  if (result.GetLength() + 1 > size) return result.GetLength() + 1;
  memcpy(longPath, static_cast<const char*>(result), result.GetLength() + 1);
  return result.GetLength();
}

HRESULT GetComCtlVersion(DWORD* major, DWORD* minor) {
  CALL_STACK_MESSAGE("GetComCtlVersion(, )");
  HMODULE library = LoadLibraryA("comctl32.dll");
  if (!library) {
    TRACE_E("LoadLibrary on comctl32.dll failed");
    return E_FAIL;
  }
  HRESULT result = 0;
  DLLGETVERSIONPROC getVersion =
      reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetVersion")));
  if (getVersion) {
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    result = getVersion(&info);
    if (SUCCEEDED(result)) {
      *major = info.dwMajorVersion;
      *minor = info.dwMinorVersion;
    } else {
      // Any failure code becomes E_FAIL, and major and minor stay unset.
      result = E_FAIL;
    }
  } else {
    // Libraries older than 4.71 do not export it.
    *major = 4;
    *minor = 0;
  }
  FreeLibrary(library);
  return result;
}

int GetMouseScrollLines() {
  CALL_STACK_MESSAGE("GetMouseScrollLines()");
  static bool asked = false;
  static int lines = 3;
  if (asked) return lines;
  // The first answer serves for the rest of the run, so a later change of the wheel setting is not
  // noticed.
  asked = true;
  // Older mouse drivers answer through a window of their own.
  HWND wheel = FindWindowA("MouseZ", "Magellan MSWHEEL");
  if (wheel) {
    lines = static_cast<int>(SendMessageA(wheel, RegisterWindowMessageA("MSH_SCROLL_LINES_MSG"), 0, 0));
  } else {
    UINT setting = 0;
    // The setting for scrolling by whole pages, WHEEL_PAGESCROLL, comes out of the cast as -1.
    lines = SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &setting, 0) ? static_cast<int>(setting) : 3;
  }
  return lines;
}

int SendFileByMail(HWND window, const CString& path, const CString& subject) {
  CALL_STACK_MESSAGE("SendFileByMail(, %s, %s)", static_cast<const char*>(path), static_cast<const char*>(subject));
  const int kMaxText = 267;
  // A cut path would attach another file; a long subject is only cut.
  if (path.IsEmpty() || path.GetLength() > kMaxText || !IsWindow(window)) return 0;
  HMODULE mapi = LoadLibraryA("MAPI32.DLL");
  if (!mapi) return 0;
  LPMAPISENDMAIL sendMail =
      reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
  ULONG result = MAPI_E_FAILURE;
  if (sendMail) {
    char file[kMaxText + 1], title[kMaxText + 1];
    lstrcpynA(file, path, sizeof(file));
    lstrcpynA(title, subject, sizeof(title));
    MapiFileDesc attachment = {};
    // This position means that the attachment has no place within the message text.
    attachment.nPosition = static_cast<ULONG>(-1);
    attachment.lpszPathName = file;
    attachment.lpszFileName = file;
    MapiMessage message = {};
    message.lpszSubject = title;
    message.nFileCount = 1;
    message.lpFiles = &attachment;
    // The message names no recipient, so the dialog is where the user enters one.
    result = sendMail(0, reinterpret_cast<ULONG_PTR>(window), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  }
  FreeLibrary(mapi);
  // Cancelling or not logging on is the user's choice and counts as handled; other errors answer
  // 0.
  return result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT || result == MAPI_E_LOGON_FAILURE ? 1 : 0;
}
