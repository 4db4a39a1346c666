# Installs the build into a scratch prefix as a packager would and checks what a
# desktop meets: a program without debug information, its desktop entry with one main
# category, the starter files and the user guide where the program looks for them, and
# the desktop's caches of file types and desktop entries made again under that prefix
# (only there: the system's are left alone, and a staged install makes none).
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")

# The system's own caches, which an install elsewhere must not touch.
set(system_caches /usr/share/mime/mime.cache /usr/share/applications/mimeinfo.cache
  /usr/local/share/mime/mime.cache /usr/local/share/applications/mimeinfo.cache)
foreach(cache IN LISTS system_caches)
  file(TIMESTAMP "${cache}" before_${cache} "%s" UTC)
endforeach()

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

# The process the program speaks through, where the program looks for it, stripped as
# the program is, and able to start: it ends when the program lets it go.
set(speaker "${PREFIX}/libexec/cardovelle/cardovelle-speaker")
if(NOT EXISTS "${speaker}")
  message(FATAL_ERROR "not installed: ${speaker}")
endif()
execute_process(COMMAND "${READELF}" -S -W "${speaker}" OUTPUT_VARIABLE sections RESULT_VARIABLE read)
if(NOT read EQUAL 0 OR sections MATCHES "\\.debug_")
  message(FATAL_ERROR "the installed speaker cannot be read or carries debug information")
endif()
execute_process(COMMAND "${speaker}" INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET
  RESULT_VARIABLE ended TIMEOUT 30)
if(NOT ended EQUAL 0)
  message(FATAL_ERROR "the installed speaker did not end with its input: ${ended}")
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
set(guide "${PREFIX}/share/cardovelle/Cardovelle Support Files/Cardovelle User Guide.pdf")
if(NOT EXISTS "${guide}")
  message(FATAL_ERROR "not installed: the user guide")
endif()
file(READ "${guide}" magic LIMIT 5 HEX)
if(NOT magic STREQUAL "255044462d") # "%PDF-"
  message(FATAL_ERROR "the installed user guide is no PDF")
endif()

# ".cvbook" files are tied to the program once the caches know the types and the entry.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME AND NOT EXISTS "${PREFIX}/share/mime/application/x-cardovelle-recipebook.xml")
  message(FATAL_ERROR "the file types were not made known under ${PREFIX}/share/mime")
endif()
find_program(UPDATE_DESKTOP update-desktop-database)
if(UPDATE_DESKTOP)
  file(STRINGS "${PREFIX}/share/applications/mimeinfo.cache" tied
       REGEX "^application/x-cardovelle-recipebook=.*cardovelle\\.desktop")
  if(NOT tied)
    message(FATAL_ERROR "the desktop entries' cache under ${PREFIX} does not tie .cvbook files to the program")
  endif()
endif()
foreach(cache IN LISTS system_caches)
  file(TIMESTAMP "${cache}" after "%s" UTC)
  if(NOT after STREQUAL before_${cache})
    message(FATAL_ERROR "an install into ${PREFIX} changed the system's ${cache}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")

# A staged install (DESTDIR) puts the files in place and makes no cache: the package's
# own scripts make them where it is installed.
set(stage "${PREFIX}-stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}"
                        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install into a staging folder failed: ${installed}")
endif()
if(NOT EXISTS "${stage}/usr/share/mime/packages/cardovelle.xml")
  message(FATAL_ERROR "the staged install lacks the file types")
endif()
foreach(made "${stage}/usr/share/mime/mime.cache" "${stage}/usr/share/applications/mimeinfo.cache")
  if(EXISTS "${made}")
    message(FATAL_ERROR "a staged install made a cache: ${made}")
  endif()
endforeach()
foreach(cache IN LISTS system_caches)
  file(TIMESTAMP "${cache}" after "%s" UTC)
  if(NOT after STREQUAL before_${cache})
    message(FATAL_ERROR "a staged install changed the system's ${cache}")
  endif()
endforeach()
file(REMOVE_RECURSE "${stage}")
