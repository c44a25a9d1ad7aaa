// Number texts that no reader and no typed field may take: under the main
// program's traps the run time's conversion traps on a subnormal result, and
// the others underflow to 0 or overflow, or lie next to the smallest normal
// double, where the first arithmetic underflows.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// With a decimal comma and with a point; each a whole field's text.
const std::vector<std::string>& NumberTextsOutOfRange();
// Those a grid's number cell lets be typed (no exponent): the long ones.
std::vector<std::string> TypeableNumberTextsOutOfRange();

// A text a designer types or pastes into a number field, and what a field
// reads from it: a real field and a whole-number field alike take it only
// when the whole text (blanks around it aside) is one number.
struct TypedNumberText {
  std::string text;
  bool real;     // a real field reads value
  bool whole;    // a whole-number field reads value
  double value;
};
// Thousands in groups ("1 000", also with the no-break space), text after a
// number, numbers out of the readable range, numbers that are not whole.
const std::vector<TypedNumberText>& TypedNumberTexts();
// Whether a grid cell of the type lets every character of text be typed
// (otherwise it comes only by the clipboard).
bool TypeableInto(bool whole, const std::string& text);

}  // namespace testsupport
