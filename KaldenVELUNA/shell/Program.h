// What the main program's other parts read of the application: the version
// text, the edition, the help file, the print engine and the configuration.
#pragma once

#include <windows.h>

#include "Edition.h"

class CConfigVELUNA;

// "0.0" until the entry point stores "7.0.1"; 25 characters with the terminator.
extern char g_VersionText[25];
// Full path of the program's help file, found during start-up.
extern char g_HelpPath[MAX_PATH];
// The print engine's module (0 while it is not loaded) and whether it started.
extern HINSTANCE g_hPrintEngine;
extern BOOL g_bPrintAvailable;
// The program configuration (one object for the whole run).
extern CConfigVELUNA g_Config;

// Texts with a Slovak twin: the edition chooses.
inline const char* EditionText(const char* czech, const char* slovak) {
  return EditionLanguage == 0 ? czech : slovak;
}
// "Rozpočtování těles - VELUNA" of the edition.
const char* ProgramName();
// Opens a topic ("VELUNA.html") of the program's help file in HTML Help.
void ShowHelpTopic(HWND owner, const char* topic);
// Opens a help file (a full path) at its default topic in HTML Help.
void ShowHelpFile(HWND owner, const char* path);
// Ends HTML Help at exit.
void EndHelp();
// HTML Help's entry; tests put a recorder in its place. Answers the previous one.
typedef HWND(WINAPI* HtmlHelpFn)(HWND owner, const char* path, UINT command, DWORD_PTR data);
HtmlHelpFn SetHtmlHelpEntry(HtmlHelpFn entry);
