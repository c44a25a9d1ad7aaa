// What the preview hands its document to: files (PDF, RTF, text), the
// clipboard, the mail client and the word processor, with the temporary
// folders of the hand-overs, deleted when the program ends.
#pragma once

#include <afxwin.h>

#include "previewengine.h"

// The writers' options as the preview fills them.
void FillPreviewPdfOptions(QIRPdfOptionsA* options);
void FillPreviewRtfOptions(QIRRtfOptionsA* options);

// Save as: the save dialog, then the writer of the chosen filter (1 PDF,
// 2 RTF, 3 text in code page 1250, 4 UTF-16 text).
void SavePreviewAs(CWnd* owner, PSDocument document, const char* folder);
void WritePreviewFile(PSDocument document, const char* path, int filterIndex);
// The selection (selectionOnly 1) or the whole document as RTF.
void CopyPreviewToClipboard(PSDocument document, int selectionOnly);
// "vypocet.pdf" in a new temporary folder, handed to the mail client.
void MailPreviewAsPdf(PSDocument document);
// "vypocet.rtf" in a new temporary folder, opened in Microsoft Word.
void EditPreviewInWord(CWnd* owner, PSDocument document);

// A new folder "<TEMP>\ZELMORA\<hex>\" in buffer (MAX_PATH characters); 0 on failure.
int MakePreviewTempFolder(char* buffer);
// Word's program path from the registry; 0 when it is not there or not usable.
int GetMicrosoftWordPath(char* buffer, int size);

// A file to delete, and its folder to remove, at program end.
struct CPostponedDeletePath {
  char Path[260];
};
void PostponeDeletion(const char* path);
// Deletes the listed files and their folders now (what program end does).
void DeletePostponedPaths();

// What the hand-overs call outside the program; tests replace them.
struct PreviewSeams {
  // The save dialog: answers IDOK with the path and the 1-based filter index.
  INT_PTR (*ChooseSavePath)(CWnd* owner, const char* folder, CString& path, int& filterIndex);
  int (*SendMail)(HWND window, const CString& path, const CString& subject);
  HINSTANCE (*ShellExecute)(SHELLEXECUTEINFOA* info);
};
extern PreviewSeams g_PreviewSeams;
