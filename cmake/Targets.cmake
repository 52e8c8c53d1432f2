# How layers and test programs are declared.

include(GoogleTest)

set(RURA_PACKAGE_DATABASE /var/lib/dpkg/status CACHE FILEPATH "Changes whenever the system's packages change")

set(RURA_COMMON_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <set> <span> <string> <string_view> <typeindex> <unordered_map> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp> <nlohmann/json_fwd.hpp>)

# An empty library whose precompiled header other targets reuse.
function(rura_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${RURA_COMMON_HEADERS} ${ARGN})
    target_link_libraries(${name} PRIVATE fmt::fmt)
    # An upgrade replaces system headers with files dated when their package was built, older than the
    # header made from them, so their dates alone never make it stale; the package database changes with
    # every upgrade. The compiler cache is left out: it takes a header whose comments alone changed for the
    # same, and would give back a precompiled header that the compiler then refuses.
    if(EXISTS ${RURA_PACKAGE_DATABASE})
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.cxx
                                    PROPERTIES OBJECT_DEPENDS ${RURA_PACKAGE_DATABASE})
    endif()
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()

rura_precompiled_header(rura_pch)

# rura_layer(<name> [ON <layer below>] [USES <libraries>...] [EXCLUDE <regex>])
# Makes the library rura_<name> from the sources below the current folder.
function(rura_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ON;EXCLUDE" "USES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(rura_${name} STATIC ${sources})
    target_include_directories(rura_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(rura_${name} PUBLIC fmt::fmt glm::glm PRIVATE ${arg_USES})
    if(arg_ON)
        target_link_libraries(rura_${name} PUBLIC rura_${arg_ON})
    endif()
    target_precompile_headers(rura_${name} REUSE_FROM rura_pch)
endfunction()

# rura_tests(<folder> <libraries>...)
# Makes the program <folder>_tests from tests/<folder>. CTest runs each test in a process of its own.
function(rura_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE test_support ${ARGN} GTest::gtest_main)
    target_precompile_headers(${folder}_tests REUSE_FROM test_pch)
    # Files that once broke the module, kept as they came.
    target_compile_definitions(${folder}_tests PRIVATE RURA_TEST_INPUTS="${PROJECT_SOURCE_DIR}/tests/inputs")
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${folder}/content)
        rura_pack(${folder}_test_content ${PROJECT_SOURCE_DIR}/tests/${folder}/content content-${folder})
        add_dependencies(${folder}_tests ${folder}_test_content)
    endif()
    gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        TEST_PREFIX ${folder}. NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
