// The process's chain of resource modules: joining, the order of the search,
// a full chain refusing a module, and leaving it.
#include <afxdllx.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<HMODULE> Chain() {
  HMODULE modules[64];
  const int count = AfxGetResourceChain(modules, 64);
  return std::vector<HMODULE>(modules, modules + count);
}

TEST(ExtensionModule, AHandleOfNoModuleFailsTheStart) {
  AFX_EXTENSION_MODULE state = {};
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
  EXPECT_FALSE(AfxInitExtensionModule(state, (HMODULE)(uintptr_t)0x10));
  CDynLinkLibrary library(state);  // an unstarted module joins nothing
  EXPECT_FALSE(library.IsJoined());
  EXPECT_TRUE(Chain().empty());
}

TEST(ExtensionModule, ModulesAreSearchedNewestFirstUntilTheyLeave) {
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  HMODULE user = ::GetModuleHandleA("user32.dll");
  AFX_EXTENSION_MODULE first = {}, second = {};
  ASSERT_TRUE(AfxInitExtensionModule(first, kernel));
  ASSERT_TRUE(AfxInitExtensionModule(second, user));
  new CDynLinkLibrary(first);
  new CDynLinkLibrary(second);
  EXPECT_EQ((std::vector<HMODULE>{user, kernel}), Chain());
  // user32 holds the standard dialog templates, which this program lacks.
  HRSRC own = ::FindResourceA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(1), RT_VERSION);
  if (!own) {
    EXPECT_EQ(user, AfxFindResourceHandle(MAKEINTRESOURCEA(1), RT_VERSION));
  }
  AfxTermExtensionModule(second);
  EXPECT_EQ(std::vector<HMODULE>{kernel}, Chain());
  EXPECT_EQ(nullptr, second.pLibrary);
  AfxTermExtensionModule(first);
  EXPECT_TRUE(Chain().empty());
  EXPECT_EQ(AfxGetInstanceHandle(), AfxFindResourceHandle(MAKEINTRESOURCEA(4242), RT_DIALOG));
}

TEST(ExtensionModule, AFullChainRefusesAModule) {
  AFX_EXTENSION_MODULE state = {};
  ASSERT_TRUE(AfxInitExtensionModule(state, ::GetModuleHandleA(nullptr)));
  std::vector<std::unique_ptr<CDynLinkLibrary>> links;
  for (int i = 0; i < 40; ++i) {
    links.emplace_back(new CDynLinkLibrary(state));
    if (!links.back()->IsJoined()) break;
  }
  EXPECT_EQ(31u, links.size());  // 30 joined, the next refused
  EXPECT_EQ(30u, Chain().size());
  links.clear();
  EXPECT_TRUE(Chain().empty());
}

}  // namespace
