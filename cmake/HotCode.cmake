# The optimised build puts every function in a section of its own, so that the window program's
# link can lay side by side what start-up, a consultation and the training view run
# (app/hot-functions.txt): the kernel maps a binary's pages 64 KiB around each one touched.
add_compile_options("$<$<CONFIG:Release>:-ffunction-sections>")

# tarvosk_lay_out_hot_code(TARGET LIST): links TARGET, in the optimised build with GNU ld, by the
# linker's own script for it with the sections of the functions named in LIST first in the code.
# Where the linker's script cannot be read, the link stays as the linker lays it out.
function(tarvosk_lay_out_hot_code target list)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
    set(options -pie)
    if(TARVOSK_HARDENING)
        list(APPEND options -Wl,-z,relro -Wl,-z,now)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${options} -Wl,--verbose -nostdlib -o /dev/null
                    OUTPUT_VARIABLE verbose ERROR_QUIET)
    string(REGEX MATCH "\n=+\n(.*)\n=+\n" script_found "${verbose}")
    set(script "${CMAKE_MATCH_1}")
    file(STRINGS "${list}" functions REGEX "^[_A-Za-z]")
    list(TRANSFORM functions REPLACE "(.+)" "    *(.text.\\1)")
    list(JOIN functions "\n" sections)
    set(head "\n  .text           :\n  {\n")
    string(FIND "${script}" "${head}" at)
    if(NOT script_found OR at LESS 0)
        message(STATUS "The linker's script was not found: ${target} is laid out as the linker does")
        return()
    endif()
    # The code run at start (main, the static initialisers) follows the named functions.
    string(REPLACE "${head}" "${head}${sections}\n    *(.text.startup .text.startup.*)\n" script "${script}")
    set(script_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.ld")
    file(CONFIGURE OUTPUT "${script_file}" CONTENT "${script}\n" @ONLY)
    target_link_options(${target} PRIVATE "LINKER:-T,${script_file}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script_file}")
endfunction()
