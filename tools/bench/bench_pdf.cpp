// Times the job's printed report to PDF through the program's own print path
// (FillDocument into an engine document, PSWritePDFA with the options the
// preview's "save as" and mail use), rounds paired with the
// references that bench_pdf.sh runs on the Linux side.
//
//   bench_pdf FOLDER COMMON_FOLDER [RUNS] [ROOMS] [ROOMS_PER_GROUP]
//
// FOLDER receives report.pdf and cells.txt (the same document through the
// engine's text writer, UTF-8: a table row's cells joined by TAB, an empty
// line between pages), from which the references draw the same cells. After
// each counted round the program writes its milliseconds to FOLDER\goN and
// waits for FOLDER\doneN, so that each round and its references run side by
// side under the same load.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "ConfigVELUNA.h"
#include "Program.h"
#include "CreateDoc.h"
#include "DataKALV.h"
#include "PreviewOutput.h"
#include "QIRBinding.h"
#include "UlohaVELUNA.h"
#include "benchclock.h"
#include "benchjob.h"
#include "hostprocess.h"

// The program's entry point sets it.
char g_VersionText[25] = "7.0.1";

namespace {

void Fail(const char* what) {
  fprintf(stderr, "bench_pdf: %s\n", what);
  exit(2);
}

// Every part of the report on, every group printed with its tables, as the
// report dialog's OK with all boxes ticked leaves the job.
void ChooseWholeReport(CUlohaVELUNA& job) {
  for (int i = 0; i < CUlohaVELUNA::sestPocet; i++) job.m_Sestava[i] = 1;
  int* choices = job.m_Data.m_Sestava;
  for (int i = 0; i < CDataKALV::sestPocet; i++) choices[i] = 1;
  choices[CDataKALV::sestNovaStranka1180] = choices[CDataKALV::sestNovaStranka1181] =
      choices[CDataKALV::sestNovaStranka1182] = choices[CDataKALV::sestUzivCisloMistnosti1185] = 0;
  for (int g = 0; g < job.m_Data.m_Skupiny.Count; g++) job.m_Data.m_Skupiny.Array[g]->m_Priznaky |= 1;
}

// The report on A4 landscape, the program's stored orientation; written as
// PDF to path with the preview's options (page content compressed, as the
// program saves and mails it), and as text to textPath when given.
bool PrintReport(const std::string& path, const char* textPath) {
  QIRDOC document = PSCreateDocument();
  QIRPageFormat format = {};
  format.width = 297;
  format.height = 210;
  format.resolution = 300;
  PSSetPageFormat(document, &format);
  g_Config.PageSetup.dmOrientation = 2;
  FillDocument(&Uloha, document);
  QIRPdfOptionsA options;
  FillPreviewPdfOptions(&options);
  bool ok = PSWritePDFA(document, path.c_str(), &options) != 0;
  if (textPath) ok = ok && PSWriteTextA(document, textPath, 65001, 0) != 0;
  PSDeleteDocument(document);
  return ok;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_pdf FOLDER COMMON_FOLDER [RUNS] [ROOMS] [ROOMS_PER_GROUP]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int runs = argc > 3 ? atoi(argv[3]) : 9;
  const int rooms = argc > 4 ? atoi(argv[4]) : 500;
  const int perGroup = argc > 5 ? atoi(argv[5]) : 100;

  testsupport::HostProcess();
  HINSTANCE engine = nullptr;
  if (!PDLoadLibrary(argv[2], &engine)) Fail("the print engine did not start");
  NaplnUlohu(Uloha, rooms, perGroup);
  PridejKusovnik(Uloha);
  ChooseWholeReport(Uloha);

  const std::string pdf = folder + "\\report.pdf";
  // The first round writes the cells and is not counted.
  if (!PrintReport(pdf, (folder + "\\cells.txt").c_str())) Fail("the report was not written");
  for (int run = 0; run < runs; run++) {
    const double start = Now();
    if (!PrintReport(pdf, nullptr)) Fail("the report was not written");
    const double ms = Now() - start;
    const std::string go = folder + "\\go" + std::to_string(run);
    FILE* f = fopen((go + ".tmp").c_str(), "w");
    if (!f) Fail("cannot write the round's time");
    fprintf(f, "%.3f\n", ms);
    fclose(f);
    MoveFileA((go + ".tmp").c_str(), go.c_str());
    const std::string done = folder + "\\done" + std::to_string(run);
    for (int waited = 0; !Exists(done); waited++) {
      if (waited > 6000) Fail("the references did not answer");
      Sleep(10);
    }
  }
  return 0;
}
