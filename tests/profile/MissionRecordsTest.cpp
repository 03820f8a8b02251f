// The records kept beside the game's profile: each best only improves, a hand-edited value out
// of its range reads as no record, and survival's best is one run, ranked kills first.

#include "profile/MissionRecords.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace {

TEST(MissionRecords, EachBestOnlyImprovesAndOneMissionsRecordsStayItsOwn) {
  engine::Engine engine;
  records::Record(1, 3, {2, 80, 50, 70});
  records::Record(1, 3, {1, 95, 75, 60});  // fewer stars, slower, better aim, shorter kill
  records::Record(1, 3, {3, 90, -1, 0});   // every star, nothing fired
  const records::MissionBest best = records::BestOf(1, 3);
  EXPECT_EQ(best.stars, 3);
  EXPECT_EQ(best.seconds, 80);
  EXPECT_EQ(best.accuracy, 75);
  EXPECT_EQ(best.longestKill, 70);
  EXPECT_EQ(records::BestOf(2, 3).stars, 0) << "story two's third mission is another";
  EXPECT_EQ(records::BestOf(1, 4).seconds, 0);

  engine.store().SetInt(records::StarsKey(1, 4), 9);
  engine.store().SetInt(records::BestAccuracyKey(1, 4), 101);
  EXPECT_EQ(records::BestOf(1, 4).stars, 0);
  EXPECT_EQ(records::BestOf(1, 4).accuracy, -1);
  records::Record(1, 4, {1, 30, 40, 0});
  EXPECT_EQ(records::BestOf(1, 4).stars, 1) << "a bad value is written over";
}

TEST(MissionRecords, SurvivalKeepsItsBestRunWholeRankedByKillsThenTimeThenAim) {
  engine::Engine engine;
  EXPECT_EQ(records::SurvivalBest().kills, -1);
  struct Case {
    records::SurvivalRun run;
    bool kept;
  };
  const Case cases[] = {
      {{3, 100, 50}, true},   // the first run
      {{2, 180, 90}, false},  // fewer kills, however long
      {{3, 90, 99}, false},   // as many kills, a shorter stand
      {{3, 100, 60}, true},   // as many kills and as long, better aim
      {{7, 20, -1}, true},    // more kills
  };
  for (const Case& c : cases)
    EXPECT_EQ(records::RecordSurvival(c.run), c.kept) << c.run.kills << " kills, " << c.run.seconds << " s";
  const records::SurvivalRun best = records::SurvivalBest();
  EXPECT_EQ(best.kills, 7);
  EXPECT_EQ(best.seconds, 20);
  EXPECT_EQ(best.accuracy, -1) << "the best run's own aim, not the best aim of any run";
  EXPECT_EQ(records::ClockText(125), "2:05");
}

}  // namespace
