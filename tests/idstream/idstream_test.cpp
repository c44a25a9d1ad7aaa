#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>

#include <string>
#include <vector>

#include "fptraps.h"
#include "testclasses.h"
#include "testsupport.h"

namespace {

const double kNotSet = -1.501e38;
const uint64_t kNotSetBits = 0xC7DC3B0D577EA45Dull;

// The parent of the fixture idstream_parent.bin.
void FillParent(CTestParent& p) {
  p.Number = 42;
  p.Text = "Příliš žluťoučký kůň";
  p.Short = "krátký";
  p.Value = TestNaN();
  p.Children.Array.Add(new CTestChild(7));
  p.Children.Array.Add(new CTestChild(-8));
}

BOOL WriteObject(const std::string& path, CRoot* object, BOOL useTmp = FALSE) {
  CIdStream s;
  RegisterTestClasses(s);
  if (!s.Open(path.c_str(), "wb", useTmp)) return FALSE;
  BOOL put = s.Put(object);
  BOOL closed = s.Close2();
  return put && closed;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end())));
}

std::string U16(unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

}  // namespace

// --- Byte layout against the independent encoder -------------------------------

TEST(IdStreamFormat, WritesTheFixtureBytes) {
  std::string folder = testsupport::TempFolder("idstream_format");
  CTestParent parent;
  FillParent(parent);
  ASSERT_TRUE(WriteObject(folder + "parent.bin", &parent));
  EXPECT_EQ(ReadAll(testsupport::FixturePath("idstream_parent.bin")), ReadAll(folder + "parent.bin"));

  TIdPtrArray<CTestChild> empty(1, 1, 1);
  ASSERT_TRUE(WriteObject(folder + "empty.bin", &empty));
  std::string bytes = ReadAll(folder + "empty.bin");
  EXPECT_EQ(ReadAll(testsupport::FixturePath("idstream_empty_array.bin")), bytes);
  EXPECT_EQ(std::string("\x89\x13\0\0\0\0\0\0", 8), bytes);
}

TEST(IdStreamFormat, ReadsTheFixtureFieldByField) {
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_parent.bin").c_str(), "rb", FALSE));
  CTestParent p;
  ASSERT_TRUE(s.Get(&p));
  EXPECT_TRUE(s.Close2());
  EXPECT_EQ(0, s.Status);
  EXPECT_EQ(42, p.Number);
  EXPECT_STREQ("Příliš žluťoučký kůň", p.Text);
  EXPECT_EQ(20, p.Text.GetLength());  // one byte per letter in code page 1250
  EXPECT_STREQ("krátký", p.Short);
  EXPECT_EQ(kNotSetBits, Bits(p.Value)) << "a stored NaN reads as not set";
  ASSERT_EQ(2, p.Children.Count);
  EXPECT_EQ(7, p.Children.Array[0]->Value);
  EXPECT_EQ(-8, p.Children.Array[1]->Value);
}

// With the traps the main program unmasks: a stored real that is not finite
// reads as not set and a subnormal as 0, without raising one (a subnormal
// traps when stored from the x87 stack); other finite values arrive as they
// are.
class IdStreamReals : public testsupport::FpTrapy {};

TEST_F(IdStreamReals, EveryValueThatIsNotFiniteReadsAsNotSet) {
  const struct { uint64_t stored, read; const char* what; } rows[] = {
      {0x7FF0000000000000ull, kNotSetBits, "+infinity"},
      {0xFFF0000000000000ull, kNotSetBits, "-infinity"},
      {0x7FF8000000000000ull, kNotSetBits, "quiet NaN"},
      {0xFFF8000000000001ull, kNotSetBits, "negative quiet NaN"},
      {0x7FF0000000000001ull, kNotSetBits, "signalling NaN"},
      {0xFFF0000000000001ull, kNotSetBits, "negative signalling NaN"},
      {0x7FF4000000000001ull, kNotSetBits, "signalling NaN 7FF4..1"},
      {0xFFF4000000000000ull, kNotSetBits, "negative signalling NaN FFF4..0"},
      {0x7FF7FFFFFFFFFFFFull, kNotSetBits, "signalling NaN with the largest payload"},
      {0x0000000000000001ull, 0, "smallest subnormal"},
      {0x800FFFFFFFFFFFFFull, 0, "largest negative subnormal"},
      {0x000012688B70E62Bull, 0, "1e-310"},
      {kNotSetBits, kNotSetBits, "not set"},
      {0x7E37E43C8800759Cull, 0x7E37E43C8800759Cull, "1e300"},
      {0x4052E00000000000ull, 0x4052E00000000000ull, "75.5"},
      {0x8000000000000000ull, 0x8000000000000000ull, "-0"},
  };
  std::string bytes;
  for (const auto& row : rows) bytes += std::string(reinterpret_cast<const char*>(&row.stored), 8);
  const std::string path = testsupport::TempFolder("idstream_reals") + "reals.bin";
  WriteBytes(path, bytes);
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  for (const auto& row : rows) {
    double value = 0;
    ASSERT_TRUE(s.Read(&value, sizeof value)) << row.what;
    EXPECT_EQ(row.read, Bits(value)) << row.what;
  }
  EXPECT_TRUE(s.Close2());
}

