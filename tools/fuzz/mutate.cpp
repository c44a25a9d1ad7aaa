#include "mutate.h"

#include <string.h>

namespace fuzz {

uint64_t Rng::Next() {
  uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t InputSeed(uint64_t runSeed, const std::string& format, uint64_t index) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a of the format's name
  for (unsigned char c : format) h = (h ^ c) * 1099511628211ull;
  Rng rng(runSeed ^ h ^ (index * 0xD1B54A32D192ED03ull));
  return rng.Next();
}

namespace {

size_t Offset(const Bytes& d, Rng& rng) { return rng.Below(d.size() + 1); }

void Put(Bytes& d, size_t at, const void* value, size_t size) {
  if (d.size() < size) return;
  if (at > d.size() - size) at = d.size() - size;
  memcpy(&d[at], value, size);
}

void FlipBits(Bytes& d, Rng& rng) {
  if (d.empty()) return;
  for (size_t n = 1 + rng.Below(4); n > 0; n--) d[rng.Below(d.size())] ^= 1u << rng.Below(8);
}

void SetBytes(Bytes& d, Rng& rng) {
  static const unsigned char kValues[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe, 0x20, 0x3b, 0x0a};
  if (d.empty()) return;
  for (size_t n = 1 + rng.Below(4); n > 0; n--) {
    const unsigned char v = rng.Below(2) ? kValues[rng.Below(sizeof kValues)]
                                         : static_cast<unsigned char>(rng.Next());
    d[rng.Below(d.size())] = v;
  }
}

void Cut(Bytes& d, Rng& rng) { d.resize(rng.Below(d.size() + 1)); }

void InsertRange(Bytes& d, Rng& rng) {
  const size_t at = Offset(d, rng);
  Bytes range(1 + rng.Below(rng.Below(2) ? 16 : 600));
  const unsigned char fill = static_cast<unsigned char>(rng.Next());
  const bool random = rng.Below(2);
  for (unsigned char& b : range) b = random ? static_cast<unsigned char>(rng.Next()) : fill;
  d.insert(d.begin() + at, range.begin(), range.end());
}

void DeleteRange(Bytes& d, Rng& rng) {
  if (d.empty()) return;
  const size_t at = rng.Below(d.size());
  const size_t n = 1 + rng.Below(d.size() - at < 64 ? d.size() - at : 64);
  d.erase(d.begin() + at, d.begin() + at + n);
}

// A range of the file again elsewhere: records and lists repeated or misplaced.
void RepeatRange(Bytes& d, Rng& rng) {
  if (d.empty()) return;
  const size_t from = rng.Below(d.size());
  const size_t n = 1 + rng.Below(d.size() - from < 256 ? d.size() - from : 256);
  const Bytes range(d.begin() + from, d.begin() + from + n);
  const size_t at = Offset(d, rng);
  d.insert(d.begin() + at, range.begin(), range.end());
}

void HugeCount(Bytes& d, Rng& rng) {
  static const uint32_t kValues[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x10000000u,
                                     0x00ffffffu, 0x0000ffffu, 0x00010000u, 0xfffffffeu};
  const size_t at = rng.Below(d.size());
  if (rng.Below(3) == 0) {
    const uint16_t v = static_cast<uint16_t>(rng.Below(2) ? 0xffff : 0x8000);
    Put(d, at, &v, sizeof v);
  } else {
    const uint32_t v = kValues[rng.Below(sizeof kValues / sizeof kValues[0])];
    Put(d, rng.Below(2) ? at & ~size_t(3) : at, &v, sizeof v);
  }
}

// Where a real of an everyday size (2^-15 .. 2^16, either sign) may lie: the
// formats store their reals at any offset, so each offset whose top byte
// fits is taken. Other bytes rarely fit (texts seldom hold '?' or '@'), so a
// special real put there mostly lands on a real the readers take.
bool MozneRealne(const Bytes& d, size_t at) {
  const unsigned char top = d[at + 7] & 0x7f;
  return top == 0x3f || top == 0x40;
}

size_t MistoRealneho(const Bytes& d, Rng& rng) {
  std::vector<size_t> places;
  for (size_t at = 0; at + 8 <= d.size(); at++)
    if (MozneRealne(d, at)) places.push_back(at);
  if (places.empty() || rng.Below(2)) {
    const size_t at = rng.Below(d.size());
    return rng.Below(2) ? at & ~size_t(7) : at;
  }
  return places[rng.Below(places.size())];
}

// Reals that trap in plain arithmetic when the traps are on. A signalling
// NaN traps on the 32-bit build as soon as it is loaded on the x87 stack (a
// double returned, passed or compared): several payloads and both signs.
void SpecialReal(Bytes& d, Rng& rng) {
  static const uint64_t kBits[] = {
      0x7ff0000000000000ull,  // +inf
      0xfff0000000000000ull,  // -inf
      0x7ff8000000000000ull,  // quiet NaN
      0xfff8000000000001ull,  // negative quiet NaN with a payload
      0x7ff0000000000001ull,  // signalling NaNs
      0xfff0000000000001ull,
      0x7ff4000000000001ull,
      0xfff4000000000000ull,
      0x7ff7ffffffffffffull,
      0xfff7ffffffffffffull,
      0x7ff0000080000000ull,
      0x7fefffffffffffffull,  // largest double
      0x7e37e43c8800759cull,  // 1e300
      0x7fe1ccf385ebc8a0ull,  // 1e308
      0xffe1ccf385ebc8a0ull,  // -1e308
      0x0000000000000001ull,  // smallest subnormal
      0x8000000000000001ull,  // -5e-324
      0x000012688b70e62bull,  // 1e-310
      0x000fffffffffffffull,  // largest subnormal
      0x80000000000007e8ull,  // -1e-320
      0x8000000000000000ull,  // -0
      0xc7dc3b0d577ea45dull,  // the not-set value
  };
  const uint64_t v = kBits[rng.Below(sizeof kBits / sizeof kBits[0])];
  Put(d, MistoRealneho(d, rng), &v, sizeof v);
}

// Texts for the text formats: separators, line ends and absurd numbers.
const char* const kTexts[] = {";",      "\n",     "\r\n",     ";;;;;;;;", "1e309",  "-1e400",
                              "1e30",   "nan",    "inf",      "-0",       "0",      "99999999999999999999",
                              "-2147483649", "0x7fffffff", "1,5",  "\"",      "\t", "verze",
                              "1e308",  "-1e308", "1e-310",   "-5e-324",  "-0.0",   "4.9e-324",
                              "300000000", "-1",  "65536",    "=",        "\r"};

// Whole values for a field: absurd numbers, and texts whose value is
// subnormal or underflows to 0 (the run time's conversion traps on a
// subnormal result), in both decimal forms.
std::vector<std::string> NumberValues() {
  std::vector<std::string> values = {
      "1e309",  "-1e400",    "1e400",      "1e30",     "nan",      "inf",       "-0",       "0",
      "1,5",    "1e308",     "-1e308",     "2,5e-308", "1e-310",   "-1e-310",   "4.9e-324", "4,9e-324",
      "-5e-324", "1,31e-310", "12.01e-310", "1e-400",   "-0.0",     "99999999999999999999", "-1"};
  values.push_back("0," + std::string(320, '0') + "1");  // subnormal, 1e-321
  values.push_back("0." + std::string(309, '0') + "25");  // subnormal, 2.5e-310
  values.push_back("1" + std::string(400, '0'));          // beyond any double
  return values;
}

bool IsSeparator(unsigned char c) { return c == ';' || c == '\n' || c == '\r' || c == '\t' || c == '='; }

// The start of a field chosen evenly among the fields, not the bytes: a long
// field (a block of hex digits) would else take almost every choice.
size_t FieldStart(const Bytes& d, Rng& rng) {
  size_t fields = 1;
  for (unsigned char c : d) fields += IsSeparator(c);
  size_t k = rng.Below(fields), at = 0;
  for (; at < d.size() && k > 0; ++at)
    if (IsSeparator(d[at])) --k;
  return at;
}

// The start of a field that holds a number (digits, signs, decimal marks and
// spaces), chosen evenly among them; any field when none does. The
// readers convert these fields: a value put into a name or a marker mostly
// meets a refusal before any conversion.
size_t NumberFieldStart(const Bytes& d, Rng& rng) {
  std::vector<size_t> starts;
  size_t start = 0;
  bool digit = false, number = true;
  for (size_t at = 0; at <= d.size(); ++at) {
    if (at == d.size() || IsSeparator(d[at])) {
      if (digit && number) starts.push_back(start);
      start = at + 1;
      digit = false;
      number = true;
    } else if (d[at] >= '0' && d[at] <= '9') {
      digit = true;
    } else if (d[at] == 0 || !strchr("+-,. ", d[at])) {
      number = false;
    }
  }
  return starts.empty() ? FieldStart(d, rng) : starts[rng.Below(starts.size())];
}

void NumberText(Bytes& d, Rng& rng) {
  static const std::vector<std::string> kValues = NumberValues();
  if (rng.Below(2)) {
    // A field's whole value, as a reader meets it between its separators,
    // mostly in a field that holds a number.
    const std::string& value = kValues[rng.Below(kValues.size())];
    const size_t at = rng.Below(4) ? NumberFieldStart(d, rng) : FieldStart(d, rng);
    size_t to = at;
    while (to < d.size() && !IsSeparator(d[to])) ++to;
    d.erase(d.begin() + at, d.begin() + to);
    d.insert(d.begin() + at, value.begin(), value.end());
    return;
  }
  const char* text = kTexts[rng.Below(sizeof kTexts / sizeof kTexts[0])];
  const size_t at = Offset(d, rng);
  const size_t n = strlen(text);
  if (rng.Below(2) && at + n <= d.size())
    memcpy(&d[at], text, n);
  else
    d.insert(d.begin() + at, text, text + n);
}

struct Mutation {
  const char* name;
  void (*apply)(Bytes&, Rng&);
};

const Mutation kMutations[] = {
    {"flip", FlipBits},   {"set", SetBytes},     {"cut", Cut},       {"insert", InsertRange},
    {"delete", DeleteRange}, {"repeat", RepeatRange}, {"count", HugeCount}, {"real", SpecialReal},
    {"text", NumberText},
};

}  // namespace

std::string Mutate(Bytes& data, Rng& rng) {
  std::string names;
  for (size_t n = 1 + rng.Below(4); n > 0; n--) {
    const Mutation& m = kMutations[rng.Below(sizeof kMutations / sizeof kMutations[0])];
    m.apply(data, rng);
    if (!names.empty()) names += '+';
    names += m.name;
  }
  return names;
}

}  // namespace fuzz
