// The crash path end to end, with real processes: a program laid out as
// installed (Prog\ beside Spolecne\ with Hlidan.exe, the packer and dbghelp)
// starts its crash monitor, opens a job and crashes; the monitor writes the
// dump, the program its text report; the report dialog is filled as a user
// would and sent to a report server on 127.0.0.1 (port from the monitor's
// "Port" setting). The archives are checked with 7-Zip afterwards.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "archivecheck.h"
#include "testserver.h"
#include "testsupport.h"
#include "winsupport.h"

using testsupport::TestServer;
using testsupport::FilesIn;

namespace {

const char kCaption[] = "Monitor programů ZELMORA";
const char kDelimiter[] = "-----------------------------90721038027008";
const char kContactKey[] = "Software\\ZELMORA\\Bug Reporter";
const char kPrintKey[] = "Software\\Zelmora\\UdajeProTisk";
const char kName[] = "Jan Novák";
const char kEmail[] = "jan.novak@example.cz";
const char kPhone[] = "+420 777 123 456";
// Typed with Enter between the lines; the edit control keeps CR LF.
const char kTyped[] = "Otevřel jsem zakázku Dům Nováků\ra program při výpočtu těles spadl.";
const char kDescription[] = "Otevřel jsem zakázku Dům Nováků\r\na program při výpočtu těles spadl.";

testsupport::ArchiveExpectations& Expected() {
  static testsupport::ArchiveExpectations expected;
  return expected;
}

std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path[0] == '\\' ? "Z:" + path : path;
}

std::string ReportFolder() {
  char local[MAX_PATH];
  SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  return std::string(local) + "\\ZELMORA\\Dokumenty o chybach\\";
}

bool WriteText(const std::string& path, const std::string& text) {
  return testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms) {
  ms = testsupport::WaitBound(ms);
  for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100))
    if (condition()) return true;
  return condition();
}

// Texts of controls in another process come through WM_GETTEXT.
std::string ControlText(HWND control) {
  char text[6000] = "";
  DWORD_PTR result = 0;
  SendMessageTimeoutA(control, WM_GETTEXT, sizeof(text), (LPARAM)text, SMTO_ABORTIFHUNG, testsupport::WaitBound(5000), &result);
  return text;
}

// ---- the monitor's windows, found by caption

struct MonitorWindows {
  HWND Dialog = nullptr;
  HWND Box = nullptr;
};

BOOL CALLBACK CollectMonitorWindow(HWND window, LPARAM parameter) {
  MonitorWindows& found = *(MonitorWindows*)parameter;
  char caption[100] = "";
  GetWindowTextA(window, caption, sizeof(caption));
  if (!IsWindowVisible(window) || strcmp(caption, kCaption) != 0) return TRUE;
  if (GetDlgItem(window, 6136))
    found.Dialog = window;
  else
    found.Box = window;
  return TRUE;
}

MonitorWindows FindMonitorWindows() {
  MonitorWindows found;
  EnumWindows(CollectMonitorWindow, (LPARAM)&found);
  return found;
}

BOOL CALLBACK LongestChildText(HWND child, LPARAM parameter) {
  std::string& longest = *(std::string*)parameter;
  std::string text = ControlText(child);
  if (text.size() > longest.size()) longest = text;
  return TRUE;
}

std::string BoxText(HWND box) {
  std::string text;
  EnumChildWindows(box, LongestChildText, (LPARAM)&text);
  return text;
}

// Key presses as characters, the way the message loop makes them; answers
// what the control then shows.
std::string TypeInto(HWND control, const std::string& typed, const std::string& shown) {
  for (char c : typed) PostMessageA(control, WM_CHAR, (BYTE)c, 1);
  std::string text;
  WaitUntil(
      [&] {
        text = ControlText(control);
        return text == shown;
      },
      10000);
  return text;
}

void ClickOn(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  LPARAM point = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(control, WM_LBUTTONUP, 0, point);
}

bool Checked(HWND button) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, testsupport::WaitBound(5000), &state);
  return state == BST_CHECKED;
}

