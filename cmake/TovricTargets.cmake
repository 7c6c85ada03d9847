# tovric_library(NAME [WINDOWS_ONLY] [DEPS lib...]): a library of every .cpp in the
# calling folder; an interface library while the folder holds headers only.
function(tovric_library name)
    cmake_parse_arguments(ARG "WINDOWS_ONLY" "" "DEPS;WINDOWS_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        if(WIN32)
            target_link_libraries(${name} PUBLIC ${ARG_WINDOWS_DEPS})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Copies a built program or library into dist/ after every build.
function(tovric_deliver target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${TOVRIC_DIST_DIR}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>" "${TOVRIC_DIST_DIR}/")
endfunction()

# tovric_renderer_state(TARGET <PRIVATE|PUBLIC> TYPE type [HEADER header]): the
# Renderer's `internal` of TARGET's sources is of the backend's state type; with
# HEADER (the header defining that type) the state is embedded in the Renderer,
# otherwise `internal` points to it. Only a backend's own sources and the file
# defining a program's Renderer embed it (engine/render/renderer.h).
function(tovric_renderer_state target scope)
    cmake_parse_arguments(ARG "" "TYPE;HEADER" "" ${ARGN})
    target_compile_definitions(${target} ${scope} "TOVRIC_RENDERER_STATE=${ARG_TYPE}")
    if(ARG_HEADER)
        target_compile_definitions(${target} ${scope} "TOVRIC_RENDERER_STATE_HEADER=\"${ARG_HEADER}\"")
    endif()
endfunction()

# tovric_embedded_backend(TARGET BACKEND LIBS): TARGET is linked with BACKEND
# (backend_opengl3 or backend_d3d12) and LIBS (a comma list) in one link group,
# and its Renderer embeds that backend's state, as Quennic's and Vostrel's do.
function(tovric_embedded_backend target backend libs)
    if(backend STREQUAL "backend_d3d12")
        tovric_renderer_state(${target} PRIVATE ${D3D12_RENDERER_STATE})
    else()
        tovric_renderer_state(${target} PRIVATE ${OPENGL3_RENDERER_STATE})
    endif()
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs},${backend}>")
endfunction()

# Gives every static library made under src/ libFuzzer's coverage counters, so
# that each fuzz entry point is guided by the reader it tests, whatever library
# the reader lives in. Walks the folders added so far, from `dir` down.
function(tovric_add_fuzz_counters dir)
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/src/")
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "STATIC_LIBRARY")
                target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
            endif()
        endforeach()
    endif()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        tovric_add_fuzz_counters("${subdir}")
    endforeach()
endfunction()
