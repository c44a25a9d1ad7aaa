/*
 * Packs reports into .7Z archives with a function from 7zwrapper.dll and posts an archive to the
 * report server as a multipart form. CompressThread and UploadThread are the thread entries; they
 * take an object of the caller and leave the outcome in its Result and ErrorText, with 1 for
 * success and 0 for failure. An upload builds the complete request in memory, starts Winsock,
 * trades the request for an answer and reads the number between the response tags.
 */
#include <winsock2.h>

#include "Upload.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Reports.h"
#include "Support.h"
#include "resource.h"

namespace hlidan {

namespace {

const char kBoundary[] = "---------------------------90721038027008";

typedef int(__cdecl* CompressFilesFn)(const char* archive, const char* folder, const char* mask, char* error,
                                      int errorSize);

// text must hold 520 characters. The last one is set to zero by hand because _vsnprintf adds no
// terminator when it cuts the text.
void SetError(char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  _vsnprintf(text, 520, format, args);
  va_end(args);
  text[519] = 0;
}

}  // namespace

// Returns 1 if the packed reports succeeded, and also if g_Reports is empty. After a failure the
// loop still goes on to the next report, so ErrorText holds the message of the last one that
// failed.
int CompressReports(CWorkerResult& result) {
  result.ErrorText[0] = 0;
  HMODULE library = LoadLibraryA("7zwrapper.dll");
  CompressFilesFn compress = library ? (CompressFilesFn)GetProcAddress(library, "CompressFiles") : nullptr;
  if (!compress) {
    SetError(result.ErrorText, LoadStr(IDS_LOAD_FAILED), "7zwrapper.dll");
    if (library) FreeLibrary(library);
    return 0;
  }
  char previous[MAX_PATH];
  // The current directory belongs to the whole process, so it is saved here and put back after the
  // loop.
  GetCurrentDirectoryA(sizeof(previous), previous);
  int all = 1;
  for (int i = 0; i < g_Reports.Count(); ++i) {
    // Archive names are relative, so this decides where DeleteFileA looks. It is set again for
    // each report, in case the library has changed it.
    SetCurrentDirectoryA(g_ReportFolder);
    char mask[300], archive[300];
    _snprintf(mask, sizeof(mask), "%s.*", g_Reports[i].Name);
    _snprintf(archive, sizeof(archive), "%s.7Z", g_Reports[i].Name);
    mask[sizeof(mask) - 1] = archive[sizeof(archive) - 1] = 0;
    // Drops an archive left by an earlier run. The mask "name.*" would match it too, so it must go
    // before packing starts.
    DeleteFileA(archive);
    static char error[10000];
    error[0] = 0;
    int made = compress(archive, g_ReportFolder, mask, error, sizeof(error));
    if (!made) StrCopyN(result.ErrorText, error, 520);
    // A single 0 keeps the total at 0, whatever later reports return.
    all &= made;
    if (!g_SendAll) break;
  }
  SetCurrentDirectoryA(previous);
  FreeLibrary(library);
  return all;
}

DWORD WINAPI CompressThread(void* parameter) {
  CWorkerResult& result = *(CWorkerResult*)parameter;
  result.Result = CompressReports(result);
  return 0;
}

static void Append(std::string& out, const char* format, const char* value = nullptr) {
  char line[600];
  int length = _snprintf(line, sizeof(line), format, value);
  // A negative length means that the line was cut. The buffer then holds 600 characters without a
  // terminator, so the append goes by length and takes 599.
  if (length < 0) length = sizeof(line) - 1;
  out.append(line, length);
}

// On success the caller owns request and must free it, as UploadThread does. On failure request is
// null or untouched, and ErrorText holds the reason.
bool BuildUploadRequest(CUploadJob& job, char*& request, int& length) {
  const char* slash = strrchr(job.ArchivePath, '\\');
  const char* fileName = slash ? slash + 1 : job.ArchivePath;
  HANDLE file = CreateFileA(job.ArchivePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetError(job.ErrorText, LoadStr(IDS_OPEN_FAILED), job.ArchivePath);
    return false;
  }
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  // INVALID_FILE_SIZE can also be the low half of a real size, so the last error decides.
  if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    CloseHandle(file);
    SetError(job.ErrorText, LoadStr(IDS_SIZE_FAILED), job.ArchivePath);
    return false;
  }
  std::string head, part;
  Append(part, "--%s\r\n", kBoundary);
  Append(part, "Content-Disposition: form-data; name=\"zelmorafile\"; filename=\"%s\"\r\n", fileName);
  part += "Content-Type: application/octet-stream\r\n\r\n";
  std::string tail = "\r\n";
  Append(tail, "--%s--\r\n", kBoundary);
  char contentLength[40];
  // The length covers the part header, the file and the closing boundary but not the HTTP head.
  // That is why part and tail are built before head.
  _snprintf(contentLength, sizeof(contentLength), "%u", (unsigned)(part.size() + size + tail.size()));
  contentLength[sizeof(contentLength) - 1] = 0;
  head = "POST /upload.php HTTP/1.1\r\n";
  Append(head, "Host: %s\r\n", ReportServerHost());
  head += "Connection: Keep-Alive\r\n";
  Append(head, "Content-Type: multipart/form-data; boundary=%s\r\n", kBoundary);
  Append(head, "Content-Length: %s\r\n\r\n", contentLength);
  // One buffer for everything; the file is read straight into its place.
  size_t total = head.size() + part.size() + (size_t)size + tail.size();
  // Files of 4 GB and more have a nonzero high half and end in the out-of-memory message. The
  // buffer takes the larger of size + 2000 and the exact total, so long names or hosts still fit.
  request = (high == 0) ? (char*)calloc(1, (size_t)size + 2000 > total ? (size_t)size + 2000 : total) : nullptr;
  if (!request) {
    CloseHandle(file);
    SetError(job.ErrorText, "%s", LoadStr(IDS_NO_MEMORY));
    return false;
  }
  char* out = request;
  memcpy(out, head.data(), head.size());
  out += head.size();
  memcpy(out, part.data(), part.size());
  out += part.size();
  DWORD read = 0;
  // An empty file skips the read. A short read counts as a failure, because Content-Length already
  // promises the full size.
  if (size > 0 && (!ReadFile(file, out, size, &read, nullptr) || read != size)) {
    CloseHandle(file);
    free(request);
    request = nullptr;
    SetError(job.ErrorText, LoadStr(IDS_READ_FAILED), job.ArchivePath);
    return false;
  }
  CloseHandle(file);
  out += size;
  memcpy(out, tail.data(), tail.size());
  length = (int)total;
  return true;
}