TEST(IdStreamFormat, ReadsAnOlderVersionAndKeepsDefaults) {
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_parent_v1.bin").c_str(), "rb", FALSE));
  CTestParent p;
  p.Value = 3.5;
  ASSERT_TRUE(s.Get(&p));
  EXPECT_TRUE(s.Close2());
  EXPECT_EQ(42, p.Number);
  EXPECT_EQ(3.5, p.Value);
  ASSERT_EQ(1, p.Children.Count);
  EXPECT_EQ(5, p.Children.Array[0]->Value);
}

TEST(IdStreamFormat, NotSetValueStaysNotSet) {
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_not_set.bin").c_str(), "rb", FALSE));
  CTestParent p;
  ASSERT_TRUE(s.Get(&p));
  s.Close2();
  EXPECT_EQ(kNotSetBits, Bits(p.Value));
  EXPECT_EQ(kNotSet, p.Value);
  EXPECT_EQ(0, p.Children.Count);
}

TEST(IdStreamFormat, EmptyStoreIsFourBytesAndReadsBackAsNewObject) {
  std::string path = testsupport::TempFolder("idstream_empty") + "a.bin";
  TIdPtrArray<CTestChild> empty(1, 1, 1);
  ASSERT_TRUE(WriteObject(path, &empty));
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  CRoot* object = nullptr;
  ASSERT_TRUE(s.GetNew(&object));
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(5001, object->GetClassID());
  EXPECT_EQ(0, static_cast<TIdPtrArray<CRoot>*>(object)->Count);
  delete object;
  EXPECT_TRUE(s.Close2());
}

TEST(IdStreamFormat, NoObjectRecords) {
  std::string path = testsupport::TempFolder("idstream_noobject") + "a.bin";
  struct Row { unsigned version; bool withFlag; BOOL result; BOOL flag; int status; };
  const Row rows[] = {
      {5, true, TRUE, TRUE, 0},       {5, false, FALSE, FALSE, 2},
      {0xFFFF, false, TRUE, FALSE, 0}, {0xFFFF, true, TRUE, TRUE, 0},
  };
  for (const Row& row : rows) {
    WriteBytes(path, U16(0) + U16(row.version));
    CIdStream s;
    RegisterTestClasses(s);
    ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
    CTestChild c;
    BOOL flag = 7;
    EXPECT_EQ(row.result, s.Get(&c, row.withFlag ? &flag : nullptr)) << row.version;
    if (row.withFlag) {
      EXPECT_EQ(row.flag, flag) << row.version;
    }
    EXPECT_EQ(row.status, s.Status) << row.version;
    s.Close2();

    // GetNew gives a null object for class id 0 of any version.
    ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
    CRoot* object = &c;
    flag = FALSE;
    EXPECT_TRUE(s.GetNew(&object, &flag));
    EXPECT_EQ(nullptr, object);
    EXPECT_TRUE(flag);
    s.Close2();
  }
}

// --- Texts -------------------------------------------------------------------

