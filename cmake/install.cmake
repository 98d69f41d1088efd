# SPDX-License-Identifier: MIT
# Installing the game as a desktop program, and its Debian package.
#
#   cmake --install BUILD --prefix DIR   the game in DIR/bin; its desktop
#                                        entry, icons, AppStream metainfo,
#                                        manual page, copyright and changelog
#                                        in DIR/share
#   cpack -G DEB  (in BUILD)             kvadrin_VERSION_ARCH.deb: the same
#                                        files under /usr, but the game in
#                                        /usr/games (Debian Policy 11.11)
#
# The install rules come in three components: "data", everything but the
# game; "plain", the game in bin; "debian", the game in games, stripped as
# Debian strips it, which only the package installs.
#
# Everything that installing needs besides the game itself is made when the
# build is configured (the compressed manual page and changelog, the
# copyright file, the metainfo), so installing needs the game target alone.
include(GNUInstallDirs)

set(kvadrin_data ${PROJECT_SOURCE_DIR}/data)
set(kvadrin_made ${CMAKE_CURRENT_BINARY_DIR}/data)
set(KVADRIN_CONTACT "Kvadrin maintainers <maintainers@users.noreply.c-seed-fd4e264e.example>")
# The AppStream ID: the maintainer address's domain reversed, its hyphens as
# underscores, as AppStream asks of component IDs.
set(KVADRIN_APPSTREAM_ID example.c_seed_fd4e264e.kvadrin)
set(KVADRIN_SCREENSHOT_URL "https://c-seed-fd4e264e.example/kvadrin/screenshot.png" CACHE STRING
  "Where docs/screenshot.png is published, for the AppStream metainfo (a web address)")

# The version is project()'s; the newest entry of the changelog must be of
# that version, and gives its date.
file(STRINGS ${kvadrin_data}/changelog kvadrin_changelog_head LIMIT_COUNT 1)
if(NOT kvadrin_changelog_head MATCHES "^kvadrin \\(([0-9][^)]*)\\) ")
  message(FATAL_ERROR "data/changelog does not begin with an entry of kvadrin: ${kvadrin_changelog_head}")
endif()
set(KVADRIN_VERSION ${CMAKE_MATCH_1})
if(NOT KVADRIN_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog's newest entry is of ${KVADRIN_VERSION}, "
    "the project's version is ${PROJECT_VERSION}: add an entry or change project()")
endif()
file(STRINGS ${kvadrin_data}/changelog kvadrin_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" KVADRIN_RELEASE_TIME "${kvadrin_changelog_trailer}")
set(kvadrin_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT KVADRIN_RELEASE_TIME MATCHES "^[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "data/changelog: the newest entry has no date: ${kvadrin_changelog_trailer}")
endif()
set(kvadrin_day ${CMAKE_MATCH_1})
set(kvadrin_year ${CMAKE_MATCH_3})
list(FIND kvadrin_months "${CMAKE_MATCH_2}" kvadrin_month)
if(kvadrin_month LESS 0)
  message(FATAL_ERROR "data/changelog: no month in ${KVADRIN_RELEASE_TIME}")
endif()
math(EXPR kvadrin_month "${kvadrin_month} + 1")
if(kvadrin_month LESS 10)
  set(kvadrin_month 0${kvadrin_month})
endif()
set(KVADRIN_RELEASE_DATE ${kvadrin_year}-${kvadrin_month}-${kvadrin_day})

# The DEP-5 copyright file: its licence paragraph is the text of LICENSE from
# the permission notice on, each line indented and an empty line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kvadrin_license)
string(FIND "${kvadrin_license}" "Permission is hereby granted" kvadrin_notice)
string(SUBSTRING "${kvadrin_license}" ${kvadrin_notice} -1 kvadrin_license)
string(STRIP "${kvadrin_license}" kvadrin_license)
string(REPLACE "\n\n" "\n.\n" kvadrin_license "${kvadrin_license}")
string(REPLACE "\n" "\n " KVADRIN_LICENSE_TEXT " ${kvadrin_license}")
configure_file(${kvadrin_data}/copyright.in ${kvadrin_made}/copyright @ONLY)

configure_file(${kvadrin_data}/kvadrin.metainfo.xml.in
  ${kvadrin_made}/${KVADRIN_APPSTREAM_ID}.metainfo.xml @ONLY)

# Debian keeps manual pages and changelogs compressed at gzip's best; -n
# leaves the name and the time out, so the same text gives the same file.
function(kvadrin_gzip source target)
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target}
    COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
kvadrin_gzip(${kvadrin_data}/kvadrin.6 ${kvadrin_made}/kvadrin.6.gz)
kvadrin_gzip(${kvadrin_data}/changelog ${kvadrin_made}/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

install(TARGETS kvadrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT plain)
install(TARGETS kvadrin RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# As Debian's dh_strip does: the symbols, and the compiler's and linker's
# notes that nothing at run time reads.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/kvadrin\"
    COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT debian EXCLUDE_FROM_ALL)

install(FILES ${kvadrin_data}/kvadrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT data)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${kvadrin_data}/icons/hicolor/${size}x${size}/apps/kvadrin.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT data)
endforeach()
install(FILES ${kvadrin_data}/icons/hicolor/scalable/apps/kvadrin.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT data)
install(FILES ${kvadrin_made}/${KVADRIN_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
install(FILES ${kvadrin_made}/kvadrin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
install(FILES ${kvadrin_made}/copyright ${kvadrin_made}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvadrin COMPONENT data)

set(CPACK_PACKAGE_NAME kvadrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KVADRIN_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "territory game against the computer on a 10 x 10 lattice")
# CPack puts the summary before these lines and a blank before each.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The player (red) and the computer (blue) take turns placing stones on the"
  "points of a 10 x 10 lattice. A stone that closes a loop of its side's"
  "stones takes every point that the loop cuts off from the edge of the"
  "board. The game ends when all 100 points are owned; a match score of wins"
  "runs across games. The window shows the board and the score; started from"
  "a terminal, the game writes a log of every move and of the computer's"
  "reasoning there.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
  ${CMAKE_CURRENT_BINARY_DIR} kvadrin data /
  ${CMAKE_CURRENT_BINARY_DIR} kvadrin debian /)
# Every time stamp in the package is the last commit's, or outside a git
# checkout the newest changelog entry's (SOURCE_DATE_EPOCH, set when cpack
# runs), so two packages of the same tree are the same bytes.
set(CPACK_KVADRIN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_KVADRIN_RELEASE_TIME ${KVADRIN_RELEASE_TIME})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)
# The modes in the package, whatever the umask (see there).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
