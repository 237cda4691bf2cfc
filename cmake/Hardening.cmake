# Debian's hardening for the optimised builds (the release and package presets): fortified
# libc calls, stack protector, read-only relocations bound at start-up.
option(TARVOSK_HARDENING "Harden the Release build (fortify, stack protector, relro, bindnow)" ON)
if(TARVOSK_HARDENING)
    set(release "$<CONFIG:Release>")
    # _FORTIFY_SOURCE needs the optimiser, which Release turns on.
    add_compile_options("$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
                        "$<${release}:-fstack-protector-strong>")
    add_link_options("$<${release}:LINKER:-z,relro;LINKER:-z,now>")
    unset(release)
endif()