TEST(IdStreamText, BufferReadsAndTheirLimits) {
  std::string path = testsupport::TempFolder("idstream_text") + "a.bin";
  WriteBytes(path, U16(9) + "123456789" + U16(10) + "0123456789");
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  char buffer[10];
  EXPECT_TRUE(s.ReadString(buffer, sizeof(buffer)));
  EXPECT_STREQ("123456789", buffer);
  EXPECT_FALSE(s.ReadString(buffer, sizeof(buffer)));
  EXPECT_EQ(4, s.Status);
  EXPECT_STREQ("", buffer);
  s.Close2();

  // An 8-bit text longer than its buffer is cut and the stream goes on.
  WriteBytes(path, std::string("\x0C") + "abcdefghijkl" + std::string("\x2A\0\0\0", 4));
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  EXPECT_TRUE(s.ReadShortString(buffer, sizeof(buffer)));
  EXPECT_STREQ("abcdefghi", buffer);
  int32_t next = 0;
  EXPECT_TRUE(s.Read(&next, sizeof(next)));
  EXPECT_EQ(42, next);
  EXPECT_TRUE(s.Close2());
}

TEST(IdStreamText, EmptyTextsRoundTrip) {
  std::string path = testsupport::TempFolder("idstream_emptytext") + "a.bin";
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  EXPECT_TRUE(s.WriteString(""));
  EXPECT_TRUE(s.WriteString(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(s.WriteShortString(CString()));
  ASSERT_TRUE(s.Close2());
  EXPECT_EQ(std::string("\0\0\0\0\0", 5), ReadAll(path));
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  CString a = "x", b = "y", c = "z";
  EXPECT_TRUE(s.ReadString(a) && s.ReadString(b) && s.ReadShortString(c));
  EXPECT_TRUE(a.IsEmpty() && b.IsEmpty() && c.IsEmpty());
  EXPECT_TRUE(s.Close2());
}

// Texts read lie together in memory; they outlive the stream that read them
// and go back with the last of them.
TEST(IdStreamText, TextsReadOutliveTheirStream) {
  std::string path = testsupport::TempFolder("idstream_grouped") + "a.bin";
  {
    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
    for (int i = 0; i < 300; i++) {
      CString text;
      text.Format("Místnost %d", i);
      ASSERT_TRUE(i % 2 ? s.WriteString(text) : s.WriteShortString(text));
    }
    ASSERT_TRUE(s.Close2());
  }
  const long before = CStringGroup::ChunksAlive();
  std::vector<CString> texts(300);
  {
    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
    for (int i = 0; i < 300; i++) ASSERT_TRUE(i % 2 ? s.ReadString(texts[i]) : s.ReadShortString(texts[i]));
    ASSERT_TRUE(s.Close2());
  }
  EXPECT_GT(CStringGroup::ChunksAlive(), before);
  for (int i = 0; i < 300; i++) {
    CString expected;
    expected.Format("Místnost %d", i);
    ASSERT_STREQ(expected, texts[i]);
  }
  texts[7] += " – kuchyň";
  EXPECT_STREQ("Místnost 7 – kuchyň", texts[7]);
  texts.clear();
  EXPECT_EQ(before, CStringGroup::ChunksAlive());
}

// A text holding a 0 (read from a damaged file) is written up to that 0, as
// strlen counts it, whatever its length and wherever the 0 sits in a word.
TEST(IdStreamText, TextIsWrittenUpToItsFirstZero) {
  std::string path = testsupport::TempFolder("idstream_zerotext") + "a.bin";
  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  std::string expected;
  for (int length : {1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25, 64, 65})
    for (int zero : {-1, 0, 1, 6, 7, 8, 9, 16, length - 1}) {
      if (zero >= length) continue;
      CString text('a', length);
      for (int i = 0; i < length; i++) text.SetAt(i, static_cast<char>('A' + i % 26));
      if (zero >= 0) text.SetAt(zero, 0);
      const int written = zero >= 0 ? zero : length;
      EXPECT_TRUE(s.WriteString(text) && s.WriteShortString(text)) << length << " " << zero;
      std::string chars;
      for (int i = 0; i < written; i++) chars += static_cast<char>('A' + i % 26);
      expected += U16(written) + chars + static_cast<char>(written) + chars;
    }
  ASSERT_TRUE(s.Close2());
  EXPECT_EQ(expected, ReadAll(path));
}

// A text longer than its length field fails the write; the old file stays.
TEST(IdStreamText, TooLongTextFailsTheWriteAndKeepsTheOldFile) {
  std::string folder = testsupport::TempFolder("idstream_longtext");
  std::string target = folder + "job.kvx";
  struct Row { int length; bool shortText; BOOL ok; };
  const Row rows[] = {{65535, false, TRUE}, {65536, false, FALSE}, {70000, false, FALSE},
                      {255, true, TRUE},    {256, true, FALSE}};
  for (const Row& row : rows) {
    WriteBytes(target, "old");
    CString text('x', row.length);
    CIdStream s;
    ASSERT_TRUE(s.Open(target.c_str(), "wb", TRUE));
    BOOL written = row.shortText ? s.WriteShortString(text) : s.WriteString(text);
    EXPECT_EQ(row.ok, written) << row.length;
    EXPECT_EQ(row.ok, s.Close2()) << row.length;
    if (row.ok) {
      EXPECT_EQ(size_t(row.length + (row.shortText ? 1 : 2)), ReadAll(target).size()) << row.length;
    } else {
      EXPECT_EQ(5, s.Status) << row.length;
      EXPECT_STREQ("Chyba při zápisu do souboru", s.GetStatusText());
      EXPECT_EQ("old", ReadAll(target)) << row.length;
    }
  }
}

// --- Status values -------------------------------------------------------------

TEST(IdStreamStatus, TextsOfEveryStatus) {
  const char* const texts[] = {"",
                               "Chyba při otevírání souboru",
                               "Chyba v metode Get/Put, chybí registrace třídy",
                               "Načítání bylo přerušeno",
                               "Chyba při čtení ze souboru",
                               "Chyba při zápisu do souboru",
                               "Chyba při zavírání souboru",
                               "Chyba při přesunu souboru",
                               ""};
  CIdStream s;
  for (int status = 0; status <= 8; status++) {
    s.SetStatus(status, 0);
    EXPECT_STREQ(texts[status], s.GetStatusText()) << status;
  }
  s.SetStatus(-1, 0);
  EXPECT_STREQ("", s.GetStatusText());
  EXPECT_STREQ("", s.GetErrnoText());
  s.SetStatus(1, ENOENT);
  EXPECT_STREQ("Soubor nebo složka neexistuje.", s.GetErrnoText());
}

TEST(IdStreamStatus, EachFailureSetsItsStatusAndStopsTheStream) {
  std::string folder = testsupport::TempFolder("idstream_status");
  std::string parentFile = testsupport::FixturePath("idstream_parent.bin");

  CIdStream s;
  RegisterTestClasses(s);
  // 1: a file that cannot be opened.
  EXPECT_FALSE(s.Open((folder + "missing.bin").c_str(), "rb", FALSE));
  EXPECT_EQ(1, s.Status);
  EXPECT_EQ(ENOENT, s.ErrNo);
  EXPECT_TRUE(s.FileName.IsEmpty());

  // 2: the first object is of another class than expected.
  ASSERT_TRUE(s.Open(parentFile.c_str(), "rb", FALSE));
  EXPECT_EQ(0, s.Status) << "a successful Open clears the old status";
  CTestChild child;
  EXPECT_FALSE(s.Get(&child));
  EXPECT_EQ(2, s.Status);
  EXPECT_EQ(4, ftell(s.HFile)) << "nothing is read behind the record header";
  int32_t value;
  EXPECT_FALSE(s.Read(&value, sizeof(value))) << "a stopped stream reads nothing";
  EXPECT_EQ(4, ftell(s.HFile));
  EXPECT_FALSE(s.Close2());

  // 4: the end of the file.
  ASSERT_TRUE(s.Open(parentFile.c_str(), "rb", FALSE));
  fseek(s.HFile, 0, SEEK_END);
  EXPECT_FALSE(s.Read(&value, sizeof(value)));
  EXPECT_EQ(4, s.Status);
  EXPECT_FALSE(s.Close2());
  EXPECT_STREQ("Chyba při čtení ze souboru", s.GetStatusText()) << "the status outlives Close2";

  // 5: writing to a file opened for reading; the run-time library then also
  // fails to close it, and 6 replaces the status.
  ASSERT_TRUE(s.Open(parentFile.c_str(), "rb", FALSE));
  EXPECT_FALSE(s.Write(&value, sizeof(value)));
  EXPECT_EQ(5, s.Status);
  EXPECT_FALSE(s.Close2());
  EXPECT_EQ(6, s.Status);
  EXPECT_EQ(nullptr, s.HFile);
}

TEST(IdStreamStatus, PutWithoutAStoreRegistration) {
  std::string path = testsupport::TempFolder("idstream_put") + "a.bin";
  CIdStream s;
  ASSERT_TRUE(s.RegisterLoad(CTestChild::ClassID, 1, nullptr, [](CRoot*, CIdStream*) { return 1; }));
  ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
  CTestChild c;
  EXPECT_FALSE(s.Put(&c));
  EXPECT_EQ(2, s.Status);
  EXPECT_FALSE(s.Close2());
  EXPECT_EQ("", ReadAll(path));
}

TEST(IdStreamStatus, DoubleReadOfAnotherLengthIsRefused) {
  CIdStream s;
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_parent.bin").c_str(), "rb", FALSE));
  double d = 1;
  EXPECT_FALSE(s.Read(&d, 4));
  EXPECT_EQ(0, s.Status);
  EXPECT_EQ(0, ftell(s.HFile));
  EXPECT_TRUE(s.Close2());
}

// --- Reads across the file's buffer --------------------------------------------

namespace {

// Fields of every size a reader asks for, in an order that puts them at every
// offset of the file's 64 kB buffer: the bytes of each and the file.
struct Field {
  int kind;  // 0 to 3: that many bytes plus 1, 2 or 3 more (1..7); 4 a double; 5, 6 texts
  std::string bytes;
};

std::vector<Field> MixedFields(size_t fileSize) {
  std::vector<Field> fields;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  size_t size = 0;
  while (size < fileSize) {
    Field f;
    f.kind = next() % 7;
    if (f.kind < 4) {
      const size_t n = 1 + next() % 7;
      for (size_t i = 0; i < n; i++) f.bytes += char(next());
    } else if (f.kind == 4) {
      const double value = (int(next() % 20001) - 10000) / 7.0;
      f.bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
      std::string text;
      const size_t n = next() % (f.kind == 5 ? 400 : 40);
      for (size_t i = 0; i < n; i++) text += char('a' + next() % 26);
      f.bytes = (f.kind == 5 ? U16(unsigned(n)) : std::string(1, char(n))) + text;
    }
    size += f.bytes.size();
    fields.push_back(f);
  }
  return fields;
}

// Reads one field as its kind says and compares it with what was written.
bool ReadsBack(CIdStream& s, const Field& f) {
  if (f.kind < 4) {
    char buffer[8];
    return s.Read(buffer, WORD(f.bytes.size())) && std::string(buffer, f.bytes.size()) == f.bytes;
  }
  if (f.kind == 4) {
    double value;
    return s.Read(&value, sizeof value) && memcmp(&value, f.bytes.data(), sizeof value) == 0;
  }
  if (f.kind == 5) {
    CString text;
    return s.ReadString(text) && std::string(text) == f.bytes.substr(2);
  }
  char buffer[64];
  return s.ReadShortString(buffer, sizeof buffer) && std::string(buffer) == f.bytes.substr(1);
}

}  // namespace

TEST(IdStreamRead, FieldsAcrossTheFileBufferReadAsWritten) {
  std::string path = testsupport::TempFolder("idstream_buffer") + "a.bin";
  const std::vector<Field> fields = MixedFields(300 * 1024);
  std::string file;
  for (const Field& f : fields) file += f.bytes;
  WriteBytes(path, file);

  CIdStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  long offset = 0;
  for (size_t i = 0; i < fields.size(); i++) {
    ASSERT_TRUE(ReadsBack(s, fields[i])) << "field " << i << " at " << offset;
    offset += long(fields[i].bytes.size());
    // The file stands where fread would have left it.
    if (i % 97 == 0) {
      ASSERT_EQ(offset, ftell(s.HFile)) << "field " << i;
    }
  }
  EXPECT_EQ(long(file.size()), ftell(s.HFile));
  char more;
  EXPECT_FALSE(s.Read(&more, 1));
  EXPECT_EQ(4, s.Status);
  EXPECT_FALSE(s.Close2());

  // After a seek the reads go on from the new place, also back into bytes read before.
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  for (size_t i = 0; i < fields.size() / 2; i++) ASSERT_TRUE(ReadsBack(s, fields[i]));
  for (long target : {long(file.size()) - 9, 70000L, 3L, 65535L}) {
    ASSERT_TRUE(s.Seek(target));
    char buffer[8];
    ASSERT_TRUE(s.Read(buffer, sizeof buffer)) << target;
    EXPECT_EQ(file.substr(target, 8), std::string(buffer, 8)) << target;
    EXPECT_EQ(target + 8, ftell(s.HFile));
  }
  EXPECT_TRUE(s.Close2());
}

TEST(IdStreamRead, FileCutInsideAFieldStopsThereWithTheReadStatus) {
  std::string path = testsupport::TempFolder("idstream_cut") + "a.bin";
  const std::vector<Field> fields = MixedFields(200 * 1024);
  // Cut inside a field past the first buffers: its bytes up to the last one
  // are there, and the read that wants the last fails.
  for (size_t cutField : {fields.size() / 2, fields.size() - 1}) {
    while (fields[cutField].bytes.size() < 2) cutField--;  // a field of one byte cannot be cut
    std::string cut;
    for (size_t i = 0; i < cutField; i++) cut += fields[i].bytes;
    cut += fields[cutField].bytes.substr(0, fields[cutField].bytes.size() - 1);
    WriteBytes(path, cut);

    CIdStream s;
    ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
    for (size_t i = 0; i < cutField; i++) ASSERT_TRUE(ReadsBack(s, fields[i])) << i;
    EXPECT_EQ(0, s.Status);
    EXPECT_FALSE(ReadsBack(s, fields[cutField]));
    EXPECT_EQ(4, s.Status) << cutField;
    int32_t more;
    EXPECT_FALSE(s.Read(&more, sizeof more)) << "a stopped stream reads nothing";
    EXPECT_FALSE(s.Close2());
  }
}

TEST(IdStreamRegistration, RefusesBadAndDuplicateRegistrations) {
  auto load = [](CRoot*, CIdStream*) { return 1; };
  auto store = [](CRoot*, CIdStream*) { return 1; };
  CIdStream s;
  EXPECT_FALSE(s.RegisterClass(0, 1, nullptr, load, store));
  EXPECT_FALSE(s.RegisterClass(7, 1, nullptr, nullptr, store));
  EXPECT_FALSE(s.RegisterClass(7, 1, nullptr, load, nullptr));
  EXPECT_FALSE(s.RegisterLoad(0, 1, nullptr, load));
  EXPECT_TRUE(s.RegisterClass(7, 2, nullptr, load, store));
  EXPECT_FALSE(s.RegisterClass(7, 3, nullptr, load, store)) << "a second Store";
  EXPECT_FALSE(s.RegisterLoad(7, 2, nullptr, load)) << "the pair of RegisterClass";
  EXPECT_TRUE(s.RegisterLoad(7, 1, nullptr, load));
  EXPECT_FALSE(s.RegisterLoad(7, 1, nullptr, load));
  EXPECT_EQ(2, s.Registry.Count);
}

// --- Writing through the temporary file ---------------------------------------

TEST(IdStreamClose, TemporaryFileReplacesTheTargetOnlyAfterACleanWrite) {
  std::string folder = testsupport::TempFolder("idstream_tmp");
  std::string target = folder + "job.kvx";
  CTestParent parent;
  FillParent(parent);

  // A new target is created.
  ASSERT_TRUE(WriteObject(target, &parent, TRUE));
  std::string written = ReadAll(target);
  EXPECT_EQ(ReadAll(testsupport::FixturePath("idstream_parent.bin")), written);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".tmp").c_str()));

  // An existing target is replaced.
  WriteBytes(target, "old");
  ASSERT_TRUE(WriteObject(target, &parent, TRUE));
  EXPECT_EQ(written, ReadAll(target));

  // A failed Put leaves the target alone and no temporary file.
  WriteBytes(target, "old");
  CIdStream s;  // registers nothing
  ASSERT_TRUE(s.Open(target.c_str(), "wb", TRUE));
  EXPECT_FALSE(s.Put(&parent));
  EXPECT_FALSE(s.Close2());
  EXPECT_EQ("old", ReadAll(target));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".tmp").c_str()));

  // A second Close2 has no file to close.
  EXPECT_FALSE(s.Close2());
}

