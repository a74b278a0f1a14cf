#pragma once
// The level check: what a level file asks for that will never matter in play, or that a
// player would find unfair, seen from the file alone through the layout the build will give
// it. Findings are warnings: the level still loads and plays. Each names the file, the entry
// and a stable id, so that a designer finds the line and a test checks the id:
//   hazard-behind-ball   a barrel or spring board behind the ball's start; no pass goes back
//   hazard-past-kicker   a barrel or spring board past the penalty-kick player; no pass goes on
//   spring-no-receiver   a spring board with no team-mate ahead of it to throw to
//   barrel-reaches-nobody a barrel whose blast reaches no opponent
//   barrel-on-sweep      a barrel a guard passes over: a ball he takes is pulled into it
//   duplicate-name       two team players with one name (scripts and the springs' search)
//   runner-off-lanes     a running opponent no pass between team-mates comes near
//   runner-on-teammate   a running opponent so close to a team-mate that no ball gets to him
//   runner-parks-on-ball a running opponent straight ahead of a team-mate, whom the pass to that
//                        team-mate sets walking back into the ball at his feet, where he stays:
//                        no path can start from that team-mate again
//   opponents-overlap    two opponents whose volumes meet, so they push each other away
//   ignored-field        a field the build does not honour for that entry
#include <string>
#include <vector>

#include "level/level_layout.h"
#include "level/level_records.h"

namespace passline {

struct LevelFinding {
  std::string file;    // the level file's name
  std::string entry;   // "PlayersInfo[2].FieldDestroy.BarrelPlacement", …
  std::string id;      // one of the ids above
  std::string reason;  // what happens in play, in a sentence
  std::string text() const { return file + ": " + entry + ": " + reason + " [" + id + "]"; }
};

std::vector<LevelFinding> checkLevel(const LevelData& level, const LevelLayoutFacts& facts);

}  // namespace passline
