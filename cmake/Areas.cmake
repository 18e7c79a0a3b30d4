# varnek_library(<target> DIR <dir> [DEPS <targets...>])
# One static library made of every .cpp directly in <dir>. A folder with no
# sources yet gives an INTERFACE target so dependants can already name it.
function(varnek_library target)
  cmake_parse_arguments(VL "" "DIR" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${VL_DIR}/*.cpp)
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_link_libraries(${target} PUBLIC ${VL_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${VL_DEPS})
  endif()
endfunction()