// Writes fill blocks that the streams take and give back: two streams that
// write at once, a stream reopened, and one after they are gone must each
// write their own bytes, over several blocks and across their boundaries.
TEST(IdStreamClose, StreamsWritingAtOnceOrInTurnKeepTheirOwnBytes) {
  const std::string folder = testsupport::TempFolder("idstream_blocks");
  // Pieces of a length that never divides a block, each of the writer's own byte.
  auto expected = [](char mark, int pieces) { return std::string(pieces * 1000, mark); };
  const int pieces = CIdStream::WriteBlockSize * 5 / 2 / 1000;
  const std::vector<char> a(1000, 'A'), b(1000, 'B'), c(1000, 'C');
  CIdStream first, second;
  ASSERT_TRUE(first.Open((folder + "a.bin").c_str(), "wb", TRUE));
  ASSERT_TRUE(second.Open((folder + "b.bin").c_str(), "wb", FALSE));
  for (int i = 0; i < pieces; i++) {
    ASSERT_TRUE(first.Write(a.data(), 1000));
    ASSERT_TRUE(second.Write(b.data(), 1000));
  }
  ASSERT_TRUE(first.Close2());
  // The first stream writes again while the second is still open.
  ASSERT_TRUE(first.Open((folder + "c.bin").c_str(), "wb", FALSE));
  for (int i = 0; i < pieces; i++) ASSERT_TRUE(first.Write(c.data(), 1000));
  ASSERT_TRUE(second.Close2());
  ASSERT_TRUE(first.Close2());
  {
    CIdStream later;
    ASSERT_TRUE(later.Open((folder + "d.bin").c_str(), "wb", FALSE));
    for (int i = 0; i < 3; i++) ASSERT_TRUE(later.Write(a.data(), 1000));
    ASSERT_TRUE(later.Close2());
  }
  EXPECT_EQ(expected('A', pieces), ReadAll(folder + "a.bin"));
  EXPECT_EQ(expected('B', pieces), ReadAll(folder + "b.bin"));
  EXPECT_EQ(expected('C', pieces), ReadAll(folder + "c.bin"));
  EXPECT_EQ(expected('A', 3), ReadAll(folder + "d.bin"));
}

