// The former name of the program fixture, kept while tests written against
// it move over: include "support/program_fixture.h" and use
// test::ProgramFixture (and test::TempDir) instead.
#pragma once
#include "support/program_fixture.h"

namespace tolvane::testing {
using Rig = test::ProgramFixture;
using test::headlessFast;
using test::TempDir;
}  // namespace tolvane::testing
