# cmake -DWINE64_LOADER=... -DWINESERVER=... -DPREFIX=... -P wine-prefix.cmake
#
# Makes a fresh Wine prefix for headless tests and leaves a warmed-up Wine
# server running for it. Every Wine process here reads from and writes to
# /dev/null, never to CTest's pipes, which Wine's lasting processes would hold.
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
# Skips the offer to install Mono and Gecko, which would wait for an answer.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

function(wine step)
  execute_process(COMMAND ${ARGN}
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Wine prefix: ${step} failed (${failed}).")
  endif()
endfunction()

# Ends the server of the prefix, if one runs.
function(stop_server)
  execute_process(COMMAND ${WINESERVER} -k INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${WINESERVER} -w INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
endfunction()

stop_server()
file(REMOVE_RECURSE ${PREFIX})
wine("creating the prefix" ${WINE64_LOADER} wineboot --init)
wine("choosing the null graphics driver"
  ${WINE64_LOADER} reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f)
wine("turning the crash dialog off"
  ${WINE64_LOADER} reg add "HKCU\\Software\\Wine\\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f)
# The server still runs with the settings of the prefix's first start, under
# which no window can be created: it is restarted.
stop_server()
wine("starting the server" ${WINESERVER} -p)
wine("warming up" ${WINE64_LOADER} cmd /c exit)
