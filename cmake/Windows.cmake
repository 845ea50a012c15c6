# Windows-only build settings (MinGW-w64 cross build, see cmake/toolchains/).
# The toolchain file already links the runtimes statically and runs the
# Windows programs through Wine; this adds what the tree itself needs.

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(WARNING "Building the 64-bit Windows library. The shipped Norvex.dll is 32-bit (i686); "
                  "this build exists only to test the code where 32-bit Wine cannot run.")
endif()

# windows.h: keep min/max usable as the standard functions.
add_compile_definitions(NOMINMAX)

# The shipped DLL carries no symbol table (MinGW symbols serve no Windows debugger).
add_link_options($<$<CONFIG:Release>:-s>)
