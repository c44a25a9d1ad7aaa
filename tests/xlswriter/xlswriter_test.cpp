// Writes the workbooks of the case table (xls_cases.txt) for the readers'
// checks that run after this test, and tries what the writer must refuse.
#include "xlswriter.h"

#include "compoundfile.h"

#include "testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// The first call measures, the second fills. The length is passed explicitly, so no terminator is
// counted, and an empty text gives n = 0 and an empty result.
std::wstring Wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], n);
  return text;
}

// A folder or file named by a Linux path in the environment, as Wine sees it.
std::string FromEnvironment(const char* variable) {
  const char* value = getenv(variable);
  EXPECT_TRUE(value) << variable;
  // A missing variable is reported as a failure and gives an empty path, because a string must not
  // be built from a null pointer.
  std::string path = value ? value : "";
  for (char& c : path)
    if (c == '/') c = '\\';
  // "/tmp/out" becomes "Z:\tmp\out", since Wine maps drive Z: to the Linux root. A path without a
  // leading slash gets no drive.
  return path.empty() || path[0] != '\\' ? path : "Z:" + path;
}

std::vector<std::vector<std::string>> ReadCases() {
  std::ifstream file(FromEnvironment("XLS_CASES"));
  EXPECT_TRUE(file.good());
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    // getline yields no field after a final tab: a line of "text", 0, 0 and a closing tab gives
    // three fields. The empty fourth is added here, so that a command can be given an empty text.
    if (line.back() == '\t') fields.push_back("");
    lines.push_back(fields);
  }
  return lines;
}

// Also true for a folder, which the check for the missing folder "chybi" relies on.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int Int(const std::string& text) { return atoi(text.c_str()); }

// Plays the table's commands on the kit; the readers check the saved files.
class CaseReplay {
public:
  explicit CaseReplay(std::string folder) : folder_(std::move(folder)) {}
  void Run(const std::vector<std::string>& f);
private:
  void Rows(int first, int count, const std::string& pattern);
  void Save();
  std::string folder_, file_;
  std::unique_ptr<CXlsWorkbook> book_;
  // Borrowed from book_ and good only as long as that workbook lives. After "save" the table needs
  // "book" and a command that selects a sheet before the next cell command.
  CXlsWorksheet* sheet_ = nullptr;
};

// Fields are read by position without a check of their number, so a table line must carry each
// field its command uses.
void CaseReplay::Run(const std::vector<std::string>& f) {
  const std::string& op = f[0];
  if (op == "book") {
    book_.reset(new CXlsWorkbook);
    // The name is appended as it is, so folder_ must end with a backslash.
    file_ = folder_ + f[1];
  } else if (op == "new") {
    book_->NewWorkbook(Int(f[1]));
    sheet_ = book_->GetWorksheet(0);
  } else if (op == "sheet") {
    sheet_ = book_->GetWorksheet(Int(f[1]));
  } else if (op == "rename") {
    EXPECT_TRUE(sheet_->RenameWorksheet(Wide(f[1]).c_str()));
    // The name the sheet ends up with is a field of its own, because the writer may clean or
    // shorten the requested one.
    EXPECT_EQ(sheet_->GetName(), Wide(f[2]));
  } else if (op == "add") {
    sheet_ = book_->AddWorksheet(Wide(f[1]).c_str(), Int(f[2]));
    // Ends only this call. The test's loop looks for the fatal failure and stops there, since
    // later commands would use a null sheet_.
    ASSERT_TRUE(sheet_);
    EXPECT_EQ(sheet_->GetName(), Wide(f[3]));
  } else if (op == "text") {
    sheet_->Cell(Int(f[1]), Int(f[2]))->SetText(Wide(f[3]).c_str());
  } else if (op == "number") {
    sheet_->Cell(Int(f[1]), Int(f[2]))->SetNumber(testsupport::D(f[3]));
  } else if (op == "empty") {
    // The call without a value is the case itself: a cell that was asked for but never filled.
    sheet_->Cell(Int(f[1]), Int(f[2]));
  } else if (op == "repeat") {
    std::wstring text;
    for (int i = 0; i < Int(f[3]); i++) text += Wide(f[4]);
    sheet_->Cell(Int(f[1]), Int(f[2]))->SetText(text.c_str());
  } else if (op == "width") {
    sheet_->SetColumnWidth(Int(f[1]), Int(f[2]));
  } else if (op == "rows") {
    Rows(Int(f[1]), Int(f[2]), f[3]);
  } else if (op == "save") {
    Save();
  } else {
    // Not fatal, so the rest of the table is still played and its files are written.
    ADD_FAILURE() << "unknown command " << op;
  }
}

