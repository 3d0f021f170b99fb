# Helpers that keep every subsystem's CMakeLists short and alike.
#
#   core_library(name SOURCES ... [LIBS ...])   platform-free: built in both builds
#   win_library(name SOURCES ... [LIBS ...])    Win32 half: product build only
#   project_test(name LABEL folder SOURCES ... [LIBS ...] [WIN_ONLY] [LOCKS resource ...])
#                                               LOCKS: what the test shares with others on the
#                                               test bed's desktop (clipboard), so ctest never
#                                               runs two tests holding the same at once
#   project_fuzzer(name SOURCES ... [LIBS ...] [SEEDS file|folder ...] [DICT file])
#                                               host build only, a time-boxed smoke run from seeds
#                                               (a relative DICT is taken from the calling folder)
#   project_program(name SOURCES ... [LIBS ...] [GUI])  staged into build/stage
#   library_sources(out lib ...)               absolute source paths of libraries

include(CMakeParseArguments)

function(_project_common target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${target} PUBLIC cxx_std_17)
endfunction()

function(core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _project_common(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

function(win_library name)
  if(NOT PRODUCT_BUILD)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _project_common(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

function(project_test name)
  cmake_parse_arguments(A "WIN_ONLY" "LABEL;TIMEOUT" "SOURCES;LIBS;LOCKS" ${ARGN})
  if(A_WIN_ONLY AND NOT PRODUCT_BUILD)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _project_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABEL}" TIMEOUT ${A_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "PROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR};STAGE_DIR=${STAGE_DIR}")
  if(A_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${A_LOCKS}")
  endif()
endfunction()

set(FUZZ_SECONDS 20 CACHE STRING "Length of each fuzzer's smoke run in seconds")

function(project_fuzzer name)
  if(PRODUCT_BUILD OR NOT ENABLE_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL;DICT" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _project_common(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # The smoke run starts from a corpus seeded anew with the SEEDS (files, or folders whose
  # files are taken), and with the DICT dictionary of the format's tokens when given.
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  set(dict_args)
  if(A_DICT)
    get_filename_component(dict ${A_DICT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(dict_args --dict ${dict})
  endif()
  # Seeds from the stage are the generated sample files: building the fuzzer makes them.
  foreach(seed IN LISTS A_SEEDS)
    string(FIND "${seed}" "${STAGE_DIR}/" at)
    if(at EQUAL 0)
      add_dependencies(${name} sample_data)
      break()
    endif()
  endforeach()
  add_test(NAME ${name}_smoke
    COMMAND ${PROJECT_SOURCE_DIR}/tools/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}> ${corpus}
            ${FUZZ_SECONDS} ${dict_args} -- ${A_SEEDS})
  set_tests_properties(${name}_smoke PROPERTIES LABELS "fuzz;${A_LABEL}"
    TIMEOUT 600)
endfunction()

function(project_program name)
  if(NOT PRODUCT_BUILD)
    return()
  endif()
  cmake_parse_arguments(A "GUI" "OUTPUT_NAME;DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(A_GUI)
    add_executable(${name} WIN32 ${A_SOURCES})
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  _project_common(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set(dir ${STAGE_DIR})
  if(A_DIRECTORY)
    set(dir ${STAGE_DIR}/${A_DIRECTORY})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
endfunction()

# The absolute paths of the sources of the given libraries, for a target that compiles its
# own copy of them (a benchmark without the sanitizers of the host build).
function(library_sources out)
  set(all)
  foreach(lib ${ARGN})
    get_target_property(sources ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    foreach(source ${sources})
      if(IS_ABSOLUTE ${source})
        list(APPEND all ${source})
      else()
        list(APPEND all ${dir}/${source})
      endif()
    endforeach()
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
