// The sample job of the install tree, read back as the program opens it:
// every radiator carries the design temperatures and factors of its room
// and group, as one added on the pages would.
#include <gtest/gtest.h>

#include <string>

#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "SouborUlohy.h"
#include "Teleso.h"
#include "UlohaVELUNA.h"
#include "testsupport.h"

TEST(SampleJob, RadiatorsCarryTheirGroupsAndRoomsTemperatures) {
  CUlohaVELUNA job;
  ASSERT_TRUE(CtiUlohu(SAMPLE_JOB, &job)) << SAMPLE_JOB;
  int radiators = 0;
  for (int g = 0; g < job.m_Data.m_Skupiny.Count; g++) {
    const CProvozniSkupina& group = *job.m_Data.m_Skupiny.Array[g];
    for (int r = 0; r < group.m_Mistnosti.Count; r++) {
      const CMistnost& room = *group.m_Mistnosti.Array[r];
      for (int t = 0; t < room.m_Telesa.Count; t++) {
        const CTeleso& radiator = *room.m_Telesa.Array[t];
        SCOPED_TRACE("group " + std::to_string(group.m_Cislo) + ", room " + (const char*)room.m_Cislo +
                     ", radiator " + (const char*)radiator.m_Cislo);
        EXPECT_EQ(group.m_tw1, radiator.m_tw1);
        EXPECT_EQ(group.m_dt, radiator.m_dt);
        EXPECT_EQ(room.m_ti, radiator.m_ti);
        EXPECT_EQ(group.m_fi0, radiator.m_fi0);
        EXPECT_EQ(group.m_fix, radiator.m_fix);
        EXPECT_EQ(group.m_fip, radiator.m_fip);
        radiators++;
      }
    }
  }
  EXPECT_GT(radiators, 0) << "a sample job without radiators shows nothing";
}

// The sample holds what the program keeps of it: read as the program opens
// it and written again, every byte stays. Room 103 takes its whole 300 W
// from room 102 (a share the heating-links dialog keeps, above 0), so 102's
// one radiator is asked for 1450 + 300 = 1750 W.
TEST(SampleJob, HoldsWhatTheProgramKeepsOfIt) {
  CUlohaVELUNA job;
  ASSERT_TRUE(CtiUlohu(SAMPLE_JOB, &job)) << SAMPLE_JOB;
  CMistnost* r102 = job.m_Data.NajdiMistnost("102", 1, 0);
  CMistnost* r103 = job.m_Data.NajdiMistnost("103", 1, 0);
  ASSERT_TRUE(r102 && r103);
  ASSERT_EQ(1, r103->m_Vazby.Count);
  EXPECT_EQ("102", std::string(r103->m_Vazby.Array[0]->m_Cislo));
  EXPECT_EQ(100, r103->m_Vazby.Array[0]->m_Podil);
  EXPECT_DOUBLE_EQ(300, r102->m_Qdjm);
  ASSERT_EQ(1, r102->m_Telesa.Count);
  EXPECT_DOUBLE_EQ(1750, r102->m_Telesa.Array[0]->m_QTp);
  EXPECT_EQ("102-01", std::string(r102->m_Telesa.Array[0]->m_Cislo));
  const std::string saved = testsupport::TempFolder("samplejob") + "\\Ukazka.KVX";
  ASSERT_TRUE(ZapisUlohu(saved.c_str(), &job));
  EXPECT_TRUE(testsupport::ReadFileBytes(SAMPLE_JOB) == testsupport::ReadFileBytes(saved));
}
