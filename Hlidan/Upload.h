// Packing the reports into archives and uploading them to the report server.
#pragma once

#include <windows.h>

#include <string>

#include "MainDialog.h"

namespace hlidan {

int CompressReports(CWorkerResult& result);
DWORD WINAPI CompressThread(void* result);
DWORD WINAPI UploadThread(void* job);
bool BuildUploadRequest(CUploadJob& job, char*& request, int& length);
int ParseServerAnswer(const char* answer, CUploadJob& job);
int AnswerCodeToMessage(unsigned code, CUploadJob& job);

}  // namespace hlidan
