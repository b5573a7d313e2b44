# The fuzzers of the file readers (fuzz/): built by clang++ with libFuzzer as a project of its
# own, since the program is built with g++, and run by ctest for a fixed number of inputs.
# A missing toolchain stops the configure: CI must not lose the fuzzers without notice.
include(ExternalProject)

set(rtb_fuzz_packages "install the Debian packages clang and libclang-rt-dev (scripts/setup), or configure with -DRTB_BUILD_FUZZ=OFF")

find_program(RTB_CLANGXX NAMES clang++)
if(NOT RTB_CLANGXX)
  message(FATAL_ERROR "RTB_BUILD_FUZZ needs clang++: ${rtb_fuzz_packages}.")
endif()

# libFuzzer and the sanitizer runtimes come in a package of their own: link a tiny fuzzer to
# see that they are there. Checked once per compiler.
if(NOT RTB_FUZZ_TOOLCHAIN_CHECKED STREQUAL RTB_CLANGXX)
  set(check_dir ${CMAKE_BINARY_DIR}/fuzz-toolchain-check)
  file(WRITE ${check_dir}/check.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${RTB_CLANGXX} -fsanitize=fuzzer,address,undefined ${check_dir}/check.cpp
            -o ${check_dir}/check
    RESULT_VARIABLE check_result OUTPUT_QUIET ERROR_VARIABLE check_error)
  if(NOT check_result EQUAL 0)
    message(FATAL_ERROR "RTB_BUILD_FUZZ: ${RTB_CLANGXX} cannot link a libFuzzer program with "
                        "AddressSanitizer and UBSan; ${rtb_fuzz_packages}.\n${check_error}")
  endif()
  set(RTB_FUZZ_TOOLCHAIN_CHECKED ${RTB_CLANGXX} CACHE INTERNAL "clang++ that links libFuzzer")
endif()

set(fuzz_args -DCMAKE_CXX_COMPILER=${RTB_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(CMAKE_PREFIX_PATH)
  list(APPEND fuzz_args "-DCMAKE_PREFIX_PATH=${CMAKE_PREFIX_PATH}")
endif()
set(fuzz_bin ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(rtb_fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
  BINARY_DIR ${fuzz_bin}
  CMAKE_ARGS ${fuzz_args}
  # The sub-build knows its own dependencies; a change in src/data must reach the fuzzers.
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# Each run takes about 15 s here: a fixed seed over the repository's seeds, with new inputs and
# any failing one written under the build folder.
if(RTB_BUILD_TESTS)
  foreach(reader cds ini)
    if(reader STREQUAL cds)
      set(runs 10000)
    else()
      set(runs 50000)
    endif()
    add_test(NAME fuzz.${reader}_reader
             COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_fuzzer.sh ${fuzz_bin}/fuzz_${reader}_reader
                     ${CMAKE_BINARY_DIR}/fuzz-work/${reader} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${reader}
                     ${runs})
    set_tests_properties(fuzz.${reader}_reader PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
endif()