// At every moment the target holds the old or the new data, also when
// another program holds it open (a removal would only be pending then).
TEST(IdStreamClose, TargetHeldOpenKeepsOldOrNewData) {
  std::string folder = testsupport::TempFolder("idstream_locked");
  std::string target = folder + "job.kvx";
  std::string fresh = ReadAll(testsupport::FixturePath("idstream_parent.bin"));
  const DWORD shares[] = {FILE_SHARE_READ, FILE_SHARE_READ | FILE_SHARE_DELETE};
  for (DWORD share : shares) {
    WriteBytes(target, "old");
    DeleteFileA((target + ".tmp").c_str());
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CTestParent parent;
    FillParent(parent);
    CIdStream s;
    RegisterTestClasses(s);
    ASSERT_TRUE(s.Open(target.c_str(), "wb", TRUE));
    EXPECT_TRUE(s.Put(&parent));
    BOOL closed = s.Close2();
    CloseHandle(held);
    if (closed) {
      EXPECT_EQ(fresh, ReadAll(target)) << share;
      continue;
    }
    EXPECT_EQ(7, s.Status) << share;
    EXPECT_NE(0, s.ErrNo) << share;
    EXPECT_STREQ("Chyba při přesunu souboru", s.GetStatusText());
    EXPECT_EQ("old", ReadAll(target)) << share;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".tmp").c_str())) << share;
  }
}