void CaseReplay::Rows(int first, int count, const std::string& pattern) {
  for (int r = first; r < first + count; r++) {
    if (pattern == "grid") {
      // Mixes whole numbers and fractions: row 2 starts with 16.333..., 17, 18.333..., 19. The
      // value depends on row and column, so a misplaced cell shows.
      for (int c = 0; c < 8; c++) sheet_->Cell(r, c)->SetNumber(c % 2 ? r * 8 + c : (r * 8 + c) + 1.0 / 3.0);
    } else {
      std::wstring text = L"Řádek " + std::to_wstring(r) + L": ";
      // The length cycles with the row: rows 0 and 40 have no repeated words, row 39 has 39 times
      // 14 characters after its prefix of 10, which makes 556.
      for (int i = 0; i < r % 40; i++) text += L"žluťoučký kůň ";
      sheet_->Cell(r, 0)->SetText(text.c_str());
      sheet_->Cell(r, 1)->SetNumber(r);
    }
  }
}

void CaseReplay::Save() {
  DeleteFileA(file_.c_str());  // a file of an earlier run must not pass for this one
  EXPECT_TRUE(book_->SaveAs(file_.c_str())) << file_;
  EXPECT_TRUE(FileExists(file_)) << file_;
  book_.reset();  // destroy: memory freed, nothing more written
}

TEST(XlsWriter, WritesTheCaseTableForTheReaders) {
  std::string folder = FromEnvironment("XLS_OUT_DIR") + "\\";
  // The result is not checked, because the folder may be there from an earlier run; a folder that
  // is really missing shows up when a save fails.
  CreateDirectoryA(folder.c_str(), nullptr);
  auto cases = ReadCases();
  // Without this an empty or unread table would pass with nothing written.
  ASSERT_FALSE(cases.empty());
  CaseReplay replay(folder);
  for (const auto& fields : cases) {
    SCOPED_TRACE(fields[0] + (fields.size() > 1 ? " " + fields[1] : ""));
    replay.Run(fields);
    // An ASSERT inside Run returns from Run alone, so the loop has to stop by itself.
    if (HasFatalFailure()) return;
  }
}

// A workbook of two sheets "List1" and "List2", the first with one number.
std::unique_ptr<CXlsWorkbook> TwoSheets() {
  std::unique_ptr<CXlsWorkbook> book(new CXlsWorkbook);
  book->NewWorkbook(2);
  book->GetWorksheet(0)->Cell(0, 0)->SetNumber(1);
  return book;
}

struct Refusal {
  const char* what;
  std::function<bool(CXlsWorkbook&)> refused;  // true when the kit refused as it must
};

