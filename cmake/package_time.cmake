# SPDX-License-Identifier: MIT
# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it builds the package: the
# time of every file and archive member in the package is SOURCE_DATE_EPOCH,
# which is taken from the last commit of the source, or outside a git
# checkout from the newest entry of the changelog, unless the environment
# sets it already.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_KVADRIN_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE kvadrin_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE kvadrin_failed ERROR_QUIET)
  if(kvadrin_failed OR NOT kvadrin_time MATCHES "^[0-9]+$")
    execute_process(COMMAND date -d "${CPACK_KVADRIN_RELEASE_TIME}" +%s
      OUTPUT_VARIABLE kvadrin_time OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${kvadrin_time})
endif()
