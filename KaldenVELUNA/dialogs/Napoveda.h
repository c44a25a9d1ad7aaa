// Topics of the program's help file shown through HTML Help.
#pragma once

#include <windows.h>

// Shows the topic ("::/Name.html") of the running module's help file
// (the application's help file path) with the display-topic command.
// Answers the help window, or null when there is no help file or HTML Help fails.
HWND ZobrazTemaNapovedy(HWND owner, const char* topic);

// Seam: the HTML Help entry (owner, "<file>::/topic", command, data). Tests
// trace the calls; SetHtmlHelp answers the previous entry, null restores HTML Help.
typedef HWND (*HtmlHelpEntry)(HWND owner, const char* file, UINT command, DWORD_PTR data);
HtmlHelpEntry SetHtmlHelp(HtmlHelpEntry entry);
