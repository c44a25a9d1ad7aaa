// The engine calls of the preview, from the documents layer's binding.
#pragma once

#include <windows.h>

#include "qirapi.h"

typedef void* PSDocument;
struct PDChapterList;

int PSAttachPreviewWindow(PSDocument document, HWND window, int a, int b, int c);
LRESULT PSPreviewWindowProc(PSDocument document, UINT message, WPARAM wParam, LPARAM lParam);
int PSSetPreviewColors(PSDocument document, COLORREF background, COLORREF paper, int shadowSize, COLORREF shadow,
                       COLORREF frame, COLORREF selection);
int PSSetViewSwitchA(PSDocument document, int on);
int PSSetViewSwitchB(PSDocument document, int on);
void PSUpdateViews(PSDocument document);
int PSShowPage(PSDocument document, int page);
int PSGetPageCount(PSDocument document);
int PSFitWholePage(PSDocument document);
int PSFitPageWidth(PSDocument document);
int PSZoomAt(PSDocument document, int x, int y, double factor, int mode);
int PSSetPreviewTool(PSDocument document, int tool);
int PSHScroll(PSDocument document, int code, int position);
int PSVScroll(PSDocument document, int code, int position);
int PSGetHScrollInfo(PSDocument document, SCROLLINFO* info);
int PSGetVScrollInfo(PSDocument document, SCROLLINFO* info);
int PSClearSelection(PSDocument document);
int PSGetPageInfo(PSDocument document, QIRPageInfo* info);
int PSGetContentTarget(PSDocument document, int id, QIRContentTarget* target);
int PSGetContextA(PSDocument document, int id, void* buffer, int* size);
int PSWritePDFA(PSDocument document, const char* path, const QIRPdfOptionsA* options);
int PSWriteRTFA(PSDocument document, const char* path, const QIRRtfOptionsA* options);
int PSWriteRTFToClipboardA(PSDocument document, const QIRRtfOptionsA* options, int selectionOnly);
int PSWriteTextA(PSDocument document, const char* path, int codePage, int flag);

// Chapters of a document for the contents tree.
int PDChapterCount(PDChapterList* list);

// One chapter of a document's contents, and the list the preview shows.
struct PDChapter {
  int id;
  char* text;
  int level;
  int number;
  char numberText[100];
  void* treeItem;
};
struct PDChapterList {
  int numbered;
  PSDocument document;
};
PDChapter* PDChapterAt(PDChapterList* list, int index);
