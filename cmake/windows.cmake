# The 32-bit Windows build: MAIHQ7.dll from the subsystem sources over the
# real Win32 API (the portable platform layer is the native stand-in and is
# not part of it), with the compiled resource script linked in and the
# export table at the ordinals of resources/maihq7.def.  The C hosts are
# built as Windows programs and run under wine as tests when wine is found.

if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "The Windows build is 32-bit mingw-w64: configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake (or the windows preset)")
endif()
if(MAIHQ7_SANITIZE)
  message(FATAL_ERROR "The sanitizers are for the native build only")
endif()

set(MAIHQ7_SRC ${PROJECT_SOURCE_DIR})
set(MAIHQ7_BIN ${CMAKE_CURRENT_BINARY_DIR})

# The DLL and the programs that load it share one folder, the first place
# the Windows loader looks.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${MAIHQ7_BIN})

set(MAIHQ7_CORE_SOURCES)
foreach(subsystem IN ITEMS base session lists engine fontinfo requests settings dialogs)
  include(${MAIHQ7_SRC}/${subsystem}/sources.cmake)
endforeach()

# ---- The built-in font table and the compiled resources ----

# The generator runs at build time on this machine, so it is compiled with
# the machine's own C++ compiler, not the cross compiler.
find_program(MAIHQ7_HOST_CXX NAMES c++ g++ clang++ REQUIRED
             DOC "C++ compiler of the build machine, for the font table generator")
set(MAIHQ7_FONTTABLE_TOOL ${MAIHQ7_BIN}/host-tools/maihq7_fonttable)
add_custom_command(
  OUTPUT ${MAIHQ7_FONTTABLE_TOOL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAIHQ7_BIN}/host-tools
  COMMAND ${MAIHQ7_HOST_CXX} -std=c++20 -O2 -o ${MAIHQ7_FONTTABLE_TOOL} ${MAIHQ7_SRC}/tools/fonttable/fonttable.cpp
  DEPENDS ${MAIHQ7_SRC}/tools/fonttable/fonttable.cpp
  COMMENT "Building the font table generator for the build machine"
  VERBATIM)

set(MAIHQ7_FONT_TABLE ${MAIHQ7_BIN}/fonttable.bin)
add_custom_command(
  OUTPUT ${MAIHQ7_FONT_TABLE}
  COMMAND ${MAIHQ7_FONTTABLE_TOOL} ${MAIHQ7_SRC}/resources/fonts.tsv ${MAIHQ7_FONT_TABLE}
  DEPENDS ${MAIHQ7_FONTTABLE_TOOL} ${MAIHQ7_SRC}/resources/fonts.tsv
  COMMENT "Generating the built-in font table"
  VERBATIM)

if(NOT CMAKE_RC_COMPILER)
  find_program(CMAKE_RC_COMPILER NAMES i686-w64-mingw32-windres windres REQUIRED)
endif()
set(MAIHQ7_RESOURCE_OBJECT ${MAIHQ7_BIN}/maihq7_res.o)
add_custom_command(
  OUTPUT ${MAIHQ7_RESOURCE_OBJECT}
  COMMAND ${CMAKE_RC_COMPILER} --preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E
          --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
          --include-dir=${MAIHQ7_SRC}/resources --include-dir=${MAIHQ7_BIN}
          -O coff -o ${MAIHQ7_RESOURCE_OBJECT} ${MAIHQ7_SRC}/resources/maihq7.rc
  DEPENDS ${MAIHQ7_SRC}/resources/maihq7.rc ${MAIHQ7_SRC}/resources/resource_ids.h ${MAIHQ7_SRC}/resources/dialog_styles.h ${MAIHQ7_FONT_TABLE}
  COMMENT "Compiling the resource script"
  VERBATIM)
