# Compiler and linker settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The same objects go into programs and into the shared library, and share one precompiled header.
add_compile_options(-fPIC -pthread -ffunction-sections -fdata-sections)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror)
add_link_options(-pthread -Wl,--gc-sections -Wl,--as-needed)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

set(RURA_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
if(RURA_SANITIZE)
    add_compile_options(-fsanitize=${RURA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${RURA_SANITIZE})
endif()

# Coverage for libFuzzer in every object; only the fuzz targets link its driver.
option(RURA_FUZZ "Build the fuzz targets for libFuzzer" OFF)
if(RURA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    # Whole pages for each segment: mold 1.10 may otherwise start the read-only-after-relocation range
    # with thread-local storage on a page that nothing maps, and the program then fails to load.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()
