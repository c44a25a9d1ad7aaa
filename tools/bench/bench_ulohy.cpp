// Times opening and saving jobs and reading a price list against what the
// bytes alone cost: reading them into a new buffer with a CRC-32, and a plain
// write through a temporary file and replace. Prints one table, medians over
// rounds that each take the median of three runs of every side.
//
//   bench_ulohy FOLDER PRICELIST [RUNS]
//
// With BENCH_SAVES=n it only saves the job of BENCH_MAX rooms (5,000) n times,
// each save followed by one to NUL and by the write reference, and prints
// their phases, the save's ratio to its reference and the frame cost, for a
// profiler (BENCH_REOPENS and BENCH_LINKS first open and link it as the table
// does); with BENCH_OPENS=n it only opens that job n times.
//
// FOLDER receives the generated jobs; PRICELIST is a catalogue file (*.P80).
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallStack.h"
#include "DataKALV.h"
#include "KatalogSoubor.h"
#include "SouborUlohy.h"
#include "UlohaVELUNA.h"
#include "Znacka.h"
#include "benchclock.h"
#include "benchjob.h"
#include "idstream.h"

namespace {

void Check(bool ok) {
  if (!ok) {
    fprintf(stderr, "bench: an action failed\n");
    exit(2);
  }
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * (values.size() - 1) + 0.5)];
}

// Runs an action once; its milliseconds.
double Timed(const std::function<bool()>& action) {
  double start = Now();
  Check(action());
  return Now() - start;
}

// Median of the runs of one action, ms.
double Median(int runs, const std::function<bool()>& action) {
  std::vector<double> times;
  for (int i = 0; i < runs; i++) times.push_back(Timed(action));
  return Quantile(times, 0.5);
}

// A round runs the action and its references this many times each,
// alternately, and keeps the median of each: a reference of a few
// milliseconds (4 MB written into the page cache) now and then takes several
// times as long on a loaded machine, and a few such runs swung the median
// ratio of a whole table.
const int kRepeats = 3;

// An action and its reference in rounds, so that a change of the machine's
// load meets both alike: their medians over the rounds (ms) and the median
// and quartiles of the rounds' ratios; the same for a second reference (a
// read into a warm buffer) when there is one.
struct Pair {
  double action, reference, ratio, ratioLow, ratioHigh;
  double warm = 0, warmRatio = 0, warmLow = 0, warmHigh = 0;
};

Pair Alternately(int runs, const std::function<bool()>& action, const std::function<bool()>& reference,
                 const std::function<bool()>& warm = nullptr) {
  std::vector<double> a, b, ratios, w, warmRatios;
  for (int i = 0; i < runs; i++) {
    std::vector<double> ra, rb, rw;
    for (int k = 0; k < kRepeats; k++) {
      ra.push_back(Timed(action));
      rb.push_back(Timed(reference));
      if (warm) rw.push_back(Timed(warm));
    }
    a.push_back(Quantile(ra, 0.5));
    b.push_back(Quantile(rb, 0.5));
    ratios.push_back(a.back() / b.back());
    if (!warm) continue;
    w.push_back(Quantile(rw, 0.5));
    warmRatios.push_back(a.back() / w.back());
  }
  Pair p = {Quantile(a, 0.5), Quantile(b, 0.5), Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75)};
  if (warm) {
    p.warm = Quantile(w, 0.5);
    p.warmRatio = Quantile(warmRatios, 0.5);
    p.warmLow = Quantile(warmRatios, 0.25);
    p.warmHigh = Quantile(warmRatios, 0.75);
  }
  return p;
}

