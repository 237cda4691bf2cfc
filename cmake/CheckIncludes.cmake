# The include boundaries of the tree, run by CTest (cmake -DSOURCE_DIR=<tree> -P CheckIncludes.cmake):
#   text/ includes nothing of the tree: it is the ground everything stands on;
#   data/ includes only text/: the data sets' logic is standard C++;
#   cli/ includes only data/ and text/: the command line answers without the class library;
#   platform/ includes nothing of the product (ui/, windows/, store/, data/, cli/, app/, packaging/);
#   ui/, the specified window, includes nothing of windows/ added beside it, nor of store/, cli/, app/;
#   store/ includes nothing of ui/, windows/, cli/ or app/;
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

set(tree "(data|cli|platform|ui|windows|store|app|packaging)/")
check(text "#[ \t]*include[ \t]*[<\"]${tree}" "text/ stands on nothing else of the tree")
check(data "#[ \t]*include[ \t]*[<\"](platform|ui|windows|store|cli|app)/" "data/ stands on text/ alone")
check(cli "#[ \t]*include[ \t]*[<\"](platform|ui|windows|store|app)/" "the command line needs no class library")
check(platform "#[ \t]*include[ \t]*[<\"](ui|windows|store|data|cli|app|packaging)/|-icon\\.h[\">]"
      "the class library knows no product")
check(ui "#[ \t]*include[ \t]*[<\"](windows|store|cli|app)/" "the specified window knows nothing added beside it")
check(store "#[ \t]*include[ \t]*[<\"](ui|windows|cli|app)/" "the user's files know no window")
foreach(folder text data cli platform ui windows store app)
    check(${folder} "${qt_header}" "Qt only inside platform/qt/")
    check(${folder} "${qt_side}" "the Qt side is private to the class library")
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes across a boundary:\n  ${text}")
endif()
message(STATUS "Include boundaries hold")