// Returns 1 for code 0 and otherwise 0 with a text in ErrorText. Codes 1 and 2 share one text, and
// codes above 7 get the one for unknown answers.
int AnswerCodeToMessage(unsigned code, CUploadJob& job) {
  job.ErrorText[0] = 0;
  int id;
  switch (code) {
    case 0: return 1;
    case 1:
    case 2: id = IDS_ANSWER_SIZE; break;
    case 3: id = IDS_ANSWER_PARTIAL; break;
    case 4: id = IDS_ANSWER_NOT_SENT; break;
    case 5: id = IDS_ANSWER_NO_TEMP; break;
    case 6: id = IDS_ANSWER_WRITE; break;
    case 7: id = IDS_ANSWER_EXTENSION; break;
    default: id = IDS_ANSWER_UNKNOWN; break;
  }
  char format[520];
  // The format is copied out of the shared ring, where later LoadStr calls could overwrite it.
  StrCopyN(format, LoadStr(id), sizeof(format));
  SetError(job.ErrorText, format, (int)code);
  return 0;
}

// For "<response>3</response>" the count is 1, the number is 3 and the text for a partial upload
// is set. Whatever stands around the tags, such as HTTP headers, is ignored.
int ParseServerAnswer(const char* answer, CUploadJob& job) {
  const char* open = strstr(answer, "<response>");
  if (!open) {
    SetError(job.ErrorText, "%s", LoadStr(IDS_ANSWER_NO_OPEN));
    return 0;
  }
  const char* digits = open + strlen("<response>");
  int count = 0;
  while (count < 10 && digits[count] >= '0' && digits[count] <= '9') ++count;
  if (count == 0) {
    SetError(job.ErrorText, "%s", LoadStr(IDS_ANSWER_NO_VALUE));
    return 0;
  }
  if (strncmp(digits + count, "</response>", 11) != 0) {
    SetError(job.ErrorText, "%s", LoadStr(IDS_ANSWER_NO_CLOSE));
    return 0;
  }
  char number[11];
  StrCopyN(number, digits, count + 1);
  return AnswerCodeToMessage((unsigned)strtoul(number, nullptr, 10), job);
}

