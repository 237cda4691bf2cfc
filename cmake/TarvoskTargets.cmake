# What every target of the project shares: the warning flags, and an include root that shows
# a library's users its own folder and nothing else of the tree.

add_library(tarvosk_warnings INTERFACE)
target_compile_options(tarvosk_warnings INTERFACE -Wall -Wextra -Wpedantic)

# Lets the target and its users write #include "folder/Header.h" for the folder's headers:
# the include root, in the build tree, holds a link to that one folder. A target that does
# not link the library cannot reach its headers, whatever path it writes.
function(tarvosk_include_root target folder)
    string(REPLACE "/" "_" root_name "${folder}")
    set(root "${PROJECT_BINARY_DIR}/include/${root_name}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${folder}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
