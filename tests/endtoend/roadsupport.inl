// The template part of roadsupport.h.
#pragma once

#include <gtest/gtest.h>

#include "jobsupport.h"

namespace e2e {

template <class Page>
Page& PageOf(int tab) {
  Page* page = dynamic_cast<Page*>(jobtest::JobWindow()->m_Pages[tab]);
  EXPECT_NE(nullptr, page) << "tab " << tab;
  return *page;
}

}  // namespace e2e
