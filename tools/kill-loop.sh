#!/usr/bin/env bash
# Many random kills of the map program while it writes (not part of make
# check, which runs ten): each kill falls on a random host file call of a
# run that saves a place text, writes all files and writes a route, and
# every file written must then hold its old or its new contents, whole.
#
#   tools/kill-loop.sh          # 500 kills
#   tools/kill-loop.sh 2000
set -eu
cd "$(dirname "$0")/.."
TOLVANE_RANDOM_KILLS=${1:-500} exec build-check/bin/test_scenario \
  --gtest_filter='CrashScenario.RandomKillsDuringTheWritesLeaveEveryFileOldOrNew'
