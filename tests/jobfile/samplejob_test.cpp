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