// A disk that fills up: the bytes that do not fit may only fail in the last
// flush, and whichever write fails, the target keeps its old bytes, the
// temporary file goes and the status says why.
TEST(IdStreamClose, FullDiskLeavesTheOldTargetAndNoTemporaryFile) {
  const std::string folder = testsupport::TempFolder("idstream_full");
  const std::string target = folder + "job.kvx";
  const std::string fresh = ReadAll(testsupport::FixturePath("idstream_parent.bin"));
  const long size = static_cast<long>(fresh.size());
  struct Case {
    long room;
    BOOL viaTmp;
    bool fits;
  } cases[] = {{0, TRUE, false}, {size / 2, TRUE, false}, {size - 1, TRUE, false},
               {size, TRUE, true}, {size / 2, FALSE, false}};
  struct Unlimited {
    ~Unlimited() { CIdStream::SetWriteRoomForTests(-1); }
  } unlimited;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << (c.viaTmp ? " via tmp" : " direct"));
    WriteBytes(target, "old");
    CTestParent parent;
    FillParent(parent);
    CIdStream s;
    RegisterTestClasses(s);
    CIdStream::SetWriteRoomForTests(c.room);
    ASSERT_TRUE(s.Open(target.c_str(), "wb", c.viaTmp));
    EXPECT_TRUE(s.Put(&parent)) << "the bytes wait in the block";
    EXPECT_EQ(c.fits, s.Close2() != FALSE);
    CIdStream::SetWriteRoomForTests(-1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".tmp").c_str()));
    if (c.fits) {
      EXPECT_EQ(fresh, ReadAll(target));
      continue;
    }
    EXPECT_EQ(5, s.Status);
    EXPECT_EQ(ENOSPC, s.ErrNo);
    EXPECT_STREQ("Chyba při zápisu do souboru", s.GetStatusText());
    if (c.viaTmp) { EXPECT_EQ("old", ReadAll(target)); }
  }
}

