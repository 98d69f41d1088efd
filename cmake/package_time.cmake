# SPDX-License-Identifier: MIT
# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it builds the package: the
# time of every file and archive member in the package is SOURCE_DATE_EPOCH.
# An exported SOURCE_DATE_EPOCH is taken as it is, as every reproducible
# build takes it (dpkg-buildpackage exports the changelog's date); otherwise
# it is the time of the last commit of the source, or outside a git checkout
# that of the newest entry of the changelog.  cpack says which it took.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(kvadrin_time_source "exported in the environment")
else()
  execute_process(COMMAND git -C ${CPACK_KVADRIN_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE kvadrin_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE kvadrin_failed ERROR_QUIET)
  set(kvadrin_time_source "the last commit's time")
  if(kvadrin_failed OR NOT kvadrin_time MATCHES "^[0-9]+$")
    execute_process(COMMAND date -d "${CPACK_KVADRIN_RELEASE_TIME}" +%s
      OUTPUT_VARIABLE kvadrin_time OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    set(kvadrin_time_source "the newest changelog entry's time (not a git checkout)")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${kvadrin_time})
endif()
message("CPack: every time in the package is SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH},"
  " ${kvadrin_time_source}")
