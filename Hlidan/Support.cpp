/*
 * Serves string-table texts from a ring buffer, routes message boxes through a replaceable hook
 * and asks the user what to do when an allocation fails. The failure handler is put into msvcrt by
 * a static object built before the ring, and its questions go through ShowMessage, so the hook can
 * answer them too. Ring and handler have separate critical sections. The text functions at the end
 * work on buffers owned by the caller.
 */
#include "Support.h"

#include <stdio.h>

namespace hlidan {

HINSTANCE g_hInstance = nullptr;

namespace {

const int kRingSize = 10000;
// With fewer bytes than this left, LoadStr starts again at the front: at position 9850 only 150
// remain, so the next text goes to 0.
const int kRingReserve = 200;

struct CStringRing {
  char Buffer[kRingSize];
  int Position = 0;
  CRITICAL_SECTION Lock;
  CStringRing() { InitializeCriticalSection(&Lock); }
  ~CStringRing() { DeleteCriticalSection(&Lock); }
};

MessageBoxHook g_boxHook = nullptr;

typedef int(__cdecl* NewHandlerFn)(size_t);
typedef NewHandlerFn(__cdecl* SetNewHandlerFn)(NewHandlerFn);
typedef int(__cdecl* SetNewModeFn)(int);

// The C run time exports both only under their C++ decorated names.
#ifdef _WIN64
const char kSetNewHandlerName[] = "?_set_new_handler@@YAP6AH_K@ZP6AH0@Z@Z";
#else
const char kSetNewHandlerName[] = "?_set_new_handler@@YAP6AHI@ZP6AHI@Z@Z";
#endif

// The module is looked up, not loaded. The result can be null, which InstallNewHandler tests
// before it changes anything.
SetNewHandlerFn SetNewHandlerEntry() {
  return (SetNewHandlerFn)GetProcAddress(GetModuleHandleA("msvcrt.dll"), kSetNewHandlerName);
}

SetNewModeFn SetNewModeEntry() {
  return (SetNewModeFn)GetProcAddress(GetModuleHandleA("msvcrt.dll"), "?_set_new_mode@@YAHH@Z");
}

// InstallNewHandler works on g_newHandler itself, so this type serves that one object. The member
// initializers run before the constructor's body and so don't wipe what it stores.
struct CNewHandlerState {
  CRITICAL_SECTION Lock;
  NewHandlerFn PreviousHandler = nullptr;
  int PreviousMode = 0;
  bool Installed = false;
  // Installed before every other static object of the monitor, removed last.
  CNewHandlerState() { InstallNewHandler(); }
  ~CNewHandlerState() { RemoveNewHandler(); }
};

}  // namespace

// Lower priorities are constructed first and destroyed last, so the handler's lifetime encloses
// that of the ring.
static CNewHandlerState g_newHandler __attribute__((init_priority(101)));
static CStringRing g_stringRing __attribute__((init_priority(103)));

static CStringRing& Ring() { return g_stringRing; }

const char* LoadStr(int id) {
  HINSTANCE instance = g_hInstance ? g_hInstance : GetModuleHandleA(nullptr);
  CStringRing& ring = Ring();
  EnterCriticalSection(&ring.Lock);
  if (kRingSize - ring.Position < kRingReserve) ring.Position = 0;
  int room = kRingSize - ring.Position;
  char* text = ring.Buffer + ring.Position;
  int length = LoadStringA(instance, id, text, room);
  // LoadStringA cuts silently, so a text that fills the room counts as cut. At position 9790 the
  // room is 210; a result of 209 causes a second load from the front.
  if (length > 0 && length >= room - 1 && ring.Position != 0) {
    // The text may have been cut at the end of the ring: load it whole.
    ring.Position = 0;
    text = ring.Buffer;
    length = LoadStringA(instance, id, text, kRingSize);
  }
  if (length <= 0) {
    LeaveCriticalSection(&ring.Lock);
    return "ERROR LOADING STRING";
  }
  // The extra 1 keeps the terminator, so the next text can't join this one.
  ring.Position += length + 1;
  if (ring.Position >= kRingSize) ring.Position = 0;
  LeaveCriticalSection(&ring.Lock);
  return text;
}

// Returns the former hook so that the caller can put it back; null brings MessageBoxA back.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = g_boxHook;
  g_boxHook = hook;
  return previous;
}

