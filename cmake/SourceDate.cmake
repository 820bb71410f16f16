# The one moment every date of the package comes from, so that two builds of
# one commit give the same bytes: SOURCE_DATE_EPOCH when the builder sets it,
# else the last commit's time, else (a source tree outside git) the time the
# top CMakeLists.txt was last changed, which an unpacked tarball keeps.
# Sets DVX_SOURCE_DATE_EPOCH and exports it as SOURCE_DATE_EPOCH, from which
# string(TIMESTAMP) then takes its time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DVX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(source_date_origin "SOURCE_DATE_EPOCH")
else()
    find_program(GIT_PROGRAM git)
    mark_as_advanced(GIT_PROGRAM)
    if(GIT_PROGRAM)
        execute_process(COMMAND ${GIT_PROGRAM} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE DVX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0)
            set(DVX_SOURCE_DATE_EPOCH "")
        endif()
        set(source_date_origin "the last commit")
    endif()
    if(NOT DVX_SOURCE_DATE_EPOCH)
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt DVX_SOURCE_DATE_EPOCH "%s" UTC)
        set(source_date_origin "CMakeLists.txt's modification time (not in git)")
    endif()
endif()
if(NOT DVX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${DVX_SOURCE_DATE_EPOCH}', not seconds since 1970")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${DVX_SOURCE_DATE_EPOCH})
string(TIMESTAMP source_date "%Y-%m-%d %H:%M:%S" UTC)
message(STATUS "Package dates: ${source_date} UTC, from ${source_date_origin}")
