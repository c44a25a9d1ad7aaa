// Seeded, repeatable mutations of a sample file: the same seed and input
// number give the same bytes on every machine.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<unsigned char>;

// splitmix64: small, fast, and the same everywhere.
class Rng {
public:
  explicit Rng(uint64_t seed) : m_State(seed) {}
  uint64_t Next();
  // 0 .. n - 1 (0 when n is 0).
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
private:
  uint64_t m_State;
};

// The seed of one input of one format.
uint64_t InputSeed(uint64_t runSeed, const std::string& format, uint64_t index);

// One to four mutations of the sample: bit flips, byte sets, cuts, inserted,
// deleted and repeated ranges, huge counts and lengths, special reals and
// number texts. Answers the names of the mutations applied.
std::string Mutate(Bytes& data, Rng& rng);

}  // namespace fuzz
