# Every target of ours gets these through portside_warnings.
add_library(portside_warnings INTERFACE)
target_compile_options(portside_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(PORTSIDE_WERROR)
  target_compile_options(portside_warnings INTERFACE -Werror)
endif()

if(PORTSIDE_SANITIZE)
  string(REPLACE ";" "," _san "${PORTSIDE_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_san})
endif()
