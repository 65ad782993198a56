# make deb: the Debian package of the release build, tolvane_VERSION_ARCH.deb
# in build/package/. It installs what make install does, under /usr; its
# run-time dependencies come from dpkg-shlibdeps. cmake/debian/tidy.cmake
# makes the staged tree what a Debian package holds (stripped programs,
# compressed man pages, the changelog and copyright files).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_CONTACT "TOLVANE developers <dev@tolvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "street-map program of the DOS era, on an emulated PC")
# The long description under the summary line; cpack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "TOLVANE keeps a town's streets with their names, zip codes and house
numbers, and a list of places; it draws the town at any scale, finds
streets, crossings, addresses and places, edits them, and builds travel
routes with directions. It runs on an emulated PC with a CGA or EGA
screen, in a window or headless.
.
The package holds the map program with its demonstration tour of a
fictional town, the slide show, and the tools for maps of one's own:
tolvane-import (street and place files from OpenStreetMap data) and
tolvane-keyscript (input scripts).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/tidy.cmake)
set(CPACK_TOLVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
