# SPDX-License-Identifier: MIT
# The modes in the package are the same whatever the umask of whoever runs
# cpack, as Debian's dh_fixperms and dpkg-deb leave them.  Without this, a
# package made under umask 077 held folders that only root could read and
# one made under 002 group-writable ones: other bytes either way.  cpack
# runs this file twice (CPACK_PRE_BUILD_SCRIPTS and CPACK_POST_BUILD_SCRIPTS):
#
# - once the files are installed into its staging folder and before it
#   packs them: every folder 0755, every file 0644 but the game, 0755.  The
#   folders that installing makes take the umask (install()'s default
#   permissions reach mkdir through it);
# - once the package is made and before it is copied out: the mode of each
#   of the package's ar members (debian-binary, control.tar.gz, data.tar.gz)
#   0644 in its header.  cpack writes there the mode of the member's file
#   as the umask made it.
if(NOT DEFINED CPACK_PACKAGE_FILES)
  execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY}
    COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

# An ar archive is "!<arch>\n" and then, for each member, a header of 60
# characters (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n")
# and the member's bytes, padded to an even length.
set(kvadrin_mode ${CPACK_TEMPORARY_DIRECTORY}/ar-member-mode)
file(WRITE ${kvadrin_mode} "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(READ ${package} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  file(SIZE ${package} package_size)
  set(header 8)
  while(header LESS package_size)
    file(READ ${package} fields OFFSET ${header} LIMIT 60)
    string(SUBSTRING "${fields}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${header}")
    endif()
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd if=${kvadrin_mode} of=${package} bs=1 seek=${mode_at} count=8
        conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE ${kvadrin_mode})
