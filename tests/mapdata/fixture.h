// The program fixture as a test fixture of the map data tests: a fresh DOS
// directory (`dir`, `dos`) and an empty map (`map`) for each test.
#pragma once
#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace tolvane {

using test::Bytes;

class MapDataTest : public ::testing::Test, public test::ProgramFixture {};

}  // namespace tolvane
