# Installs the build into a fresh DESTDIR with the prefix /usr and plays a scenario with the
# installed executable, which must find its content under share/quillmire by itself.
# Called with -DBUILD=<build folder> -DSCENARIO=<scenario file>.
set(root "${BUILD}/install-test")
file(REMOVE_RECURSE "${root}")
set(ENV{DESTDIR} "${root}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(app_id org.quillmire.Quillmire)
foreach(file
        usr/bin/quillmire
        usr/share/quillmire/game.json
        usr/share/applications/${app_id}.desktop
        usr/share/metainfo/${app_id}.metainfo.xml
        usr/share/icons/hicolor/48x48/apps/${app_id}.png
        usr/share/icons/hicolor/256x256/apps/${app_id}.png)
    if(NOT EXISTS "${root}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The content checker names the folder it read: it must be the installed one.
execute_process(COMMAND "${root}/usr/bin/quillmire" --check-content
    RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "${root}/usr/share/quillmire: no problems")
    message(FATAL_ERROR "the installed game did not read its own content:\n${output}")
endif()

execute_process(COMMAND "${root}/usr/bin/quillmire" --headless --scenario "${SCENARIO}"
    WORKING_DIRECTORY "${root}" RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game failed the scenario (${result}):\n${output}${errors}")
endif()
file(REMOVE_RECURSE "${root}")
