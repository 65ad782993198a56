# make install: the two programs and the tools a user of their own maps
# needs (tolvane, tolvane-slides, tolvane-import, tolvane-keyscript), the
# demonstration data set, the man pages, the desktop entries and their
# icon, the license. PREFIX (default /usr/local) and DESTDIR as usual:
#   make install PREFIX=/usr DESTDIR=/tmp/stage
include(GNUInstallDirs)

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The slide show and the tools under names of the project's own, which no
# other package's commands take: slides as tolvane-slides, osm_import as
# tolvane-import, keyscript as tolvane-keyscript.
foreach(pair slides:tolvane-slides osm_import:tolvane-import keyscript:tolvane-keyscript)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 target)
  list(GET pair 1 installed)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${installed})
endforeach()

# The demonstration data set as the build made it; an installed tolvane
# started where there is none copies it into the user's data folder.
install(DIRECTORY ${PROJECT_BINARY_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane/demo
        FILES_MATCHING PATTERN "tv-demo.st" PATTERN "tv-demo.pl" PATTERN "tv-demo.key"
                       PATTERN "tv-demo4.d1" PATTERN "tv-demo4.d2" PATTERN "*.hlp")

file(GLOB man_pages ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/tolvane.desktop ${PROJECT_SOURCE_DIR}/data/desktop/tolvane-slides.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/tolvane.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures beside it, where its links look for them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png")
