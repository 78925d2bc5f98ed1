# Writes OUTPUT, a header with one SHA-256 over the data files listed in LIST
# (paths relative to BASE, one a line): their names and contents. The program
# keeps it in its record of unpacked files, so that a build with other data
# never trusts a record of an earlier one. Run as `cmake -P`.
file(STRINGS "${LIST}" files)
list(SORT files)
set(all "")
foreach(f IN LISTS files)
    file(SHA256 "${BASE}/${f}" hash)
    string(APPEND all "${f} ${hash}\n")
endforeach()
string(SHA256 identity "${all}")
set(text "// Generated from the data files; do not edit.\n#pragma once\n\nnamespace frontend {\ninline constexpr char dataIdentity[] = \"${identity}\";\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
