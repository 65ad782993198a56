// The Streets command: the street search menu with the name search, the
// intersection of two streets, the zip code search, the address search
// and the street names printed onto the map picture.
#pragma once

namespace tolvane {

struct Program;

// The street search menu until ESC.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void street_search_menu(Program& program);
// Streets of the current map whose names contain a phrase, group by group.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void street_name_search(Program& program);
// Where two named streets meet, crossing by crossing.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void street_intersection_search(Program& program);
// Every drawn segment whose zip code matches a pattern, highlighted.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void zip_code_search(Program& program);

}  // namespace tolvane
