# Delay-loaded system libraries: a module links one of them as usual (by its
# plain name, e.g. winspool) and loads it at its first call instead of at its
# own start. zelmora_delay_load(TARGET name=DLL ...) gives TARGET a library
# folder of its own whose lib<name>.a is a delay-load import library made
# from the toolchain's own lib<name>.a; the linker finds it before the
# system's. The folder is per target: a library delay-loaded by one module
# stays an ordinary import of every other.
# Only for libraries no code calls while the module starts; 64-bit only.
find_program(ZELMORA_DELAY_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ZELMORA_NM ${ZELMORA_TRIPLE}-nm NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ZELMORA_DLLTOOL ${ZELMORA_TRIPLE}-dlltool NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ZELMORA_DELAY_DIR ${CMAKE_BINARY_DIR}/delayload)

function(zelmora_delay_load target)
  # The 32-bit build imports these libraries at its start: under 32-bit Wine
  # the program died at its first delay-loaded call (the file dialog), so
  # the gain stays with the 64-bit build.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    return()
  endif()
  set(outputs)
  set(dir ${ZELMORA_DELAY_DIR}/${target})
  foreach(entry ${ARGN})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 dll)
    set(output ${dir}/lib${name}.a)
    set(import ${CMAKE_FIND_ROOT_PATH}/lib/lib${name}.a)
    if(NOT EXISTS ${import})
      message(FATAL_ERROR "${import} is missing")
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${ZELMORA_DELAY_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/delaylib.py ${ZELMORA_NM} ${ZELMORA_DLLTOOL}
              ${import} ${dll} ${output}
      DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delaylib.py ${import}
      COMMENT "Delay-load library ${dll} for ${target}")
    add_custom_target(zelmoradelay_${target}_${name} DEPENDS ${output})
    add_dependencies(${target} zelmoradelay_${target}_${name})
    list(APPEND outputs ${output})
  endforeach()
  target_link_directories(${target} PRIVATE ${dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
endfunction()
