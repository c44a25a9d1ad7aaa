// The information record of the open dialog's panel: the dialog empties the
// texts, lets a derived class fill them for the selected file and shows them.
#pragma once

#include <afx.h>

class CFileInfo {
public:
  // The panel's fields in order: "Archiv:", "Stavba:", "Místo:",
  // "Projektant:", "Investor:", "Datum:", "Verze:" and the free-text field.
  enum { fiArchiv, fiStavba, fiMisto, fiProjektant, fiInvestor, fiDatum, fiVerze, fiText, fiPocet };

  CFileInfo() {}
  // 1 when the file could be examined.
  virtual int GetFileInfo(const char* path) = 0;
  virtual ~CFileInfo() {}

  void Empty() {
    for (CString& text : m_Texty) text.Empty();
  }

  CString m_Texty[fiPocet];

private:
  CFileInfo(const CFileInfo&) = delete;
  CFileInfo& operator=(const CFileInfo&) = delete;
};
