# Builds the default Data folder beside the programs from a plain word list, once: an existing
# Data folder is never touched, so words the player added stay. The list is imported into a
# fresh folder first and renamed into place, so an interrupted build leaves no half list.
#   cmake -DCLI=<legewort-cli> -DDATA=<bin/Data> -DSOURCE=<word list> -P make_default_data.cmake

if(EXISTS "${DATA}")
    return()
endif()
if(NOT EXISTS "${SOURCE}")
    message(WARNING "No word list at ${SOURCE} (Debian package wngerman); no default Data folder.")
    return()
endif()

set(fresh "${DATA}.new")
file(REMOVE_RECURSE "${fresh}")
execute_process(
    COMMAND "${CLI}" --data "${fresh}" import "${SOURCE}"
            --replace --min-letters 2 --max-letters 15 --drop-abbreviations
    RESULT_VARIABLE result
    OUTPUT_VARIABLE summary)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${fresh}")
    message(FATAL_ERROR "Importing ${SOURCE} failed:\n${summary}")
endif()
file(RENAME "${fresh}" "${DATA}")
message(STATUS "Default word list from ${SOURCE}:\n${summary}")