TEST(IdStreamClose, ReadingWithTmpFlagReadsTheFileItself) {
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_parent.bin").c_str(), "rb", TRUE));
  EXPECT_FALSE(s.useTmpFile);
  CTestParent p;
  EXPECT_TRUE(s.Get(&p));
  EXPECT_TRUE(s.Close2());
}

// --- Abort from another thread --------------------------------------------------

namespace {

// A class whose Load stops halfway until the test lets it go on.
struct CTestGate : CTestCounted {
  enum { ClassID = 103 };
  static HANDLE Started, Go;
  int32_t First = 0, Second = 0;
  WORD GetClassID() override { return ClassID; }
  static int Load(CRoot* object, CIdStream* s) {
    CTestGate* g = static_cast<CTestGate*>(object);
    if (!s->Read(&g->First, sizeof(g->First))) return 0;
    SetEvent(Started);
    // No bound: a loaded machine may keep the test's thread from the abort
    // for long, and a read that went on meanwhile would fail the test.
    WaitForSingleObject(Go, INFINITE);
    return s->Read(&g->Second, sizeof(g->Second));
  }
};
HANDLE CTestGate::Started, CTestGate::Go;

struct ReadJob {
  CIdStream* stream;
  CTestGate* gate;
  BOOL result;
  BOOL closed;
};

DWORD WINAPI ReadThread(void* argument) {
  ReadJob* job = static_cast<ReadJob*>(argument);
  job->result = job->stream->Get(job->gate);
  job->closed = job->stream->Close2();
  return 0;
}

}  // namespace

