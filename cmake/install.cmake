# Installing the game as a desktop program, and its Debian package.
#
#   cmake --install build --prefix DIR   the game in DIR/bin, its desktop
#                                        entry, icons and manual page in
#                                        DIR/share
#   cpack -G DEB  (in the build folder)  kvadrin_VERSION_ARCH.deb, its
#                                        dependencies from dpkg-shlibdeps
include(GNUInstallDirs)

set(kvadrin_data ${PROJECT_SOURCE_DIR}/data)

install(TARGETS kvadrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${kvadrin_data}/kvadrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128)
  install(FILES ${kvadrin_data}/icons/hicolor/${size}x${size}/apps/kvadrin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian keeps manual pages compressed; -n leaves the name and time out, so
# the same page gives the same file.
set(kvadrin_manual ${CMAKE_CURRENT_BINARY_DIR}/kvadrin.6.gz)
add_custom_command(OUTPUT ${kvadrin_manual}
  COMMAND gzip -9 -n -c ${kvadrin_data}/kvadrin.6 > ${kvadrin_manual}
  DEPENDS ${kvadrin_data}/kvadrin.6
  COMMENT "Compressing the manual page")
add_custom_target(kvadrin_manual ALL DEPENDS ${kvadrin_manual})
install(FILES ${kvadrin_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME kvadrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kvadrin maintainers <maintainers@users.noreply.c-seed-fd4e264e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "territory game against the computer on a 10 x 10 lattice")
# CPack puts the summary before these lines and a blank before each.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The player (red) and the computer (blue) take turns placing stones on the"
  "points of a 10 x 10 lattice. A stone that closes a loop of its side's"
  "stones takes every point that the loop cuts off from the edge of the"
  "board. The game ends when all 100 points are owned; a match score of wins"
  "runs across games. The window shows the board and the score; the terminal"
  "it runs from shows a log of every move and of the computer's reasoning.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
