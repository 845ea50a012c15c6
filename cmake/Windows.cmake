# Windows-only build settings (MinGW-w64 cross build, see cmake/toolchains/).
# The toolchain file already links the runtimes statically and runs the
# Windows programs through Wine; this adds what the tree itself needs.

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(WARNING "Building the 64-bit Windows library. The shipped Norvex.dll is 32-bit (i686); "
                  "this build exists only to test the code where 32-bit Wine cannot run.")
endif()

# windows.h: keep min/max usable as the standard functions.
add_compile_definitions(NOMINMAX)

# Wine prefix the tests run in (made by scripts/windows/setup-wine.sh). Every
# test of this tree gets the label "windows" and the Wine settings, so a plain
# `ctest` in the build folder runs them as the test script does.
set(NORVEX_WINEPREFIX "" CACHE PATH "Wine prefix for running the Windows tests")

function(norvex_windows_label_tests dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  foreach(t IN LISTS tests)
    set_property(TEST ${t} DIRECTORY ${dir} APPEND PROPERTY LABELS windows)
    if(NORVEX_WINEPREFIX)
      set_property(TEST ${t} DIRECTORY ${dir} APPEND PROPERTY ENVIRONMENT
                   "WINEPREFIX=${NORVEX_WINEPREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    norvex_windows_label_tests(${sub})
  endforeach()
endfunction()
# Runs once the whole tree has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL norvex_windows_label_tests ${CMAKE_SOURCE_DIR})