// ---- the installation, the job and the settings

struct Installation {
  std::string Program;
  std::string Job;
  std::string Companion;
};

bool CopyInto(const std::string& from, const std::string& to) {
  return CopyFileA(WindowsPath(from).c_str(), to.c_str(), FALSE) != FALSE;
}

Installation Install(const std::string& name) {
  std::string root = testsupport::TempFolder(name.c_str());
  CreateDirectoryA((root + "Prog").c_str(), nullptr);
  CreateDirectoryA((root + "Spolecne").c_str(), nullptr);
  Installation installation;
  installation.Program = root + "Prog\\KaldenVELUNA.exe";
  EXPECT_TRUE(CopyInto(CRASH_PROGRAM, installation.Program));
  for (const char* file : {"Hlidan.exe", "7zwrapper.dll", "dbghelp.dll"})
    EXPECT_TRUE(CopyInto(std::string(DIST_COMMON) + "/" + file, root + "Spolecne\\" + file)) << file;
  std::string jobs = Expected().Subfolder(name + "-zakazka");
  installation.Job = jobs + "Dům Nováků.KVX";
  installation.Companion = jobs + "Dům Nováků.~VX";
  std::string job = "KVX zakázka ";
  for (int i = 0; i < 3000; ++i) job += (char)(i * 37 % 251);
  WriteText(installation.Job, job);
  WriteText(installation.Companion, "záloha zakázky");
  return installation;
}

void SetValue(HKEY key, const char* name, const char* value) {
  RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
}

// The report server on the loopback, no contact data from an earlier run,
// and print data for the report text.
void Settings(unsigned short port) {
  HKEY key;
  RegCreateKeyExA(HKEY_CURRENT_USER, kContactKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  for (const char* value : {"Name", "Email", "Tel"}) RegDeleteValueA(key, value);
  SetValue(key, "Server", "127.0.0.1");
  DWORD value = port;
  RegSetValueExA(key, "Port", 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
  RegCloseKey(key);
  RegCreateKeyExA(HKEY_CURRENT_USER, kPrintKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  SetValue(key, "Projektant", "Ing. Petr Šťastný");
  SetValue(key, "Zpracovatel", "Topení Žďár s.r.o.");
  SetValue(key, "Email", "topeni@zdar.cz");
  SetValue(key, "Telefon", "566 123 456");
  SetValue(key, "Web", "www.zdar.cz");
  RegCloseKey(key);
}

void ClearSettings() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kContactKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, "Server");
    RegDeleteValueA(key, "Port");
    RegCloseKey(key);
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, kPrintKey);
}

std::string ExpectedInfo() {
  return std::string("======== Kontakty z okna chybového hlášení\r\nJméno: ") + kName + "\r\nE-mail: " + kEmail +
         "\r\nTel.: " + kPhone +
         "\r\n\r\n======== Kontakty pro tisk, získané z Registry\r\nProjektant: Ing. Petr Šťastný\r\n"
         "Zpracovatel: Topení Žďár s.r.o.\r\nE-mail: topeni@zdar.cz\r\nTel.: 566 123 456\r\nWeb: www.zdar.cz\r\n"
         "\r\n======== Popis kroků, které předcházely pádu\r\n" +
         kDescription;
}

// ---- one crash, up to the box that ends the report dialog

class CrashChain : public ::testing::Test {
protected:
  void SetUp() override {
    reports = ReportFolder();
    testsupport::EmptyFolder(reports);
  }
  void TearDown() override {
    if (program) CloseHandle(program);
    if (monitor) CloseHandle(monitor);
    testsupport::EmptyFolder(reports);
    ClearSettings();
  }