static bool SocketFailed(CUploadJob& job, int id) {
  // Read first, because later calls may change the thread's last error.
  int code = WSAGetLastError();
  char format[520];
  StrCopyN(format, LoadStr(id), sizeof(format));
  SetError(job.ErrorText, format, code);
  return false;
}

// Sends the request and collects the answer text; false with the error text set.
static bool Exchange(CUploadJob& job, SOCKET& sock, const char* request, int length, char* answer, int size) {
  hostent* host = gethostbyname(ReportServerHost());
  if (!host || host->h_addrtype != AF_INET || !host->h_addr_list[0]) return SocketFailed(job, IDS_RESOLVE_FAILED);
  // The socket goes out through the reference, so UploadThread closes it after a failure at a
  // later step too.
  sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock == INVALID_SOCKET) return SocketFailed(job, IDS_SOCKET_FAILED);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(ReportServerPort());
  memcpy(&address.sin_addr, host->h_addr_list[0], 4);
  if (connect(sock, (sockaddr*)&address, sizeof(address)) == SOCKET_ERROR)
    return SocketFailed(job, IDS_CONNECT_FAILED);
  if (send(sock, request, length, 0) == SOCKET_ERROR) return SocketFailed(job, IDS_SEND_FAILED);
  // Tells the server that the request is complete, while the receiving side stays open for the
  // answer.
  if (shutdown(sock, SD_SEND) == SOCKET_ERROR) return SocketFailed(job, IDS_SHUTDOWN_FAILED);
  int received = 0;
  for (;;) {
    // Keeps one byte back. The caller has zeroed the buffer, so the answer stays terminated for
    // strstr.
    int got = recv(sock, answer + received, size - 1 - received, 0);
    if (got == SOCKET_ERROR) return SocketFailed(job, IDS_RECV_FAILED);
    // Zero means that the server has closed its side, so the answer is complete.
    if (got == 0) return true;
    received += got;
  }
}

DWORD WINAPI UploadThread(void* parameter) {
  CUploadJob& job = *(CUploadJob*)parameter;
  job.Result = 0;
  char* request = nullptr;
  int length = 0;
  if (!BuildUploadRequest(job, request, length)) return 0;
  WSADATA data;
  // WSAStartup returns its error code directly, so SocketFailed, which asks WSAGetLastError, can't
  // be used here.
  int started = WSAStartup(MAKEWORD(2, 2), &data);
  if (started != 0) {
    char format[520];
    StrCopyN(format, LoadStr(IDS_WSA_FAILED), sizeof(format));
    SetError(job.ErrorText, format, started);
    free(request);
    return 0;
  }
  SOCKET sock = INVALID_SOCKET;
  char answer[4096] = {};
  if (Exchange(job, sock, request, length, answer, sizeof(answer))) job.Result = ParseServerAnswer(answer, job);
  if (sock != INVALID_SOCKET) closesocket(sock);
  WSACleanup();
  free(request);
  return 0;
}

}  // namespace hlidan
