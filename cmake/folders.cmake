# quorin_folder([USES folder...] [LIBRARIES library...])
#
# Makes the current folder of src/ a library, quorin::<folder>, of every source file in it. USES names the folders
# whose headers it includes; LIBRARIES are its own business and are not passed on.
function(quorin_folder)
    cmake_parse_arguments(ARG "" "" "USES;LIBRARIES" ${ARGN})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(TRANSFORM ARG_USES PREPEND quorin::)

    add_library(quorin_${folder} STATIC ${sources})
    add_library(quorin::${folder} ALIAS quorin_${folder})
    target_include_directories(quorin_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quorin_${folder} PUBLIC ${ARG_USES} PRIVATE ${ARG_LIBRARIES})
endfunction()
