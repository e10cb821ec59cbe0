# The libFuzzer build: the portable libraries from their own lists, every file instrumented for the
# fuzzer's coverage and checked by AddressSanitizer and UndefinedBehaviorSanitizer.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
set(VELT_WARNINGS -Wall -Wextra -Wpedantic)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_subdirectory(zoomdisp/core)
add_subdirectory(audio)
add_subdirectory(manager/core)
add_subdirectory(fuzz)
