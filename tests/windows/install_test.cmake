# Installs the build in BUILD, and uses what was installed alone to build a host of each library.
set(prefix ${BUILD}/install_test)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  COMMAND_ERROR_IS_FATAL ANY)

function(build_host library call)
  if(NOT EXISTS ${prefix}/bin/${library}.dll)
    message(FATAL_ERROR "${library}.dll was not installed")
  endif()
  string(TOLOWER ${library} name)
  file(WRITE ${prefix}/${name}.cpp
    "#include <${name}.h>\n#include <cmath>\n#include <windows.h>\n"
    "int main() { ${name}::${call}; }\n")
  execute_process(WORKING_DIRECTORY ${prefix} COMMAND_ERROR_IS_FATAL ANY
    COMMAND ${COMPILER} -Wall -Wextra -Werror -Iinclude ${name}.cpp -Llib -l${library})
endfunction()

build_host(Kestrum "gamma(0.05, 1, 100, 100, 0.2, 0)")
build_host(Palivor "std(nullptr, nullptr, 0)")
build_host(Drennic "powit(2, 3)")
