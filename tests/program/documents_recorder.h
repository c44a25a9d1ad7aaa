// A recording stand-in of the documents layer, linked into the print tests
// in place of the program's: documents are numbered and every call is
// logged; the three dialogs answer from a script; the preview is a real
// dialog in an MDI child.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "PrintEngine.h"

namespace documents {

const int IDD_TEST_PREVIEW = 3101;

// The job page's texts as the frame handed them in.
struct JobTexts {
  CString m_Projektant, m_Stavba, m_Zakazka;
};

struct Script {
  std::vector<std::string> calls;
  std::deque<int> sectionsAnswers;      // IDOK when used up
  int pageSetupAnswer = IDOK;
  int jobDataAnswer = IDOK;
  // What the designer does in the print-data dialog; it sees the texts first.
  std::function<void(CPage_UdajeZakazky&)> jobDataEdit;
  JobTexts jobDataSeen;
  bool previewFails = false;
  bool noPrinter = false;
  int nextDocument = 1;
  int liveDocuments = 0;
};
extern Script script;

// "name" or "name N" for document N.
std::string Call(const char* name, PSDocument document = nullptr);

}  // namespace documents
