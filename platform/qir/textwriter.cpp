// Plain text: the page header once at the top, the body lines of every page
// (table cells joined by TAB, an empty line between pages), the page footer
// at the end; CRLF line ends.
#include <windows.h>

#include "output.h"

namespace qir {
namespace {

std::wstring Joined(const Layout& layout) {
  std::wstring text;
  auto add = [&](const std::wstring& line) { text += line + L"\r\n"; };
  for (const std::wstring& line : layout.headerLines) add(line);
  for (size_t page = 0; page < layout.pages.size(); ++page) {
    if (page > 0) add(L"");
    for (const std::wstring& line : layout.pages[page].bodyLines) add(line);
  }
  for (const std::wstring& line : layout.footerLines) add(line);
  return text;
}

// Code page 1250 has no Greek letters: each becomes its name (a space after
// it when a letter or digit follows, "Δt" -> "Delta t"), never a Latin letter
// that reads as another value; the micro sign stands for mu.
struct GreekName {
  wchar_t letter;
  const wchar_t* name;
};
const GreekName kGreekNames[] = {
    {L'Α', L"Alfa"},  {L'Β', L"Beta"},   {L'Γ', L"Gama"},    {L'Δ', L"Delta"},  {L'Ε', L"Epsilon"}, {L'Ζ', L"Zeta"},
    {L'Η', L"Eta"},   {L'Θ', L"Theta"},  {L'Ι', L"Iota"},    {L'Κ', L"Kappa"},  {L'Λ', L"Lambda"},  {L'Μ', L"Mu"},
    {L'Ν', L"Nu"},    {L'Ξ', L"Xi"},     {L'Ο', L"Omikron"}, {L'Π', L"Pi"},     {L'Ρ', L"Rho"},     {L'Σ', L"Sigma"},
    {L'Τ', L"Tau"},   {L'Υ', L"Ypsilon"}, {L'Φ', L"Phi"},    {L'Χ', L"Chi"},    {L'Ψ', L"Psi"},     {L'Ω', L"Omega"},
    {L'α', L"alfa"},  {L'β', L"beta"},   {L'γ', L"gama"},    {L'δ', L"delta"},  {L'ε', L"epsilon"}, {L'ζ', L"zeta"},
    {L'η', L"eta"},   {L'θ', L"theta"},  {L'ϑ', L"theta"},   {L'ι', L"iota"},   {L'κ', L"kappa"},   {L'λ', L"lambda"},
    {L'μ', L"\u00B5"}, {L'ν', L"nu"},    {L'ξ', L"xi"},      {L'ο', L"omikron"}, {L'π', L"pi"},      {L'ϖ', L"pi"},
    {L'ρ', L"rho"},   {L'σ', L"sigma"},  {L'ς', L"sigma"},   {L'τ', L"tau"},    {L'υ', L"ypsilon"}, {L'φ', L"phi"},
    {L'ϕ', L"phi"},   {L'χ', L"chi"},    {L'ψ', L"psi"},     {L'ω', L"omega"},
};

const wchar_t* GreekNameOf(wchar_t ch) {
  for (const GreekName& g : kGreekNames)
    if (g.letter == ch) return g.name;
  return nullptr;
}

std::wstring WithGreekNames(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t* name = GreekNameOf(text[i]);
    if (!name) {
      out += text[i];
      continue;
    }
    out += name;
    if (name[1] && i + 1 < text.size() && IsCharAlphaNumericW(text[i + 1])) out += L' ';
  }
  return out;
}

}  // namespace

// Code page 1250 (the flag adds nothing: it has no byte-order mark), 1200
// UTF-16LE and 65001 UTF-8 (the flag writes the byte-order mark). In code
// page 1250 a Greek letter becomes its name and any other character it lacks "?".
bool TextBytes(const Layout& layout, int codePage, int flag, std::vector<unsigned char>& bytes) {
  const std::wstring text = codePage == 1250 ? WithGreekNames(Joined(layout)) : Joined(layout);
  bytes.clear();
  if (codePage == 1200) {
    if (flag) bytes = {0xFF, 0xFE};
    for (wchar_t ch : text) bytes.push_back(ch & 0xFF), bytes.push_back((ch >> 8) & 0xFF);
    return true;
  }
  if (codePage != 1250 && codePage != 65001) return false;
  if (codePage == 65001 && flag) bytes = {0xEF, 0xBB, 0xBF};
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const DWORD flags = codePage == 1250 ? WC_NO_BEST_FIT_CHARS : 0;
  const char* replacement = codePage == 1250 ? "?" : nullptr;
  int needed = WideCharToMultiByte(codePage, flags, text.c_str(), size, nullptr, 0, replacement, nullptr);
  if (needed <= 0) return false;
  std::vector<char> converted(needed);
  WideCharToMultiByte(codePage, flags, text.c_str(), size, converted.data(), needed, replacement, nullptr);
  bytes.insert(bytes.end(), converted.begin(), converted.end());
  return true;
}

}  // namespace qir
