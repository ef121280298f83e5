# Shared build helpers.
#
# Every layer folder (Engine, Quillon, Tamber, Vibe, _Game) is split into modules, one per sub-folder that holds a
# CMakeLists.txt calling lexaline_module(). The layer's own target (engine, quillon, tamber, vibe, game) links all of
# its modules, so code outside a layer links the layer and never a module.

set(LEXALINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
# The names of our own modules.
set(LEXALINE_MODULE_PATTERN "^(engine|quillon|tamber|vibe|game)_")

# Modules as shared libraries (the presets' choice): a test program then carries only its own sources and loads the
# modules it names with the ones they depend on, each built once, instead of carrying them all as whole archives. A
# module's namespace-scope registrations run when its library loads, so every named module is loaded even when the
# program calls none of it (--no-as-needed); the libraries keep the default symbol visibility, so the one instance of
# a function-local static (type registry entries, singletons) is shared by them all. Programs linked with
# lexaline_program() (the shipped executable, the benchmarks) are still one image: they take the modules' objects.
# Off, every module is a static archive linked whole, as a fuzzing build without a preset has it.
option(LEXALINE_SHARED_MODULES "Build the modules as shared libraries" OFF)
if(LEXALINE_SHARED_MODULES)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # One folder for every module library: a short search path for the loader of each of the suite's many processes.
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  add_link_options(LINKER:--no-as-needed)
  # A module's code calls its own functions directly and may inline them, as in an executable; nothing here replaces
  # one of the modules' functions from another library.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-semantic-interposition)
  endif()
  # A program is not linked again when only a library it loads was (its own objects decide what it references).
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# Unity builds (CMAKE_UNITY_BUILD, set by the presets that build the whole tree at once): each target compiles its
# sources in batches, one compiler run per batch, which shares the parsing of the common headers and the code of the
# inline functions and templates they instantiate; with the sanitizers that halves the CPU time of a full build. The
# files of a batch share one translation unit, so file-local names must not clash within a target: the files listed
# in unity-standalone.txt (their file-local helpers share names with a neighbour's) compile on their own. A file that
# clashes shows as a redefinition error in a unity build only; add it to the list or give its helper a distinct name.
if(CMAKE_UNITY_BUILD)
  if(NOT CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  endif()
  # A batch includes its files, so GCC takes a type with internal linkage used inside another file's type (a
  # coroutine frame holding a file-local type, say) for one used across headers; within one file it is not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-standalone.txt LEXALINE_UNITY_STANDALONE REGEX "^[^#]")
endif()

# lexaline_unity_standalone(<sources...>): the sources that must not join a batch (see above) compile on their own.
function(lexaline_unity_standalone)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  foreach(source ${ARGN})
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(root ${LEXALINE_ROOT} ABSOLUTE)
    file(RELATIVE_PATH relative ${root} ${absolute})
    if(relative IN_LIST LEXALINE_UNITY_STANDALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# concurrency_tests: the programs of the tests labelled `concurrency`, all that the ThreadSanitizer build makes.
if(NOT TARGET concurrency_tests)
  add_custom_target(concurrency_tests)
endif()

function(lexaline_warnings target)
  # -Woverloaded-virtual: a function that hides a base's virtual of the same name (clang has it in -Wall, GCC 12 not).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Woverloaded-virtual)
  if(LEXALINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # ThreadSanitizer's instrumentation at -O2 makes GCC see a moved variant's shared_ptr as possibly unset
  # (maybe-uninitialized) where the same code in the plain optimised build is clean; that build keeps the check.
  if(LEXALINE_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

function(lexaline_sanitize target)
  if(LEXALINE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(LEXALINE_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# Our own static modules are linked as whole archives everywhere (see lexaline_layer); a target naming a module
# directly must name it the same way. Shared modules are named as they are.
function(lexaline_wrap_deps out)
  if(LEXALINE_SHARED_MODULES)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(deps "")
  foreach(dep ${ARGN})
    if(dep MATCHES "${LEXALINE_MODULE_PATTERN}")
      list(APPEND deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# lexaline_layer(<target>): the layer target, an interface linking every module added below it.
function(lexaline_layer target)
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${LEXALINE_ROOT})
  set_property(GLOBAL PROPERTY LEXALINE_LAYER_${target} "")
  set_property(GLOBAL APPEND PROPERTY LEXALINE_LAYERS ${target})
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
  get_property(mods GLOBAL PROPERTY LEXALINE_LAYER_${target})
  if(mods AND LEXALINE_SHARED_MODULES)
    target_link_libraries(${target} INTERFACE ${mods})
  elseif(mods)
    # Whole archives: registrations made by static objects beside their classes must be linked even when nothing
    # names them.
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${mods}>")
  endif()
endfunction()

# lexaline_module(<layer> <name> [DEPENDS targets...]): a static (or, with LEXALINE_SHARED_MODULES, shared) library
# of every .cpp in the calling folder (recursively), named <layer>_<name>.
function(lexaline_module layer name)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  set(target ${layer}_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A header-only module still gets an archive, so that it links like every other module.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_module.cpp)
    file(WRITE ${stub} "// no sources of its own\n")
    set(sources ${stub})
  endif()
  lexaline_unity_standalone(${sources})
  if(LEXALINE_SHARED_MODULES)
    add_library(${target} SHARED ${sources} ${headers})
  else()
    add_library(${target} STATIC ${sources} ${headers})
  endif()
  set_property(GLOBAL APPEND PROPERTY LEXALINE_MODULES ${target})
  set_property(GLOBAL PROPERTY LEXALINE_MODULE_DEPENDS_${target} ${M_DEPENDS})
  if(LEXALINE_SHARED_MODULES)
    # What a program taking the module's objects links besides (named here, where imported targets are seen).
    add_library(${target}_externals INTERFACE)
    foreach(dep ${M_DEPENDS})
      if(NOT dep MATCHES "${LEXALINE_MODULE_PATTERN}")
        target_link_libraries(${target}_externals INTERFACE ${dep})
      endif()
    endforeach()
  endif()
  target_include_directories(${target} PUBLIC ${LEXALINE_ROOT})
  lexaline_wrap_deps(deps ${M_DEPENDS})
  target_link_libraries(${target} PUBLIC ${deps} Threads::Threads)
  lexaline_warnings(${target})
  lexaline_sanitize(${target})
  set_property(GLOBAL APPEND PROPERTY LEXALINE_LAYER_${layer} ${target})
endfunction()

# lexaline_test(<name> LIBS targets... [SOURCES files...] [LABELS labels...] [TIMEOUT seconds] [COST n]): one
# GoogleTest program, every .cpp of the calling folder unless SOURCES is given, registered with CTest; TIMEOUT replaces
# the test presets' limit for each of its tests. COST marks a program whose tests include long ones (the window
# sessions run for minutes under the sanitizers): CTest starts tests of higher cost first, so on a fresh tree, which
# has no timings of earlier runs yet, the long ones run beside the many short ones instead of after them.
function(lexaline_test name)
  cmake_parse_arguments(T "" "TIMEOUT;COST" "LIBS;SOURCES;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB_RECURSE T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  lexaline_unity_standalone(${T_SOURCES})
  add_executable(${name} ${T_SOURCES})
  lexaline_wrap_deps(libs ${T_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} lexaline_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  lexaline_warnings(${name})
  lexaline_sanitize(${name})
  # No test reaches the desktop session's bus (a notification shown on the developer's screen): a test that needs a
  # bus starts its own.
  set(props ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/lexaline-test-bus")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if("concurrency" IN_LIST T_LABELS)
    add_dependencies(concurrency_tests ${name})
  endif()
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_COST)
    list(APPEND props COST ${T_COST})
  endif()
  set(props PROPERTIES ${props})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${props})
endfunction()

# lexaline_program(<target> LIBS targets...): links a program as one image, with every module it names, the modules
# they depend on and each one's library dependencies: whole archives of static modules, the objects of shared ones.
function(lexaline_program target)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  if(NOT LEXALINE_SHARED_MODULES)
    lexaline_wrap_deps(libs ${P_LIBS})
    target_link_libraries(${target} PRIVATE ${libs})
    return()
  endif()
  set_property(TARGET ${target} PROPERTY JOB_POOL_LINK lexaline_link)
  get_property(layers GLOBAL PROPERTY LEXALINE_LAYERS)
  get_property(modules GLOBAL PROPERTY LEXALINE_MODULES)
  set(pending ${P_LIBS})
  set(linked "")
  set(others "")
  while(pending)
    list(POP_FRONT pending dep)
    if(dep IN_LIST layers)
      get_property(layer_modules GLOBAL PROPERTY LEXALINE_LAYER_${dep})
      list(APPEND pending ${layer_modules})
    elseif(dep IN_LIST modules)
      if(NOT dep IN_LIST linked)
        list(APPEND linked ${dep})
        get_property(dep_depends GLOBAL PROPERTY LEXALINE_MODULE_DEPENDS_${dep})
        foreach(module_dep ${dep_depends})
          if(module_dep MATCHES "${LEXALINE_MODULE_PATTERN}")
            list(APPEND pending ${module_dep})
          endif()
        endforeach()
      endif()
    elseif(NOT dep IN_LIST others)
      list(APPEND others ${dep})
    endif()
  endwhile()
  foreach(module ${linked})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${module}>)
    target_link_libraries(${target} PRIVATE ${module}_externals)
  endforeach()
  target_include_directories(${target} PRIVATE ${LEXALINE_ROOT})
  target_link_libraries(${target} PRIVATE ${others} Threads::Threads)
endfunction()
