# SPDX-License-Identifier: MIT
# The project's identity, chosen once, here, from its own name: the
# project's web site, the AppStream component ID (permanent once published:
# software centres and desktops key the game's reviews, ratings and launcher
# on it), after which the desktop entry is named too, and the maintainers'
# address.  The Debian files that must spell them out (debian/control,
# debian/copyright, the newest entry of debian/changelog) are checked
# against these when the build is configured.
set(KVADRIN_DISPLAY_NAME Kvadrin)
string(TOLOWER ${KVADRIN_DISPLAY_NAME} kvadrin_name)
if(NOT kvadrin_name STREQUAL PROJECT_NAME)
  message(FATAL_ERROR "cmake/identity.cmake names ${KVADRIN_DISPLAY_NAME}, the project is ${PROJECT_NAME}")
endif()
# The project's site, https://kvadrin.github.io/, and its screenshot there.
set(KVADRIN_DOMAIN ${kvadrin_name}.github.io)
set(KVADRIN_HOMEPAGE https://${KVADRIN_DOMAIN}/)
set(KVADRIN_SCREENSHOT_URL ${KVADRIN_HOMEPAGE}screenshot.png)
# AppStream's reverse domain name of the site, then the program:
# io.github.kvadrin.Kvadrin.
set(KVADRIN_APPSTREAM_ID io.github.${kvadrin_name}.${KVADRIN_DISPLAY_NAME})
set(KVADRIN_EMAIL maintainers@${KVADRIN_DOMAIN})
set(KVADRIN_CONTACT "${KVADRIN_DISPLAY_NAME} maintainers <${KVADRIN_EMAIL}>")
