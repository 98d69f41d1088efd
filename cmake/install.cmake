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
#   dpkg-buildpackage (debian/rules)     the same package from the Debian
#                                        source package
#
# The install rules come in four components: "data", everything but the
# game; "plain", the game in bin; "games", the game in games; "strip", which
# strips the game in games as Debian's dh_strip does.  Only the packages
# install the last two: cpack all of "data", "games" and "strip", and
# debian/rules "data" and "games", leaving the stripping to dh_strip.
#
# Everything that installing needs besides the game itself is made when the
# build is configured (the compressed manual page and changelog, the
# metainfo), so installing needs the game target alone.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

set(kvadrin_data ${PROJECT_SOURCE_DIR}/data)
set(kvadrin_debian ${PROJECT_SOURCE_DIR}/debian)
set(kvadrin_made ${CMAKE_CURRENT_BINARY_DIR}/data)
set(kvadrin_desktop_entry ${kvadrin_data}/${KVADRIN_APPSTREAM_ID}.desktop)
if(NOT EXISTS ${kvadrin_desktop_entry})
  message(FATAL_ERROR "no desktop entry ${kvadrin_desktop_entry}: it is named after the AppStream ID")
endif()

# The fields of debian/control that the cpack package takes too, and those
# that must be the project's identity, as kvadrin_control_FIELD.  A field's
# value is the text after its name, then each line that continues it (the
# description's), without its leading space.
file(STRINGS ${kvadrin_debian}/control kvadrin_control_lines)
set(kvadrin_field "")
foreach(line IN LISTS kvadrin_control_lines)
  if(line MATCHES "^([A-Za-z-]+): ?(.*)$")
    set(kvadrin_field ${CMAKE_MATCH_1})
    set(kvadrin_control_${kvadrin_field} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^ (.*)$" AND kvadrin_field)
    string(APPEND kvadrin_control_${kvadrin_field} "\n${CMAKE_MATCH_1}")
  endif()
endforeach()
function(kvadrin_expect what seen wanted)
  if(NOT seen STREQUAL wanted)
    message(FATAL_ERROR "${what} is \"${seen}\", not \"${wanted}\" (cmake/identity.cmake)")
  endif()
endfunction()
kvadrin_expect("debian/control's Maintainer" "${kvadrin_control_Maintainer}" "${KVADRIN_CONTACT}")
kvadrin_expect("debian/control's Homepage" "${kvadrin_control_Homepage}" "${KVADRIN_HOMEPAGE}")
file(STRINGS ${kvadrin_debian}/copyright kvadrin_upstream_contact REGEX "^Upstream-Contact: ")
kvadrin_expect("debian/copyright's Upstream-Contact" "${kvadrin_upstream_contact}"
  "Upstream-Contact: ${KVADRIN_CONTACT}")
file(STRINGS ${kvadrin_debian}/copyright kvadrin_source REGEX "^Source: ")
kvadrin_expect("debian/copyright's Source" "${kvadrin_source}" "Source: ${KVADRIN_HOMEPAGE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${kvadrin_debian}/control ${kvadrin_debian}/copyright ${kvadrin_debian}/changelog)

# The version is project()'s; the newest entry of the changelog must be of
# that version, and gives its date.
file(STRINGS ${kvadrin_debian}/changelog kvadrin_changelog_head LIMIT_COUNT 1)
if(NOT kvadrin_changelog_head MATCHES "^kvadrin \\(([0-9][^)]*)\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with an entry of kvadrin: ${kvadrin_changelog_head}")
endif()
set(KVADRIN_VERSION ${CMAKE_MATCH_1})
if(NOT KVADRIN_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is of ${KVADRIN_VERSION}, "
    "the project's version is ${PROJECT_VERSION}: add an entry or change project()")
endif()
file(STRINGS ${kvadrin_debian}/changelog kvadrin_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" KVADRIN_RELEASE_TIME "${kvadrin_changelog_trailer}")
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" kvadrin_changelog_maintainer "${kvadrin_changelog_trailer}")
kvadrin_expect("debian/changelog's newest entry's maintainer" "${kvadrin_changelog_maintainer}"
  "${KVADRIN_CONTACT}")
set(kvadrin_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT KVADRIN_RELEASE_TIME MATCHES "^[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: the newest entry has no date: ${kvadrin_changelog_trailer}")
endif()
set(kvadrin_day ${CMAKE_MATCH_1})
set(kvadrin_year ${CMAKE_MATCH_3})
list(FIND kvadrin_months "${CMAKE_MATCH_2}" kvadrin_month)
if(kvadrin_month LESS 0)
  message(FATAL_ERROR "debian/changelog: no month in ${KVADRIN_RELEASE_TIME}")
endif()
math(EXPR kvadrin_month "${kvadrin_month} + 1")
if(kvadrin_month LESS 10)
  set(kvadrin_month 0${kvadrin_month})
endif()
set(KVADRIN_RELEASE_DATE ${kvadrin_year}-${kvadrin_month}-${kvadrin_day})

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
kvadrin_gzip(${kvadrin_debian}/changelog ${kvadrin_made}/changelog.gz)

install(TARGETS kvadrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT plain)
install(TARGETS kvadrin RUNTIME DESTINATION games COMPONENT games EXCLUDE_FROM_ALL)
# As Debian's dh_strip does: the symbols, and the compiler's and linker's
# notes that nothing at run time reads.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/kvadrin\"
    COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT strip EXCLUDE_FROM_ALL)

install(FILES ${kvadrin_desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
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
install(FILES ${kvadrin_debian}/copyright ${kvadrin_made}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvadrin COMPONENT data)

set(CPACK_PACKAGE_NAME kvadrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KVADRIN_CONTACT})
# The summary, the long description, the section and the priority are
# debian/control's: CPack puts the summary before the description's lines
# and a blank before each of those.
string(FIND "${kvadrin_control_Description}" "\n" kvadrin_summary_end)
string(SUBSTRING "${kvadrin_control_Description}" 0 ${kvadrin_summary_end}
  CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR kvadrin_summary_end "${kvadrin_summary_end} + 1")
string(SUBSTRING "${kvadrin_control_Description}" ${kvadrin_summary_end} -1
  CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION ${kvadrin_control_Section})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${kvadrin_control_Priority})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KVADRIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
  ${CMAKE_CURRENT_BINARY_DIR} kvadrin data /
  ${CMAKE_CURRENT_BINARY_DIR} kvadrin games /
  ${CMAKE_CURRENT_BINARY_DIR} kvadrin strip /)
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
