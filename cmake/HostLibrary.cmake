# Compiles sources that ship, into an object library.
function(add_shipped_code target)
  add_library(${target} OBJECT ${ARGN})
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-rtti -fno-semantic-interposition
    # Nothing reads errno; without it a square root is one instruction.
    -fno-math-errno
    # Keeps every allocation a call of malloc, which is where the tests make it fail.
    -fno-builtin-malloc
    # Catches an export whose definition has drifted from its declaration.
    -Wmissing-declarations)
endfunction()

# The plain names in a module-definition file.
function(read_export_names definition result)
  file(STRINGS ${definition} names REGEX "^ +[A-Za-z]")
  list(TRANSFORM names REPLACE "^ +([A-Za-z0-9]+)@.*" "\\1")
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# Builds Name.dll, or libname.so off Windows, from the sources given. The file name.def in the
# current folder decides what either one exports. The tests and the benchmark link name_code.
function(add_host_library name)
  string(TOLOWER ${name} target)
  set(definition ${CMAKE_CURRENT_SOURCE_DIR}/${target}.def)

  add_shipped_code(${target}_code ${ARGN})
  add_library(${target} SHARED $<TARGET_OBJECTS:${target}_code>)

  if(WIN32)
    target_sources(${target} PRIVATE ${definition})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
    target_link_options(${target} PRIVATE LINKER:--kill-at)
    # The linker's own import library would ask the DLL for the decorated names.
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
      COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${definition}
              --output-lib $<TARGET_LINKER_FILE:${target}>)
    install(TARGETS ${target})
    install(FILES ${target}.h TYPE INCLUDE)
  else()
    read_export_names(${definition} names)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${names}; local: *; };\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${script})
    target_link_options(${target} PRIVATE
      LINKER:--version-script=${script},--no-undefined,--no-undefined-version,-Bsymbolic)
  endif()
endfunction()
