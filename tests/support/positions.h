#pragma once
// A position written by code into a project's positions table: a euro
// price, lines of calculation and the standard archive as the home of its
// text. Variant `variant` is made first when the table has none of it yet
// (the base price list is no variant to make).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "store/massen_db.h"
#include "store/text_record.h"

namespace valmor::testing {

inline void WritePosition(store::TMassenDB& massen, const std::string& code, double price,
                          std::vector<std::string> lines = {}, int variant = 0) {
  if (variant > 0 && variant != store::kBasePriceList && massen.HighestVariant(0) < variant) {
    ASSERT_TRUE(massen.NewVariant(variant));
  }
  store::TMassen position;
  position.code = code;
  position.variant = variant;
  position.price = price;
  position.euro = true;
  position.archiveKind = store::TextKind::kStandard;
  position.lines = std::move(lines);
  position.recordNumber = store::kFindOrAppend;
  ASSERT_TRUE(massen.Write(position)) << code;
}

}  // namespace valmor::testing
