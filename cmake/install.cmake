# What `cmake --install` gives: the DLL, its import library, the headers and a CMake package.

include(CMakePackageConfigHelpers)

install(TARGETS kqzapi64 EXPORT kqzapi INCLUDES DESTINATION include)
install(DIRECTORY include/ TYPE INCLUDE)
# Microsoft's tools make their own import library from this.
install(FILES src/library/kqzapi64.def TYPE LIB)

install(EXPORT kqzapi NAMESPACE kqzapi:: FILE kqzapi-config.cmake DESTINATION lib/cmake/kqzapi)
write_basic_package_version_file(kqzapi-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/kqzapi-config-version.cmake" DESTINATION lib/cmake/kqzapi)
