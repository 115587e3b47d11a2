# Read by ctest before it runs any test (TEST_INCLUDE_FILES): no language is
# asked for, so the game, the dialog and the tools show their Czech texts,
# whatever the language of the shell that ctest was started from. A test of
# another language sets its variables in its own ENVIRONMENT.
foreach(variable KELVADRO_LANGUAGE LANGUAGE LC_ALL LC_MESSAGES LANG)
  unset(ENV{${variable}})
endforeach()
