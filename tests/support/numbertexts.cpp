/*
 * Supplies number texts for tests of readers and typed fields, and tells which of them a grid cell
 * would let through by keyboard. The two tables are function statics, built at the first call, so
 * the references returned stay valid for later calls. The typeable list is filtered from the first
 * table and follows its order.
 */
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
  // The exponent letter drops most entries; the 400 nines and the two long runs of zeros stay.
  std::vector<std::string> texts;
  for (const std::string& text : NumberTextsOutOfRange())
    if (text.find_first_not_of(" +-.,0123456789") == std::string::npos) texts.push_back(text);
  return texts;
}

const std::vector<TypedNumberText>& TypedNumberTexts() {
  // The value counts only where real or whole is true; the refused texts carry a plain 0. The
  // no-break space literal is split in two because the hex escape would otherwise take the
  // following zeros as its own digits. Forty nines read as 1e40, since doubles of that size lie
  // far more than 1 apart.
  static const std::vector<TypedNumberText> texts = {
      {"1 000", true, true, 1000},
      {"1\xA0" "000", true, true, 1000},
      {"12 500,5", true, false, 12500.5},
      {"1 000 000", true, true, 1e6},
      {"12-5", false, false, 0},
      {"12 5", false, false, 0},
      {"1 0000", false, false, 0},
      {"1e3x", false, false, 0},
      {"abc", false, false, 0},
      {"2,5", true, false, 2.5},
      {"4,9e-324", false, false, 0},
      {"1e-310", false, false, 0},
      {"325e400", false, false, 0},
      {"0," + std::string(320, '0') + "1", false, false, 0},
      {std::string(40, '9'), true, false, 1e40},
      {"1e300", true, false, 1e300},
      {" 12 ", true, true, 12},
      {"-0", true, true, 0},
      {"1e3", true, true, 1000},
  };
  return texts;
}

bool TypeableInto(bool whole, const std::string& text) {
  // Looks at characters, not at sense: "12-5" passes although it is no number, while "1e3" fails
  // for its letter.
  return text.find_first_not_of(whole ? " +-0123456789" : " +-.,0123456789") == std::string::npos;
}

}  // namespace testsupport