  // Starts the installed program on the job and waits for its crash.
  void CrashProgram(const Installation& installation) {
    std::string line = "\"" + installation.Program + "\" \"" + installation.Job + "\"";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    std::string folder = installation.Program.substr(0, installation.Program.rfind('\\'));
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION info;
    ASSERT_TRUE(CreateProcessA(installation.Program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.c_str(), &startup, &info));
    CloseHandle(info.hThread);
    program = info.hProcess;
    // Wine writes a dump slowly; the program waits for it, then writes its text.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(program, testsupport::WaitBound(240000))) << "the program did not end after its crash";
    DWORD code = 0;
    GetExitCodeProcess(program, &code);
    EXPECT_EQ(1u, code) << "the crash path ends the program with 1";
    std::vector<std::string> files = FilesIn(reports);
    for (const std::string& file : files)
      if (file.size() > 4 && file.substr(file.size() - 4) == ".DMP") base = file.substr(0, file.size() - 4);
    ASSERT_FALSE(base.empty()) << "no dump in " << reports;
    EXPECT_EQ((std::vector<std::string>{base + ".DMP", base + ".DTA", base + ".TXT", base + ".~TA"}), files);
  }

  // Waits for the form, fills it as a user would and sends it.
  void FillAndSend() {
    MonitorWindows found;
    ASSERT_TRUE(WaitUntil(
        [&] {
          found = FindMonitorWindows();
          return found.Dialog && IsWindowVisible(GetDlgItem(found.Dialog, IDOK));
        },
        120000))
        << "no report dialog ready to send";
    dialog = found.Dialog;
    guard.SetWindow(dialog);
    DWORD id = 0;
    GetWindowThreadProcessId(dialog, &id);
    monitor = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    ASSERT_NE(nullptr, monitor);
    HWND attach = GetDlgItem(dialog, 14101), restart = GetDlgItem(dialog, 6139);
    EXPECT_TRUE(IsWindowEnabled(attach) && Checked(attach)) << "the open job is attached";
    ASSERT_TRUE(Checked(restart));
    ClickOn(restart);
    EXPECT_TRUE(WaitUntil([&] { return !Checked(restart); }, 10000)) << "restart still on";
    EXPECT_EQ(kDescription, TypeInto(GetDlgItem(dialog, 6136), kTyped, kDescription));
    EXPECT_EQ(kName, TypeInto(GetDlgItem(dialog, 6141), kName, kName));
    EXPECT_EQ(kEmail, TypeInto(GetDlgItem(dialog, 6138), kEmail, kEmail));
    EXPECT_EQ(kPhone, TypeInto(GetDlgItem(dialog, 6142), kPhone, kPhone));
    ClickOn(GetDlgItem(dialog, IDOK));
  }

  // The box the monitor ends with; its text, then OK and the monitor's end.
  std::string FinalBox() {
    MonitorWindows found;
    bool shown = WaitUntil(
        [&] {
          found = FindMonitorWindows();
          return found.Box != nullptr;
        },
        120000);
    if (!shown) return "<no box>";
    guard.SetWindow(found.Box);
    std::string text = BoxText(found.Box);
    PostMessageA(found.Box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(monitor, testsupport::WaitBound(60000))) << "the monitor did not end";
    DWORD code = 0;
    GetExitCodeProcess(monitor, &code);
    EXPECT_EQ(1u, code);
    return text;
  }

  std::string reports;
  std::string base;
  HANDLE program = nullptr;
  HANDLE monitor = nullptr;
  HWND dialog = nullptr;
  testsupport::ScreenshotOnFailure guard{nullptr, "crashchain"};
};

// The request's parts around the archive; the archive itself, or "" with a failure.
std::string ArchiveOfRequest(const std::string& request, const std::string& base) {
  size_t split = request.find("\r\n\r\n");
  if (split == std::string::npos) {
    ADD_FAILURE() << "no end of the headers";
    return "";
  }
  std::string head = request.substr(0, split + 4), body = request.substr(split + 4);
  EXPECT_EQ("POST /upload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n"
            "Content-Type: multipart/form-data; boundary=---------------------------90721038027008\r\n"
            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n",
            head);
  std::string opening = std::string(kDelimiter) +
                        "\r\nContent-Disposition: form-data; name=\"zelmorafile\"; filename=\"" + base +
                        ".7Z\"\r\nContent-Type: application/octet-stream\r\n\r\n";
  std::string closing = std::string("\r\n") + kDelimiter + "--\r\n";
  if (body.size() < opening.size() + closing.size() || body.compare(0, opening.size(), opening) != 0 ||
      body.compare(body.size() - closing.size(), closing.size(), closing) != 0) {
    ADD_FAILURE() << "not the multipart form around the archive:\n" << body.substr(0, 400);
    return "";
  }
  return body.substr(opening.size(), body.size() - opening.size() - closing.size());
}

