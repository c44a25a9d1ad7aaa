// Shared by the preview tests: the engine and test documents, and an MDI
// frame with a rebar that records what the preview tells it.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include <string>
#include <vector>

#include "PreviewDlg.h"

namespace previewtest {

// Binds the built engine; true when it is ready.
bool LoadEngine();
// A document of the given number of pages, one Czech line on each.
PSDocument CreateTestDocument(int pages);
void DeleteTestDocument(PSDocument document);

const UINT IDR_TEST_FRAME = 300;

class CTestFrame : public CMDIFrameWnd {
public:
  CReBar m_wndReBar;
  std::vector<UINT> closes;      // WM_CLOSE and the exit command, swallowed
  int previewDestroyed = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The Windows form of a folder the Linux side checks after the tests.
std::string OutputFolder();

}  // namespace previewtest
