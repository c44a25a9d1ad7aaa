// The kit's one contact with the file system: a temporary file beside the
// target that replaces the target in one step once it is complete.
#pragma once

#include "compoundfile.h"

#include <string>

namespace xlswriter {

class CReplacingFile : public CByteSink {
public:
  explicit CReplacingFile(const char* target);
  ~CReplacingFile() override;  // an uncommitted temporary file is removed
  bool IsOpen() const { return handle_ != nullptr; }
  bool Write(const void* data, size_t size) override;
  // Flushes and closes the temporary file and puts it in the target's place;
  // false leaves the target as it was.
  bool Commit();
  // The system's error code of the first failure, 0 while there is none.
  unsigned long Error() const { return error_; }
private:
  void Discard();
  void Fail();  // takes the calling thread's last error
  std::string target_, temp_;
  void* handle_ = nullptr;
  bool failed_ = false;
  unsigned long error_ = 0;
};

}  // namespace xlswriter
