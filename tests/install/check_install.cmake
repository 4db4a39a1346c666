# Installs the build into a scratch prefix as a packager would and checks what a
# desktop meets: a program without debug information, its desktop entry with one main
# category, and the starter files where the program looks for them.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(program "${PREFIX}/bin/cardovelle")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "not installed: ${program}")
endif()
find_program(READELF readelf REQUIRED)
execute_process(COMMAND "${READELF}" -S -W "${program}" OUTPUT_VARIABLE sections RESULT_VARIABLE read)
if(NOT read EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${program}")
endif()
if(sections MATCHES "\\.debug_")
  message(FATAL_ERROR "the installed program carries debug information")
endif()

# The desktop's main categories; an entry with two may show twice in the menus.
set(main_categories AudioVideo Audio Video Development Education Game Graphics Network
  Office Science Settings System Utility)
file(STRINGS "${PREFIX}/share/applications/cardovelle.desktop" categories REGEX "^Categories=")
string(REGEX REPLACE "^Categories=" "" categories "${categories}")
# file(STRINGS) hands the line back with its semicolons escaped.
string(REGEX REPLACE "[\\;]+" " " categories "${categories}")
separate_arguments(categories)
set(mains 0)
foreach(category IN LISTS categories)
  if(category IN_LIST main_categories)
    math(EXPR mains "${mains} + 1")
  endif()
endforeach()
if(NOT mains EQUAL 1)
  message(FATAL_ERROR "the desktop entry names ${mains} main categories: ${categories}")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/cardovelle.desktop"
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()

foreach(file "Cardovelle Ingredients.cvbook" "Cardovelle Measurements.cvbook" "Cardovelle Preparations.cvbook"
    "Cardovelle User Guide.pdf" "Cardovelle User Guide.html")
  if(NOT EXISTS "${PREFIX}/share/cardovelle/Cardovelle Support Files/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