// Most entries also check the state after the refusal, such as the old name or the sheet count.
// "The last cell is there" is the counterpart: it pins the border from the allowed side, so that a
// limit set too low fails as well.
const Refusal kNameRefusals[] = {
  {"rename to another sheet's name in other letter case",
   [](CXlsWorkbook& b) { return !b.GetWorksheet(1)->RenameWorksheet(L"list1") && b.GetWorksheet(1)->GetName() == L"List2"; }},
  {"rename to a name that is taken once cleaned",
   [](CXlsWorkbook& b) { return b.GetWorksheet(0)->RenameWorksheet(L"a_b") && !b.GetWorksheet(1)->RenameWorksheet(L"A/B"); }},
  {"rename to an empty name", [](CXlsWorkbook& b) { return !b.GetWorksheet(0)->RenameWorksheet(L""); }},
  {"add a sheet with a taken Czech name in capitals",
   [](CXlsWorkbook& b) {
     // The comparison that ignores letter case must cover accented letters, not just ASCII.
     return b.GetWorksheet(0)->RenameWorksheet(L"Čtvrť ďábla") && !b.AddWorksheet(L"ČTVRŤ ĎÁBLA") &&
            b.GetWorksheetCount() == 2;
   }},
  {"add a sheet whose name is taken after the cut to 31",
   [](CXlsWorkbook& b) {
     // The digits alone are 31 characters, so both names are equal once cut. The count of 3 is the
     // two starting sheets and the first added one.
     return b.AddWorksheet(L"0123456789012345678901234567890-first") &&
            !b.AddWorksheet(L"0123456789012345678901234567890-second", 0) && b.GetWorksheetCount() == 3;
   }},
  {"add a sheet without a name", [](CXlsWorkbook& b) { return !b.AddWorksheet(nullptr) && !b.AddWorksheet(L""); }},
  {"cell beyond 65,536 rows", [](CXlsWorkbook& b) { return !b.GetWorksheet(0)->Cell(65536, 0); }},
  {"cell beyond 256 columns", [](CXlsWorkbook& b) { return !b.GetWorksheet(0)->Cell(0, 256); }},
  {"cell before the first row or column",
   [](CXlsWorkbook& b) { return !b.GetWorksheet(0)->Cell(-1, 0) && !b.GetWorksheet(0)->Cell(0, -1); }},
  {"the last cell is there", [](CXlsWorkbook& b) { return b.GetWorksheet(0)->Cell(65535, 255) != nullptr; }},
  {"worksheet index out of range", [](CXlsWorkbook& b) { return !b.GetWorksheet(2) && !b.GetWorksheet(-1); }},
};

TEST(XlsWriter, RefusesTakenNamesAndCellsOutsideTheSheet) {
  for (const Refusal& r : kNameRefusals) {
    // A new workbook for each entry, because the checks rename and add sheets.
    auto book = TwoSheets();
    EXPECT_TRUE(r.refused(*book)) << r.what;
  }
}

// Each save must answer FALSE, leave the old file's bytes as they were and no
// temporary file behind.
const std::vector<unsigned char> kOldBytes = {'s', 't', 'a', 'r', 'y'};

