#include "repair/slip_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using quirvel::repair::cheapest;
using quirvel::repair::dips;
using quirvel::repair::unreachable;

// A sweep for one slip of a pair: its cost falls towards the end of the text,
// where the slip undoes nothing, and dips where the slip fits the letters.
std::vector<std::int64_t> falling_with_a_dip(std::size_t places, std::size_t dip) {
  std::vector<std::int64_t> costs(places);
  for (std::size_t p = 0; p < places; ++p) {
    costs[p] = 10000 - 10 * static_cast<std::int64_t>(p) + (p % 3 == 0 ? 4 : 0);
  }
  for (std::size_t p = dip - 10; p <= dip + 10; ++p) {
    costs[p] -= 300 - 25 * static_cast<std::int64_t>(p > dip ? p - dip : dip - p);
  }
  return costs;
}

TEST(SlipPlaces, TheCheapestPlacesAtMostTwoAColumn) {
  // 100 letters with Modul 10: each column holds ten consecutive places.
  std::vector<std::int64_t> costs(101, 500);
  for (std::size_t p : {21u, 22u, 23u, 24u, 70u}) costs[p] = 100 + static_cast<std::int64_t>(p);
  costs[0] = unreachable;
  EXPECT_EQ(cheapest(costs, 100, 10, 3), (std::vector<std::size_t>{21, 22, 70}));
}

// In tall columns the cheapest places may all lie in a column or two; then
// only two of each of those are chosen, as the header says.
TEST(SlipPlaces, TallColumnsWhereTheCheapestPlacesCrowd) {
  // 1,000 letters with Modul 4: columns of 250 places, the first the cheapest.
  std::vector<std::int64_t> costs(1001, 500);
  for (std::size_t p = 0; p < 250; ++p) costs[p] = static_cast<std::int64_t>(p);
  costs[600] = 20;
  EXPECT_EQ(cheapest(costs, 1000, 4, 5), (std::vector<std::size_t>{0, 1, 600}));
  costs[600] = 400;
  EXPECT_EQ(cheapest(costs, 1000, 4, 5), (std::vector<std::size_t>{0, 1}));
  // Where the cheapest few are spread, two a column fill every place.
  std::vector<std::int64_t> spread(1001, 500);
  for (std::size_t p = 0; p < 1000; p += 125) spread[p] = static_cast<std::int64_t>(p / 125);
  EXPECT_EQ(cheapest(spread, 1000, 4, 5), (std::vector<std::size_t>{0, 125, 250, 375, 500}));
}

TEST(SlipPlaces, ADipShowsWhereTheLeastCostLiesElsewhere) {
  std::vector<std::int64_t> costs = falling_with_a_dip(400, 150);
  // 400 letters with Modul 100: columns of four.
  std::vector<std::size_t> least = cheapest(costs, 400, 100, 2);
  ASSERT_FALSE(least.empty());
  EXPECT_GT(least.front(), 390u);
  std::vector<std::size_t> found = dips(costs, 400, 100, 2);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), 150u);
}

TEST(SlipPlaces, NoDipsInUnreachablePlaces) {
  std::vector<std::int64_t> costs(50, unreachable);
  EXPECT_TRUE(dips(costs, 50, 5, 3).empty());
  EXPECT_TRUE(dips({}, 0, 5, 3).empty());
}

}  // namespace
