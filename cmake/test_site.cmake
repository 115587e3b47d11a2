# Copies the site's files into the test site, all but its game's program
# (game.js, game.wasm and their compressed copies), which the test site has
# of its own, the game's page, made again there for that program (its
# loading bar counts the program's size), and the service worker: the tests
# play the pages as they come from the server, and the offline tests add the
# worker where they need it.
#   cmake -DFROM=<site> -DTO=<test site> -P test_site.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB files RELATIVE ${FROM} ${FROM}/*)
foreach(name ${files})
  if(name MATCHES "^game\\.(js|wasm|html)(\\.br|\\.gz)?$" OR name STREQUAL "sw.js" OR IS_DIRECTORY ${FROM}/${name})
    continue()
  endif()
  file(COPY_FILE ${FROM}/${name} ${TO}/${name} ONLY_IF_DIFFERENT)
endforeach()
