# The include boundaries of the tree, run by CTest (cmake -DSOURCE_DIR=<tree> -P CheckIncludes.cmake):
#   data/ includes nothing of platform/, ui/ or app/: the data sets' logic is standard C++;
#   platform/ includes nothing of ui/, data/, app/ or packaging/: the class library knows no product;
#   only platform/qt/ includes Qt headers, or headers of platform/qt/.
# tests/ and bench/ drive the real widgets and are outside these rules.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")

# check(<folder> <regex> <what>): every source under the folder, except platform/qt/, whose
# #include lines match the regex.
function(check folder regex what)
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        if(file MATCHES "^platform/qt/")
            continue()
        endif()
        file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "${regex}")
                string(STRIP "${line}" line)
                list(APPEND violations "${file}: ${line} (${what})")
            endif()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

set(qt_header "#[ \t]*include[ \t]*<(Q|qt)[A-Za-z]")
set(qt_side "#[ \t]*include[ \t]*[<\"]platform/qt/")

check(data "#[ \t]*include[ \t]*[<\"](platform|ui|app)/" "data/ stands alone")
check(platform "#[ \t]*include[ \t]*[<\"](ui|data|app|packaging)/|-icon\\.h[\">]" "the class library knows no product")
foreach(folder data platform ui app)
    check(${folder} "${qt_header}" "Qt only inside platform/qt/")
    check(${folder} "${qt_side}" "the Qt side is private to the class library")
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes across a boundary:\n  ${text}")
endif()
message(STATUS "Include boundaries hold")
