// What a module that compiles the shared dialogs (the correction-factor
// dialogs and the output calculator) gives them: its template ids, its
// mark-up attributes and its help. Each module defines g_ModulDialogu once,
// beside the resource script that includes the shared templates; the
// templates and pictures are then found in that module's own resources.
#pragma once

#include <windows.h>

struct structFlexWriteAttr;

struct structModulDialogu {
  UINT SablonaFi0;        // cover factor φ0
  UINT SablonaFip;        // placement factor φp
  UINT SablonaFix;        // connection factor φx
  UINT SablonaVypocetQn;  // output calculator
  // The attributes the owner-drawn labels are drawn with.
  structFlexWriteAttr* Znacky;
  // Opens a topic ("OpravSoucZakryt.html") of the module's help file.
  void (*Napoveda)(HWND owner, const char* topic);
};

extern const structModulDialogu g_ModulDialogu;