// The sharing mode decides what the save may do while the handle is open: 0 keeps out any other
// access, FILE_SHARE_READ still allows reading but neither writing nor deleting. The caller closes
// the handle.
HANDLE OldFileHeld(const std::string& path, DWORD sharing) {
  testsupport::WriteFileBytes(path, kOldBytes);
  return CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct SaveRefusal {
  const char* what;
  const char* target;                                   // in the test folder
  // Returns INVALID_HANDLE_VALUE where there is no old file to hold; the test then skips closing
  // the handle and comparing the bytes.
  std::function<HANDLE(const std::string& path)> prepare;  // what keeps the save from succeeding
};

const SaveRefusal kSaveRefusals[] = {
  {"over a file held open without sharing", "drzeny.xls", [](const std::string& p) { return OldFileHeld(p, 0); }},
  {"over a file held open for reading only", "ctenar.xls",
   [](const std::string& p) { return OldFileHeld(p, FILE_SHARE_READ); }},
  {"into a missing folder", "chybi\\export.xls", [](const std::string&) { return INVALID_HANDLE_VALUE; }},
  {"over a folder", "slozka",
   [](const std::string& p) {
     CreateDirectoryA(p.c_str(), nullptr);
     return INVALID_HANDLE_VALUE;
   }},
  // Windows refuses to replace it; Wine (and root) would.
  {"over a read-only file", "zamceny.xls",
   [](const std::string& p) {
     // The handle shares everything, so the attribute alone stands in the way. It is set after the
     // old bytes are written, as a read-only file cannot be opened for writing.
     HANDLE h = OldFileHeld(p, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
     SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_READONLY);
     return h;
   }},
};

TEST(XlsWriter, FailedSavesAnswerFalseAndKeepTheOldFile) {
  const std::string folder = testsupport::TempFolder("xlsrefusal");
  for (const SaveRefusal& r : kSaveRefusals) {
    const std::string path = folder + r.target;
    HANDLE held = r.prepare(path);
    EXPECT_FALSE(TwoSheets()->SaveAs(path.c_str())) << r.what;
    if (held != INVALID_HANDLE_VALUE) {
      // Closed before reading back, because a file held without sharing cannot be opened a second
      // time.
      CloseHandle(held);
      EXPECT_EQ(testsupport::ReadFileBytes(path), kOldBytes) << r.what;
    }
    for (const std::string& name : testsupport::FilesIn(folder))
      EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".TMP") == std::string::npos)
          << r.what << ": " << name;
  }
  // The failed save must not have created the missing folder.
  EXPECT_FALSE(FileExists(folder + "chybi"));
  EXPECT_EQ(GetFileAttributesA((folder + "slozka").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  const std::string locked = folder + "zamceny.xls";
  EXPECT_TRUE(GetFileAttributesA(locked.c_str()) & FILE_ATTRIBUTE_READONLY) << "the attribute stays";
  auto book = TwoSheets();
  // The handle from the table is closed by now, so the read-only attribute is the one obstacle
  // left and ERROR_ACCESS_DENIED must come from it.
  EXPECT_FALSE(book->SaveAs(locked.c_str()));
  EXPECT_EQ(book->GetSaveError(), static_cast<unsigned long>(ERROR_ACCESS_DENIED)) << "the caller tells why";
  // Windows neither rewrites nor deletes a read-only file, so the attribute is taken off again.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A disk that fills up during the save: false, the old file as it was and
// no temporary file left.
TEST(XlsWriter, AFullDiskKeepsTheOldFile) {
  const std::string disk = testsupport::SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "no small disk mounted (the tests do not run as root)";
  const std::string path = disk + "export.xls";
  // Written before the disk is filled, while there is still room for it.
  testsupport::WriteFileBytes(path, kOldBytes);
  const std::string filler = testsupport::FillDisk(disk, 2048);
  auto book = TwoSheets();
  EXPECT_FALSE(book->SaveAs(path.c_str()));
  EXPECT_EQ(book->GetSaveError(), static_cast<unsigned long>(ERROR_DISK_FULL)) << "the caller tells why";
  // Removed after the failed save but before the listing, which must then show the old workbook
  // alone.
  DeleteFileA(filler.c_str());
  EXPECT_EQ(testsupport::ReadFileBytes(path), kOldBytes);
  EXPECT_EQ(testsupport::FilesIn(disk), std::vector<std::string>{"export.xls"});
}

TEST(XlsWriter, SavesOverAnOldFileAndRefusesAnEmptyWorkbook) {
  const std::string folder = testsupport::TempFolder("xlsreplace");
  const std::string path = folder + "stary.xls";
  testsupport::WriteFileBytes(path, kOldBytes);
  EXPECT_TRUE(TwoSheets()->SaveAs(path.c_str()));
  const std::vector<unsigned char> written = testsupport::ReadFileBytes(path);
  // The smallest possible file: a header of 512 bytes and a stream padded to at least 4096.
  ASSERT_GE(written.size(), 512u + 4096u);
  // 0xD0 0xCF opens the signature of a compound file, while the old bytes start with "st".
  EXPECT_EQ(written[0], 0xD0);
  EXPECT_EQ(written[1], 0xCF);

  CXlsWorkbook empty;  // no sheets: spreadsheet programs would refuse the file
  EXPECT_FALSE(empty.SaveAs(path.c_str()));
  // The refused save must leave the workbook written just before, byte for byte.
  EXPECT_EQ(testsupport::ReadFileBytes(path), written);
  EXPECT_EQ(testsupport::FilesIn(folder).size(), 1u);
}

// A save killed part way leaves its temporary file beside the workbook; the
// next save of the same workbook replaces it.
TEST(XlsWriter, TheNextSaveReplacesATemporaryFileAKilledSaveLeft) {
  const std::string folder = testsupport::TempFolder("xlsstale");
  const std::string path = folder + "sešit.xls";
  testsupport::WriteFileBytes(path, kOldBytes);
  // The name must match the one the writer uses for its temporary file, otherwise the leftover
  // would not be in its way.
  testsupport::WriteFileBytes(path + ".tmp", std::vector<unsigned char>(5000, 0xD0));
  ASSERT_TRUE(TwoSheets()->SaveAs(path.c_str()));
  const std::vector<unsigned char> written = testsupport::ReadFileBytes(path);
  ASSERT_GE(written.size(), 512u + 4096u);
  EXPECT_EQ(written[0], 0xD0);
  // This byte tells the new file from the leftover, which also starts with 0xD0 but goes on with
  // 0xD0.
  EXPECT_EQ(written[1], 0xCF);
  EXPECT_EQ(testsupport::FilesIn(folder), std::vector<std::string>{"sešit.xls"});
}

// Appends each block in the order it arrives and never reports an error, so the container test
// sees the exact bytes and no failure path.
struct MemorySink : xlswriter::CByteSink {
  std::vector<unsigned char> bytes;
  bool Write(const void* data, size_t size) override {
    bytes.insert(bytes.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    return true;
  }
};

// The container against an encoder written from the compound file's tables:
// padding of small streams, the sector table and, from 8 MB on, its extension.
TEST(XlsWriter, ContainerFollowsTheCompoundFileTables) {
  // 4096 and 4097 lie on either side of the padding limit. The header has room for 109 table
  // sectors of 128 entries, which covers 109 * 128 * 512 = 7,143,424 bytes, so the last two sizes
  // need the extension.
  for (size_t size : {839u, 4096u, 4097u, 8000000u, 16000000u}) {
    const std::string name = "xlscontainer_" + std::to_string(size);
    const auto head = testsupport::ReadFileBytes(testsupport::FixturePath((name + ".head").c_str()));
    const auto tail = testsupport::ReadFileBytes(testsupport::FixturePath((name + ".tail").c_str()));
    ASSERT_EQ(head.size(), 512u) << name;
    std::vector<uint8_t> stream(size);
    // Counts 1, 8, 15 and so on, wrapping at 256, so data shifted by a few bytes would not match.
    for (size_t i = 0; i < size; i++) stream[i] = static_cast<uint8_t>(i * 7 + 1);
    MemorySink file;
    ASSERT_TRUE(xlswriter::WriteCompoundFile(stream, file));
    // At least 4096, then up to whole sectors: 839 gives 4096, and 4097 gives 4608. The zero check
    // below thus covers 3257 and 511 bytes for these two and an empty range for the other sizes.
    const size_t sectors = (std::max<size_t>(size, 4096) + 511) / 512 * 512;
    // Fatal, because the comparisons below step through the file by these sizes and would run past
    // its end if it were shorter.
    ASSERT_EQ(file.bytes.size(), 512 + sectors + tail.size()) << name;
    EXPECT_TRUE(std::equal(head.begin(), head.end(), file.bytes.begin())) << name;
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.bytes.begin() + 512)) << name;
    EXPECT_TRUE(std::all_of(file.bytes.begin() + 512 + size, file.bytes.begin() + 512 + sectors,
                            [](unsigned char b) { return b == 0; })) << name;
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), file.bytes.begin() + 512 + sectors)) << name;
  }
}

}  // namespace
