# The keypad properties dialog, included from this folder's CMakeLists.txt.
if(TARGET Qt6::Widgets)
    add_library(tarvo_editor_params STATIC
        Params.cpp
        ParamsBuild.cpp
        ParamsMapping.cpp
    )
    set_target_properties(tarvo_editor_params PROPERTIES AUTOMOC ON)
    target_include_directories(tarvo_editor_params PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(tarvo_editor_params PUBLIC tarvo_model Qt6::Widgets)
endif()
