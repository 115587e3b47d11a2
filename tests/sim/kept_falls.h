// The kept falls of the golden check: real falls kept by the game on one
// platform (tests/sim/golden/kept/*.kdfall), played on the World of whatever
// platform runs the check, and described in one line each; the lines are
// kept in golden/kept_falls.txt and must come out the same everywhere, and
// every fall must end as it was recorded.
#pragma once

#include <string>
#include <vector>

#include "falls/fall_record.h"

// The files' names, in golden/kept/.
std::vector<std::string> KeptFallNames();
// The fall file read: natively through zlib (kept_fall_read.cpp), under
// node through node's own zlib (kept_fall_read_node.cpp). False with the
// reason when it cannot be read.
bool ReadKeptFall(const std::string& path, FallRecord* fall, std::string* problem);
// "steps S, tanks T of T, landed at the last step, world H: as recorded",
// or "... : OTHERWISE" when the replay ends otherwise than the fall.
std::string KeptFallLine(const FallRecord& fall);
