# Debian's hardening flags on every program of ours: a strong stack protector,
# fortified libc calls, format-string checks, and relocations made read-only
# and bound at start. dpkg-buildflags gives the distribution's current set (a
# packager's DEB_BUILD_MAINT_OPTIONS and DEB_*_APPEND still apply); without it,
# the same set written out. PIE is the compiler's default and stays.
option(DVX_HARDEN "Build with the distribution's hardening flags" ON)
if(NOT DVX_HARDEN)
    return()
endif()

set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security)
set(hardening_fortify -D_FORTIFY_SOURCE=2)
set(hardening_link -Wl,-z,relro -Wl,-z,now)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(DPKG_BUILDFLAGS)
if(DPKG_BUILDFLAGS)
    # bindnow is not in Debian's default set; hardening=+all asks for it.
    set(maint_options "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
    foreach(kind CXXFLAGS CPPFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE flags_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
        endif()
        separate_arguments(flags_${kind} UNIX_COMMAND "${flags_${kind}}")
        # The build type sets optimisation and debug information; a path map
        # names this clone's folder and would keep ccache from hitting in
        # another one.
        list(FILTER flags_${kind} EXCLUDE REGEX "^-g|^-O|prefix-map=")
    endforeach()
    set(hardening_compile ${flags_CXXFLAGS})
    set(hardening_fortify ${flags_CPPFLAGS})
    list(FILTER hardening_fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
    list(FILTER flags_CPPFLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
    list(APPEND hardening_compile ${flags_CPPFLAGS})
    set(hardening_link ${flags_LDFLAGS})
endif()

# The sanitizers replace the libc calls that fortify checks, and fortify
# needs an optimised build.
if(DVX_SANITIZE OR DVX_BUILD_FUZZ)
    set(hardening_fortify "")
endif()
message(STATUS "Hardening: ${hardening_compile} ${hardening_fortify} | ${hardening_link}")
target_compile_options(dvx_options INTERFACE ${hardening_compile})
foreach(flag IN LISTS hardening_fortify)
    target_compile_options(dvx_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
target_link_options(dvx_options INTERFACE ${hardening_link})
