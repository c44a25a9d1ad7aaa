// What the in-house library knows about the program it runs in: short name,
// version, title, CD number, open job path, tick counts, named buffers for
// bug reports and the texts of run-time check failures. Process-wide values
// with getters and setters; CZelmoraApplication lets another module (the
// catalogue library, through the connector) reach them.
#pragma once

#include <windows.h>

enum {
  APPLICATION_NAMED_BUFFER_COUNT = 16,
  APPLICATION_NAMED_BUFFER_SIZE = 32,
  APPLICATION_NAMED_BUFFER_NAME_SIZE = 25,
  APP_SHORT_NAME_SIZE = 50,
  APP_SHORT_VERSION_SIZE = 50,
  APP_TITLE_SIZE = 300,
  APP_CISLO_CD_SIZE = 50,
  APP_DOCUMENT_PATH_SIZE = 260,
  APP_ERROR_TEXT_SIZE = 2000
};

void SetAppShortNameAndVersion(const char* name, const char* version);
const char* GetAppShortName();
const char* GetAppShortVersion();
const char* SetAppTitle(const char* title);
const char* GetAppTitle();
// Answers the monitor block's document-path field, or null without a block.
char* SetDocumentPath(const char* path);
const char* GetDocumentPath();
DWORD MarkTickCount();
DWORD GetMarkedTickCount();
DWORD GetStartTickCount();
const char* GetCisloCD();

void SetApplicationNamedBuffer(unsigned index, const char* name, const void* data, unsigned size);
const void* GetApplicationNamedBufferData(int index);
int GetApplicationNamedBufferSize(int index);
const char* GetApplicationNamedBufferName(int index);

const char* SetRtcErrorText(const char* text);
const char* GetRtcErrorText();
const char* SetCrtipErrorText(const char* text);
const char* GetCrtipErrorText();

// Names the calling thread for a debugger that knows the convention.
void SetThreadName(const char* name);

// Every character but A-Z, a-z, 0-9 and '_' becomes '_'.
void SanitizeName(char* name);
// Reads "<parent of the program folder>\Spolecne\CisloCD.txt" into cd (50
// chars) up to its first blank; leaves cd alone when there is nothing to read.
void ReadCisloCD(const char* programPath, char* cd);

// The slot order is shared with the catalogue library: never reorder.
class CZelmoraApplicationAbstract {
public:
  virtual void SetAppShortNameAndVersion(const char* name, const char* version) = 0;
  virtual const char* GetAppShortName() = 0;
  virtual const char* GetAppShortVersion() = 0;
  virtual const char* SetAppTitle(const char* title) = 0;
  virtual const char* GetAppTitle() = 0;
  virtual char* SetDocumentPath(const char* path) = 0;
  virtual const char* GetDocumentPath() = 0;
  virtual DWORD MarkTickCount() = 0;
  virtual DWORD GetMarkedTickCount() = 0;
  virtual DWORD GetStartTickCount() = 0;
  virtual const char* GetCisloCD() = 0;
  virtual void SetApplicationNamedBuffer(unsigned index, const char* name, const void* data, unsigned size) = 0;
  virtual const void* GetApplicationNamedBufferData(int index) = 0;
  virtual int GetApplicationNamedBufferSize(int index) = 0;
  virtual const char* GetApplicationNamedBufferName(int index) = 0;
protected:
  ~CZelmoraApplicationAbstract() {}
};

enum { ZELMORA_APPLICATION_SLOT_COUNT = 15 };

class CZelmoraApplication : public CZelmoraApplicationAbstract {
public:
  void SetAppShortNameAndVersion(const char* name, const char* version) override;
  const char* GetAppShortName() override;
  const char* GetAppShortVersion() override;
  const char* SetAppTitle(const char* title) override;
  const char* GetAppTitle() override;
  char* SetDocumentPath(const char* path) override;
  const char* GetDocumentPath() override;
  DWORD MarkTickCount() override;
  DWORD GetMarkedTickCount() override;
  DWORD GetStartTickCount() override;
  const char* GetCisloCD() override;
  void SetApplicationNamedBuffer(unsigned index, const char* name, const void* data, unsigned size) override;
  const void* GetApplicationNamedBufferData(int index) override;
  int GetApplicationNamedBufferSize(int index) override;
  const char* GetApplicationNamedBufferName(int index) override;
};

// The module's one application object (its address goes into the connector block).
CZelmoraApplication* GetZelmoraApplication();
