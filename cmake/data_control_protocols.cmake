# Generates the client code for the clipboard data-control protocols at build time.
#
# Debian 12's wayland-protocols has neither protocol, so their XML files travel with the project
# (protocols/, each with its licence header) and wayland-scanner turns them into a header and a
# marshalling table per protocol. The result is an object library that links libwayland-client;
# nothing in it depends on Qt.
#
# Use:  include(cmake/data_control_protocols.cmake)
#       add_data_control_protocols(legewort_data_control_protocols ${PROJECT_SOURCE_DIR}/protocols)
#       target_link_libraries(my_target PRIVATE legewort_data_control_protocols)
# The generated headers are found as "ext-data-control-v1-client-protocol.h" and
# "wlr-data-control-unstable-v1-client-protocol.h".

# The generated tables are C; the enclosing project may have declared CXX only. (CMake wants
# this at file scope, not inside the function.)
enable_language(C)

find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
# The scanner named by its own pkg-config file (package libwayland-dev); a plain search of PATH
# only where that file is missing.
pkg_get_variable(WAYLAND_SCANNER_FROM_PC wayland-scanner wayland_scanner)
if(WAYLAND_SCANNER_FROM_PC)
    set(WAYLAND_SCANNER "${WAYLAND_SCANNER_FROM_PC}" CACHE FILEPATH "wayland-scanner")
else()
    find_program(WAYLAND_SCANNER NAMES wayland-scanner REQUIRED)
endif()

function(add_data_control_protocols target protocol_dir)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    file(MAKE_DIRECTORY "${out_dir}")
    set(sources "")
    foreach(name ext-data-control-v1 wlr-data-control-unstable-v1)
        set(xml "${protocol_dir}/${name}.xml")
        set(header "${out_dir}/${name}-client-protocol.h")
        set(code "${out_dir}/${name}-protocol.c")
        # "private-code" keeps the interface symbols hidden, so they cannot clash with the copy
        # that a Qt or other library might carry of the same protocol.
        add_custom_command(
            OUTPUT "${header}" "${code}"
            COMMAND "${WAYLAND_SCANNER}" client-header "${xml}" "${header}"
            COMMAND "${WAYLAND_SCANNER}" private-code "${xml}" "${code}"
            DEPENDS "${xml}"
            COMMENT "wayland-scanner ${name}.xml"
            VERBATIM)
        list(APPEND sources "${header}" "${code}")
    endforeach()
    add_library(${target} OBJECT ${sources})
    set_source_files_properties(${sources} PROPERTIES GENERATED TRUE)
    target_include_directories(${target} PUBLIC "${out_dir}")
    target_link_libraries(${target} PUBLIC PkgConfig::WaylandClient)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
