// The program's start of the print engine: the real QIR.DLL binds every
// operation; fake engines with another version, another revision or a
// missing export are refused with the user's message and unloaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "QIRBindingState.h"
#include "printdocsupport.h"
#include "testsupport.h"

namespace {

using testsupport::MessageBoxRecorder;

// The newline at the end matters: the system's text starts on its own line, and ExpectGenericBox
// accepts this constant only at the very start of the box.
const char kGenericStart[] = "Nepodařilo se inicializovat knihovnu QIR.DLL.\n";
const char kUnavailable[] = "Příkazy pro tisk a náhled nebudou dostupné.";

// Asking by full path tells this folder's QIR.DLL from one of the same name loaded from another
// folder. GetModuleHandleA adds no reference, so the check itself does not keep the library
// loaded.
bool LibraryLoaded(const std::string& folder) {
  return GetModuleHandleA((folder + "\\QIR.DLL").c_str()) != nullptr;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction would wrap round when end is longer than
  // text; such a pair answers false.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The generic message: the library, the system's text, the consequence.
void ExpectGenericBox(const MessageBoxRecorder::Box& box) {
  EXPECT_EQ(0u, box.text.find(kGenericStart)) << box.text;
  EXPECT_TRUE(EndsWith(box.text, std::string("\n") + kUnavailable)) << box.text;
  // Each sizeof counts a terminating null, so the sum is two above the visible characters. One of
  // the two covers the newline before the last sentence, so the system's text must have at least
  // two characters to pass.
  EXPECT_GT(box.text.size(), sizeof kGenericStart + sizeof kUnavailable) << "the system's text is missing";
  EXPECT_TRUE(box.flags & MB_SYSTEMMODAL);
}

TEST(PrintEngineBinding, RealEngineBindsEveryOperationAndUnloads) {
  MessageBoxRecorder boxes;
  HINSTANCE handle = nullptr;
  ASSERT_EQ(1, PDLoadLibrary(COMMON_FOLDER, &handle));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(GetModuleHandleA(COMMON_FOLDER "\\QIR.DLL"), (HMODULE)handle);
  // PDLoadLibrary takes the state to 2; QIRLoadLibrary alone, in the next test, stops at 1.
  EXPECT_EQ(2u, QIRBindState());
  for (int i = 0; i < QIR_ORDINAL_COUNT; ++i) EXPECT_NE(nullptr, g_QIR.ordinals[i]) << "ordinal " << i + 1;
  for (int i = 0; i < QIR_NAMED_COUNT; ++i) EXPECT_NE(nullptr, g_QIR.named[i]) << "named entry " << i;
  // The shared lines exist as soon as PDLoadLibrary returns, and PDUnloadLibrary sets them back to
  // null.
  EXPECT_NE(nullptr, g_hLineDefault);
  EXPECT_NE(nullptr, g_hLine01);
  EXPECT_NE(nullptr, g_hLine04);
  // A bound operation reaches the engine.
  EXPECT_EQ((uint32_t)QIR_VERSION_NUMBER, PSGetVersion());

  PDUnloadLibrary();
  EXPECT_EQ(0u, QIRBindState());
  EXPECT_EQ(nullptr, g_hLineDefault);
  // The module disappears only when its last reference is released, so this also fails if loading
  // took more references than unloading gave back.
  EXPECT_FALSE(LibraryLoaded(COMMON_FOLDER));
  EXPECT_EQ(1, QIRUnloadLibrary()) << "nothing loaded: nothing to do";
}

TEST(PrintEngineBinding, FolderWithOrWithoutSeparatorGivesTheSamePath) {
  for (std::string folder : {std::string(COMMON_FOLDER), std::string(COMMON_FOLDER) + "\\"}) {
    HINSTANCE handle = nullptr;
    ASSERT_EQ(1, QIRLoadLibrary(folder.c_str(), "QIR.DLL", &handle)) << folder;
    EXPECT_EQ(GetModuleHandleA(COMMON_FOLDER "\\QIR.DLL"), (HMODULE)handle);
    EXPECT_EQ(1u, QIRBindState());
    EXPECT_EQ(1, QIRUnloadLibrary());
  }
}

struct FakeCase {
  const char* variant;
  int result;
  // Expected boxes: "generic" for the generic message, else the exact text.
  std::vector<std::string> boxes;
  // Whether the module is still in the process once PDLoadLibrary has returned, which is not the
  // same as success: "noversion" answers 0 and stays loaded.
  bool staysLoaded;
};

TEST(PrintEngineBinding, FakeEnginesAreAcceptedOrRefusedAsTheVersionAndExportsSay) {
  // Shared start of both version messages. "v21" goes on with a full stop, while "rev266" first
  // adds the required revision, because there the version itself agrees.
  const std::string v20 = "Nepodařilo se inicializovat knihovnu QIR.DLL.\nJe vyžadována knihovna verze 2.0";
  const FakeCase cases[] = {
      {"v20low1", 1, {}, true},
      {"norevision", 1, {}, true},
      {"v21", 0, {v20 + ".\nInstalovaná knihovna je verze 2.1.\n\n" + kUnavailable}, false},
      {"rev266", 0, {v20 + " (revize 267).\nInstalovaná knihovna je verze 2.0 (revize 266).\n\n" + kUnavailable}, false},
      {"noordinal", 0, {"generic"}, false},
      {"noname", 0, {"Export PSWriteText was not found in QIR.DLL.", "generic"}, false},
      // The version ordinal missing: the library stays loaded.
      {"noversion", 0, {"generic"}, true},
      {"missing", 0, {"generic"}, false},
  };
  for (const FakeCase& c : cases) {
    SCOPED_TRACE(c.variant);
    std::string folder = std::string(FAKE_QIR_FOLDER) + "\\" + c.variant;
    MessageBoxRecorder boxes;
    HINSTANCE handle = nullptr;
    EXPECT_EQ(c.result, PDLoadLibrary(folder.c_str(), &handle));
    // A refusal must leave the handle null, even for "noversion", whose library is still loaded at
    // this point.
    EXPECT_EQ(c.result ? GetModuleHandleA((folder + "\\QIR.DLL").c_str()) : nullptr, (HMODULE)handle);
    ASSERT_EQ(c.boxes.size(), boxes.Boxes().size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      const MessageBoxRecorder::Box& box = boxes.Boxes()[i];
      if (c.boxes[i] == "generic") {
        ExpectGenericBox(box);
      } else {
        EXPECT_EQ(c.boxes[i], box.text);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        bool exportBox = c.boxes[i].rfind("Export", 0) == 0;
        // For a version message the caption is compared with itself, so only the export box has
        // its caption checked.
        EXPECT_EQ(exportBox ? "Error loading QIR library" : box.caption, box.caption);
        EXPECT_EQ(exportBox ? 0u : (UINT)MB_SYSTEMMODAL, box.flags & MB_SYSTEMMODAL);
      }
    }
    EXPECT_EQ(c.staysLoaded, LibraryLoaded(folder));
    EXPECT_EQ(c.result ? 2u : 0u, QIRBindState());
    if (c.result) PDUnloadLibrary();
    // Answers 1 in every case: after a success or an ordinary refusal nothing is left to unload,
    // and after "noversion" this call releases the library that stayed. The next fake then starts
    // with none loaded.
    EXPECT_EQ(1, QIRUnloadLibrary());
    EXPECT_FALSE(LibraryLoaded(folder));
  }
}

}  // namespace
