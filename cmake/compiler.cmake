# Warnings, sanitizers and the compiler cache.

option(KQZ_WARNINGS_AS_ERRORS "Stop the build at a warning" ON)
set(KQZ_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, if anything")

# Linked by our own targets only, so that third-party sources keep their own settings.
add_library(kqz_warnings INTERFACE)
target_compile_options(kqz_warnings INTERFACE -Wall -Wextra -Wconversion -Wshadow -Wformat=2
  $<$<BOOL:${KQZ_WARNINGS_AS_ERRORS}>:-Werror>)

if(KQZ_SANITIZERS)
  add_compile_options(-fsanitize=${KQZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KQZ_SANITIZERS})
endif()

find_program(KQZ_CCACHE ccache)
if(KQZ_CCACHE)
  foreach(language C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER
      env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros "${KQZ_CCACHE}")
  endforeach()
endif()

# Most of the time that one of our sources takes to compile is spent in these headers.
function(kqz_precompile_standard_headers target)
  foreach(header algorithm array atomic deque functional map memory mutex optional ranges set span
      string vector ${ARGN})
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
  endforeach()
endfunction()