// The reference of a save: the same bytes through a temporary file and
// replace, with the flags the stream's replace uses.
bool WriteReference(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = fclose(f) == 0 && ok;
  return ok && MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

struct Radek {
  int mistnosti;
  long bajty;
  double propojeni;
  Pair otevreni, ulozeni;
};

Radek Zmer(const std::string& slozka, int mistnosti, int behy) {
  std::string cesta = slozka + "\\Uloha" + std::to_string(mistnosti) + ".KVX";
  CUlohaVELUNA uloha;
  NaplnUlohu(uloha, mistnosti);
  if (!ZapisUlohu(cesta.c_str(), &uloha)) {
    fprintf(stderr, "bench: cannot write %s\n", cesta.c_str());
    exit(2);
  }
  std::vector<unsigned char> bajty = FileBytes(cesta);
  Radek r;
  r.mistnosti = mistnosti;
  r.bajty = static_cast<long>(bajty.size());
  CUlohaVELUNA otevrena;
  std::vector<unsigned char> warmBuffer;
  r.otevreni = Alternately(
      behy, [&] { return CtiUlohu(cesta.c_str(), &otevrena) == 1; }, [&] { return ReadReference(cesta); },
      [&] { return ReadReferenceWarm(cesta, warmBuffer); });
  r.propojeni = Median(behy, [&] {
    otevrena.m_Data.Link();
    return true;
  });
  r.ulozeni = Alternately(
      behy, [&] { return ZapisUlohu(cesta.c_str(), &otevrena) == 1; }, [&] { return WriteReference(cesta, bajty); });
  if (FileBytes(cesta) != bajty) {
    fprintf(stderr, "bench: the opened and saved job differs from the written one\n");
    exit(2);
  }
  return r;
}

void FrameWithoutArguments() { CALL_STACK_MESSAGE("CTeleso::Store()"); }
void FrameWithArguments(int i, const char* text) { CALL_STACK_MESSAGE("CMistnost::DejTeleso(%d, %s)", i, text); }

// Nanoseconds per frame, as a save pushes them.
void TimeFrames() {
  const int n = 2000000;
  double t0 = Now();
  for (int i = 0; i < n; i++) FrameWithoutArguments();
  double t1 = Now();
  for (int i = 0; i < n; i++) FrameWithArguments(i, "1.05");
  double t2 = Now();
  printf("frame %.1f ns, with arguments %.1f ns\n", (t1 - t0) * 1e6 / n, (t2 - t1) * 1e6 / n);
}

int ProfileSaves(const std::string& slozka, int saves) {
  TimeFrames();
  const int mistnosti = getenv("BENCH_MAX") ? atoi(getenv("BENCH_MAX")) : 5000;
  std::string cesta = slozka + "\\Uloha" + std::to_string(mistnosti) + ".KVX";
  CUlohaVELUNA uloha, otevrena;
  NaplnUlohu(uloha, mistnosti);
  if (!ZapisUlohu(cesta.c_str(), &uloha)) return 2;
  // BENCH_REOPENS=k opens the job over itself k more times and BENCH_LINKS=k
  // links it k times, as the table's runs do before its saves.
  const int otevreni = 1 + (getenv("BENCH_REOPENS") ? atoi(getenv("BENCH_REOPENS")) : 0);
  for (int i = 0; i < otevreni; i++)
    if (CtiUlohu(cesta.c_str(), &otevrena) != 1) return 2;
  const int propojeni = getenv("BENCH_LINKS") ? atoi(getenv("BENCH_LINKS")) : 0;
  for (int i = 0; i < propojeni; i++) otevrena.m_Data.Link();
  // Each round saves the job (its phases: open, registration, put, close
  // and replace), serialises it to NUL and writes its bytes as the
  // reference does (open, write, close, replace), so that a change of the
  // machine's load meets all three alike.
  std::vector<unsigned char> bajty = FileBytes(cesta);
  std::vector<double> faze[4], nul, reference[4], pomery;
  for (int i = 0; i < saves; i++) {
    CIdStream stream;
    double t0 = Now();
    bool ok = stream.Open(cesta.c_str(), "wb", TRUE) != FALSE;
    double t1 = Now();
    ok = ok && RegisterJobClasses(stream, REGISTRACE_ULOHA);
    double t2 = Now();
    ok = ok && stream.Put(&otevrena);
    double t3 = Now();
    ok = stream.Close2() && ok;
    double t4 = Now();
    if (!ok) return 2;
    double casy[4] = {t1 - t0, t2 - t1, t3 - t2, t4 - t3};
    for (int f = 0; f < 4; f++) faze[f].push_back(casy[f]);

    CIdStream nulovy;
    ok = nulovy.Open("NUL", "wb", FALSE) && RegisterJobClasses(nulovy, REGISTRACE_ULOHA);
    double n0 = Now();
    ok = ok && nulovy.Put(&otevrena);
    nul.push_back(Now() - n0);
    if (!nulovy.Close2() || !ok) return 3;

    std::string tmp = cesta + ".tmp";
    double r0 = Now();
    FILE* f = fopen(tmp.c_str(), "wb");
    double r1 = Now();
    ok = f != nullptr && fwrite(bajty.data(), 1, bajty.size(), f) == bajty.size();
    double r2 = Now();
    ok = f != nullptr && fclose(f) == 0 && ok;
    double r3 = Now();
    ok = ok && MoveFileExA(tmp.c_str(), cesta.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    double r4 = Now();
    if (!ok) return 4;
    double rcasy[4] = {r1 - r0, r2 - r1, r3 - r2, r4 - r3};
    for (int k = 0; k < 4; k++) reference[k].push_back(rcasy[k]);
    pomery.push_back((t4 - t0) / (r4 - r0));
  }
  const char* fazeReference[4] = {"reference open", "reference write", "reference close", "reference replace"};
  for (int f = 0; f < 4; f++) {
    std::sort(reference[f].begin(), reference[f].end());
    printf("%s %.2f ms (quartiles %.2f %.2f)\n", fazeReference[f], reference[f][saves / 2], reference[f][saves / 4],
           reference[f][saves * 3 / 4]);
  }
  std::sort(nul.begin(), nul.end());
  // The least time is the one a loaded machine disturbs least.
  printf("put to NUL %.2f (%.2f %.2f, least %.2f)\n", nul[saves / 2], nul[saves / 4], nul[saves * 3 / 4], nul[0]);
  std::sort(pomery.begin(), pomery.end());
  printf("save / reference %.2f (quartiles %.2f %.2f)\n", pomery[saves / 2], pomery[saves / 4], pomery[saves * 3 / 4]);
  const char* jmena[4] = {"open", "register", "put", "close"};
  for (int f = 0; f < 4; f++) {
    std::sort(faze[f].begin(), faze[f].end());
    printf("%s %.2f ms (quartiles %.2f %.2f, least %.2f)\n", jmena[f], faze[f][saves / 2], faze[f][saves / 4],
           faze[f][saves * 3 / 4], faze[f][0]);
  }
  return 0;
}

// Opens of the job of BENCH_MAX rooms (5,000) after the job that wrote it
// is gone, for a profiler: the first open (it also pays the process's first
// use of the window system), then the median and least of the others.
int ProfileOpens(const std::string& slozka, int opens) {
  const int mistnosti = getenv("BENCH_MAX") ? atoi(getenv("BENCH_MAX")) : 5000;
  std::string cesta = slozka + "\\Uloha" + std::to_string(mistnosti) + ".KVX";
  {
    CUlohaVELUNA uloha;
    NaplnUlohu(uloha, mistnosti);
    if (!ZapisUlohu(cesta.c_str(), &uloha)) return 2;
  }
  CUlohaVELUNA otevrena;
  std::vector<double> casy, reference;
  for (int i = 0; i <= opens; i++) {
    double t0 = Now();
    if (CtiUlohu(cesta.c_str(), &otevrena) != 1) return 2;
    double t1 = Now();
    if (!ReadReference(cesta)) return 2;
    if (i == 0) {
      printf("first open %.2f ms\n", t1 - t0);
      continue;
    }
    casy.push_back(t1 - t0);
    reference.push_back(Now() - t1);
  }
  if (opens < 1) return 0;
  std::sort(casy.begin(), casy.end());
  std::sort(reference.begin(), reference.end());
  const size_t n = casy.size();
  printf("open %.2f ms (quartiles %.2f %.2f, least %.2f); reference %.2f (least %.2f)\n", casy[n / 2], casy[n / 4],
         casy[n * 3 / 4], casy[0], reference[n / 2], reference[0]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_ulohy FOLDER PRICELIST [RUNS]\n");
    return 2;
  }
  CCallStack stack(0);
  const std::string slozka = argv[1];
  const std::string cenik = argv[2];
  const int behy = argc > 3 ? atoi(argv[3]) : 5;
  CreateDirectoryA(slozka.c_str(), nullptr);
  // BENCH_SAVES=n: only n saves of the largest job, for a profiler.
  if (const char* saves = getenv("BENCH_SAVES")) return ProfileSaves(slozka, atoi(saves));
  if (const char* opens = getenv("BENCH_OPENS")) return ProfileOpens(slozka, atoi(opens));

  printf("| rooms | file | open | of which linking | read reference (new buffer) | open ratio (quartiles) | read reference (warm buffer) | open ratio (quartiles) | save | write reference | save ratio (quartiles) |\n");
  printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (int mistnosti : {50, 500, 2000, 5000}) {
    if (getenv("BENCH_MAX") && mistnosti > atoi(getenv("BENCH_MAX"))) break;
    Radek r = Zmer(slozka, mistnosti, behy);
    const Pair& o = r.otevreni;
    const Pair& u = r.ulozeni;
    printf("| %d | %ld kB | %.1f ms | %.1f ms | %.2f ms | %.1fx (%.1f-%.1f) | %.2f ms | %.1fx (%.1f-%.1f) | %.1f ms | %.1f ms | %.1fx (%.1f-%.1f) |\n",
           r.mistnosti, r.bajty / 1000, o.action, r.propojeni, o.reference, o.ratio, o.ratioLow, o.ratioHigh,
           o.warm, o.warmRatio, o.warmLow, o.warmHigh, u.action, u.reference, u.ratio, u.ratioLow, u.ratioHigh);
    fflush(stdout);
  }

  tobrask::g_FormatKatalogu = 1;  // the main program reads its price lists in format 8
  long velikost = static_cast<long>(FileBytes(cenik).size());
  std::vector<std::unique_ptr<tobrask::CZnacka>> znacky;
  for (int i = 0; i < behy * kRepeats; i++) znacky.emplace_back(new tobrask::CZnacka);
  int status = 0;
  if (tobrask::NactiKatalog(cenik.c_str(), *znacky[0], 0, &status) != 1) {
    fprintf(stderr, "bench: cannot read the price list %s (stream status %d)\n", cenik.c_str(), status);
    return 2;
  }
  znacky[0].reset(new tobrask::CZnacka);
  int beh = 0;
  std::vector<unsigned char> warmBuffer;
  Pair c = Alternately(
      behy, [&] { return tobrask::NactiKatalog(cenik.c_str(), *znacky[beh++], 0) == 1; },
      [&] { return ReadReference(cenik); }, [&] { return ReadReferenceWarm(cenik, warmBuffer); });
  printf("\n| price list | file | read | read reference (new buffer) | ratio (quartiles) | read reference (warm buffer) | ratio (quartiles) |\n|---|---:|---:|---:|---:|---:|---:|\n");
  printf("| %s | %ld kB | %.1f ms | %.2f ms | %.1fx (%.1f-%.1f) | %.2f ms | %.1fx (%.1f-%.1f) |\n",
         tobrask::JmenoSouboru(cenik.c_str()), velikost / 1000, c.action, c.reference, c.ratio, c.ratioLow,
         c.ratioHigh, c.warm, c.warmRatio, c.warmLow, c.warmHigh);
  return 0;
}
