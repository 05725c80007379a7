# Builds the default Data folder beside the programs, once: an existing Data folder is never
# touched, so words the player added stay. The list is imported into a fresh folder first and
# renamed into place, so an interrupted build leaves no half list.
#   cmake -DCLI=<legewort-cli> -DDATA=<bin/Data> -DSOURCE=<word list or .tar.xz of one> -P make_default_data.cmake
# A .tar.xz holds one plain list (the bundled data/wortliste.tar.xz); anything else is the list.

if(EXISTS "${DATA}")
    return()
endif()
if(NOT EXISTS "${SOURCE}")
    message(WARNING "No word list at ${SOURCE}; no default Data folder.")
    return()
endif()

set(fresh "${DATA}.new")
set(unpacked "${DATA}.list")
file(REMOVE_RECURSE "${fresh}" "${unpacked}")
set(list "${SOURCE}")
if(SOURCE MATCHES "\\.tar\\.xz$")
    file(ARCHIVE_EXTRACT INPUT "${SOURCE}" DESTINATION "${unpacked}")
    file(GLOB list "${unpacked}/*.txt")
endif()
execute_process(
    COMMAND "${CLI}" --data "${fresh}" import "${list}"
            --replace --min-letters 2 --max-letters 15 --drop-abbreviations
    RESULT_VARIABLE result
    OUTPUT_VARIABLE summary)
file(REMOVE_RECURSE "${unpacked}")
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${fresh}")
    message(FATAL_ERROR "Importing ${SOURCE} failed:\n${summary}")
endif()
file(RENAME "${fresh}" "${DATA}")
message(STATUS "Default word list from ${SOURCE}:\n${summary}")
