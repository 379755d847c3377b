# What the simulator, the tests and the examples share.

# Sources in a folder named native or windows belong to that build alone, as do the tests named
# *_native_test.cpp and *_windows_test.cpp.
function(kqz_glob_for_this_build result)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${ARGN})
  if(WIN32)
    set(other native)
  else()
    set(other windows)
  endif()
  list(FILTER files EXCLUDE REGEX "(^|/)${other}/|_${other}_test\\.cpp$")
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# A library that is linked whole, since its files register themselves or stand in for others'
# functions. Link <name>; give its settings to <name>_objects.
function(kqz_add_object_library name)
  add_library(${name}_objects OBJECT ${ARGN})
  target_link_libraries(${name}_objects PRIVATE kqz_warnings)
  add_library(${name} INTERFACE)
  # CMake counts a precompiled header among the objects.
  target_link_libraries(${name} INTERFACE ${name}_objects
    "$<FILTER:$<TARGET_OBJECTS:${name}_objects>,EXCLUDE,[.]gch$>")
endfunction()

set(KQZ_TEST_TIMEOUT 300 CACHE STRING "Seconds after which a test counts as hanging")

if(WIN32)
  # Only the DLL is worth optimising.
  add_compile_options(-O0)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/scripts/wine.sh" "${PROJECT_BINARY_DIR}/wine")
endif()
