# Run by cpack on the staged tree before it is packed: the programs
# stripped of their symbols, the man pages and the changelog compressed,
# and the copyright file (the license and the notice of the third-party
# data) beside the README, as a Debian package has them.
file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${staged_programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE staged_docs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/tolvane/README.md")
list(GET staged_docs 0 readme)
get_filename_component(doc "${readme}" DIRECTORY)
get_filename_component(share "${doc}" DIRECTORY)
get_filename_component(share "${share}" DIRECTORY)
file(COPY_FILE "${CPACK_TOLVANE_SOURCE_DIR}/cmake/debian/changelog" "${doc}/changelog")
file(READ "${CPACK_TOLVANE_SOURCE_DIR}/LICENSE" license)
file(READ "${CPACK_TOLVANE_SOURCE_DIR}/NOTICE" notice)
file(WRITE "${doc}/copyright" "${license}\n${notice}
On Debian systems the full text of the GNU Lesser General Public License,
version 2.1, is in /usr/share/common-licenses/LGPL-2.1.
")
file(GLOB man_pages "${share}/man/man1/*.1")
execute_process(COMMAND gzip -9n ${man_pages} "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
