// Times opening a job as the designer does, through the main frame's OpenFile
// until the job window shows its first page, against reading the same file's
// bytes with a CRC-32, in this one process. Prints a table row, medians.
//
//   bench_open FOLDER [RUNS] [ROOMS] [ROOMS_PER_GROUP]
//
// The program is started in this process through its application object, as
// the job-window tests start it, with the main thread's call stack made first
// as the program's start makes it (without it every traced frame reports an
// error); FOLDER receives the generated job. The ratios are the medians and
// quartiles of the runs' pairs, against the bytes read into a new buffer and
// into one already touched, and against the job window's and its pages'
// templates created and painted by plain Win32 (each side's window is closed
// outside its timing).
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Dlg_Main.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "appsupport.h"
#include "benchclock.h"
#include "benchjob.h"
#include "hostprocess.h"

namespace {

double QuantileOf(std::vector<double> times, double q) {
  std::sort(times.begin(), times.end());
  return times[static_cast<size_t>(q * (times.size() - 1) + 0.5)];
}
double MedianOf(const std::vector<double>& times) { return QuantileOf(times, 0.5); }

// Dispatches what the opening left queued, paints included.
void PumpAll() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

bool FirstPageShown(CMainFrame* frame) {
  CDlg_Main* window = frame->m_pMainDlg;
  if (!window || !::IsWindow(window->m_hWnd) || !window->m_Pages[0]) return false;
  return ::IsWindowVisible(window->m_Pages[0]->m_hWnd) && !::GetUpdateRect(window->m_Pages[0]->m_hWnd, nullptr, FALSE);
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The templates of the job window and its pages, created by plain Win32 with
// a dialog procedure that does nothing, shown and painted as the job window's
// first page is: what the window system alone costs. Answers the window made
// of the job window's template, or null when a template made no window; the
// caller destroys it outside the timing, as the job window is closed outside
// the open's.
HWND PlainTemplates(HWND frame, const std::vector<UINT>& pages) {
  HINSTANCE module = ::GetModuleHandleA(nullptr);
  HWND main = ::CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_MAIN), frame, PlainDialogProc, 0);
  if (!main) return nullptr;
  bool ok = true;
  HWND first = nullptr;
  for (UINT id : pages) {
    HWND page = ::CreateDialogParamA(module, MAKEINTRESOURCEA(id), main, PlainDialogProc, 0);
    ok = ok && page != nullptr;
    if (!first) first = page;
  }
  ::ShowWindow(main, SW_SHOW);
  if (first) ::ShowWindow(first, SW_SHOW);
  PumpAll();
  if (ok) return main;
  ::DestroyWindow(main);
  return nullptr;
}

void Fail(const char* what) {
  fprintf(stderr, "bench_open: %s\n", what);
  exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bench_open FOLDER [RUNS] [ROOMS] [ROOMS_PER_GROUP]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int runs = argc > 2 ? atoi(argv[2]) : 9;
  const int rooms = argc > 3 ? atoi(argv[3]) : 500;
  const int perGroup = argc > 4 ? atoi(argv[4]) : 100;
  CreateDirectoryA(folder.c_str(), nullptr);

  const std::string path = folder + "\\Uloha" + std::to_string(rooms) + ".KVX";
  {
    CUlohaVELUNA job;
    NaplnUlohu(job, rooms, perGroup);
    if (!ZapisUlohu(path.c_str(), &job)) Fail("cannot write the job");
  }
  const long size = static_cast<long>(FileBytes(path).size());

  testsupport::HostProcess();
  CMainFrame* frame = programtest::StartApp("benchopen");
  if (!frame) Fail("the program did not start");
  PumpAll();

  // Alternating, after one unmeasured round of each, so both see the same
  // state of the file cache and of the machine.
  std::vector<double> open, call, read, warm, parse, ratios, warmRatios, plain, plainRatios;
  std::vector<UINT> pageTemplates;
  std::vector<unsigned char> warmBuffer;
  CUlohaVELUNA alone;
  for (int run = -1; run < runs; run++) {
    double start = Now();
    if (!frame->OpenFile(path.c_str())) Fail("OpenFile failed");
    double returned = Now();
    PumpAll();
    double shown = Now();
    if (!FirstPageShown(frame)) Fail("the job window shows no first page");
    if (pageTemplates.empty())
      for (CPTabCtrlPage* page : frame->m_pMainDlg->m_Pages)
        if (page) pageTemplates.push_back(page->m_nDialogID);
    if (!frame->CloseMainDlg()) Fail("the job window did not close");
    PumpAll();

    double readStart = Now();
    if (!ReadReference(path)) Fail("cannot read the job's bytes");
    double readEnd = Now();
    if (!ReadReferenceWarm(path, warmBuffer)) Fail("cannot read the job's bytes");
    double warmEnd = Now();

    double parseStart = Now();
    if (CtiUlohu(path.c_str(), &alone) != 1) Fail("CtiUlohu failed");
    double parseEnd = Now();

    double plainStart = Now();
    HWND plainWindow = PlainTemplates(frame->m_hWnd, pageTemplates);
    double plainEnd = Now();
    if (!plainWindow) Fail("a template did not make a window");
    ::DestroyWindow(plainWindow);
    PumpAll();
    if (run < 0) continue;
    open.push_back(shown - start);
    call.push_back(returned - start);
    read.push_back(readEnd - readStart);
    warm.push_back(warmEnd - readEnd);
    ratios.push_back((shown - start) / (readEnd - readStart));
    warmRatios.push_back((shown - start) / (warmEnd - readEnd));
    plain.push_back(plainEnd - plainStart);
    plainRatios.push_back((shown - start) / (plainEnd - plainStart));
    parse.push_back(parseEnd - parseStart);
  }
  programtest::EndApp(frame);

  const double o = MedianOf(open), c = MedianOf(call), r = MedianOf(read), w = MedianOf(warm), p = MedianOf(parse);
  printf("| rooms | groups | file | open to first page | of which OpenFile | reading the job alone | read reference (new buffer) | ratio (quartiles) | read reference (warm buffer) | ratio (quartiles) |\n");
  printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  printf("| %d | %d | %ld kB | %.1f ms | %.1f ms | %.1f ms | %.2f ms | %.1fx (%.1f-%.1f) | %.2f ms | %.1fx (%.1f-%.1f) |\n",
         rooms, (rooms + perGroup - 1) / perGroup, size / 1000, o, c, p, r, MedianOf(ratios),
         QuantileOf(ratios, 0.25), QuantileOf(ratios, 0.75), w, MedianOf(warmRatios), QuantileOf(warmRatios, 0.25),
         QuantileOf(warmRatios, 0.75));
  printf("\n| open to first page | the %zu templates by plain Win32 | ratio (quartiles) |\n|---:|---:|---:|\n",
         pageTemplates.size() + 1);
  printf("| %.1f ms | %.1f ms | %.1fx (%.1f-%.1f) |\n", o, MedianOf(plain), MedianOf(plainRatios),
         QuantileOf(plainRatios, 0.25), QuantileOf(plainRatios, 0.75));
  return 0;
}
