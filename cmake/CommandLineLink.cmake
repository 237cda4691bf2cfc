# How a program of the command line is linked in the optimised build: the C++ library inside it
# and only the shared libraries it calls (the C library alone for tarvosk), so that the loader
# relocates no other; its relative relocations packed (DT_RELR, glibc 2.36 and later) where the
# linker can, a table of some 500 bytes to read instead of 64 KiB. The sanitizers keep their
# usual link.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" TARVOSK_LINKER_PACKS_RELOCATIONS)

function(tarvosk_link_as_command_line target)
    target_link_options(${target} PRIVATE "$<$<CONFIG:Release>:-static-libstdc++;-static-libgcc;LINKER:--as-needed>")
    if(TARVOSK_LINKER_PACKS_RELOCATIONS)
        target_link_options(${target} PRIVATE "$<$<CONFIG:Release>:LINKER:-z,pack-relative-relocs>")
    endif()
endfunction()
