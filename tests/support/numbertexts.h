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

}  // namespace testsupport