int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) {
  if (g_boxHook) return g_boxHook(owner, text, caption, flags);
  return MessageBoxA(owner, text, caption, flags);
}

static int AskUser(const char* text, UINT buttons, UINT icon) {
  UINT style = MB_TASKMODAL | MB_DEFBUTTON2 | buttons | icon;
  int answer;
  while ((answer = ShowMessage(nullptr, text, "Error", style)) == 0) Sleep(1000);
  return answer;
}

// Returns 1 to retry the allocation and 0 to let it fail. Answering No to either second question
// also gives 1, so the allocation is tried again.
static int AskAfterFailure(size_t size) {
  char text[550];
  _snprintf(text, sizeof(text),
            "Insufficient memory to allocate %Iu bytes. Try to release some memory (e.g. close some "
            "running application) and click Retry. If it does not help, you can click Ignore to pass "
            "memory allocation error to this application or click Abort to terminate this application.",
            size);
  text[sizeof(text) - 1] = 0;
  switch (AskUser(text, MB_ABORTRETRYIGNORE, MB_ICONERROR)) {
    case IDABORT:
      if (AskUser("Do you really want to terminate this application?\n\nWARNING: All unsaved data will be lost!",
                  MB_YESNO, MB_ICONQUESTION) == IDYES)
        ExitProcess(777);
      return 1;
    case IDIGNORE:
      return AskUser("Do you really want to pass memory allocation error to this application?\n\n"
                     "WARNING: Application may crash and then all unsaved data will be lost!\n"
                     "HINT: We recommend to risk this action only if the application is trying to "
                     "allocate extra large block of memory (i.e. more than 500 MB).",
                     MB_YESNO, MB_ICONQUESTION) == IDYES ? 0 : 1;
    default:
      return 1;
  }
}

int __cdecl OnNewHandlerFailure(size_t size) {
  DWORD start = GetTickCount();
  EnterCriticalSection(&g_newHandler.Lock);
  // A long wait for the lock shows that another thread had its question open. After 3000 ms, say,
  // this returns 1, and if memory is still short the run time calls again. The unsigned difference
  // stays right when the tick count wraps.
  if (GetTickCount() - start > 500) {
    // Another thread has just asked the user: retry without asking again.
    LeaveCriticalSection(&g_newHandler.Lock);
    return 1;
  }
  int retry = AskAfterFailure(size);
  LeaveCriticalSection(&g_newHandler.Lock);
  return retry;
}

void InstallNewHandler() {
  // The lock must exist before the handler is set, since a failing allocation may enter it from
  // then on.
  InitializeCriticalSection(&g_newHandler.Lock);
  SetNewHandlerFn setHandler = SetNewHandlerEntry();
  SetNewModeFn setMode = SetNewModeEntry();
  if (!setHandler || !setMode) return;
  g_newHandler.PreviousHandler = setHandler(OnNewHandlerFailure);
  // Mode 1: malloc and friends call the handler as well.
  g_newHandler.PreviousMode = setMode(1);
  g_newHandler.Installed = true;
}

void RemoveNewHandler() {
  // Makes a second call harmless, such as an explicit one followed by the destructor.
  if (!g_newHandler.Installed) return;
  SetNewHandlerEntry()(g_newHandler.PreviousHandler);
  SetNewModeEntry()(g_newHandler.PreviousMode);
  DeleteCriticalSection(&g_newHandler.Lock);
  g_newHandler.Installed = false;
}

// There is no size check: dest must have room for both texts and the terminator.
char* StrAppend(char* dest, const char* src) {
  char* end = dest;
  while (*end) ++end;
  StrCopy(end, src);
  return dest;
}

char* StrCopy(char* dest, const char* src) {
  char* out = dest;
  while ((*out++ = *src++) != 0) {
  }
  return dest;
}

// size counts the terminator: copying "abcdef" with size 4 gives "abc". A size of 0 or less leaves
// dest untouched.
char* StrCopyN(char* dest, const char* src, int size) {
  if (size <= 0) return dest;
  int i = 0;
  for (; i < size - 1 && src[i]; ++i) dest[i] = src[i];
  dest[i] = 0;
  return dest;
}

int StrLength(const char* text) {
  if (!text) return 0;
  int length = 0;
  while (text[length]) ++length;
  return length;
}

bool AnyFileMatches(const char* mask) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(mask, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

}  // namespace hlidan
