include(ExternalProject)
enable_testing()

set(VELT_WARNINGS -Wall -Wextra -Wpedantic)

add_subdirectory(zoomdisp)
add_subdirectory(audio)
add_subdirectory(manager/core)
add_subdirectory(tests/native)
add_subdirectory(bench)
add_subdirectory(resources/draw)

# The Windows build: same sources, MinGW-w64 i686 toolchain, its own build folder.
set(VELT_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
ExternalProject_Add(win32
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${VELT_WIN32_DIR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DVELT_PICTURES_DIR=${VELT_PICTURES_DIR}
  DEPENDS pictures
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# The fuzz build: the same libraries, with clang, in its own build folder; built by `make fuzz` and CI.
ExternalProject_Add(fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELT_FUZZ=ON
  BUILD_COMMAND $(MAKE) wav_fuzz
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  EXCLUDE_FROM_ALL ON)

# Let one ctest run cover the Wine tests of the Windows build too.
file(WRITE ${CMAKE_BINARY_DIR}/win32-tests.cmake "subdirs(\"${VELT_WIN32_DIR}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/win32-tests.cmake)