// The report's files as the archive must hold them.
void ExpectReport(const std::string& archive, const std::string& base, const Installation& installation) {
  std::string info = Expected().Folder() + base + ".INF";
  WriteText(info, ExpectedInfo());
  Expected().Archive(archive);
  Expected().EntryStarting(base + ".DMP", "*", "MDMP");
  Expected().EntryStarting(base + ".TXT", "*", "Dokument o chybe v programu ZELMORA");
  Expected().Entry(base + ".INF", "*", info, false);
  Expected().Entry(base + ".DTA", "*", installation.Job, false);
  Expected().Entry(base + ".~TA", "*", installation.Companion, false);
}

// The Explorer window on the report folder, closed once it shows.
BOOL CALLBACK CloseFolderWindow(HWND window, LPARAM closed) {
  char caption[300] = "";
  GetWindowTextA(window, caption, sizeof(caption));
  if (IsWindowVisible(window) && strstr(caption, "Dokumenty o chybach")) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    *(bool*)closed = true;
  }
  return TRUE;
}

}  // namespace

TEST_F(CrashChain, SentReportArrivesAsAnArchive) {
  TestServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><response>0</response></html>");
  Settings(server.Port());
  Installation installation = Install("sent");
  CrashProgram(installation);
  if (HasFatalFailure()) return;
  FillAndSend();
  if (HasFatalFailure()) return;
  EXPECT_EQ("Chybové hlášení bylo úspěšně odesláno.\n\nDěkujeme, že nám pomáháte vylepšovat programy ZELMORA!",
            FinalBox());
  EXPECT_TRUE(FilesIn(reports).empty()) << "report files left after a good upload";
  ASSERT_TRUE(server.WaitServed(10000)) << "no request reached the server";
  std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(1u, requests.size());
  std::string archive = ArchiveOfRequest(requests[0], base);
  ASSERT_FALSE(archive.empty());
  std::string sent = Expected().Subfolder("sent") + base + ".7Z";
  WriteText(sent, archive);
  ExpectReport(sent, base, installation);
}

TEST_F(CrashChain, WithTheServerDownTheArchiveStays) {
  const testsupport::RefusedPort refused;
  Settings(refused.Port());
  Installation installation = Install("down");
  CrashProgram(installation);
  if (HasFatalFailure()) return;
  FillAndSend();
  if (HasFatalFailure()) return;
  EXPECT_EQ("Selhalo odeslání chybového hlášení, důvod: Nelze se připojit na server. Kód: 10061.\n\n"
            "Odešlete nám prosím chybové hlášení pomocí e-mailu na adresu podpora@zelmora.cz a odstraňte hlášení "
            "z pevného disku. Stiskněte tlačítko OK pro zobrazení chybového hlášení.",
            FinalBox());
  bool closed = false;
  EXPECT_TRUE(WaitUntil(
      [&] {
        EnumWindows(CloseFolderWindow, (LPARAM)&closed);
        return closed;
      },
      30000))
      << "no Explorer window on the report folder";
  // The archive stays; the other report files go.
  EXPECT_EQ(std::vector<std::string>{base + ".7Z"}, FilesIn(reports));
  std::string kept = Expected().Subfolder("kept") + base + ".7Z";
  ASSERT_TRUE(CopyFileA((reports + base + ".7Z").c_str(), kept.c_str(), FALSE));
  ExpectReport(kept, base, installation);
}
