# Writes OUTPUT, a header with the list of data files named in LIST (paths
# relative to BASE, one a line) and one SHA-256 over their names and
# contents. The program keeps the hash in its record of unpacked files, so
# that a build with other data never trusts a record of an earlier one, and
# walks the list instead of the compiled-in tree, whose walk touches every
# file's data. Run as `cmake -P`.
file(STRINGS "${LIST}" files)
list(SORT files)
set(all "")
set(names "")
foreach(f IN LISTS files)
    file(SHA256 "${BASE}/${f}" hash)
    string(APPEND all "${f} ${hash}\n")
    string(APPEND names "    \"${f}\",\n")
endforeach()
string(SHA256 identity "${all}")
set(text "// Generated from the data files; do not edit.\n#pragma once\n\nnamespace frontend {\n\n")
string(APPEND text "inline constexpr char dataIdentity[] = \"${identity}\";\n\n")
string(APPEND text "// Sorted by path.\ninline constexpr const char* dataFiles[] = {\n${names}};\n\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
