#include "numbertexts.h"

namespace testsupport {

const std::vector<std::string>& NumberTextsOutOfRange() {
  static const std::vector<std::string> texts = {
      "1e-310",    "4,9e-324",  "1e-400",   "0," + std::string(320, '0') + "1", "1e400",     "2,5e-308",
      "1,31e-310", "12.01e-310", "-1e-310", "4.9e-324",                        std::string(400, '9'),
      "-1e400",    "0." + std::string(309, '0') + "25",
  };
  return texts;
}

std::vector<std::string> TypeableNumberTextsOutOfRange() {
  std::vector<std::string> texts;
  for (const std::string& text : NumberTextsOutOfRange())
    if (text.find_first_not_of(" +-.,0123456789") == std::string::npos) texts.push_back(text);
  return texts;
}

}  // namespace testsupport
