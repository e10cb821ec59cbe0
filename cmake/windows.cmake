enable_testing()

set(VELT_WARNINGS -Wall -Wextra)
# SSE2 doubles: the same rounding as the native build, and vector min/max for the plots.
add_compile_options(-msse2 -mfpmath=sse)
set(VELT_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VELT_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${VELT_BIN_DIR})

# Everything we ship or run carries its C++ runtime inside, so the DLL imports only system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)
# No link time in the headers: the same sources give the same DLL, and the same zip.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# The host's users run Windows XP SP3 and later: the code sees the Windows headers as XP SP3 has them.
set(VELT_WINDOWS_LEVEL _WIN32_WINNT=0x0501 WINVER=0x0501 NTDDI_VERSION=0x05010300)
add_compile_definitions(${VELT_WINDOWS_LEVEL})

# Wine runs the tests in a prefix of this build's own, headless.
set(VELT_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${VELT_WINEPREFIX})

# The pictures the resource script includes, drawn by the native build.
if(NOT VELT_PICTURES_DIR)
  message(FATAL_ERROR "VELT_PICTURES_DIR: the folder of the drawn pictures")
endif()

add_subdirectory(zoomdisp)
add_subdirectory(audio)
add_subdirectory(manager/core)
add_subdirectory(bench)
add_subdirectory(ui)
add_subdirectory(settings)
add_subdirectory(manager)
add_subdirectory(entry)
add_subdirectory(host)
add_subdirectory(tests/win)
