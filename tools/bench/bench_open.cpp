// Times opening a job as the designer does, through the main frame's OpenFile
// until the job window shows its first page, against reading the same file's
// bytes with a CRC-32, in this one process. Prints a table row, medians.
//
//   bench_open FOLDER [RUNS] [ROOMS] [ROOMS_PER_GROUP]
//
// The program is started in this process through its application object, as
// the job-window tests start it; FOLDER receives the generated job.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Dlg_Main.h"
#include "SouborUlohy.h"
#include "appsupport.h"
#include "benchclock.h"
#include "benchjob.h"

namespace {

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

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

  CMainFrame* frame = programtest::StartApp("benchopen");
  if (!frame) Fail("the program did not start");
  PumpAll();

  // Alternating, after one unmeasured round of each, so both see the same
  // state of the file cache and of the machine.
  std::vector<double> open, call, read, parse;
  CUlohaVELUNA alone;
  for (int run = -1; run < runs; run++) {
    double start = Now();
    if (!frame->OpenFile(path.c_str())) Fail("OpenFile failed");
    double returned = Now();
    PumpAll();
    double shown = Now();
    if (!FirstPageShown(frame)) Fail("the job window shows no first page");
    if (!frame->CloseMainDlg()) Fail("the job window did not close");
    PumpAll();

    double readStart = Now();
    if (!ReadReference(path)) Fail("cannot read the job's bytes");
    double readEnd = Now();

    double parseStart = Now();
    if (CtiUlohu(path.c_str(), &alone) != 1) Fail("CtiUlohu failed");
    double parseEnd = Now();
    if (run < 0) continue;
    open.push_back(shown - start);
    call.push_back(returned - start);
    read.push_back(readEnd - readStart);
    parse.push_back(parseEnd - parseStart);
  }
  programtest::EndApp(frame);

  const double o = MedianOf(open), c = MedianOf(call), r = MedianOf(read), p = MedianOf(parse);
  printf("| rooms | groups | file | open to first page | of which OpenFile | reading the job alone | read reference | ratio |\n");
  printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  printf("| %d | %d | %ld kB | %.1f ms | %.1f ms | %.1f ms | %.2f ms | %.1fx |\n", rooms,
         (rooms + perGroup - 1) / perGroup, size / 1000, o, c, p, r, o / r);
  return 0;
}
