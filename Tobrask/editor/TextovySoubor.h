// Text files of the editor as the class library writes them: the ANSI code
// page with CR LF line ends, read line by line without the line end.
#pragma once

#include <afx.h>
#include <stdio.h>

namespace tobrask {

class CTextovySoubor {
public:
  CTextovySoubor() = default;
  // A write not closed with Close is discarded: the target keeps what it held.
  ~CTextovySoubor() { Zahod(); }
  CTextovySoubor(const CTextovySoubor&) = delete;
  CTextovySoubor& operator=(const CTextovySoubor&) = delete;

  // mode "r" or "w"; on failure Chyba() tells the reason (in Czech). A file
  // is written beside its target and takes the target's place at Close.
  bool Open(const char* path, const char* mode);
  // False when a written file could not be completed (a full disk) or put in
  // the target's place (a read-only target): the target then keeps what it
  // held and Chyba() tells why.
  bool Close();
  // Closes without putting a written file in the target's place (its
  // temporary is removed); a read file is only closed.
  void Zahod();
  bool IsOpen() const { return file_ != nullptr; }
  const CString& Chyba() const { return error_; }
  // The next line without its end; false at the end of the file.
  bool ReadLine(CString& line);
  void Rewind();
  // The text followed by a line end.
  void WriteLine(const char* text);

private:
  FILE* file_ = nullptr;
  CString target_;  // of a file being written, empty when reading
  CString error_;
};

}  // namespace tobrask
