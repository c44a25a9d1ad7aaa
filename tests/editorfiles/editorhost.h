// What the catalogue library gives the editor's dialogs, for test programs
// that link the editor without the library: its settings and state objects,
// its resources (the test program's own) and a help that only records the
// topic asked for.
#pragma once

#include <string>

namespace edittest {

// The last help topic a dialog asked for; tests clear it before they ask.
std::string& HelpTopic();

}  // namespace edittest