TEST(IdStreamAbort, StopsAReadOnAnotherThread) {
  std::string path = testsupport::TempFolder("idstream_abort") + "a.bin";
  WriteBytes(path, U16(CTestGate::ClassID) + U16(0) + std::string("\1\0\0\0\2\0\0\0", 8));
  CTestGate::Started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CTestGate::Go = CreateEventA(nullptr, TRUE, FALSE, nullptr);

  CIdStream s;
  ASSERT_TRUE(s.RegisterClass(CTestGate::ClassID, 0, nullptr, CTestGate::Load,
                              [](CRoot*, CIdStream*) { return 1; }));
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  CTestGate gate;
  ReadJob job = {&s, &gate, TRUE, TRUE};
  HANDLE thread = CreateThread(nullptr, 0, ReadThread, &job, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(CTestGate::Started, 60000));
  s.Abort();
  SetEvent(CTestGate::Go);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 60000));
  CloseHandle(thread);

  EXPECT_FALSE(job.result);
  EXPECT_FALSE(job.closed);
  EXPECT_EQ(1, gate.First);
  EXPECT_EQ(0, gate.Second) << "nothing is read after the abort";
  EXPECT_EQ(3, s.Status);
  EXPECT_STREQ("Načítání bylo přerušeno", s.GetStatusText());
  CloseHandle(CTestGate::Started);
  CloseHandle(CTestGate::Go);
}

TEST(IdStreamAbort, AbortedWriteDeletesTheTemporaryFile) {
  std::string target = testsupport::TempFolder("idstream_abortwrite") + "job.kvx";
  WriteBytes(target, "old");
  CIdStream s;
  ASSERT_TRUE(s.Open(target.c_str(), "wb", TRUE));
  int32_t v = 1;
  EXPECT_TRUE(s.Write(&v, sizeof(v)));
  s.Abort();
  EXPECT_FALSE(s.Write(&v, sizeof(v)));
  EXPECT_FALSE(s.Close2());
  EXPECT_EQ("old", ReadAll(target));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".tmp").c_str()));
}
