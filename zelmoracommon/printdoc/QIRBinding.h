// The print engine QIR.DLL as the program calls it. The program does not link
// the engine: it loads it from the common folder at start-up, checks its
// version and looks up every operation; from then on it calls one function
// of its own per operation. Those with texts have ANSI fronts (suffix A),
// which convert every text to and from the engine's UTF-16.
//
// Nothing here pushes a call-stack frame or writes a trace; only
// PDLoadLibrary and QIRBindAll show message boxes.
#pragma once

#include <windows.h>

#include "qirapi.h"

// ---- Start and end of the engine (the application shell)

// Loads and binds the engine from folder and creates the shared lines;
// 1 when printing is available (the handle then goes to handleOut), else 0
// after telling the user why.
int PDLoadLibrary(const char* folder, HINSTANCE* handleOut);
// Deletes the shared lines and unloads the engine.
void PDUnloadLibrary();

// ---- Loader

// Loads folder\fileName (default "QIR.dll") when nothing is loaded and looks
// up the version operation; 1 or 0.
int QIRLoadLibrary(const char* folder, const char* fileName = nullptr, HINSTANCE* handleOut = nullptr);
// Loads when needed, then binds every ordinal and named operation; 1 or 0.
int QIRBindAll(const char* folder, const char* fileName = nullptr, HINSTANCE* handleOut = nullptr);
// 1, or 0 when the system refused to free the library.
int QIRUnloadLibrary();

// 0 nothing bound; 1 loaded with the version operation; 2 everything bound.
unsigned QIRBindState();

// ---- Call layer: the ordinal operations pass straight on

#define QIR_DECLARE_FORWARD(ordinal, role, result, name, params) result QIRAPI name params;
QIR_ORDINAL_OPERATIONS(QIR_DECLARE_FORWARD)
#undef QIR_DECLARE_FORWARD

// ---- ANSI fronts of the named operations the program calls

int QIRAPI PSTextAddTextA(QIRTEXT text, const char* string);
int QIRAPI PSTextSetFontA(QIRTEXT text, const char* face, int charset, double size, int mode);
int QIRAPI PSTableSetFontA(QIRTABLE table, const char* face, int charset, double size, int style, int mode);
// Answers the engine's result (the entry's 1-based number).
int QIRAPI PSAddItemToContentA(QIRDOC document, int* level, const char* text, int id, int a, int b, int c);
// For the text contexts 3, 4 and 5 buffer and size count ANSI characters.
int QIRAPI PSGetContextA(QIRDOC document, int id, void* buffer, int* size);
// The text lives in one process-wide buffer until the next call.
const char* QIRAPI PSGetErrorTextA(int code, const QIRErrorInfoA* info);
int QIRAPI PSSetNumbersFormatA(QIRDOC document, int a, int b, char decimal, char group, char third, int c, int d,
                               int e);
// Mode 0: device is the address of the owner window's handle; mode 4: a
// device record whose printer name is converted.
int QIRAPI PSSelectOutputDeviceA(QIRDOC document, int mode, const QIRDeviceA* device);
// A null record is the system's default printer.
int QIRAPI PSSetActivePrinterA(QIRDOC document, const QIRDeviceA* device);
int QIRAPI PSPrintA(QIRDOC document, HWND window, const char* title);
int QIRAPI PSWritePDFA(QIRDOC document, const char* path, const QIRPdfOptionsA* options);
int QIRAPI PSWriteRTFA(QIRDOC document, const char* path, const QIRRtfOptionsA* options);
int QIRAPI PSWriteRTFToClipboardA(QIRDOC document, const QIRRtfOptionsA* options, int selectionOnly);
int QIRAPI PSWriteTextA(QIRDOC document, const char* path, int codePage, int flag);
// The callback is remembered process-wide and reached through an adapter
// that hands it ANSI texts; a null callback installs nothing.
int QIRAPI PSSetErrorCallbackA(QIRDOC document, QIRErrorCallbackA callback);
int QIRAPI QIRDocSetErrorCallbackA(QIRDOC document, QIRDocErrorCallbackA callback, void* user);
