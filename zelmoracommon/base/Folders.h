// Program folders, help files, the user's document folders and small shell
// services. The installation is a program folder beside a common folder
// ("spolecne"), which holds the help files under "Help" and the company key
// file "QKT\Register.txt".
#pragma once

#include <stdio.h>
#include <windows.h>

#include "cstring.h"

// One entry of the document-folder table; a null folder name ends the table.
struct structRegDirName {
  const char* szDirName;   // folder below the document root
  const char* szRegKey;    // registry subkey below "Software\<key>\<program>", may be null
  const char* szValue;     // value holding the folder's full path, may be null
};

// The parent of the program's folder, without a trailing backslash.
CString ProgramParentFolder();
// The same for the program file at programPath: the path cut at its last two
// backslashes ("C:" for a program in the root); empty when it has no backslash.
CString ProgramParentFolder(const char* programPath);
// One line of a text file without its line feed; false at the end of the file.
bool ReadTextLine(FILE* file, CString& line);

// The second line of "<folder>\QKT\Register.txt": the registry name of the
// user's company. Answers 0 with an empty text when the file or the line is missing.
int DejNazevRegistru(const char* folder, CString& name);
// The company's registry name, or the maker's "ZELMORA" when it cannot be read.
CString DejNazevRegistruNeboVychozi(const char* folder);

// The path of the help file "<name>.chm" in the folder of HKLM
// "Software\<registry key>\Common\Path" "HELP", else in "spolecne\Help" beside
// the program folder. A missing file is shown to the user and answers 0.
int GetHelpPath(HWND owner, const char* name, char* path, int size);

// Makes sure of the user's document root (asking once per user account) and
// of every folder of the table; answers 1 when all of them exist.
int VytvoritAdresareProDokumenty(HWND owner, const char* keyName, const char* programKey,
                                 const structRegDirName* aRegDirNames);
// Creates every missing level of path; a failure is shown and answers 0.
int CreateFolderPath(HWND owner, const char* path);

// The folder dialog; answers 1 and the chosen folder in path (MAX_PATH characters).
int GetTargetDirectory(HWND owner, const char* caption, const char* prompt, char* path, int network,
                       const char* initialFolder);
int CALLBACK DirectoryBrowse(HWND window, UINT message, LPARAM item, LPARAM data);

void GetRootPath(char* root, const char* path);
int DirectoryExists(const char* path);
int FileExists(const char* path);
// Why writing the file at path failed, where the drive can tell: a folder
// stands at the path, the file is read-only, the disk (or the user's quota
// on it) has no room for `size` bytes (for one allocation unit when the size
// is not known), access was denied (errNo, the run-time library's error
// number, EACCES), or the temporary file the write goes through would have a
// path too long (ENAMETOOLONG). In Czech, for the user; empty when none of
// these holds.
CString WriteFailureReason(const char* path, int errNo, unsigned long long size = 0);
// The same with the run-time library's error as the last resort: the reason
// a box gives for a file that could not be written. Empty only for errNo 0.
CString WriteFailureText(const char* path, int errNo, unsigned long long size = 0);
// Why opening the file at path for reading failed: a folder stands at the
// path, else the text of errNo.
CString OpenFailureText(const char* path, int errNo);
// The user's (Czech) text of a run-time library error number; "" for 0.
const char* ErrnoText(int errNo);
// The run-time library error number of a Windows error code (0 for 0, EIO
// for one that no file error matches), so that ErrnoText and the reasons
// above serve the system's failures too.
int ErrnoOfSystemError(unsigned long error);
// The same for the cause of a CFileException.
int ErrnoOfFileCause(int cause);
// The run-time library error number of a failure that platform/filereplace
// reports (a refusal, a failed write or move): ENAMETOOLONG for a temporary
// file whose path would be too long, EINVAL for no name, ENOMEM for no
// memory, else that of the system's error code (EIO for none that matches).
int ErrnoOfReplaceError(unsigned long error);
// True when another program holds the file open (a sharing or lock violation).
bool HeldByAnotherProgram(unsigned long error);
// Why a write through platform/filereplace failed, for the user: a file held
// open by another program says so; else WriteFailureText of the error's
// number. Empty only for error 0.
CString ReplaceFailureReason(const char* path, unsigned long error, unsigned long long size = 0);
// The box text of every save that failed: "Nepodařilo se uložit soubor:",
// the file's path and the reason (WriteFailureText, ReplaceFailureReason).
CString SaveFailureMessage(const char* path, const CString& reason);
// The user's text of a Windows error code: that of its error number where
// it has one, else "Systémová chyba č. <code>."
CString SystemErrorText(unsigned long error);
int ExpandLongPathName(const char* path, char* longPath, int size);
HRESULT GetComCtlVersion(DWORD* major, DWORD* minor);
int GetMouseScrollLines();
int SendFileByMail(HWND window, const CString& path, const CString& subject);

// Seams. The folder dialog that the first-run question opens on "No" can be
// replaced (tests answer it); SetTargetDirectoryChooser answers the previous one.
typedef int (*TargetDirectoryChooser)(HWND owner, const char* caption, const char* prompt, char* path,
                                      int network, const char* initialFolder);
TargetDirectoryChooser SetTargetDirectoryChooser(TargetDirectoryChooser chooser);
// The main program hands in its start-up logo, which is closed before any box
// of these services; the catalogue library shows no logo and sets none.
void SetStartupLogo(void (*hide)(), void (*waitForHide)());