set_source_files_properties(${MAIHQ7_RESOURCE_OBJECT} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
# Two DLLs link the resource object (the shipped one and the scenarios'):
# one target makes it first, so that make never runs its rules twice at once.
add_custom_target(maihq7_resources DEPENDS ${MAIHQ7_RESOURCE_OBJECT})

# ---- The export table ----

# resources/maihq7.def holds every ordinal; resources/exports.native names
# the exports that are implemented.  The DLL's table is the first filtered
# by the second, so an unimplemented export never points at nothing.
set(MAIHQ7_DEF_SOURCE ${MAIHQ7_SRC}/resources/maihq7.def)
set(MAIHQ7_EXPORT_LIST ${MAIHQ7_SRC}/resources/exports.native)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MAIHQ7_DEF_SOURCE} ${MAIHQ7_EXPORT_LIST})
file(STRINGS ${MAIHQ7_EXPORT_LIST} MAIHQ7_IMPLEMENTED REGEX "^[A-Za-z_]")
list(TRANSFORM MAIHQ7_IMPLEMENTED STRIP)
file(STRINGS ${MAIHQ7_DEF_SOURCE} MAIHQ7_DEF_LINES REGEX "^[^;]")
set(MAIHQ7_DEF_TEXT "; The implemented exports of resources/maihq7.def, at its ordinals.\n")
set(MAIHQ7_DEF_NAMES)
foreach(line IN LISTS MAIHQ7_DEF_LINES)
  if(line MATCHES "^[ \t]+([^ \t=]+)[ \t]*(=[ \t]*([^ \t]+))?[ \t]+@[0-9]+")
    set(internal ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
      set(internal ${CMAKE_MATCH_3})
    endif()
    list(APPEND MAIHQ7_DEF_NAMES ${internal})
    if(NOT internal IN_LIST MAIHQ7_IMPLEMENTED)
      continue()
    endif()
  endif()
  string(APPEND MAIHQ7_DEF_TEXT "${line}\n")
endforeach()
foreach(name IN LISTS MAIHQ7_IMPLEMENTED)
  if(NOT name IN_LIST MAIHQ7_DEF_NAMES)
    message(FATAL_ERROR "${name} is in resources/exports.native but has no ordinal in resources/maihq7.def")
  endif()
endforeach()
set(MAIHQ7_DEF ${MAIHQ7_BIN}/MAIHQ7.def)
file(CONFIGURE OUTPUT ${MAIHQ7_DEF} CONTENT "${MAIHQ7_DEF_TEXT}" @ONLY)

# ---- The DLL ----

# The subsystem objects are a library of their own so that the import
# library can be written from the symbols they define.
add_library(maihq7_objects OBJECT ${MAIHQ7_CORE_SOURCES})
target_include_directories(maihq7_objects PRIVATE ${MAIHQ7_SRC} ${MAIHQ7_SRC}/include)

add_library(maihq7 SHARED ${MAIHQ7_DEF} ${MAIHQ7_RESOURCE_OBJECT})
set_target_properties(maihq7 PROPERTIES OUTPUT_NAME MAIHQ7 PREFIX "" LINKER_LANGUAGE CXX)
target_include_directories(maihq7 INTERFACE ${MAIHQ7_SRC}/include)
target_link_libraries(maihq7 PRIVATE maihq7_objects gdi32 user32)
add_dependencies(maihq7 maihq7_resources)
# The export table names the stdcall functions without their decoration;
# the runtime is linked in so the DLL needs nothing but system DLLs.
target_link_options(maihq7 PRIVATE -Wl,--enable-stdcall-fixup -static-libgcc -static-libstdc++)

if(NOT CMAKE_NM OR NOT CMAKE_DLLTOOL)
  message(FATAL_ERROR "nm and dlltool of the mingw-w64 binutils are needed for the import library")
endif()
set(MAIHQ7_OBJECT_LIST ${MAIHQ7_BIN}/maihq7_objects.txt)
file(GENERATE OUTPUT ${MAIHQ7_OBJECT_LIST} CONTENT "$<JOIN:$<TARGET_OBJECTS:maihq7_objects>,\n>\n")
add_custom_command(TARGET maihq7 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DDEF=${MAIHQ7_DEF}
          -DOBJECT_LIST=${MAIHQ7_OBJECT_LIST} -DIMPORTS_DEF=${MAIHQ7_BIN}/MAIHQ7.imports.def
          -DOUT=$<TARGET_LINKER_FILE:maihq7> -P ${MAIHQ7_SRC}/cmake/windows_import_library.cmake
  COMMENT "Writing the import library of MAIHQ7.dll"
  VERBATIM)

# ---- The hosts and their tests ----

if(NOT MAIHQ7_TESTS)
  return()
endif()
enable_testing()

# A host links through the import library, as any mingw host would; no
# fuzzy stdcall matching, so a name the import library lacks fails the link.
file(GLOB MAIHQ7_HOST_FILES CONFIGURE_DEPENDS ${MAIHQ7_SRC}/tests/hosts/*.c)
set(MAIHQ7_HOSTS)
foreach(host_file IN LISTS MAIHQ7_HOST_FILES)
  get_filename_component(host_name ${host_file} NAME_WE)
  add_executable(host_${host_name} ${host_file})
  target_compile_options(host_${host_name} PRIVATE -std=c11 -Wall -Wextra -pedantic)
  target_link_libraries(host_${host_name} PRIVATE maihq7)
  target_link_options(host_${host_name} PRIVATE -Wl,--disable-stdcall-fixup -static-libgcc)
  list(APPEND MAIHQ7_HOSTS host_${host_name})
endforeach()

# The header stands on its own against the real <windows.h>.
add_test(NAME header_compiles_as_c
  COMMAND ${CMAKE_C_COMPILER} -std=c11 -Wall -Wextra -Werror -pedantic -fsyntax-only
          -I${MAIHQ7_SRC}/include -x c ${MAIHQ7_SRC}/include/maihq7.h)
add_test(NAME header_compiles_as_cxx
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -Wall -Wextra -Werror -fsyntax-only
          -I${MAIHQ7_SRC}/include -x c++ ${MAIHQ7_SRC}/include/maihq7.h)

# The DLL's export table is the whole definition: same module name, every
# name with its decoration, each at its ordinal, and nothing else.
find_program(MAIHQ7_OBJDUMP NAMES i686-w64-mingw32-objdump objdump REQUIRED)
add_test(NAME dll_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${MAIHQ7_OBJDUMP} -DDLL=$<TARGET_FILE:maihq7> -DDEF=${MAIHQ7_DEF_SOURCE}
          -P ${MAIHQ7_SRC}/cmake/check_dll_exports.cmake)

find_program(MAIHQ7_WINE NAMES wine)
if(NOT MAIHQ7_WINE)
  message(STATUS "wine not found: the hosts are built but not run")
  return()
endif()
# One wine prefix for the build, made once before the hosts run.
set(MAIHQ7_WINE_ENV WINEPREFIX=${MAIHQ7_BIN}/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
add_test(NAME wine_prefix COMMAND ${MAIHQ7_WINE} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES ENVIRONMENT "${MAIHQ7_WINE_ENV}" FIXTURES_SETUP wine)
foreach(host IN LISTS MAIHQ7_HOSTS)
  add_test(NAME ${host} COMMAND ${MAIHQ7_WINE} $<TARGET_FILE:${host}> WORKING_DIRECTORY ${MAIHQ7_BIN})
  set_tests_properties(${host} PROPERTIES ENVIRONMENT "${MAIHQ7_WINE_ENV}" FIXTURES_REQUIRED wine)
endforeach()

# ---- The scenario player ----

# The scenarios play on a DLL of their own: the DLL's objects and resources
# as they are, with the host calls of tests/dialogs/scenario_host.h
# exported by name beside the export table, so that the player arranges
# and reads a session through the DLL that runs the dialogs and links no
# copy of the library itself.
file(STRINGS ${MAIHQ7_SRC}/tests/dialogs/scenario_host.h MAIHQ7_HOST_LINES REGEX "^[A-Za-z].* Scenario[A-Za-z]+\\(")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MAIHQ7_SRC}/tests/dialogs/scenario_host.h)
set(MAIHQ7_SCENARIO_DEF_TEXT "${MAIHQ7_DEF_TEXT}")
foreach(line IN LISTS MAIHQ7_HOST_LINES)
  if(line MATCHES " (Scenario[A-Za-z]+)\\(")
    string(APPEND MAIHQ7_SCENARIO_DEF_TEXT "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
set(MAIHQ7_SCENARIO_DEF ${MAIHQ7_BIN}/scenario-dll/MAIHQ7.def)
file(CONFIGURE OUTPUT ${MAIHQ7_SCENARIO_DEF} CONTENT "${MAIHQ7_SCENARIO_DEF_TEXT}" @ONLY)
add_library(maihq7_scenario_dll SHARED ${MAIHQ7_SCENARIO_DEF} ${MAIHQ7_RESOURCE_OBJECT}
  ${MAIHQ7_SRC}/tests/dialogs/scenario_host.cpp)
set_target_properties(maihq7_scenario_dll PROPERTIES OUTPUT_NAME MAIHQ7 PREFIX "" LINKER_LANGUAGE CXX
                      RUNTIME_OUTPUT_DIRECTORY ${MAIHQ7_BIN}/scenario-dll ARCHIVE_OUTPUT_DIRECTORY ${MAIHQ7_BIN}/scenario-dll)
target_include_directories(maihq7_scenario_dll PRIVATE ${MAIHQ7_SRC} ${MAIHQ7_SRC}/include)
target_link_libraries(maihq7_scenario_dll PRIVATE maihq7_objects gdi32 user32)
add_dependencies(maihq7_scenario_dll maihq7_resources)
target_link_options(maihq7_scenario_dll PRIVATE -Wl,--enable-stdcall-fixup -static-libgcc -static-libstdc++)

# The player reads and plays the scenario language with the native
# player's own sources; it binds the library by GetProcAddress.
file(GLOB MAIHQ7_PLAYER_SOURCES CONFIGURE_DEPENDS ${MAIHQ7_SRC}/tests/windows/*.cpp)
add_executable(scenario_player ${MAIHQ7_PLAYER_SOURCES}
  ${MAIHQ7_SRC}/tests/dialogs/scenario_read.cpp ${MAIHQ7_SRC}/tests/dialogs/scenario_steps.cpp
  ${MAIHQ7_SRC}/tests/dialogs/scenario_session.cpp
  ${MAIHQ7_SRC}/tests/support/truetype_writer.cpp ${MAIHQ7_SRC}/tests/support/cff_writer.cpp
  ${MAIHQ7_SRC}/tests/support/sfnt_tables.cpp ${MAIHQ7_SRC}/tests/support/dialog_template_writer.cpp
  ${MAIHQ7_SRC}/tests/support/fon_writer.cpp ${MAIHQ7_SRC}/tests/support/file_bytes.cpp
  ${MAIHQ7_SRC}/tests/dialogs/test_dialog_registry.cpp ${MAIHQ7_SRC}/tests/dialogs/controls_dialog.cpp
  ${MAIHQ7_SRC}/tests/dialogs/plumbing_dialogs.cpp)
target_include_directories(scenario_player PRIVATE ${MAIHQ7_SRC} ${MAIHQ7_SRC}/include ${MAIHQ7_SRC}/tests
                           ${MAIHQ7_SRC}/tests/dialogs)
target_link_libraries(scenario_player PRIVATE gdi32 user32)
target_link_options(scenario_player PRIVATE -static-libgcc -static-libstdc++)
add_dependencies(scenario_player maihq7_scenario_dll)

# One test per scenario, on a display of its own when none is given; the
# dialogs of two players on one display would take the focus from each
# other, so they run one at a time.
# The scenarios have a prefix of their own that never sees the machine's
# fonts (Wine keeps the fonts it has found in the prefix's registry): the
# dialogs see Wine's own fonts and those the player adds.
set(MAIHQ7_SCENARIO_ENV WINEPREFIX=${MAIHQ7_BIN}/wineprefix-scenarios WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    FONTCONFIG_FILE=${MAIHQ7_SRC}/tests/windows/fonts.conf)
add_test(NAME wine_scenario_prefix COMMAND sh ${MAIHQ7_SRC}/tests/windows/make_prefix.sh)
set_tests_properties(wine_scenario_prefix PROPERTIES ENVIRONMENT "${MAIHQ7_SCENARIO_ENV}" FIXTURES_SETUP wine_scenarios)
file(STRINGS ${MAIHQ7_SRC}/tests/windows/scenario_marks.txt MAIHQ7_MARKS REGEX "^[a-z_0-9]+:")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MAIHQ7_SRC}/tests/windows/scenario_marks.txt)
set(MAIHQ7_WITH_DISPLAY sh ${MAIHQ7_SRC}/tests/windows/with_display.sh)
file(GLOB MAIHQ7_WINE_SCENARIOS CONFIGURE_DEPENDS ${MAIHQ7_SRC}/tests/dialogs/*.scenario)
foreach(scenario IN LISTS MAIHQ7_WINE_SCENARIOS)
  get_filename_component(scenario_name ${scenario} NAME_WE)
  set(test_name wine_scenario.${scenario_name})
  add_test(NAME ${test_name} COMMAND ${MAIHQ7_WITH_DISPLAY} ${MAIHQ7_WINE} $<TARGET_FILE:scenario_player>
           $<TARGET_FILE:maihq7_scenario_dll> ${scenario} WORKING_DIRECTORY ${MAIHQ7_BIN})
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${MAIHQ7_SCENARIO_ENV}" FIXTURES_REQUIRED wine_scenarios RUN_SERIAL TRUE
                       TIMEOUT 60)
  foreach(mark IN LISTS MAIHQ7_MARKS)
    if(mark MATCHES "^${scenario_name}:")
      set_tests_properties(${test_name} PROPERTIES DISABLED TRUE)
    endif()
  endforeach()
endforeach()

# Pictures of the eight dialogs as Wine draws them, each in the state a
# scenario leaves it at its "show" step:
# `cmake --build <dir> --target wine-pictures` writes docs/dialogs/wine.
set(MAIHQ7_WINE_PICTURES preferences_picture results_picture exceptions_picture exception_add_picture
    exception_change_picture spellings_picture spelling_add_picture spelling_change_picture)
# The pictures have a prefix of their own with Wine's fonts in its Fonts
# folder, for the dialogs' texts (the scenarios' fonts are empty outlines).
set(MAIHQ7_PICTURE_ENV WINEPREFIX=${MAIHQ7_BIN}/wineprefix-pictures WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    FONTCONFIG_FILE=${MAIHQ7_SRC}/tests/windows/fonts.conf)
add_custom_target(wine-pictures
  COMMAND ${CMAKE_COMMAND} -E env ${MAIHQ7_PICTURE_ENV} ${MAIHQ7_WITH_DISPLAY} sh ${MAIHQ7_SRC}/tests/windows/pictures.sh
          $<TARGET_FILE:scenario_player> $<TARGET_FILE:maihq7_scenario_dll> ${MAIHQ7_SRC}/tests/dialogs
          ${MAIHQ7_SRC}/docs/dialogs/wine ${MAIHQ7_WINE_PICTURES}
  DEPENDS scenario_player maihq7_scenario_dll COMMENT "Drawing the dialogs under Wine into docs/dialogs/wine" VERBATIM)
