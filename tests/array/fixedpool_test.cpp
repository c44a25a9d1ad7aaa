#include "FixedPool.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Pooled {
  explicit Pooled(unsigned char fill = 0) { memset(bytes, fill, sizeof bytes); }
  virtual ~Pooled() {}
  FIXED_POOL_NEW()
  unsigned char bytes[600];
};
CFixedPool Pooled::s_Pool(sizeof(Pooled));

// Larger than its base: it must not be cut to the base's block.
struct LargerChild : Pooled {
  LargerChild() { memset(extra, 0x5A, sizeof extra); }
  unsigned char extra[200];
};

struct Throwing : Pooled {
  Throwing() { throw std::runtime_error("refused"); }
};

bool FilledWith(const Pooled* p, unsigned char fill) {
  for (unsigned char b : p->bytes)
    if (b != fill) return false;
  return true;
}

// Many blocks over many chunks, each filled whole with its own value, freed
// in a shuffled order: no block overlaps another, all memory goes back.
TEST(FixedPool, BlocksAreDistinctAlignedAndAllGoBack) {
  ASSERT_EQ(Pooled::s_Pool.Live(), 0u);
  std::vector<Pooled*> blocks;
  for (int i = 0; i < 5000; i++) blocks.push_back(new Pooled(static_cast<unsigned char>(i)));
  EXPECT_EQ(Pooled::s_Pool.Live(), 5000u);
  EXPECT_GT(Pooled::s_Pool.Chunks(), 1u);
  for (int i = 0; i < 5000; i++) {
    ASSERT_TRUE(FilledWith(blocks[i], static_cast<unsigned char>(i))) << i;
    ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % alignof(max_align_t), 0u) << i;
  }
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
  for (size_t i = 0; i < blocks.size() / 2; i++) delete blocks[i];
  blocks.erase(blocks.begin(), blocks.begin() + blocks.size() / 2);
  // Freed blocks serve the next ones.
  size_t chunks = Pooled::s_Pool.Chunks();
  for (int i = 0; i < 2500; i++) blocks.push_back(new Pooled(0xEE));
  EXPECT_EQ(Pooled::s_Pool.Chunks(), chunks);
  std::set<Pooled*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  for (Pooled* p : blocks) delete p;
  EXPECT_EQ(Pooled::s_Pool.Live(), 0u);
  EXPECT_EQ(Pooled::s_Pool.Chunks(), 0u);
}

// Other sizes go to the heap, through new and through the virtual
// destructor alike; a constructor that throws gives its block back.
TEST(FixedPool, OtherSizesAndThrowingConstructors) {
  Pooled* kept = new Pooled(1);
  Pooled* child = new LargerChild;
  EXPECT_EQ(Pooled::s_Pool.Live(), 1u);
  EXPECT_TRUE(FilledWith(kept, 1));
  EXPECT_EQ(static_cast<LargerChild*>(child)->extra[199], 0x5A);
  delete child;
  EXPECT_EQ(Pooled::s_Pool.Live(), 1u);
  EXPECT_THROW(new Throwing, std::runtime_error);
  EXPECT_EQ(Pooled::s_Pool.Live(), 1u);
  delete kept;
  EXPECT_EQ(Pooled::s_Pool.Live(), 0u);
  delete static_cast<Pooled*>(nullptr);
}

// Objects made on one thread and freed on another while both work.
// A job is freed in the order it was made; the next job opened then takes
// the blocks in that order again, so its objects keep lying in ascending
// addresses, the order a save walks them in.
TEST(FixedPool, BlocksComeBackInTheOrderTheyWereFreed) {
  Pooled* keep = new Pooled;  // the pool keeps its chunks
  std::vector<Pooled*> first;
  for (int i = 0; i < 500; i++) first.push_back(new Pooled);
  for (Pooled* p : first) delete p;
  std::vector<Pooled*> again;
  for (int i = 0; i < 500; i++) again.push_back(new Pooled);
  size_t descending = 0;
  for (size_t i = 1; i < again.size(); i++)
    if (again[i] < again[i - 1]) descending++;
  // Only a step from one chunk to the next may go down.
  EXPECT_LE(descending, Pooled::s_Pool.Chunks());
  for (Pooled* p : again) delete p;
  delete keep;
  EXPECT_EQ(Pooled::s_Pool.Chunks(), 0u);
}

TEST(FixedPool, TwoThreadsShareOnePool) {
  std::vector<Pooled*> made(20000);
  std::thread maker([&] {
    for (size_t i = 0; i < made.size(); i += 2) made[i] = new Pooled(2);
  });
  for (size_t i = 1; i < made.size(); i += 2) made[i] = new Pooled(3);
  maker.join();
  std::set<Pooled*> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), made.size());
  std::thread freer([&] {
    for (size_t i = 0; i < made.size(); i += 2) {
      EXPECT_TRUE(FilledWith(made[i], 2));
      delete made[i];
    }
  });
  for (size_t i = 1; i < made.size(); i += 2) delete made[i];
  freer.join();
  EXPECT_EQ(Pooled::s_Pool.Live(), 0u);
  EXPECT_EQ(Pooled::s_Pool.Chunks(), 0u);
}

}  // namespace
